#pragma once
// What every harness shares: the entry point libFuzzer (or the suite's replay driver) calls, and
// a quiet log, so that a run's output is the fuzzer's own.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/runtime/Trace.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace fuzz {

inline std::string_view text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Log lines of the code under test go nowhere; a harness calls it once.
inline void quiet() {
    static bool done = (platform::runtime::setTraceSink([](std::string_view) {}), true);
    (void)done;
}

}  // namespace fuzz
