#include <gtest/gtest.h>

#include "support/platform/HeroShot.hpp"
#include "support/platform/Support.hpp"

using testing_support::runProgram;
using testing_support::TempDir;

namespace {

// The hero on the last frame of a run with these keys.
testing_support::HeroBox heroAfter(const std::string& keys, int frames) {
    TempDir dir;
    auto input = dir / "keys.txt";
    testing_support::writeText(input, keys);
    auto shot = dir / "shot.png";
    std::string out;
    int rc = runProgram({"--headless", "--fixed-step", "--frames", std::to_string(frames), "--input",
                         input.string(), "--screenshot", shot.string(), "--storage", dir.path().string()},
                        out);
    EXPECT_EQ(rc, 0) << out;
    return testing_support::heroBox(shot);
}

}  // namespace

// The campsite shows the hero at the house; D runs it right, A left, and K lifts it off the floor.
TEST(HeroKeys, TheHeroStandsRunsBothWaysAndJumps) {
    auto idle = heroAfter("", 75);
    ASSERT_TRUE(idle.found());
    EXPECT_GT(idle.bottom - idle.top, 20);  // a whole coat, not a stray pixel

    auto right = heroAfter("30 key down 68\n100 key up 68\n", 100);
    ASSERT_TRUE(right.found());
    EXPECT_GT(right.centerX(), idle.centerX() + 150);
    EXPECT_NEAR(right.bottom, idle.bottom, 4);

    auto leftUp = heroAfter("30 key down 65\n50 key up 65\n100 key down 75\n101 key up 75\n", 106);
    ASSERT_TRUE(leftUp.found());
    EXPECT_LT(leftUp.centerX(), idle.centerX() - 60);
    EXPECT_LT(leftUp.bottom, idle.bottom - 60);  // in the air
}
