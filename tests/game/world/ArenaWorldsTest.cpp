/*
 * Opens one story or boss map at a time and checks its entry rules, the script commands it answers
 * and the rules that act while it runs. Each test sets flags, tasks and kills, builds a FixtureMap
 * with the roles, actors and events the map needs, opens the world by class name and advances it
 * in steps. State set before opening tests what the map looks like on entry; state changed
 * afterwards tests what the next step does about it. Several rules may act only once, which is
 * shown by undoing their effect and stepping again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/data/Game.hpp"
#include "game/data/GameBagData.hpp"
#include "game/data/GameHooks.hpp"
#include "game/data/GameTaskData.hpp"
#include "game/data/SaveKeys.hpp"
#include "game/world/EggplantWorld.hpp"
#include "game/world/GrandpaWorld.hpp"
#include "game/world/MxdWorld.hpp"
#include "game/world/Village3World.hpp"
#include "game/world/WeaponWorld.hpp"
#include "platform/runtime/ClassRegistry.hpp"
#include "platform/runtime/Convert.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/data/GamePropsData.hpp"
#include "qxgame/display/EventDisplay.hpp"
#include "support/game/WorldFixture.hpp"

using game::data::Game;
using qxgame::core::DataCore;
using testing_support::FixtureMap;
using testing_support::WorldFixture;

namespace {

// The member f is bound to the first fixture. After fresh() that fixture is destroyed, so a test
// that calls fresh() has to use the reference it returns, which is why those tests declare their
// own f.
struct ArenaWorldsTest : ::testing::Test {
    std::unique_ptr<WorldFixture> fx = std::make_unique<WorldFixture>();
    WorldFixture& f = *fx;
    WorldFixture& fresh() {
        // The old fixture goes first. Assigning directly would build the new one before the old
        // one is torn down, and two would exist at once.
        fx.reset();
        fx = std::make_unique<WorldFixture>();
        return *fx;
    }
    // Gives false both for an open task and when the task data is not a GameTaskData.
    static bool finished(const std::string& task) {
        auto book = std::dynamic_pointer_cast<game::data::GameTaskData>(Game::taskData);
        return book && book->checkIsFinishTask(task);
    }
    // A missing actor reads as false, just like a field that is off, so an expected false says
    // nothing about whether the actor is there.
    static bool field(const std::shared_ptr<qxgame::display::Actor>& a, const char* name) {
        return a && platform::runtime::toBoolean(a->getField(name));
    }
    // Shown, visible and on its own side with its AI on; or hidden the other way.
    static void expectShown(const std::shared_ptr<qxgame::display::BaseRole>& r, bool shown) {
        ASSERT_TRUE(r);
        EXPECT_EQ(r->alpha(), shown ? 1 : 0);
        EXPECT_EQ(r->ai, shown);
    }
};

}  // namespace

// Every map is opened twice with the same boss on it. isLimitProp marks the arena: it is expected
// for the three bosses while unbeaten, not for the two elites, and in no map once its boss is
// beaten.
TEST_F(ArenaWorldsTest, BeatenBossesAreRemovedAndUnbeatenOnesMakeAnArena) {
    struct Case {
        const char* cls;
        const char* boss;
        const char* roleId;
        bool arenaWhileUnbeaten;
    } cases[] = {
        {"game.world.MxdWorld", "boss_mushrooms", "mushrooms", true},
        {"game.world.TomatoWorld", "boss_tomato", "tomato", true},
        {"game.world.Fish6World", "boss_octopus", "octopus", true},
        {"game.world.Tree3World", "jingying_xianyu", "xianyu_elite", false},
        {"game.world.BrambleWorld", "JY_milkmonster", "milkmonster", false},
    };
    for (auto& c : cases) {
        for (bool beaten : {false, true}) {
            SCOPED_TRACE(std::string(c.cls) + (beaten ? " beaten" : " unbeaten"));
            auto& f = fresh();
            if (beaten) {
                f.kill(c.boss, c.roleId);
                f.finishTask("611019");  // the octopus's
            }
            f.open(c.cls, FixtureMap().hero().role(c.boss, 900, 900, c.roleId));
            f.steps(2);
            // role gives null once the boss has been removed, so the conversion to bool asks
            // whether it is still on the map.
            EXPECT_EQ(bool(f.role(c.boss)), !beaten);
            EXPECT_EQ(f.world->isLimitProp, !beaten && c.arenaWhileUnbeaten);
        }
    }
}

TEST_F(ArenaWorldsTest, MxdOpensItsDoorOnceTheMushroomFalls) {
    // The boss's name on the map and its role id are different strings, and the kill further down
    // passes both.
    auto w = f.open<game::world::MxdWorld>("game.world.MxdWorld",
                                           FixtureMap()
                                               .hero()
                                               .role("boss_mushrooms", 900, 900, "mushrooms")
                                               .npc("npc_mushrooms", 1200, 900)
                                               .actor("door", 1500, 900)
                                               .event("b", 1600, 800));
    auto npc = f.actor("npc_mushrooms");
    f.steps(1);
    EXPECT_FALSE(npc->show);
    EXPECT_FALSE(field(npc, "isCanAsk"));
    EXPECT_FALSE(field(npc, "isShowMsg"));
    EXPECT_FALSE(field(f.actor("door"), "isCanAsk"));
    EXPECT_FALSE(f.available("b"));
    f.run("world.showBoss()");
    expectShown(f.role("boss_mushrooms"), true);  // never hidden: nothing to undo

    // kill records the defeat but leaves the role on the map, so the world's own reaction can be
    // seen: the role stays, with its alpha at 0 and its AI off.
    f.kill("boss_mushrooms", "mushrooms");
    f.steps(1);
    EXPECT_TRUE(npc->show);
    EXPECT_TRUE(field(npc, "isCanAsk"));
    EXPECT_TRUE(field(npc, "isShowMsg"));
    EXPECT_TRUE(field(f.actor("door"), "isCanAsk"));
    EXPECT_TRUE(f.available("b"));
    expectShown(f.role("boss_mushrooms"), false);
    // Once: a script closing the door is not undone by the next step.
    f.run("world.closeDoor()");
    f.steps(3);
    EXPECT_FALSE(f.available("b"));
    f.run("world.showBoss()");
    expectShown(f.role("boss_mushrooms"), true);
}

TEST_F(ArenaWorldsTest, TomatoExitFollowsTheBoss) {
    f.open("game.world.TomatoWorld", FixtureMap().hero().role("boss_tomato", 900, 900).event("a", 1600, 800));
    f.steps(1);
    EXPECT_FALSE(f.available("a"));
    // Here the role itself is discarded, without a recorded kill, and that alone must open the
    // exit.
    f.role("boss_tomato")->discarded();
    f.steps(2);
    EXPECT_TRUE(f.available("a"));
}

TEST_F(ArenaWorldsTest, Fish6HuntsAtOnceAndItsKillCompletesTheTaskOnce) {
    f.acceptTask("611019", false);
    f.open("game.world.Fish6World", FixtureMap().hero().role("boss_octopus", 900, 900));
    auto boss = f.role("boss_octopus");
    ASSERT_TRUE(boss);
    // Read before the first step, so the boss has its target from the moment the map opens.
    EXPECT_FALSE(boss->getHateDict().empty());
    // The task is passed while the octopus is still alive. Both conditions are needed, so the step
    // after this changes nothing.
    f.passTask("611019");
    f.steps(1);
    EXPECT_FALSE(finished("611019")) << "alive: its kill count is 0";
    f.kill("boss_octopus", "octopus");
    f.steps(3);
    EXPECT_TRUE(finished("611019"));
    // Three steps ran after the kill, yet the flag was added a single time.
    EXPECT_EQ(f.flagCount("已打败章鱼"), 1);
}

// The knockout alone does not end the arena: with the task still open, both the crab and the limit
// stay.
TEST_F(ArenaWorldsTest, Shtimp8ArenaUntilTheCrabIsKnockedOutAndTheTaskDone) {
    struct Case {
        const char* what;
        bool ko, taskDone, removed;
    } cases[] = {
        {"fresh", false, false, false},
        {"knocked out, task open", true, false, false},
        {"knocked out, task done", true, true, true},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto& f = fresh();
        if (c.ko) f.flag("螃蟹是否已经被KO");
        if (c.taskDone) f.finishTask("611022");
        f.open("game.world.Shtimp8World",
               FixtureMap().hero().role("hamburgCrab_boss", 900, 900).npc("egg3_3", 500, 900));
        f.steps(1);
        EXPECT_EQ(bool(f.role("hamburgCrab_boss")), !c.removed);
        EXPECT_EQ(f.world->isLimitProp, !c.removed);
    }
    auto& f = fresh();
    f.open("game.world.Shtimp8World",
           FixtureMap().hero().role("hamburgCrab_boss", 900, 900).npc("egg3_3", 500, 900));
    // In a running map the kill itself must set the knockout flag, which the cases above set by
    // hand.
    f.kill("hamburgCrab_boss");
    f.steps(3);
    EXPECT_EQ(f.flagCount("螃蟹是否已经被KO"), 1);
    f.run("world.turnRight()");
    EXPECT_EQ(f.actor("egg3_3")->scaleX(), -1);
    // The item needs a row in the prop table before getEgg can put it in the bag. An index of 0 or
    // more then means that the bag has it.
    f.propRow("6009", "蛋");
    f.run("world.getEgg()");
    EXPECT_GE(Game::bagData->getPropIndex("6009"), 0);
    EXPECT_FALSE(f.game->tips().empty());
}

TEST_F(ArenaWorldsTest, ElitesAndBossObjectsLeaveTheirMaps) {
    struct Case {
        const char* what;
        const char* cls;
        std::vector<const char*> flags;
        const char* task;  // finished first
        const char* kill;
        const char* gone;  // a role, or an object when it starts with '#'
    } cases[] = {
        {"shrimp before its story", "game.world.Shtimp3World", {}, "", "", "jingying_shrimp"},
        {"shrimp after its task", "game.world.Shtimp3World", {"皮皮虾出现"}, "611018", "", "jingying_shrimp"},
        {"shrimp in its story", "game.world.Shtimp3World", {"皮皮虾出现"}, "", "", ""},
        {"tofu boss beaten", "game.world.Toufu3World", {}, "", "boss_tufu", "#boss_tufu"},
        {"tofu boss ahead", "game.world.Toufu3World", {}, "", "", ""},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto& f = fresh();
        for (auto* fl : c.flags) f.flag(fl);
        if (*c.task) f.finishTask(c.task);
        if (*c.kill) f.kill(c.kill);
        // Both the shrimp and the tofu boss are placed in every case, so each check also shows
        // that the one not named in gone is left alone.
        f.open(c.cls, FixtureMap().hero().role("jingying_shrimp", 900, 900).actor("boss_tufu", 1200, 900));
        f.steps(1);
        std::string gone = c.gone;
        // The shrimp stays in one Shtimp3World case only, when its story flag is set and its task
        // is not finished.
        EXPECT_EQ(bool(f.role("jingying_shrimp")), gone != "jingying_shrimp");
        EXPECT_EQ(bool(f.actor("boss_tufu")), gone != "#boss_tufu");
    }
}

TEST_F(ArenaWorldsTest, Tree3EliteFightsOnlyAfterBeingAsked) {
    for (bool asked : {false, true}) {
        SCOPED_TRACE(asked);
        auto& f = fresh();
        if (asked) f.flag("问过咸鱼");
        f.open("game.world.Tree3World",
               FixtureMap().hero().role("jingying_xianyu", 900, 900).event("icebody", 0, 850));
        // The flag is read on entry, before any step. Without it the elite stands still until
        // onAsk(true) switches its AI on.
        EXPECT_EQ(f.role("jingying_xianyu")->ai, asked);
        EXPECT_TRUE(f.event("icebody")->isCanHit());
        f.run("world.onAsk(true)");
        EXPECT_TRUE(f.role("jingying_xianyu")->ai);
        f.kill("jingying_xianyu");
        f.steps(3);
        // One kill gives one flag, however many steps follow.
        EXPECT_EQ(f.flagCount("已经打败咸鱼"), 1);
    }
}

TEST_F(ArenaWorldsTest, BrambleKnifeLeavesOnceRescued) {
    for (bool rescued : {false, true}) {
        auto& f = fresh();
        if (rescued) f.flag("已拯救刀子");
        f.open("game.world.BrambleWorld", FixtureMap().hero().npc("dao", 500, 900));
        // Checked without a step, so the knife is hidden as the map opens and is not seen for a
        // moment first.
        EXPECT_EQ(f.actor("dao")->show, !rescued);
        EXPECT_EQ(field(f.actor("dao"), "isShowMsg"), !rescued);
    }
}

namespace {

// Shared by the three WeaponWorld tests. The role is named novice_xianyu but has the role id
// xianyu.
FixtureMap weaponMap() {
    return FixtureMap()
        .hero()
        .role("novice_xianyu", 900, 900, "xianyu")
        .npc("riceball3", 300, 900)
        .actor("weapon_wood", 1300, 900)
        .event("a", 0, 800)
        .event("c", 1900, 800)
        .event("event2", 500, 800)
        .event("event3", 700, 800);
}

}  // namespace

// The expected columns follow from cleaver and map. The doors are open without the cleaver or with
// the map, and exit c needs the cleaver as well. The boss is on the map until the map item is
// owned, but is shown only once the cleaver is taken. With the cleaver and no map the doors are
// therefore shut and the boss is out.
TEST_F(ArenaWorldsTest, WeaponWorldEntryRules) {
    struct Case {
        const char* what;
        bool cleaver, map, guideFlag, fishFlag;
        bool doorsOpen, bossShown, bossThere, bossAi, event3, riceball;
    } cases[] = {
        {"cleaver in the stone", false, false, false, false, true, false, true, false, false, false},
        {"cleaver taken, no map", true, false, true, false, false, true, true, false, true, true},
        {"the fish story began", true, false, true, true, false, true, true, true, true, true},
        {"map owned", true, true, true, true, true, false, false, false, false, true},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto& f = fresh();
        game::data::keys::weaponCaidaoOk.set(c.cleaver);
        game::data::keys::isGetMap.set(c.map);
        if (c.guideFlag) f.flag("显示引导饭团");
        if (c.fishFlag) f.flag("触发新手咸鱼剧情");
        auto w = f.open<game::world::WeaponWorld>("game.world.WeaponWorld", weaponMap());
        f.steps(1);
        EXPECT_EQ(w->isOpenDoor, c.doorsOpen);
        EXPECT_EQ(f.available("a"), c.doorsOpen);
        EXPECT_EQ(f.available("c"), c.doorsOpen && c.cleaver);
        EXPECT_EQ(f.available("event3"), c.event3);
        EXPECT_EQ(f.actor("riceball3")->show, c.riceball);
        auto boss = f.role("novice_xianyu");
        EXPECT_EQ(bool(boss), c.bossThere);
        if (boss) {
            EXPECT_EQ(boss->alpha(), c.bossShown ? 1 : 0);
            // A hidden boss is also moved to troop 1, and a shown one is in troop 0. Its AI is a
            // separate matter and waits for the fish story's flag.
            EXPECT_EQ(boss->troopid, c.bossShown ? 0 : 1);
            EXPECT_EQ(boss->ai, c.bossAi);
        }
        EXPECT_FALSE(w->isLimitProp);
    }
}

TEST_F(ArenaWorldsTest, WeaponWorldOpensOnlyOnceTheFishIsBeatenAndTheMapOwned) {
    game::data::keys::weaponCaidaoOk.set(true);
    auto w = f.open<game::world::WeaponWorld>("game.world.WeaponWorld", weaponMap());
    f.kill("novice_xianyu", "xianyu");
    // The fish is beaten, but the doors also wait for the map item, which is given afterwards and
    // takes effect on the next step.
    f.steps(2);
    EXPECT_FALSE(w->isOpenDoor) << "no map item yet";
    game::data::keys::isGetMap.set(true);
    f.steps(1);
    EXPECT_TRUE(w->isOpenDoor);
    EXPECT_TRUE(f.available("a"));
    EXPECT_TRUE(f.available("c"));
    EXPECT_FALSE(f.available("event2"));

    // Removing the wooden weapon sets its flag once, although three steps follow.
    f.actor("weapon_wood")->discarded();
    f.steps(3);
    EXPECT_EQ(f.flagCount("武器木头已炸了"), 1);
    f.run("world.bossRight(); world.showNovice(); world.showNovice()");
    // showNovice has no once-only rule: two calls show the guide twice.
    EXPECT_EQ(f.game->scene.count("guide 005"), 2);
}

TEST_F(ArenaWorldsTest, PulledCleaverOpensTheWeaponWorldsDoorThroughTheHook) {
    auto w = f.open<game::world::WeaponWorld>("game.world.WeaponWorld", weaponMap());
    // Connects the shared hooks to the worlds, so that openDoor reaches the WeaponWorld opened
    // above.
    game::world::fillWorldHooks();
    EXPECT_TRUE(game::data::hooks().openDoor());
    EXPECT_FALSE(f.available("event2"));
    EXPECT_TRUE(f.available("event3"));
    EXPECT_FALSE(w->isOpenDoor) << "no map item: its carrier comes out and shuts the way";
    EXPECT_EQ(f.role("novice_xianyu")->alpha(), 1);
    // The first call could not open the way without the map item and left the door shut. A second
    // call with the item does, so the hook can be used more than once.
    game::data::keys::isGetMap.set(true);
    EXPECT_TRUE(game::data::hooks().openDoor());
    EXPECT_TRUE(w->isOpenDoor);
    EXPECT_TRUE(f.available("a"));
    // Exit c opens as well, although this test does not set weaponCaidaoOk itself.
    EXPECT_TRUE(f.available("c"));
}

namespace {

// Each story belongs to the event placed just before it, so noviceSelect plays "pick a recipe" and
// noviceSelect2 plays "pick again". Swapping the lines would swap the stories.
FixtureMap grandpaMap() {
    return FixtureMap()
        .hero()
        .npc("tofu2", 500, 900)
        .role("df1", 700, 900, "tofu1")
        .role("df2", 800, 900, "tofu1")
        .role("df3", 900, 900, "tofu1")
        .event("a", 0, 800)
        .event("b", 1900, 800)
        .event("noviceSelect", 300, 800)
        .story("pick a recipe")
        .event("noviceSelect2", 400, 800)
        .story("pick again");
}

}  // namespace

// Talking and exit b come with the rescue, and the grandfather leaves only with the chapter five
// flag. The bullies fight only under the flag 打他; with df1 already beaten, that case leaves two of
// the three, both hunting.
TEST_F(ArenaWorldsTest, GrandpaWorldEntryRules) {
    struct Case {
        const char* what;
        std::vector<const char*> flags;
        std::vector<const char*> killed;
        bool talk, exitB, grandpa, bulliesAi;
        int bullies;
    } cases[] = {
        {"bullied", {}, {}, false, false, true, false, 3},
        {"one bully beaten", {}, {"df2"}, false, false, true, false, 2},
        {"the fight on", {"打他"}, {"df1"}, false, false, true, true, 2},
        {"saved", {"已拯救爷爷"}, {"df1", "df2", "df3"}, true, true, true, false, 0},
        {"gone to chapter five",
         {"已拯救爷爷", "老豆腐出现在第五章"},
         {"df1", "df2", "df3"},
         true,
         true,
         false,
         false,
         0},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto& f = fresh();
        for (auto* fl : c.flags) f.flag(fl);
        for (auto* k : c.killed) f.kill(k);
        f.open("game.world.GrandpaWorld", grandpaMap());
        EXPECT_EQ(f.world->canMessage, c.talk);
        EXPECT_EQ(f.available("b"), c.exitB);
        EXPECT_EQ(f.actor("tofu2")->show, c.grandpa);
        // The lasting state is checked before this step. The bullies are counted after it, since
        // beaten ones are gone only once the world has advanced.
        f.steps(1);
        int left = 0;
        for (auto* b : {"df1", "df2", "df3"})
            if (auto r = f.role(b)) {
                ++left;
                EXPECT_EQ(r->ai, c.bulliesAi) << b;
                // AI and target go together: a bully that is not fighting must have an empty hate
                // dictionary too.
                EXPECT_EQ(r->getHateDict().empty(), !c.bulliesAi) << b;
            }
        EXPECT_EQ(left, c.bullies);
    }
}

TEST_F(ArenaWorldsTest, GrandpaTalksAgainOnceTheLastBullyFalls) {
    f.open("game.world.GrandpaWorld", grandpaMap());
    f.run("world.fight()");
    EXPECT_EQ(f.flagCount("打他"), 1);
    EXPECT_FALSE(f.available("a"));
    // The fight shuts exit a and takes the AI from the world's own role while the bullies get
    // theirs.
    EXPECT_FALSE(f.world->role()->ai);
    EXPECT_TRUE(f.role("df1")->ai);
    // Two of the three are gone, which is not enough: talking waits for the last one.
    for (auto* b : {"df1", "df2"}) f.role(b)->discarded();
    f.steps(2);
    EXPECT_FALSE(f.world->canMessage);
    f.role("df3")->discarded();
    f.steps(1);
    EXPECT_TRUE(f.world->canMessage);
    f.world->canMessage = false;  // a story may close it again: the rule acted once
    f.steps(2);
    EXPECT_FALSE(f.world->canMessage);

    f.run("world.over()");
    EXPECT_TRUE(f.available("a"));
    EXPECT_TRUE(f.available("b"));
    f.run("world.showNoviceSelect2(); world.showNoviceSelect()");
    // The stories are listed in the order of the calls, and the second selection was called first.
    EXPECT_EQ(f.played(), (std::vector<std::string>{"pick again", "pick a recipe"}));
}

TEST_F(ArenaWorldsTest, GuideStepCallsGrandpasNoviceSelectAndNothingElsewhere) {
    f.open("game.world.GrandpaWorld", grandpaMap());
    // Calls the method by name, not through a script line, and the script command used below must
    // lead to the same method.
    f.world->callMethod("showNoviceSelect", {});
    EXPECT_EQ(f.played(), std::vector<std::string>{"pick a recipe"});
    f.run("world.showNovice()");
    EXPECT_EQ(f.game->scene.count("guide 012_3"), 1);
    // A map without the rectangle: nothing plays.
    f.open("game.world.GrandpaWorld", FixtureMap().hero());
    f.run("world.showNoviceSelect()");
    // The story played on the first map is no longer in the list, so an empty list shows that this
    // call played nothing.
    EXPECT_TRUE(f.played().empty());
}

// The two events are opposites: v3_event is open while the watermelon lives and exit b once it is
// dead. Its AI is off on entry either way.
TEST_F(ArenaWorldsTest, Village3EntryRules) {
    for (bool dead : {false, true}) {
        SCOPED_TRACE(dead);
        auto& f = fresh();
        if (dead) f.flag("西瓜已死");
        f.open("game.world.Village3World", FixtureMap()
                                               .hero()
                                               .role("v3_watermelon", 900, 900, "watermelon")
                                               .npc("v3_watermelon2", 900, 900)
                                               .event("v3_event", 500, 800)
                                               .event("b", 1900, 800));
        EXPECT_FALSE(f.actor("v3_watermelon2")->show);
        EXPECT_FALSE(f.role("v3_watermelon")->ai);
        EXPECT_EQ(f.available("v3_event"), !dead);
        EXPECT_EQ(f.available("b"), dead);
        f.steps(1);
        // The dead watermelon is still there right after opening and is gone after the first step.
        EXPECT_EQ(bool(f.role("v3_watermelon")), !dead);
    }
}

TEST_F(ArenaWorldsTest, Village3CompletesItsTaskOnTheNextStepOnce) {
    f.acceptTask("611032", false);
    f.open("game.world.Village3World", FixtureMap()
                                           .hero()
                                           .role("v3_watermelon", 900, 900, "watermelon")
                                           .npc("v3_watermelon2", 900, 900)
                                           .event("v3_event", 500, 800)
                                           .event("b", 1900, 800));
    // An accepted task that has not been passed does nothing, even over several steps.
    f.steps(2);
    EXPECT_EQ(f.flagCount("西瓜已死"), 0);
    f.passTask("611032");
    f.steps(1);
    EXPECT_TRUE(finished("611032"));
    EXPECT_EQ(f.flagCount("西瓜已死"), 1);
    EXPECT_FALSE(f.available("v3_event"));
    EXPECT_TRUE(f.available("b"));
    // Despite its name, hideEvent(true) makes the event available again. If the completion rule
    // ran on every step, it would close the event once more.
    f.run("world.hideEvent(true)");
    f.steps(3);
    EXPECT_EQ(f.flagCount("西瓜已死"), 1);
    EXPECT_TRUE(f.available("v3_event")) << "acted once";
}

TEST_F(ArenaWorldsTest, Village3WatermelonCommands) {
    f.open("game.world.Village3World", FixtureMap()
                                           .hero()
                                           .role("v3_watermelon", 900, 900, "watermelon")
                                           .npc("v3_watermelon2", 900, 900)
                                           .event("v3_event", 500, 800));
    auto melon = f.role("v3_watermelon");
    auto form = f.actor("v3_watermelon2");
    // Without an argument, turnTo gives the role a scaleX of -1 and its npc form 1. With -1 both
    // signs are reversed, so the two are opposite in either case.
    f.run("world.watermelonAI(true); world.turnTo()");
    EXPECT_TRUE(melon->ai);
    EXPECT_EQ(melon->scaleX(), -1);
    EXPECT_EQ(form->scaleX(), 1);
    f.run("world.turnTo(-1)");
    EXPECT_EQ(melon->scaleX(), 1);
    EXPECT_EQ(form->scaleX(), -1);
    f.run("world.stopAttack()");
    EXPECT_FALSE(melon->ai);
    EXPECT_FALSE(f.available("v3_event"));
    // npc switches between the two forms: false hides the npc and lets the role fight, true shows
    // the npc and stops the role.
    f.run("world.npc(false)");
    EXPECT_TRUE(melon->ai);
    EXPECT_FALSE(form->show);
    f.run("world.npc(true)");
    EXPECT_FALSE(melon->ai);
    EXPECT_TRUE(form->show);
    f.steps(1);
    // With the npc form shown, the role is taken off the map on the next step, not by the command
    // itself.
    EXPECT_FALSE(f.role("v3_watermelon"));
}

// The maps here contain no boss at all. A rule that took a missing boss for an unbeaten one would
// set the arena limit and shut the player in.
TEST_F(ArenaWorldsTest, ABeatenBossThatHasNotRespawnedLeavesNoArena) {
    struct Case {
        const char* cls;
        const char* boss;
        std::vector<const char*> flags;
        const char* task;
    } cases[] = {
        {"game.world.EggplantWorld", "boss_eggplant", {}, ""},
        {"game.world.TomatoWorld", "boss_tomato", {}, ""},
        {"game.world.Fish6World", "boss_octopus", {}, "611019"},
        {"game.world.Shtimp8World", "hamburgCrab_boss", {"螃蟹是否已经被KO"}, "611022"},
        {"game.world.MxdWorld", "mushrooms", {}, ""},
        {"game.world.Therma3Wolrd", "boss_noodle1", {"therma3_noodleMove"}, ""},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.cls);
        auto& f = fresh();
        f.kill(c.boss);
        for (auto* fl : c.flags) f.flag(fl);
        if (*c.task) f.finishTask(c.task);
        // The boss is still waiting to respawn: the level leaves it out.
        f.open(c.cls, FixtureMap().hero().actor("door1", 100, 300).event("closeDoorEvent", 400, 800));
        // Half a second gives the rules several steps and lets the eggplant map's door finish
        // moving.
        f.seconds(0.5);
        EXPECT_FALSE(f.world->isLimitProp);
        // Only the eggplant case passes this cast; the other worlds are checked for the limit
        // alone.
        if (auto egg = std::dynamic_pointer_cast<game::world::EggplantWorld>(f.world)) {
            EXPECT_TRUE(egg->isOpenDoor) << "its doors open as after a win";
            EXPECT_FALSE(f.available("closeDoorEvent"));
            // The door was placed at 300 and has moved to 222, its open position.
            EXPECT_EQ(f.actor("door1")->posy(), 222);
        }
    }
}
