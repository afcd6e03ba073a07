#pragma once
// Helpers for pixel tests in an offscreen GLES context.
#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Stage.hpp"
#include "platform/display/Texture.hpp"
#include "platform/render/Painter.hpp"
#include "platform/render/Screenshot.hpp"
#include "platform/runtime/Host.hpp"

namespace offscreen {

// A pixel picture: each character one pixel (r red, g green, b blue, w white, k black, . clear).
inline std::shared_ptr<platform::display::Texture> picture(const std::vector<std::string>& rows) {
    int w = static_cast<int>(rows[0].size()), h = static_cast<int>(rows.size());
    std::vector<uint8_t> px;
    for (auto& row : rows)
        for (char c : row) {
            uint32_t v = c == 'r'   ? 0xFF0000FF
                         : c == 'g' ? 0x00FF00FF
                         : c == 'b' ? 0x0000FFFF
                         : c == 'w' ? 0xFFFFFFFF
                         : c == 'k' ? 0x000000FF
                                    : 0;
            px.insert(px.end(), {uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)});
        }
    return platform::display::Texture::fromPixels(w, h, std::move(px));
}

// Channels within a tolerance, for blending that rounds.
inline ::testing::AssertionResult near(uint32_t actual, uint32_t expected, int tolerance = 2) {
    for (int s = 0; s < 32; s += 8) {
        int a = (actual >> s) & 0xFF, e = (expected >> s) & 0xFF;
        if (std::abs(a - e) > tolerance)
            return ::testing::AssertionFailure()
                   << std::hex << "0x" << actual << " is not near 0x" << expected;
    }
    return ::testing::AssertionSuccess();
}

// Renders into a 100 x 100 offscreen context through the real host.
class Render : public ::testing::Test {
protected:
    void SetUp() override {
        platform::runtime::HostOptions o;
        o.headless = true;
        o.width = 100;
        o.height = 100;
        std::string error;
        if (!host.open(o, error)) GTEST_SKIP() << "no offscreen GL: " << error;
        painter = std::make_unique<platform::render::Painter>();
    }
    void TearDown() override { painter.reset(); }
    platform::render::Pixels draw(platform::display::Stage& stage) {
        painter->renderStage(stage, host.drawableWidth(), host.drawableHeight());
        glFinish();
        return platform::render::readPixels(0, 0, host.drawableWidth(), host.drawableHeight());
    }
    platform::runtime::Host host;
    std::unique_ptr<platform::render::Painter> painter;
};

}  // namespace offscreen
