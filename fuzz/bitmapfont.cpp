// Bitmap font descriptions (metrics only) and laying out a line with them.
#include "platform/display/BitmapFont.hpp"
#include "Fuzz.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quiet();
    std::string why;
    (void)platform::display::BitmapFont::parse(fuzz::text(data, size), nullptr, &why);
    return 0;
}
