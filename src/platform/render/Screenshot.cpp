/*
 * Copies framebuffer pixels into a top-first RGBA buffer, looks single pixels up in it and saves
 * it as PNG through stb_image_write, whose implementation is compiled here.
 */
#include "platform/render/Screenshot.hpp"

#include <GLES2/gl2.h>

#include <algorithm>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace platform::render {

uint32_t Pixels::at(int x, int y) const {
    // Outside the image the answer is 0, the same as transparent black.
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    // With width 4, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
    const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

Pixels readPixels(int x, int y, int width, int height) {
    Pixels px;
    px.width = width;
    px.height = height;
    std::vector<uint8_t> raw(static_cast<size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    px.rgba.resize(raw.size());
    size_t row = static_cast<size_t>(width) * 4;
    // GL returns the bottom row first, so with height 3 row 0 is copied from raw row 2.
    for (int r = 0; r < height; ++r)
        std::copy_n(&raw[static_cast<size_t>(height - 1 - r) * row], row,
                    &px.rgba[static_cast<size_t>(r) * row]);
    return px;
}

bool writePng(const std::filesystem::path& file, const Pixels& px) {
    if (px.width <= 0 || px.height <= 0) return false;
    return stbi_write_png(file.c_str(), px.width, px.height, 4, px.rgba.data(), px.width * 4) != 0;
}

}  // namespace platform::render
