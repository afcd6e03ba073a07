// The JSON conversion used for the save, server replies and skeleton files: text to tree to
// value and back.
#include "platform/runtime/Json.hpp"
#include "Fuzz.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quiet();
    using namespace platform::runtime;
    std::string why;
    Value v = parseJson(fuzz::text(data, size), &why);
    if (!v.isUndefined()) {
        std::string again = stringifyJson(v);
        (void)parseJson(again);
        (void)jsonCopy(v);
    }
    return 0;
}
