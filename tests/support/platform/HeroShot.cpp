/*
 * Loads a screenshot and returns the box around its pixels in one narrow reddish colour range,
 * failing the test if the image cannot be read.
 */
#include "support/platform/HeroShot.hpp"

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "platform/display/Texture.hpp"

namespace testing_support {

HeroBox heroBox(const std::filesystem::path& screenshot) {
    std::string error;
    auto texture = platform::display::Texture::fromFile(screenshot, &error);
    HeroBox b;
    if (!texture) {
        ADD_FAILURE() << error;
        return b;
    }
    auto& px = *texture->data();
    // Samples every second pixel both ways, so an edge can be off by one pixel.
    for (int y = 0; y < px.height(); y += 2)
        for (int x = 0; x < px.width(); x += 2) {
            uint32_t p = px.pixel(x, y);
            int r = static_cast<int>(p >> 24), g = static_cast<int>((p >> 16) & 0xFF),
                bl = static_cast<int>((p >> 8) & 0xFF);
            // Red 220, green 90, blue 60 counts; green 110 would not. With no match the box keeps
            // its starting values.
            if (r > 205 && g > 72 && g < 100 && bl > 45 && bl < 75) {
                b.left = std::min(b.left, x);
                b.right = std::max(b.right, x);
                b.top = std::min(b.top, y);
                b.bottom = std::max(b.bottom, y);
            }
        }
    return b;
}

}  // namespace testing_support
