// Bundles: the compressed data file and the description it holds.
#include "Fuzz.hpp"
#include "platform/assets/BundleData.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quiet();
    using platform::assets::BundleData;
    std::string why;
    (void)BundleData::fromBytes(fuzz::text(data, size), &why);
    // The same bytes as a description, packed as the tool packs it.
    (void)platform::assets::packBundle(fuzz::text(data, size), {}, &why);
    return 0;
}
