/*
 * Runs a real world on a manual clock to see that a buff with an effect draws on its owner and
 * cleans up afterwards. The buff is added to the hero, frames are stepped until a display dump
 * contains a visible effect, and further frames let the buff expire before a last dump is
 * searched.
 */
#include <gtest/gtest.h>

#include "platform/runtime/Random.hpp"
#include "qxgame/buff/BuffRef.hpp"
#include "qxgame/core/GameCore.hpp"
#include "qxgame/display/BaseRole.hpp"
#include "qxgame/display/EffectDisplay.hpp"
#include "qxgame/display/World.hpp"
#include "support/platform/DisplayDump.hpp"
#include "support/qxgame/DemoCore.hpp"

using qxgame::core::GameCore;

namespace {
const testing_support::DisplayEntry* effectIn(const testing_support::DisplayDump& d) {
    return d.find(
        [](const testing_support::DisplayEntry& e) { return e.cls == "qxgame.display.EffectDisplay"; });
}
}  // namespace

// A buff that names an effect shows it on its owner at every tick, in the world, and the
// pictures go once the buff has run out.
TEST(BuffEffect, AnEffectBuffShowsOnItsOwnerAndEndsWithIt) {
    testing_support::ManualClockScope clock;
    platform::runtime::Random::seed(3);
    testing_support::DemoCore demo;
    ASSERT_TRUE(demo.enterCampsite());
    auto world = GameCore::currentWorld();
    auto hero = world->role();
    ASSERT_TRUE(hero);
    ASSERT_FALSE(effectIn(testing_support::DisplayDump(*world)));
    hero->addBuff(std::make_shared<qxgame::buff::BuffRef>("glow", hero, 2, "defense"));

    platform::runtime::Event frame("enterFrame");
    // The clock has to advance before the frame update, or the world would see no time pass.
    auto step = [&] {
        clock.advance(1.0 / 60);
        world->onFrameUpdate(&frame);
        world->updateDrawRect();  // as each drawing does: culling sees where the camera went
    };
    bool shown = false;
    // Gives the effect up to 200 frames, about 3.3 seconds, and stops at the first visible one, so
    // position and size are compared on that frame alone.
    for (int i = 0; i < 200 && !shown; ++i) {
        step();
        testing_support::DisplayDump d(*world);
        if (auto* e = effectIn(d); e && e->shown) {
            shown = true;
            EXPECT_NEAR(e->x, hero->x(), 16 * std::abs(hero->scaleX()));
            EXPECT_NEAR(e->width, hero->width(), hero->width() * 0.25) << d.str();
        }
    }
    ASSERT_TRUE(shown);
    auto fx = world->getEffects();
    ASSERT_FALSE(fx.empty());
    EXPECT_TRUE(fx.front()->unhit());
    EXPECT_EQ(fx.front()->role.lock(), hero);

    // 300 steps make 5 seconds, enough for both the buff and its last pictures to go.
    for (int i = 0; i < 60 * 5; ++i) step();
    EXPECT_EQ(hero->attribute->getBuffCount("glow"), 0);
    testing_support::DisplayDump after(*world);
    EXPECT_FALSE(effectIn(after)) << after.str();
}
