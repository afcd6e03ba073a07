#include <gtest/gtest.h>

#include "platform/display/Texture.hpp"
#include "support/app/GameRun.hpp"
#include "support/platform/Support.hpp"

using testing_support::runProgram;
using testing_support::TempDir;

namespace {

struct Box {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    bool empty() const { return right < 0; }
    void add(int x, int y) {
        left = std::min(left, x), right = std::max(right, x), top = std::min(top, y),
        bottom = std::max(bottom, y);
    }
};

bool near(uint32_t p, int r, int g, int b, int tolerance) {
    return std::abs(int(p >> 24) - r) < tolerance && std::abs(int((p >> 16) & 0xFF) - g) < tolerance &&
           std::abs(int((p >> 8) & 0xFF) - b) < tolerance;
}

}  // namespace

// The game's hero starts at the house, whose story it may hear: the talk hint's bubble (its fill
// is its own colour) stands over the house's roof, within its width.
TEST(CampsiteShot, TheTalkHintStandsAboveTheHouseWhileTheHeroIsThere) {
    TempDir dir;
    std::string out;
    auto shot = dir / "camp.png";
    std::vector<std::string> args = {"--headless",   "--frames",    "120",       "--fixed-step",
                                     "--screenshot", shot.string(), "--storage", dir.path().string()};
    for (auto& a : testing_support::pastTitle(dir.path())) args.push_back(a);
    int rc = runProgram(args, out);
    ASSERT_EQ(rc, 0) << out;
    auto texture = platform::display::Texture::fromFile(shot);
    ASSERT_TRUE(texture);
    auto& px = *texture->data();
    Box roof, hint;
    for (int y = 0; y < px.height(); ++y) {
        int fill = 0;
        for (int x = 0; x < px.width(); ++x) {
            if (near(px.pixel(x, y), 176, 58, 46, 12)) roof.add(x, y);
            fill += near(px.pixel(x, y), 244, 240, 224, 4);
        }
        // A row of the bubble's body, not a stray edge pixel of something pale.
        if (fill >= 20)
            for (int x = 0; x < px.width(); ++x)
                if (near(px.pixel(x, y), 244, 240, 224, 4)) hint.add(x, y);
    }
    ASSERT_FALSE(roof.empty()) << "no house on the shot";
    ASSERT_FALSE(hint.empty()) << "no talk hint on the shot";
    EXPECT_GE(hint.bottom - hint.top, 20) << "the hint's body is too small to be the hint";
    EXPECT_LT(hint.bottom, roof.top) << "the hint is not above the roof";
    int middle = (hint.left + hint.right) / 2;
    EXPECT_GT(middle, roof.left);
    EXPECT_LT(middle, roof.right);
}
