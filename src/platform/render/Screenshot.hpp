#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace platform::render {

// RGBA rows, top row first.
struct Pixels {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    uint32_t at(int x, int y) const;  // 0xRRGGBBAA
};

// Reads the bound framebuffer (the GL origin is bottom-left; rows come back top first).
Pixels readPixels(int x, int y, int width, int height);
bool writePng(const std::filesystem::path& file, const Pixels& px);

}  // namespace platform::render
