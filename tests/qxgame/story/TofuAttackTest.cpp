#include <gtest/gtest.h>

#include <cmath>

#include "platform/runtime/Random.hpp"
#include "qxgame/core/GameCore.hpp"
#include "qxgame/display/BaseRole.hpp"
#include "qxgame/display/World.hpp"
#include "support/qxgame/DemoCore.hpp"

using qxgame::core::GameCore;

// The forest's monster runs on its own AI file: with the hero standing in its reach, it
// attacks and its hits land.
TEST(TofuAttack, TheForestMonsterHurtsAHeroInItsReach) {
    testing_support::ManualClockScope clock;
    platform::runtime::Random::seed(1);  // the monster's choices repeat
    testing_support::DemoCore demo;
    ASSERT_TRUE(demo.started());
    ASSERT_TRUE(demo.enter("forest1.tmx", std::nullopt, {"gqq1"}));
    auto world = GameCore::currentWorld();
    auto hero = world->role();
    ASSERT_TRUE(hero);
    std::shared_ptr<qxgame::display::BaseRole> tofu;
    for (auto& r : world->roles())
        if (r != hero && r->targetName() == "tofu1") tofu = r;
    ASSERT_TRUE(tofu);
    hero->ai = false;
    int start = hero->hp();
    ASSERT_GT(start, 0);
    platform::runtime::Event frame("enterFrame");
    int steps = 0;
    for (; steps < 600 && hero->hp() >= start; ++steps) {
        // Keep the hero where the monster can reach him: just in front of it.
        if (std::abs(hero->x() - tofu->x()) > 90) {
            double x = tofu->x() + (tofu->x() > hero->x() ? -60 : 60);
            if (hero->body()) hero->body()->setPosition({x, hero->y()});
            hero->setX(x);
        }
        clock.advance(1.0 / 60);
        world->onFrameUpdate(&frame);
        world->updateDrawRect();  // as each drawing does: culling sees where the camera went
    }
    EXPECT_LT(hero->hp(), start) << "after " << steps << " steps";
}
