#pragma once
// Blend modes by name, for premultiplied colours.
#include <cstdint>
#include <string_view>

namespace platform::render {

struct BlendFactors {
    uint32_t source, destination;  // GL blend factors
};

// "none", "normal", "add", "multiply", "screen", "erase", "mask", "below". Returns a small
// index for the name, or -1 for an unknown one.
int blendModeIndex(std::string_view name);
BlendFactors blendFactors(int index);
std::string_view blendModeName(int index);

}  // namespace platform::render
