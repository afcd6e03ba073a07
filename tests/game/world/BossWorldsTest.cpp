/*
 * Drives boss worlds through a headless-style fixture and checks how saved flags, tasks and
 * recorded kills shape a world on entry and while time runs. A typical case writes the save first,
 * opens a world class by name over a small built map, advances it by steps or seconds, then reads
 * actors, events and flags back. Table tests take a new fixture per row, because flags and tasks
 * from one row would change the next. Script commands go in through run, while timed effects are
 * sampled just before and just after the moment they are due.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/actor/Hazards.hpp"
#include "game/data/Game.hpp"
#include "game/data/GameTaskData.hpp"
#include "game/world/EggplantWorld.hpp"
#include "game/world/Tower3World.hpp"
#include "platform/anim/Juggler.hpp"
#include "platform/runtime/ClassRegistry.hpp"
#include "platform/runtime/Json.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/core/PoltCore.hpp"
#include "qxgame/display/EventDisplay.hpp"
#include "qxgame/tmx/Map.hpp"
#include "support/game/WorldFixture.hpp"

using game::data::Game;
using qxgame::core::PoltCore;
using testing_support::FixtureMap;

namespace {

// The reference f is bound once, to the fixture built with the test object. A test that calls
// fresh() must shadow f with the returned reference, as the table tests do, because the object
// behind the member has then been destroyed.
struct BossWorldsTest : ::testing::Test {
    std::unique_ptr<testing_support::WorldFixture> fx = std::make_unique<testing_support::WorldFixture>();
    testing_support::WorldFixture& f = *fx;
    // A new save and game data for the next case of a table.
    testing_support::WorldFixture& fresh() {
        // The old fixture is torn down before the next is built. A plain assignment would
        // construct the new one while the old still lived, and the two share static state such as
        // Game::taskData.
        fx.reset();
        fx = std::make_unique<testing_support::WorldFixture>();
        return *fx;
    }

    // Gives false both for an unfinished task and when the shared task data is absent or of
    // another type. A negative check therefore means most when a positive one follows it, as in
    // the Tower3 task test.
    static bool finished(const std::string& task) {
        auto book = std::dynamic_pointer_cast<game::data::GameTaskData>(Game::taskData);
        return book && book->checkIsFinishTask(task);
    }
    // A missing actor counts as not usable, so the null test protects the field read. The field is
    // looked up by its name and converted with the runtime's own truth rules.
    static bool usable(const std::shared_ptr<qxgame::display::Actor>& a) {
        return a && platform::runtime::toBoolean(a->getField("isCanAsk"));
    }
};

}  // namespace

// Tests the fixture itself, since the other tests lean on its lookups: a role answers to its map
// name and its role name, and an unknown name gives null. Stepping again after close checks that
// time can move on with no world open.
TEST_F(BossWorldsTest, FixtureBuildsTheNamedThingsUnderTheWorldClassAndTearsDown) {
    auto w = f.open("game.world.Tower3World", FixtureMap()
                                                  .hero(200)
                                                  .role("boss_mooncake", 900, 900, "mooncake")
                                                  .npc("egg2", 500, 900)
                                                  .actor("a", 1200, 900)
                                                  .event("event_t3", 100, 800));
    ASSERT_TRUE(std::dynamic_pointer_cast<game::world::Tower3World>(w));
    ASSERT_TRUE(w->role());
    EXPECT_EQ(w->role()->targetName(), "fixture_hero");
    EXPECT_EQ(f.role("boss_mooncake"), f.role("mooncake")) << "map name and role name";
    EXPECT_NE(f.role("boss_mooncake"), w->role());
    EXPECT_TRUE(f.actor("egg2"));
    EXPECT_TRUE(f.event("event_t3"));
    EXPECT_FALSE(f.actor("nosuch"));
    f.steps(5);
    f.close();
    f.steps(5);
}

// Three states of the boss are told apart: present and active, present but hidden with its AI off
// and troopid 1, and gone. "solved, boss ahead" is the hidden case: the boss exists, yet alpha is
// not 1. "in the fight" shows that bossFight shuts the door even though the puzzle flag is set.
TEST_F(BossWorldsTest, Tower3EntryRules) {
    struct Case {
        const char* what;
        std::vector<const char*> flags;
        bool beaten;
        bool bossVisible, bossAi, bossThere, doorUsable, arena, eventT3;
    } cases[] = {
        {"fresh", {}, false, false, false, true, true, false, false},
        {"summoned", {"召唤月饼"}, false, true, true, true, true, true, false},
        {"solved, boss ahead", {"完成拼图"}, false, false, false, true, false, false, true},
        {"solved and beaten", {"完成拼图"}, true, false, false, false, true, false, true},
        {"in the fight", {"完成拼图", "召唤月饼", "bossFight"}, false, true, true, true, false, true, true},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto& f = fresh();
        // Flags and the kill must be in the save before open, because these entry rules are about
        // what the world finds there when it is built.
        for (auto* fl : c.flags) f.flag(fl);
        if (c.beaten) f.kill("boss_mooncake", "mooncake");
        f.open("game.world.Tower3World", FixtureMap()
                                             .role("boss_mooncake", 900, 900, "mooncake")
                                             .npc("egg2", 500, 900)
                                             .actor("a", 1200, 900)
                                             .event("event_t3", 100, 800));
        // One step is needed before looking: the beaten row expects the boss to have been removed
        // by now.
        f.steps(1);
        auto boss = f.role("boss_mooncake");
        EXPECT_EQ(bool(boss), c.bossThere);
        if (boss) {
            EXPECT_EQ(boss->alpha() == 1, c.bossVisible);
            EXPECT_EQ(boss->ai, c.bossAi);
            EXPECT_EQ(boss->troopid, c.bossVisible ? 0 : 1);
        }
        EXPECT_FALSE(f.actor("egg2")->show);
        EXPECT_EQ(usable(f.actor("a")), c.doorUsable);
        EXPECT_EQ(f.world->isLimitProp, c.arena);
        EXPECT_EQ(f.available("event_t3"), c.eventT3);
        EXPECT_GE(f.flagCount("食谱不出现"), 1);
    }
}

TEST_F(BossWorldsTest, Tower3CompletesItsTaskOnTheNextStepOnce) {
    f.flag("bossFight");
    // Accepted with false, the task is active but its test does not hold, so the three steps below
    // must leave it alone. passTask later makes the test hold, and the next single step must
    // finish the task, clear bossFight and free the door.
    f.acceptTask("611037", false);
    f.open("game.world.Tower3World",
           FixtureMap().actor("a", 1200, 900).event("event2_t3", 100, 800).event("event_t3", 300, 800));
    f.steps(3);
    EXPECT_FALSE(finished("611037")) << "its test does not hold yet";
    EXPECT_FALSE(usable(f.actor("a")));

    f.passTask("611037");
    f.steps(1);
    EXPECT_TRUE(finished("611037"));
    EXPECT_EQ(f.flagCount("bossFight"), 0);
    EXPECT_TRUE(usable(f.actor("a")));
    EXPECT_FALSE(f.available("event2_t3"));
    // The number of tips stands in for the number of completions: five more steps with the test
    // still holding must not add another.
    auto tips = f.game->tips().size();
    f.steps(5);
    EXPECT_EQ(f.game->tips().size(), tips) << "completed once";
}

TEST_F(BossWorldsTest, VolcanoWorldsDropOneFireballOfTheirOwn) {
    for (auto* cls : {"game.world.VolcanoBaseWorld", "game.world.VolcanoWorld9"}) {
        SCOPED_TRACE(cls);
        f.open(cls, FixtureMap().hero());
        int balls = 0;
        // The map holds just a hero, so a fireball found here was made by the world. Counting by
        // name also catches a duplicate, for instance if the derived volcano class added one on
        // top of its base.
        for (auto& a : f.world->map()->getNpcs()) balls += a->getName() == "volcano_fireball";
        EXPECT_EQ(balls, 1);
        EXPECT_TRUE(std::dynamic_pointer_cast<game::actor::FireBall>(f.actor("volcano_fireball")));
        f.steps(3);
        f.close();
    }
}

// Boss and NPC stand at the same spot and exactly one is seen at a time. The boss shows only while
// the flag is set and the task is open but not passing. Once the task passes it stays as a hidden
// actor with troopid 1, and once the task is finished it is gone, with no kill recorded.
TEST_F(BossWorldsTest, VolcanoWorld9SwapsTheChickenAndItsNpc) {
    struct Case {
        const char* what;
        const char* task;  // "", "open", "passing", "finished"
        bool fightFlag;
        bool bossShown, npcShown, terraces, bossThere;
    } cases[] = {
        {"before the story", "", false, false, true, false, true},
        {"the fight", "open", true, true, false, false, true},
        {"won, task passing", "passing", true, false, true, true, true},
        {"finished", "finished", true, false, true, true, false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto& f = fresh();
        if (c.fightFlag) f.flag("大战功夫鸡");
        if (std::string(c.task) == "open") f.acceptTask("611028", false);
        if (std::string(c.task) == "passing") f.acceptTask("611028", true);
        if (std::string(c.task) == "finished") f.finishTask("611028");
        FixtureMap map;
        map.role("boss_turkey", 900, 900, "turkey").npc("npc_turkey", 900, 900);
        for (auto* t : {"terrace1", "terrace2", "terrace3"}) map.actor(t, 1500, 800);
        f.open("game.world.VolcanoWorld9", map);
        f.steps(2);
        auto boss = f.role("boss_turkey");
        EXPECT_EQ(bool(boss), c.bossThere);
        if (boss) {
            EXPECT_EQ(boss->alpha(), c.bossShown ? 1 : 0);
            EXPECT_EQ(boss->ai, c.bossShown);
            EXPECT_EQ(boss->troopid, c.bossShown ? 0 : 1);
        }
        EXPECT_EQ(f.actor("npc_turkey")->show, c.npcShown);
        for (auto* t : {"terrace1", "terrace2", "terrace3"}) EXPECT_EQ(f.actor(t)->show, c.terraces) << t;
        EXPECT_FALSE(f.world->isLimitProp);
    }
}

namespace {

// Builds the arena with the doors at y 222, their open height, and the pillars at y 700. With
// allPillars false zhuzi3 is left out, so a test can show that a gap in the odd group does not
// stop pillars 1 and 5.
FixtureMap eggplantMap(bool allPillars = true) {
    FixtureMap m;
    m.hero(200)
        .role("boss_eggplant", 1500, 900, "eggplant")
        .actor("door1", 100, 222)
        .actor("door2", 2000, 222)
        .actor("monkey", 2700, 700)
        .event("closeDoorEvent", 400, 800);
    for (auto* c : {"cage1", "cage2", "cage3"}) m.actor(c, 2700, 700, "game.actor.Cage");
    for (int i = 1; i <= 6; ++i)
        if (allPillars || i != 3) m.actor("zhuzi" + std::to_string(i), 300.0 * i, 700, "game.actor.Steel");
    return m;
}

}  // namespace

// The fight flag restores the boss's AI but not the closed doors: on entry they are open in all
// five rows. Whether the boss is dead decides the item limit and closeDoorEvent, while the cage
// and the monkey follow their own flags.
TEST_F(BossWorldsTest, EggplantEntryRules) {
    struct Case {
        const char* what;
        bool beaten;
        std::vector<const char*> flags;
        bool doorsOpen, arena, bossThere, bossAi, monkeyShown, cageOpen;
    } cases[] = {
        {"first visit", false, {}, true, true, true, false, true, false},
        {"the fight began", false, {"与茄子战斗"}, true, true, true, true, true, false},
        {"cage unlocked", false, {"与茄子战斗", "解开猴子铁笼"}, true, true, true, true, true, true},
        {"beaten", true, {"与茄子战斗"}, true, false, false, false, true, false},
        {"monkey saved", true, {"解开猴子铁笼", "救出猴子"}, true, false, false, false, false, true},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto& f = fresh();
        for (auto* fl : c.flags) f.flag(fl);
        if (c.beaten) f.kill("boss_eggplant", "eggplant");
        auto w = f.open<game::world::EggplantWorld>("game.world.EggplantWorld", eggplantMap());
        f.seconds(0.5);
        EXPECT_EQ(w->isOpenDoor, c.doorsOpen);
        EXPECT_EQ(w->isLimitProp, c.arena);
        auto boss = f.role("boss_eggplant");
        EXPECT_EQ(bool(boss), c.bossThere);
        if (boss) {
            EXPECT_EQ(boss->ai, c.bossAi);
        }
        EXPECT_FALSE(f.actor("cage2")->isCanHit());
        EXPECT_FALSE(f.actor("cage3")->isCanHit());
        EXPECT_TRUE(f.actor("cage1")->isCanHit());
        EXPECT_EQ(f.actor("monkey")->show, c.monkeyShown);
        auto cage = f.actor("cage1");
        // An unlocked cage is put straight into its tipped pose on entry, without replaying the
        // fall. From its map place of 2700, 700 it ends 80 to the right and 95 lower, at 2780,
        // 795, turned by 84 degrees.
        if (c.cageOpen) {
            EXPECT_NEAR(cage->rotation(), 84 * M_PI / 180, 1e-9);
            EXPECT_EQ(cage->posx(), 2780);
            EXPECT_EQ(cage->posy(), 795);
        } else {
            EXPECT_EQ(cage->rotation(), 0);
        }
        if (c.cageOpen && c.monkeyShown) {
            EXPECT_EQ(f.actor("monkey")->posy(), 840);
        }
        // A beaten boss's doors stand open at y 222 at once; otherwise they stay where placed.
        EXPECT_EQ(f.actor("door1")->posy(), 222);
        EXPECT_EQ(f.available("closeDoorEvent"), !c.beaten);
    }
}

TEST_F(BossWorldsTest, EggplantDoorsCloseForTheFightAndOpenWhenTheBossFalls) {
    auto w = f.open<game::world::EggplantWorld>("game.world.EggplantWorld", eggplantMap());
    // The pointer is kept because the test later removes this very actor by hand, after its death
    // has been recorded.
    auto boss = f.role("boss_eggplant");
    f.run("world.fight()");
    EXPECT_FALSE(w->isOpenDoor);
    EXPECT_TRUE(boss->ai);
    EXPECT_FALSE(f.available("closeDoorEvent"));
    // The near door travels from 222 to 382, which is 160 down, and must have arrived within 0.4
    // s. isOpenDoor flips at once, before the door has moved.
    f.seconds(0.4);
    EXPECT_EQ(f.actor("door1")->posy(), 382);
    EXPECT_EQ(f.actor("door2")->posy(), 222) << "the far door does not move";
    EXPECT_FALSE(boss->getHateDict().empty()) << "it hunts the hero";

    f.run("world.closeDoor()");  // already closed: nothing again
    // Recording the kill is not enough here: the doors wait until the boss actor itself has left
    // the world. The two are done apart so that the state in between can be checked.
    f.kill("boss_eggplant", "eggplant");
    f.steps(1);
    EXPECT_FALSE(w->isOpenDoor) << "the boss still stands";
    boss->discarded();
    f.steps(2);
    EXPECT_TRUE(w->isOpenDoor);
    f.seconds(0.4);
    EXPECT_EQ(f.actor("door1")->posy(), 222);
    EXPECT_FALSE(w->openSteelMove);
}

// Follows one pillar cycle by the clock, with t = 0 at the step that arms the trap. Samples sit a
// little to either side of a change, so small rounding in the step count does not matter. A new
// cycle starts every 8 s and its pillars rise 6 s in, so the first two rises come at 6 s and 14 s.
TEST_F(BossWorldsTest, EggplantPillarsRiseSixSecondsAfterHalfHpAndAlternate) {
    auto w = f.open<game::world::EggplantWorld>("game.world.EggplantWorld", eggplantMap(false));
    auto boss = f.role("boss_eggplant");
    auto pillar = [&](int i) {
        return std::dynamic_pointer_cast<game::actor::Steel>(f.actor("zhuzi" + std::to_string(i)));
    };
    ASSERT_TRUE(pillar(1));
    ASSERT_FALSE(pillar(3));
    // Two conditions arm the trap: closed doors and health at or below half. At 51 it stays off
    // even with the doors closed, and at 50 it starts, so the limit itself counts.
    boss->attribute->hp(51);
    f.steps(30);
    EXPECT_FALSE(w->openSteelMove) << "doors open: no trap";
    f.run("world.fight()");
    f.steps(1);
    EXPECT_FALSE(w->openSteelMove) << "above half";
    boss->attribute->hp(50);
    f.steps(1);
    ASSERT_TRUE(w->openSteelMove);
    // t = 0 now.
    f.seconds(5.9);
    for (int i = 1; i <= 6; ++i)
        if (pillar(i)) {
            EXPECT_EQ(pillar(i)->posy(), 700) << i;
        }
    f.seconds(0.4);  // 6.3: the odd pillars are up, the missing one skipped
    EXPECT_EQ(pillar(1)->posy(), 256);
    EXPECT_EQ(pillar(5)->posy(), 256);
    EXPECT_EQ(pillar(2)->posy(), 700);
    EXPECT_EQ(w->steelQueue, 1);
    f.seconds(1.3);  // 7.6: dropping, armed
    EXPECT_TRUE(pillar(1)->isHurt);
    f.seconds(0.3);  // 7.9
    EXPECT_EQ(pillar(1)->posy(), 512);
    f.seconds(0.2);  // 8.1: disarmed
    EXPECT_FALSE(pillar(1)->isHurt);
    f.seconds(1.0);  // 9.1: hidden
    EXPECT_FALSE(pillar(1)->show);
    f.seconds(0.5);  // 9.6: back
    EXPECT_TRUE(pillar(1)->show);
    EXPECT_EQ(pillar(1)->posy(), 700);

    // The second cycle began at 8 s; the boss dies before its pillars rise at 14 s.
    f.kill("boss_eggplant", "eggplant");
    boss->discarded();
    f.seconds(4.7);  // 14.3
    EXPECT_EQ(pillar(2)->posy(), 256);
    EXPECT_EQ(pillar(6)->posy(), 256);
    EXPECT_EQ(pillar(1)->posy(), 700);
    f.seconds(10);  // no cycle after the boss is gone
    for (int i = 1; i <= 6; ++i)
        if (pillar(i)) {
            EXPECT_NE(pillar(i)->posy(), 256) << i;
        }
}

TEST_F(BossWorldsTest, EggplantTeardownInTheMiddleOfAPillarCycleLeavesNothingBehind) {
    auto w = f.open<game::world::EggplantWorld>("game.world.EggplantWorld", eggplantMap());
    f.run("world.fight()");
    // Health 10 arms the trap on the next step, and 6.1 s later the pillars have just begun to
    // rise. Closing now cuts the movement off halfway.
    f.role("boss_eggplant")->attribute->hp(10);
    f.steps(1);
    f.seconds(6.1);
    ASSERT_EQ(f.actor("zhuzi1")->posy() < 700, true) << "rising";
    // Adds the cage and monkey movements to the pillar cycle, so several kinds of timed work are
    // pending when the world closes.
    f.run("world.saveMonkey(); world.monkeyAction()");
    std::weak_ptr<game::world::GameWorld> gone = f.world;
    // The local pointer is a second owner of the world. Without this reset the weak pointer could
    // not expire, whatever close did.
    w.reset();
    f.close();
    // The juggler is shared and outlives the world, so leftover animations would show up in it.
    // Its size may fall as other entries end, hence "at most" rather than "equal". The 20 s are
    // long enough for a pending pillar cycle to have fired.
    auto before = platform::anim::Juggler::shared().size();
    f.seconds(20);
    EXPECT_TRUE(gone.expired());
    EXPECT_LE(platform::anim::Juggler::shared().size(), before);
}

// Covers two movements in turn. Cage and monkey first drop from 700 to 833, with autoOn false
// until they land somewhere between 0.2 s and 0.45 s. The cage then tips over and rises to 795,
// the same pose that the entry rules restore.
TEST_F(BossWorldsTest, EggplantFreesTheMonkey) {
    auto w = f.open<game::world::EggplantWorld>("game.world.EggplantWorld", eggplantMap());
    auto cage = f.actor("cage1");
    f.run("world.saveMonkey()");
    EXPECT_FALSE(w->autoOn());
    f.seconds(0.2);
    EXPECT_FALSE(w->autoOn());
    EXPECT_GT(cage->posy(), 700);
    EXPECT_LT(cage->posy(), 833);
    f.seconds(0.25);
    EXPECT_TRUE(w->autoOn());
    EXPECT_EQ(f.actor("monkey")->posy(), 833);
    EXPECT_LT(cage->posy(), 833) << "tipping over";
    f.seconds(0.8);
    EXPECT_NEAR(cage->rotation(), 84 * M_PI / 180, 1e-6);
    EXPECT_EQ(cage->posx(), 2780);
    EXPECT_EQ(cage->posy(), 795);

    f.run("world.monkeyAction()");
    f.seconds(0.5);
    // The monkey is still moving at this moment, so the tolerance is wider than at the end of its
    // run, where it is also hidden.
    EXPECT_NEAR(f.actor("monkey")->x(), 2600.85, 3);
    EXPECT_TRUE(f.actor("monkey")->show);
    f.seconds(5.2);
    EXPECT_NEAR(f.actor("monkey")->x(), 104.5, 1);
    EXPECT_FALSE(f.actor("monkey")->show);
}

namespace {

// The noodle is placed 92 to the right of the step, the same offset the ferry keeps while moving.
// stepX therefore sets how far the ride is from its turning point: 3100 puts the noodle at 3192,
// 108 short of 3300.
FixtureMap thermaMap(double stepX = 3000) {
    return FixtureMap()
        .hero(200)
        .role("boss_noodle1", 1500, 900, "noodle1")
        .npc("noodle2_1", stepX + 92, 676)
        .actor("taijie", stepX, 700, "qxgame.display.MoveSteps")
        .actor("46266", 1000, 600)
        .actor("46163", 1200, 430)
        .event("noodleMoveAround", 100, 800)
        .event("therma_event", 300, 800)
        .event("a", 3900, 800, 100, 100, "warp_event")
        .event("therma3_event", 500, 800)
        .story("noodle arrives");
}

}  // namespace

// Some rows carry ferry flags from an earlier visit. Entry drops both direction flags, then starts
// the ferry to the right only if task 611006 is finished. With the step at 2500 the noodle stands
// at 2592, well away from either end, so no turn interferes.
TEST_F(BossWorldsTest, Therma3EntryRules) {
    struct Case {
        const char* what;
        bool beaten, taskDone;
        std::vector<const char*> flags;
        bool arena, bossAi, prize, noodle, thermaEvent, step, ferryRight;
    } cases[] = {
        {"first visit", false, false, {}, true, false, false, false, false, false, false},
        {"AI started", false, false, {"第一次开启AI"}, true, true, false, false, false, false, false},
        {"beaten, noodle shown",
         true,
         false,
         {"showNoodle2", "台阶出现", "台阶移动", "来回走动"},
         false,
         false,
         true,
         true,
         true,
         true,
         false},
        {"task done",
         true,
         true,
         {"showNoodle2", "台阶出现", "来回走动"},
         false,
         false,
         true,
         true,
         true,
         true,
         true},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto& f = fresh();
        for (auto* fl : c.flags) f.flag(fl);
        if (c.beaten) f.kill("boss_noodle1", "noodle1");
        if (c.beaten) f.flag("therma3_noodleMove");
        if (c.taskDone) f.finishTask("611006");
        f.open("game.world.Therma3Wolrd", thermaMap(2500));
        EXPECT_EQ(f.world->isLimitProp, c.arena);
        // Right after open, a beaten boss may still be in the world, so its AI is not checked. It
        // must be gone after the first step, as the last check of the loop confirms.
        if (auto boss = f.role("boss_noodle1"); boss && !c.beaten) {
            EXPECT_EQ(boss->ai, c.bossAi);
        }
        EXPECT_EQ(f.actor("46266")->show, c.prize);
        EXPECT_EQ(f.actor("noodle2_1")->show, c.noodle);
        EXPECT_EQ(f.available("therma_event"), c.thermaEvent);
        EXPECT_FALSE(f.available("noodleMoveAround"));
        EXPECT_EQ(f.actor("taijie")->show, c.step);
        EXPECT_EQ(f.actor("taijie")->alpha(), 0);
        EXPECT_EQ(f.flagCount("台阶移动"), c.ferryRight ? 1 : 0);
        EXPECT_EQ(f.flagCount("来回走动"), 0);
        f.steps(1);
        EXPECT_EQ(bool(f.role("boss_noodle1")), !c.beaten);
    }
}

// Unlike the eggplant doors, this world reacts to the recorded kill alone. The first step after it
// sets therma3_noodleMove, and that count staying at 1 shows the reaction does not repeat. The
// closed warp "a" becomes available again in the same step.
TEST_F(BossWorldsTest, Therma3BeatenBossBringsTheNoodleOnce) {
    f.open("game.world.Therma3Wolrd", thermaMap());
    f.steps(2);
    f.run("world.openTheDoor(false)");
    EXPECT_FALSE(f.available("a"));
    f.kill("boss_noodle1", "noodle1");
    f.steps(1);
    EXPECT_EQ(f.flagCount("therma3_noodleMove"), 1);
    EXPECT_TRUE(f.actor("46266")->show);
    EXPECT_TRUE(f.available("noodleMoveAround"));
    EXPECT_TRUE(f.available("a"));
    f.steps(5);
    EXPECT_EQ(f.flagCount("therma3_noodleMove"), 1);
    auto noodle = f.actor("noodle2_1");
    EXPECT_FALSE(noodle->show) << "it comes 1 s later";
    f.seconds(1.05);
    EXPECT_TRUE(noodle->show);
    EXPECT_EQ(noodle->scaleX(), -1);
    f.seconds(5);
    EXPECT_NEAR(noodle->x(), 2036.4, 1);
    EXPECT_NEAR(noodle->y(), 860.25, 1);
    EXPECT_EQ(noodle->scaleX(), 1);
    EXPECT_TRUE(f.available("therma_event"));
    EXPECT_TRUE(f.actor("taijie")->show);
    // These two flags are what a later visit reads to show the noodle and the step again, as in
    // the beaten rows of the entry table.
    EXPECT_EQ(f.flagCount("showNoodle2"), 1);
    EXPECT_EQ(f.flagCount("台阶出现"), 1);
    EXPECT_EQ(f.played(), std::vector<std::string>{"noodle arrives"});
}

TEST_F(BossWorldsTest, Therma3FerryTurnsFourSecondsAfterEachEndAndWaitsForASinkingHero) {
    f.open("game.world.Therma3Wolrd", thermaMap(3100));
    auto step = f.actor("taijie");
    auto noodle = f.actor("noodle2_1");
    f.run("world.noodleMove()");
    f.seconds(1.9);
    EXPECT_EQ(step->x(), 3100) << "it starts 2 s later";
    f.seconds(0.2);
    ASSERT_EQ(f.flagCount("台阶移动"), 1);
    EXPECT_EQ(noodle->scaleX(), -1);
    // The start is measured rather than assumed, because the ferry may have moved already within
    // the last 0.2 s.
    double x0 = step->x();
    f.steps(1);
    EXPECT_EQ(step->x(), x0 + 4);
    EXPECT_EQ(noodle->x(), step->x() + 92);
    // The count limits keep a stuck ferry from hanging the test. This leg needs about 27 steps:
    // 3192 + 27 * 4 = 3300.
    for (int i = 0; i < 100 && f.flagCount("台阶移动"); ++i) f.steps(1);
    EXPECT_EQ(f.flagCount("台阶移动"), 0);
    double end = step->x();
    // The ferry stops on the first step that reaches 3300. At 4 per step it can overshoot by less
    // than 4, which gives the upper bound.
    EXPECT_GE(noodle->x(), 3300);
    EXPECT_LT(noodle->x(), 3304);
    auto saved = qxgame::core::DataCore::getArray("point_fixture_taijie");
    EXPECT_TRUE(saved.isArray()) << "the step's place is kept";

    f.seconds(3.9);
    EXPECT_EQ(f.flagCount("来回走动"), 0);
    EXPECT_EQ(step->x(), end);
    f.seconds(0.2);
    EXPECT_EQ(f.flagCount("来回走动"), 1);
    EXPECT_EQ(noodle->scaleX(), 1);

    // Back to the left end; the hero sinks in hot water there.
    for (int i = 0; i < 400 && f.flagCount("来回走动"); ++i) f.steps(1);
    ASSERT_EQ(f.flagCount("来回走动"), 0);
    EXPECT_LE(noodle->x(), 2000);
    // isDown is static and outlives the world, so the test must set it back to false or later
    // tests would start with a sinking hero. The 6 s wait is longer than the normal 4 s pause, so
    // only the hero can be holding the ferry; once he is free it leaves on the next step.
    game::actor::Water::isDown = true;
    f.seconds(6);
    EXPECT_EQ(f.flagCount("台阶移动"), 0) << "waits while the hero sinks";
    game::actor::Water::isDown = false;
    f.steps(1);
    EXPECT_EQ(f.flagCount("台阶移动"), 1);
    EXPECT_EQ(noodle->scaleX(), -1);
}

TEST_F(BossWorldsTest, Therma3FerryDoesNotWaitOnceTheNoodleEventIsDone) {
    f.flag("已完成泡面事件并且过图");
    f.flag("来回走动");
    f.finishTask("611006");  // the ferry starts at once, to the right
    f.open("game.world.Therma3Wolrd", thermaMap(3150));
    game::actor::Water::isDown = true;
    // From 3150 the noodle starts at 3242 and passes 3300 after 15 moves of 4, at 3302. Twenty
    // steps therefore reach the right end and leave the ferry in its 4 s pause.
    f.steps(20);
    EXPECT_EQ(f.flagCount("台阶移动"), 0);
    f.seconds(4.1);
    EXPECT_EQ(f.flagCount("来回走动"), 1);
    game::actor::Water::isDown = false;
}

TEST_F(BossWorldsTest, Therma3TeardownDuringAFerryTurnChangesNothingAfter) {
    f.finishTask("611006");
    f.open("game.world.Therma3Wolrd", thermaMap(3150));
    f.steps(20);
    ASSERT_EQ(f.flagCount("台阶移动"), 0);
    f.run("world.noodleCome()");
    f.close();
    // The flags are captured after close, so that changes made by closing do not count. The
    // following 10 s outlast both the ferry's 4 s pause and the 1 s delay of noodleCome.
    auto flags = platform::runtime::toJson(qxgame::core::PoltCore::getEvents()).dump();
    f.seconds(10);
    EXPECT_EQ(platform::runtime::toJson(qxgame::core::PoltCore::getEvents()).dump(), flags);
    EXPECT_EQ(f.flagCount("来回走动"), 0);
}

TEST_F(BossWorldsTest, Therma3ScriptCommands) {
    f.open("game.world.Therma3Wolrd", thermaMap());
    auto boss = f.role("boss_noodle1");
    f.run("world.monsterAI(true)");
    EXPECT_TRUE(boss->ai);
    EXPECT_EQ(f.flagCount("第一次开启AI"), 1);
    f.run("world.monsterAI(false)");
    EXPECT_FALSE(boss->ai);
    f.run("world.noodleShow(); world.onCamara(0.7)");
    EXPECT_TRUE(f.actor("noodle2_1")->show);
    EXPECT_DOUBLE_EQ(f.world->cameraPy, 0.7);
    auto recipe = f.actor("46163");
    // Starting from extreme values lets the first sample replace both bounds. The recipe bobs
    // between about 421 and 441, and since it is sampled once per step the exact peaks can be
    // missed, hence the 0.3 tolerance.
    double lo = 1e9, hi = -1e9;
    for (int i = 0; i < 400; ++i) {
        f.steps(1);
        lo = std::min(lo, recipe->y());
        hi = std::max(hi, recipe->y());
    }
    EXPECT_NEAR(lo, 421, 0.3);
    EXPECT_NEAR(hi, 441, 0.3);
}

// Worlds are opened by class name, so a missing registration would only appear when a map is
// entered. Creating each one with a map name also checks that its constructor runs without a
// loaded map.
TEST_F(BossWorldsTest, BossWorldClassesResolveByNameAsGameWorlds) {
    for (auto* cls : {"game.world.EggplantWorld", "game.world.Therma3Wolrd", "game.world.Tower3World",
                      "game.world.Tower4World", "game.world.VolcanoBaseWorld", "game.world.VolcanoWorld9",
                      "game.world.MxdWorld", "game.world.Fish6World", "game.world.TomatoWorld",
                      "game.world.Shtimp8World", "game.world.Shtimp3World", "game.world.Toufu3World",
                      "game.world.Tree3World", "game.world.BrambleWorld", "game.world.WeaponWorld",
                      "game.world.GrandpaWorld", "game.world.Village3World"}) {
        SCOPED_TRACE(cls);
        EXPECT_TRUE(platform::runtime::ClassRegistry::global().isA(cls, "game.world.GameWorld"));
        platform::runtime::Value args[] = {platform::runtime::Value("fixture")};
        EXPECT_TRUE(platform::runtime::ClassRegistry::global().create<game::world::GameWorld>(cls, args));
    }
    EXPECT_TRUE(platform::runtime::ClassRegistry::global().isA("game.world.VolcanoWorld9",
                                                               "game.world.VolcanoBaseWorld"));
}

// The finished round hides tofu2 and businessman, while egg1 and egg3 start hidden in both cases.
TEST_F(BossWorldsTest, Tower4HidesItsCastAfterTheFirstRound) {
    for (bool ended : {false, true}) {
        SCOPED_TRACE(ended);
        auto& f = fresh();
        if (ended) f.flag("已结束一轮");
        f.open("game.world.Tower4World", FixtureMap()
                                             .hero()
                                             .npc("tofu2", 300, 900)
                                             .npc("businessman", 400, 900)
                                             .npc("egg1", 500, 900)
                                             .npc("egg3", 600, 900));
        EXPECT_EQ(f.actor("tofu2")->show, !ended);
        EXPECT_EQ(f.actor("businessman")->show, !ended);
        EXPECT_FALSE(f.actor("egg1")->show);
        EXPECT_FALSE(f.actor("egg3")->show);
        EXPECT_FALSE(f.world->isLimitProp);
    }
}

TEST_F(BossWorldsTest, Tower3EggRollsIntoTheHeroThenLeaves) {
    f.open("game.world.Tower3World",
           FixtureMap().hero(300).npc("egg2", 800, 900).event("event_t3", 100, 800));
    auto egg = f.actor("egg2");
    auto hero = f.world->role();
    int hp = hero->hp();
    f.run("world.eggFight()");
    EXPECT_TRUE(egg->show);
    // The hit lands about 1 s after the start, so health is read just before and just after it. By
    // then the egg has rolled from 800 to about 50 from the hero and leans by -1 radian; it rights
    // itself after the hit.
    f.seconds(0.97);
    EXPECT_EQ(hero->hp(), hp);
    EXPECT_NEAR(egg->x(), hero->x() + 50, 15);
    EXPECT_NEAR(egg->rotation(), -1, 0.05);
    f.seconds(0.05);
    EXPECT_EQ(hero->hp(), hp - 5);
    f.seconds(0.3);
    EXPECT_NEAR(egg->rotation(), 0, 1e-6);

    double x = egg->x();
    f.run("world.eggMove()");
    EXPECT_FALSE(f.available("event_t3"));
    EXPECT_EQ(egg->scaleX(), -1);
    // The egg covers 1000 in about 2 s. It is hidden and its leaving flag saved only on arrival,
    // so at 1.9 s it must still be visible and the flag unset.
    f.seconds(1.9);
    EXPECT_TRUE(egg->show);
    EXPECT_EQ(f.flagCount("egg2离开tower3"), 0);
    f.seconds(0.2);
    EXPECT_NEAR(egg->x(), x + 1000, 1);
    EXPECT_FALSE(egg->show);
    EXPECT_EQ(f.flagCount("egg2离开tower3"), 1);
}
