/*
 * Exercises the display functions that the game data calls through hooks(): dropping loot, placing
 * the campfire and delaying a call. The fixture starts a world, lets fillDisplayHooks() install
 * the real functions, and the tests then call them and inspect the world's children, actors and
 * bodies. Both the hooks and the Juggler are shared by the whole process, so the fixture restores
 * the one and empties the other at the end.
 */
#include <gtest/gtest.h>

#include "game/actor/MapObjects.hpp"
#include "game/data/GameHooks.hpp"
#include "game/other/DisplayHooks.hpp"
#include "game/other/GameSpoils.hpp"
#include "platform/anim/Juggler.hpp"
#include "qxgame/core/GameCore.hpp"
#include "qxgame/data/GamePropsData.hpp"
#include "qxgame/tmx/Map.hpp"
#include "support/qxgame/ActorDoubles.hpp"

using game::data::hooks;
using namespace game::other;

namespace {

// The data's hooks as the start-up fills them, on a world made current.
struct DisplayHooks : ::testing::Test {
    testing_support::ActorWorld w;
    // Copied before the constructor body runs, so it holds the hooks as they were before
    // fillDisplayHooks() replaced them.
    game::data::GameHooks saved = hooks();
    DisplayHooks() {
        w.sheets->addSheet("campfire", 2, 40, 40, "", {}, "campfire_");
        w.start();
        fillDisplayHooks();
    }
    ~DisplayHooks() override {
        hooks() = saved;
        // Purging drops delayed calls and tweens still waiting, which would otherwise run in a
        // later test.
        platform::anim::Juggler::shared().purge();
    }
    std::vector<std::shared_ptr<GameSpoils>> loot() const {
        std::vector<std::shared_ptr<GameSpoils>> found;
        for (int i = 0; i < w.world->numChildren(); ++i)
            if (auto s = std::dynamic_pointer_cast<GameSpoils>(w.world->getChildAt(i)->shared_from_this()))
                found.push_back(s);
        return found;
    }
    // Counts by name over the whole map list, because a lookup by name returns one actor and would
    // not reveal a second fire.
    int campfires() const {
        int n = 0;
        for (auto& a : w.world->map()->getNpcs()) n += a->getName() == "campfire";
        return n;
    }
};

TEST_F(DisplayHooks, LootIsTheGamesInTheCurrentWorldAndOnlyNewLootPops) {
    hooks().dropSpoils("6001", 3, 400, 500);
    hooks().dropNewSpoils("1001", 2, 600, 500);
    auto l = loot();
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0]->targetName(), "6001");
    EXPECT_EQ(l[0]->item->count, 3);
    EXPECT_EQ(l[0]->x(), 400);
    EXPECT_EQ(l[0]->y(), 500);
    EXPECT_EQ(l[1]->targetName(), "1001");
    EXPECT_EQ(l[1]->item->count, 2);
    w.steps(1);
    // The y axis points down, so a negative velocity means upwards. One step is enough to tell the
    // two kinds of drop apart.
    EXPECT_GE(l[0]->body()->velocity().y, 0) << "a plain drop falls";
    EXPECT_LT(l[1]->body()->velocity().y, 0) << "a new drop pops up";

    qxgame::core::GameCore::currentWorld(nullptr);
    hooks().dropSpoils("6001", 1, 400, 500);  // no world: logged, nothing made
    EXPECT_EQ(loot().size(), 2u);
}

TEST_F(DisplayHooks, TheCampfireIsMadeOnceAndThenMoved) {
    hooks().placeCampfire(300, 500);
    auto fire = w.world->getActorFormName("campfire");
    ASSERT_TRUE(std::dynamic_pointer_cast<game::actor::Campfire>(fire));
    EXPECT_EQ(fire->x(), 300);
    EXPECT_EQ(fire->y(), 500);
    EXPECT_FALSE(fire->hasPolt()) << "no recipe known";
    hooks().placeCampfire(700, 520);
    w.steps(2);
    // The same pointer as before shows that the second call moved the existing fire and did not
    // replace it.
    EXPECT_EQ(w.world->getActorFormName("campfire"), fire);
    EXPECT_EQ(campfires(), 1);
    EXPECT_EQ(fire->x(), 700);
    EXPECT_EQ(fire->y(), 520);
}

TEST_F(DisplayHooks, WithoutTheCampfiresPicturesNothingIsPlaced) {
    w.sheets->atlases.erase("campfire");
    testing_support::TraceCapture log;
    hooks().placeCampfire(300, 500);
    EXPECT_FALSE(w.world->getActorFormName("campfire"));
    EXPECT_TRUE(log.contains("campfire")) << "the missing sheet is named";
}

TEST_F(DisplayHooks, DelayedCallsRunOnTheDisplayClock) {
    int calls = 0;
    hooks().delayedCall(0.5, [&] { ++calls; });
    EXPECT_EQ(calls, 0);
    platform::anim::Juggler::shared().advanceTime(0.4);
    EXPECT_EQ(calls, 0);
    // The clock now stands at 0.6 seconds in total, past the 0.5 asked for.
    platform::anim::Juggler::shared().advanceTime(0.2);
    EXPECT_EQ(calls, 1);
}

}  // namespace
