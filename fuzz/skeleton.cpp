// Skeleton data and its texture atlas data, from JSON text.
#include "Fuzz.hpp"
#include "platform/skeleton/SkeletonData.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quiet();
    auto json = platform::runtime::parseJsonTree(fuzz::text(data, size));
    if (!json) return 0;
    try {
        (void)platform::skeleton::parseSkeletonData(*json);
        (void)platform::skeleton::parseTextureAtlasData(*json);
    } catch (const std::exception&) {
    }
    return 0;
}
