#include <gtest/gtest.h>

#include "support/app/GameRun.hpp"
#include "support/platform/HeroShot.hpp"
#include "support/platform/Support.hpp"

using testing_support::runProgram;
using testing_support::TempDir;

namespace {

// The hero on the last frame of a run with these keys.
testing_support::HeroBox heroAfter(const std::string& keys, int frames) {
    TempDir dir;
    auto shot = dir / "shot.png";
    std::string out;
    std::vector<std::string> args = {"--headless",   "--fixed-step", "--frames",  std::to_string(frames),
                                     "--screenshot", shot.string(),  "--storage", dir.path().string()};
    for (auto& a : testing_support::pastTitle(dir.path(), keys)) args.push_back(a);
    int rc = runProgram(args, out);
    EXPECT_EQ(rc, 0) << out;
    return testing_support::heroBox(shot);
}

}  // namespace

// The campsite shows the hero at the house; D runs it right, A left, and K lifts it off the floor.
TEST(HeroKeys, TheHeroStandsRunsBothWaysAndJumps) {
    auto idle = heroAfter("", 75);
    ASSERT_TRUE(idle.found());
    // A whole coat, not a stray pixel. The camera comes down from the title and settles a few
    // pixels short (its easing truncates), so the joystick's ring hides the coat's lowest rows.
    EXPECT_GE(idle.bottom - idle.top, 20);

    auto right = heroAfter("30 key down 68\n100 key up 68\n", 100);
    ASSERT_TRUE(right.found());
    EXPECT_GT(right.centerX(), idle.centerX() + 150);
    EXPECT_NEAR(right.bottom, idle.bottom, 4);

    auto leftUp = heroAfter("30 key down 65\n50 key up 65\n100 key down 75\n101 key up 75\n", 106);
    ASSERT_TRUE(leftUp.found());
    EXPECT_LT(leftUp.centerX(), idle.centerX() - 60);
    EXPECT_LT(leftUp.bottom, idle.bottom - 60);  // in the air
}
