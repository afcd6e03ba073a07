#include <gtest/gtest.h>

#include <string>

#include "app/Mudrik.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/Touch.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/core/GameCore.hpp"
#include "qxgame/core/PoltCore.hpp"
#include "qxgame/display/World.hpp"
#include "qxgame/display/WorldState.hpp"
#include "support/app/BootRun.hpp"
#include "support/app/GameRun.hpp"
#include "support/platform/HeroShot.hpp"

using qxgame::core::DataCore;
using qxgame::core::GameCore;
using testing_support::BootRun;
using testing_support::TempDir;

// Touch play at the campsite start, on the 978 x 550 stage of a headless run.

// A finger put on the joystick and pushed right, then held, walks the hero from the house into
// the warp at the campsite's right end; the new map is saved.
TEST(HudRun, AHeldJoystickWalksTheHeroIntoTheWarp) {
    BootRun run;
    ASSERT_TRUE(run.start());
    // The HUD takes touches once the campsite world holds it and the hero stands.
    ASSERT_TRUE(run.frameUntil([] {
        auto w = GameCore::currentWorld();
        return w && w->targetName() == "campsite" && w->role() && w->state() && w->state()->stage();
    }));
    // A player who has seen the prologue: Play goes straight on.
    qxgame::core::PoltCore::addEvent("已出现过序章");
    ASSERT_TRUE(run.tapPlay());
    auto stage = run.mudrik->core()->stage();
    stage->processTouch(1, platform::display::TouchPhase::BEGAN, 170, 450);
    stage->processTouch(1, platform::display::TouchPhase::MOVED, 300, 450);
    ASSERT_TRUE(run.frameUntil([] { return BootRun::worldName() == "forest1"; }, 3000));
    EXPECT_EQ(DataCore::shareData->data().value("saveMap", ""), "forest1.tmx");
}

// A tap on the right half of the attack-and-jump area lifts the hero off the floor, as K does.
TEST(HudRun, ATapOnTheRightHalfMakesTheHeroJump) {
    auto shot = [](const std::string& input, int frames) {
        TempDir dir;
        auto file = dir / "shot.png";
        auto run = testing_support::runPastTitle(
            dir, input, {"--frames", std::to_string(frames), "--screenshot", file.string()});
        EXPECT_EQ(run.status, 0) << run.out;
        return testing_support::heroBox(file);
    };
    auto idle = shot("", 106);
    ASSERT_TRUE(idle.found());
    auto jump = shot("100 touch began 900 480\n101 touch ended 900 480\n", 106);
    ASSERT_TRUE(jump.found());
    EXPECT_LT(jump.bottom, idle.bottom - 60);  // in the air
    EXPECT_NEAR(jump.centerX(), idle.centerX(), 8);
}
