/*
 * Checks entry rules, step rules and script actions of the Volcano and Tower worlds on small maps
 * built in code. A case sets its story flags, opens a world by class name and lets steps or
 * seconds pass before it looks at actors, events or the bag. Flags have to be set before the world
 * opens, because entry rules are applied there. `fresh` gives a case a new game, so flags and
 * positions do not carry over, and the value in `now` takes the place of the device time.
 */
#include <gtest/gtest.h>

#include "game/actor/Props.hpp"
#include "game/data/Game.hpp"
#include "game/data/GameBagData.hpp"
#include "game/data/TimeData.hpp"
#include "game/world/VolcanoWorld.hpp"
#include "platform/anim/Juggler.hpp"
#include "platform/runtime/Convert.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/core/PoltCore.hpp"
#include "qxgame/display/Actor.hpp"
#include "qxgame/display/EventDisplay.hpp"
#include "support/game/WorldFixture.hpp"

using game::data::Game;
using testing_support::FixtureMap;

namespace {

struct VolcanoTowerWorldsTest : ::testing::Test {
    std::unique_ptr<testing_support::WorldFixture> fx = std::make_unique<testing_support::WorldFixture>();
    // Bound once, to the first fixture. After `fresh` has run that object is gone, so code from
    // then on must use the reference `fresh` returns, often as a local `f` that shadows this one.
    testing_support::WorldFixture& f = *fx;
    double now = 1.7e12;
    VolcanoTowerWorldsTest() {
        // The hook is global and captures this object, so the destructor has to clear it. Tests
        // move time by assigning `now`, in milliseconds.
        game::data::TimeData::deviceNowMs = [this] { return now; };
    }
    ~VolcanoTowerWorldsTest() override { game::data::TimeData::deviceNowMs = nullptr; }
    testing_support::WorldFixture& fresh() {
        // The old fixture is torn down before the next is built. Assigning the new one directly
        // would construct it first, and the old one's teardown would then run after the new
        // set-up.
        fx.reset();
        fx = std::make_unique<testing_support::WorldFixture>();
        return *fx;
    }
    // A missing actor counts as one that cannot be asked.
    static bool canAsk(const std::shared_ptr<qxgame::display::Actor>& a) {
        return a && platform::runtime::toBoolean(a->getField("isCanAsk"));
    }
    static int held(const std::string& id) { return Game::bagData->props().cheakAll(id); }
};

// The default of 1500 lies short of 1691, where the stone locks, so tests that are not about the
// stone get one that is still free.
FixtureMap volcano(double stoneX = 1500) {
    return FixtureMap()
        .hero(300)
        .event("event1", 100, 800)
        .event("event2", 400, 800)
        .event("c", 700, 800)
        .actor("tree", 1000, 900, "game.actor.Tree")
        .actor("stone", stoneX, 900, "game.actor.Stone");
}

}  // namespace

// "event1" is open until the task is accepted and "event2" until it is done; the tree's talk and
// "c" come on only with the finished task.
TEST_F(VolcanoTowerWorldsTest, VolcanoStepRulesFollowTheMonkeyTask) {
    struct Case {
        const char* what;
        std::vector<const char*> flags;
        bool event1, event2, treeTalks, c;
    } cases[] = {
        {"nothing yet", {}, true, true, false, false},
        {"accepted", {"接收任务：贪吃的猴群"}, false, true, false, false},
        {"done", {"接收任务：贪吃的猴群", "完成任务：贪吃的猴群"}, false, false, true, true},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto& f = fresh();
        for (auto* fl : c.flags) f.flag(fl);
        f.open("game.world.VolcanoWorld", volcano());
        f.steps(2);
        EXPECT_EQ(f.available("event1"), c.event1);
        EXPECT_EQ(f.available("event2"), c.event2);
        EXPECT_EQ(canAsk(f.actor("tree")), c.treeTalks);
        EXPECT_EQ(f.available("c"), c.c);
    }
    // The tree's switch changes "c" only when it changes itself.
    auto& f = fresh();
    f.open("game.world.VolcanoWorld", volcano());
    f.steps(1);
    EXPECT_FALSE(canAsk(f.actor("tree")));
    EXPECT_FALSE(f.available("c"));
    // Both events are set by hand against the rules. One step later "c" keeps its value, since the
    // tree's state did not change, while "event2" is put back: its rule is applied without waiting
    // for a change.
    f.event("c")->available(true);
    f.event("event2")->available(false);
    f.steps(1);
    EXPECT_TRUE(f.available("c"));
    EXPECT_TRUE(f.available("event2")) << "reopened while the task is not done";
}

TEST_F(VolcanoTowerWorldsTest, VolcanoStoneIsLockedFromX1691) {
    for (double x : {1690.0, 1691.0, 1800.0}) {
        SCOPED_TRACE(x);
        auto& f = fresh();
        f.open("game.world.VolcanoWorld", volcano(x));
        auto stone = std::dynamic_pointer_cast<game::actor::Stone>(f.actor("stone"));
        ASSERT_TRUE(stone);
        // Placed again after opening, so the step below compares exactly 1690, 1691 or 1800.
        stone->setX(x);
        f.steps(1);
        EXPECT_EQ(stone->isStopMove, x >= 1691);
        if (x < 1691) {
            // The limit is checked during play as well as at the start: the stone is free at 1690,
            // and one unit further locks it.
            stone->setX(1691);
            f.steps(1);
            EXPECT_TRUE(stone->isStopMove) << "locked once it gets there";
        }
    }
}

TEST_F(VolcanoTowerWorldsTest, BreadfruitComesOnceEveryFiveMinutes) {
    f.propRow("6027", "面包果");
    f.open("game.world.VolcanoWorld", volcano());
    auto run = [&](const char* code) { return f.run(std::string("return world.") + code + ";"); };
    EXPECT_DOUBLE_EQ(platform::runtime::toNumber(run("getMarkGetFruitTime()")), 0);
    EXPECT_TRUE(platform::runtime::toBoolean(run("getFruit()"))) << "nothing stored: the first call gives";
    EXPECT_EQ(held("6027"), 40);
    EXPECT_DOUBLE_EQ(platform::runtime::toNumber(run("getMarkGetFruitTime()")), now);
    double picked = now;
    // The wait must be exceeded, not just reached: 300000 ms is refused, 300001 ms gives another
    // 40, making 80. The refused call must leave the stored time alone, or the next call would see
    // only 1 ms gone by.
    now = picked + 300000;
    EXPECT_FALSE(platform::runtime::toBoolean(run("getFruit()")));
    EXPECT_EQ(held("6027"), 40);
    now = picked + 300001;
    EXPECT_TRUE(platform::runtime::toBoolean(run("getFruit()")));
    EXPECT_EQ(held("6027"), 80);
    // About 1.7e12 is far beyond a 32-bit integer, so the time must not be narrowed to one on its
    // way through storage.
    EXPECT_DOUBLE_EQ(qxgame::core::DataCore::getNumber("volcano1_getFruitTime"), now) << "kept exactly";
    now += 10;
    run("markGetFruitTime()");
    EXPECT_DOUBLE_EQ(platform::runtime::toNumber(run("getMarkGetFruitTime()")), now);
}

TEST_F(VolcanoTowerWorldsTest, VolcanoPathEntryRules) {
    // The dark chocolate, white once the flag is set.
    for (bool white : {false, true}) {
        SCOPED_TRACE(white);
        auto& f = fresh();
        if (white) f.flag("黑巧克力变成了香菜白巧克力");
        f.open(
            "game.world.VolcanoWorld2",
            FixtureMap().actor("chocolate1", 500, 900, "game.actor.Chocolate1").npc("chocolate2", 800, 900));
        EXPECT_EQ(f.actor("chocolate1")->show, !white);
        EXPECT_EQ(canAsk(f.actor("chocolate1")), !white);
        EXPECT_EQ(f.actor("chocolate2")->show, white);
    }
    // It runs off when it can; a plain NPC in its place stays.
    auto& f = fresh();
    f.open("game.world.VolcanoWorld2",
           FixtureMap().actor("chocolate1", 500, 900, "game.actor.Chocolate1").npc("chocolate2", 800, 900));
    f.run("world.chocolateRun()");
    f.seconds(3.05);
    EXPECT_GT(f.actor("chocolate1")->x(), 860);
    f.open("game.world.VolcanoWorld2", FixtureMap().npc("chocolate1", 500, 900).npc("chocolate2", 800, 900));
    f.run("world.chocolateRun()");
    f.seconds(1);
    EXPECT_DOUBLE_EQ(f.actor("chocolate1")->x(), 500);

    for (bool back : {false, true}) {
        auto& g = fresh();
        if (back) g.flag("牛炖回来");
        g.open("game.world.VolcanoWorld3", FixtureMap().npc("niudun", 500, 900));
        EXPECT_EQ(g.actor("niudun")->show, back);
    }
}

// The two flags work independently. The visit flag leaves the eggs on the map with `show` off,
// while the other flag keeps the ten candies from being there at all. The debris starts hidden in
// every case.
TEST_F(VolcanoTowerWorldsTest, TowerFootEntryRules) {
    struct Case {
        const char* what;
        std::vector<const char*> flags;
        bool eggs, candies;
    } cases[] = {
        {"first visit", {}, true, true},
        {"been here", {"已经来过tower"}, false, true},
        {"candies beaten", {"已经打败过所有糖果怪"}, true, false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto& f = fresh();
        for (auto* fl : c.flags) f.flag(fl);
        FixtureMap map;
        map.hero(100).actor("debris_4", 600, 900).npc("egg2-t1", 800, 900).npc("egg3_t1", 900, 900);
        for (int i = 1; i <= 10; ++i) map.role("candy" + std::to_string(i), 1000 + 100 * i, 900, "candy");
        f.open("game.world.TowerWorld", map);
        f.steps(1);
        EXPECT_FALSE(f.actor("debris_4")->show);
        EXPECT_EQ(f.actor("egg2-t1")->show, c.eggs);
        EXPECT_EQ(f.actor("egg3_t1")->show, c.eggs);
        for (int i = 1; i <= 10; ++i) EXPECT_EQ(bool(f.role("candy" + std::to_string(i))), c.candies) << i;
    }
}

TEST_F(VolcanoTowerWorldsTest, TowerScenes) {
    f.open("game.world.TowerWorld", FixtureMap()
                                        .hero(100)
                                        .actor("debris_4", 600, 900)
                                        .npc("egg2-t1", 1800, 900)
                                        .npc("egg3_t1", 900, 900)
                                        .event("a", 50, 800)
                                        .event("b", 3900, 800));
    // Both scenes run together. "egg2-t1" goes from 1800 to 800, mirrored by a scaleX of -1, and
    // "egg3_t1" from 900 to 1000. The first is still shown after 1 s; both are hidden by 2.05 s.
    f.run("world.eggEscape(); world.eggMove()");
    EXPECT_EQ(f.flagCount("已经来过tower"), 1) << "posted at once";
    f.seconds(1);
    EXPECT_TRUE(f.actor("egg2-t1")->show);
    f.seconds(1.05);
    EXPECT_NEAR(f.actor("egg2-t1")->x(), 800, 0.5);
    EXPECT_NEAR(f.actor("egg3_t1")->x(), 1000, 0.5);
    EXPECT_DOUBLE_EQ(f.actor("egg2-t1")->scaleX(), -1);
    EXPECT_FALSE(f.actor("egg2-t1")->show);
    EXPECT_FALSE(f.actor("egg3_t1")->show);

    f.run("world.door(false)");
    EXPECT_FALSE(f.available("a"));
    EXPECT_FALSE(f.available("b"));
    f.run("world.door(true)");
    EXPECT_TRUE(f.available("a") && f.available("b"));

    // The magic goes on without its particle definition, which is named in the log.
    testing_support::TraceCapture log;
    // The capture above has to exist before this call to receive its trace.
    f.run("world.jigsawMagic()");
    EXPECT_TRUE(f.actor("debris_4")->show);
    EXPECT_FALSE(f.world->autoOn());
    EXPECT_TRUE(log.contains("magic"));
    // Auto mode stays off while the magic plays and returns between 2.9 s and 3.05 s, by which
    // time the debris is hidden again.
    f.seconds(2.9);
    EXPECT_FALSE(f.world->autoOn());
    f.seconds(0.15);
    EXPECT_TRUE(f.world->autoOn());
    EXPECT_FALSE(f.actor("debris_4")->show);

    // The second floor's sauce steps aside on every entry once it has gone.
    for (bool gone : {false, true}) {
        auto& g = fresh();
        if (gone) g.flag("酱油已经走开");
        g.open("game.world.Tower2World", FixtureMap().npc("flavouring_t2", 500, 900));
        g.seconds(1.05);
        // Each move adds 200 to wherever the actor stands. With the flag, entry takes it from 500
        // to 700 and monsterMove on to 900; without it, monsterMove alone takes it from 500 to
        // 700.
        EXPECT_DOUBLE_EQ(g.actor("flavouring_t2")->x(), gone ? 700 : 500);
        g.run("world.monsterMove()");
        g.seconds(1.05);
        EXPECT_DOUBLE_EQ(g.actor("flavouring_t2")->x(), gone ? 900 : 700);
    }
}
