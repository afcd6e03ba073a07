/*
 * Opens scene worlds on small maps, drives them with script commands and simulated seconds, and
 * reads the outcome from the trace log, the event flags, the shared clock and the hero's hp. Both
 * tests walk a table of cases, and each case takes its fixture from fresh(), so it never works on
 * a world that another case opened. One table leaves named objects off the map; the other closes
 * the world mid-scene and lets time run on.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/anim/Juggler.hpp"
#include "qxgame/core/PoltCore.hpp"
#include "qxgame/display/BaseRole.hpp"
#include "support/game/WorldFixture.hpp"

using testing_support::FixtureMap;

namespace {

struct SceneWorldsTest : ::testing::Test {
    std::unique_ptr<testing_support::WorldFixture> fx = std::make_unique<testing_support::WorldFixture>();
    // Destroys the old fixture before building the next; a plain assignment would build the second
    // while the first is still alive. A reference from an earlier call dangles after this.
    testing_support::WorldFixture& fresh() {
        fx.reset();
        fx = std::make_unique<testing_support::WorldFixture>();
        return *fx;
    }
};

size_t flagTotal() {
    auto events = qxgame::core::PoltCore::getEvents();
    return events.isArray() ? events.arrayRef().size() : 0;
}

// Both texts must be in the same line, in either order; a line that repeats them still counts
// once.
int linesWith(const testing_support::TraceCapture& log, const std::string& a, const std::string& b) {
    auto& l = log.lines();
    return static_cast<int>(std::count_if(l.begin(), l.end(), [&](const std::string& s) {
        return s.find(a) != std::string::npos && s.find(b) != std::string::npos;
    }));
}

}  // namespace

// Each class on a map that holds none of its objects: entry, every command twice and a few
// seconds of steps; each missing name is named once in the log.
TEST_F(SceneWorldsTest, AMapWithoutTheNamedObjectsLogsEachOnceAndNothingBreaks) {
    struct Case {
        const char* cls;
        const char* commands;
        const char* missing;
    } cases[] = {
        {"ShtimpWorld", "world.iceBreaking(); world.EggBreakingIce();", "iceBody"},
        {"Shtimp4World", "world.EggMove();", "egg3_1"},
        {"Shtimp6World", "world.turnRight(100); world.moveToRight(); world.turnToRight();", "egg3_2"},
        {"CrabWorld", "world.EggMove(); world.catchEgg();", "egg3"},
        {"CrystalWorld", "world.bananaRun(); world.bananaAttack();", "banana"},
        {"CrystalWorld2", "world.isOpenDoor1();", "door1"},
        {"CandyWorld", "world.lens();", "cave_terrace2"},
        {"VolcanoWorld", "world.getMarkGetFruitTime(); world.markGetFruitTime();", "stone"},
        {"VolcanoWorld2", "world.chocolateRun();", "chocolate2"},
        {"VolcanoWorld3", "", "niudun"},
        {"TowerWorld", "world.eggEscape(); world.eggMove(); world.jigsawMagic(); world.door(true);",
         "debris_4"},
        {"Tower2World", "world.monsterMove();", "flavouring_t2"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.cls);
        auto& f = fresh();
        // Capturing starts before open(), so a name reported during entry is counted too.
        testing_support::TraceCapture log;
        f.open(std::string("game.world.") + c.cls, FixtureMap().hero(300));
        ASSERT_TRUE(f.world);
        f.run(c.commands);
        // The repeat is what tests the logging: a lookup that reported again would raise the count
        // from 1 to 2.
        f.run(c.commands);
        f.seconds(5);
        EXPECT_EQ(linesWith(log, c.cls, c.missing), 1);
        EXPECT_TRUE(f.world->autoOn() || std::string(c.cls) == "CrystalWorld") << "control comes back";
    }
}

// A world left in the middle of a scene: nothing of the scene acts afterwards.
TEST_F(SceneWorldsTest, LeavingInTheMiddleOfAScenePostsNothingLater) {
    struct Case {
        const char* cls;
        FixtureMap map;
        const char* command;
        double after;
        const char* lateFlag;
    } cases[] = {
        {"ShtimpWorld",
         FixtureMap().hero(300).npc("egg3", 1400, 900).actor("ice", 2000, 900).event("iceBody", 2000, 700),
         "world.EggBreakingIce()", 2, "egg3撞碎冰"},
        {"Shtimp6World",
         FixtureMap()
             .hero(300)
             .npc("egg3_2", 800, 900)
             .actor("hamburgCrab_boss", 1200, 900)
             .event("askEgg", 800, 800),
         "world.moveToRight()", 1.5, "汉堡螃蟹是否走了"},
        {"CrystalWorld",
         FixtureMap().hero(1000).npc("banana", 1400, 900).npc("monkey", 500, 900).actor("c", 1600, 900),
         "world.bananaAttack()", 1, nullptr},
        {"TowerWorld",
         FixtureMap().hero(300).actor("debris_4", 600, 900).npc("egg2-t1", 800, 900).npc("egg3_t1", 900, 900),
         "world.jigsawMagic(); world.eggMove()", 1, nullptr},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.cls);
        auto& f = fresh();
        f.open(std::string("game.world.") + c.cls, c.map);
        f.run(c.command);
        f.seconds(c.after);
        // Taken before close(), so a flag added by closing itself would also break the comparison
        // below.
        auto events = flagTotal();
        auto hero = f.world->role();
        // Kept from before close(), so the hp can still be compared once the world is closed.
        auto attribute = hero->attribute;
        int hp = attribute->hp();
        f.close();
        EXPECT_EQ(platform::anim::Juggler::shared().size(), 0u) << "nothing left on the clock";
        // Time runs on without the world, so a delayed call that survived would show up in the
        // flags or the hp.
        f.seconds(6);
        EXPECT_EQ(flagTotal(), events);
        if (c.lateFlag) {
            EXPECT_FALSE(qxgame::core::PoltCore::hasEvent(c.lateFlag));
        }
        EXPECT_EQ(attribute->hp(), hp);
    }
}
