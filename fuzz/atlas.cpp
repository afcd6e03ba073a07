// Texture atlas XML (sizes and names only), and the lookups made on it.
#include "Fuzz.hpp"
#include "platform/display/TextureAtlas.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quiet();
    std::string why;
    auto atlas = platform::display::TextureAtlas::fromXml(nullptr, fuzz::text(data, size), &why);
    if (!atlas) return 0;
    for (auto& name : atlas->getNames()) (void)atlas->getTexture(name);
    return 0;
}
