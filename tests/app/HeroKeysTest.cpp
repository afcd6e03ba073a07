#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "platform/display/Texture.hpp"
#include "support/Support.hpp"

using testing_support::runProgram;
using testing_support::TempDir;

namespace {

struct Box {
    int left = INT_MAX, right = -1, top = INT_MAX, bottom = -1;
    bool found() const { return right >= 0; }
    int centerX() const { return (left + right) / 2; }
};

// The hero's red coat on the last frame of a run with these keys; nothing else in the campsite
// has that colour.
Box heroAfter(const std::string& keys, int frames) {
    TempDir dir;
    auto input = dir / "keys.txt";
    testing_support::writeText(input, keys);
    auto shot = dir / "shot.png";
    std::string out;
    int rc = runProgram({"--headless", "--fixed-step", "--frames", std::to_string(frames), "--input",
                         input.string(), "--screenshot", shot.string(), "--storage", dir.path().string()},
                        out);
    EXPECT_EQ(rc, 0) << out;
    std::string error;
    auto texture = platform::display::Texture::fromFile(shot, &error);
    Box b;
    if (!texture) {
        ADD_FAILURE() << error;
        return b;
    }
    auto& px = *texture->data();
    for (int y = 0; y < px.height(); y += 2)
        for (int x = 0; x < px.width(); x += 2) {
            uint32_t p = px.pixel(x, y);
            int r = static_cast<int>(p >> 24), g = static_cast<int>((p >> 16) & 0xFF),
                bl = static_cast<int>((p >> 8) & 0xFF);
            if (r > 205 && g > 72 && g < 100 && bl > 45 && bl < 75) {
                b.left = std::min(b.left, x);
                b.right = std::max(b.right, x);
                b.top = std::min(b.top, y);
                b.bottom = std::max(b.bottom, y);
            }
        }
    return b;
}

}  // namespace

// The campsite shows the hero at the house; D runs it right, A left, and K lifts it off the floor.
TEST(HeroKeys, TheHeroStandsRunsBothWaysAndJumps) {
    Box idle = heroAfter("", 75);
    ASSERT_TRUE(idle.found());
    EXPECT_GT(idle.bottom - idle.top, 20);  // a whole coat, not a stray pixel

    Box right = heroAfter("30 key down 68\n100 key up 68\n", 100);
    ASSERT_TRUE(right.found());
    EXPECT_GT(right.centerX(), idle.centerX() + 150);
    EXPECT_NEAR(right.bottom, idle.bottom, 4);

    Box leftUp = heroAfter("30 key down 65\n50 key up 65\n100 key down 75\n101 key up 75\n", 106);
    ASSERT_TRUE(leftUp.found());
    EXPECT_LT(leftUp.centerX(), idle.centerX() - 60);
    EXPECT_LT(leftUp.bottom, idle.bottom - 60);  // in the air
}
