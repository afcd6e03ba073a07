/*
 * Plays the scripted scenes of the ice, crab, crystal and candy maps on maps built in code. A test
 * posts story flags, opens a world class by name, starts a scene through its script command and
 * reads positions, talk switches, camera focus and player control at chosen times. Entry rules are
 * checked by opening a map under different flags, as flags live in the fixture and outlast a map
 * change; fresh drops them by building a new fixture. Timed checks mostly sit 0.05 s before and
 * after a change, which pins its moment without asking for an exact frame.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/data/Game.hpp"
#include "game/data/GameTaskData.hpp"
#include "game/world/CrystalWorld.hpp"
#include "game/world/CrystalWorld2.hpp"
#include "platform/anim/Juggler.hpp"
#include "platform/display/Quad.hpp"
#include "platform/runtime/Convert.hpp"
#include "qxgame/core/PoltCore.hpp"
#include "qxgame/display/Actor.hpp"
#include "qxgame/display/EventDisplay.hpp"
#include "support/game/WorldFixture.hpp"

using game::data::Game;
using testing_support::FixtureMap;

namespace {

// Turns the scenes' degrees into the radians that rotation is measured in.
const double PI = 3.14159265358979323846;

struct IceCaveWorldsTest : ::testing::Test {
    std::unique_ptr<testing_support::WorldFixture> fx = std::make_unique<testing_support::WorldFixture>();
    testing_support::WorldFixture& f = *fx;
    testing_support::WorldFixture& fresh() {
        // The old fixture is destroyed before the new one is built, so two never share the global
        // state; a plain assignment would build the new one first. From here on use the returned
        // reference: the member f stays bound to the fixture that was destroyed.
        fx.reset();
        fx = std::make_unique<testing_support::WorldFixture>();
        return *fx;
    }
    static bool canAsk(const std::shared_ptr<qxgame::display::Actor>& a) {
        // A missing actor also gives false, so a false result alone doesn't show that the actor is
        // on the map.
        return a && platform::runtime::toBoolean(a->getField("isCanAsk"));
    }
    // Reads through fx, as focus does, so both follow the fixture that fresh puts in place.
    bool control() const { return fx->world->autoOn(); }
    // The world holds its camera target weakly, so this is null once the target is gone. The
    // pointer serves for comparing addresses only.
    platform::display::DisplayObject* focus() const { return fx->world->founcDisplay.lock().get(); }
    // A 100 x 200 picture gives the object bounds from its position.
    static void picture(const std::shared_ptr<qxgame::display::Actor>& a) {
        // Without a picture the actor has no extent, and the door rule needs a width to find its
        // centre.
        a->addChild(platform::display::Quad::create(100, 200));
    }
};

// The map of the timed ice scene: the egg at 1400, the ice at 2000 with its wall, and the knock
// rectangle. The scene's end positions are measured from these.
FixtureMap iceCave() {
    return FixtureMap()
        .hero(300)
        .npc("egg3", 1400, 900)
        .actor("ice", 2000, 900)
        .event("iceBody", 2000, 700, 60, 200)
        .event("knockIce_event", 1300, 800);
}

}  // namespace

TEST_F(IceCaveWorldsTest, ShtimpEntryRules) {
    // Either of the first two flags shows the egg, and the second also opens the knock rectangle
    // if the map has one. In the last case the flag for the broken ice overrides the one that
    // shows the egg: egg, ice and wall are all gone.
    struct Case {
        const char* what;
        std::vector<const char*> flags;
        bool knockInMap;
        bool eggShown, wallSolid, wallAvailable, iceShown, knockAvailable;
    } cases[] = {
        {"fresh", {}, true, false, true, true, true, false},
        {"egg came from the crab", {"crab是否存在egg3"}, true, true, true, true, true, false},
        {"way to the next cave", {"可以通向shtimp2"}, true, true, true, true, true, true},
        {"way on, no knock rectangle", {"可以通向shtimp2"}, false, true, true, true, true, false},
        {"broken", {"crab是否存在egg3", "egg3撞碎冰"}, true, false, false, false, false, false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new fixture for each case, since the flags posted for one would still hold in the
        // next. It shadows the member f, which is no longer valid after the call.
        auto& f = fresh();
        for (auto* fl : c.flags) f.flag(fl);
        auto map = FixtureMap().npc("egg3", 1400, 900).actor("ice", 2000, 900).event("iceBody", 2000, 700);
        // Left out in one case to show that the world copes with a map lacking the rectangle and
        // that it then reads as not available.
        if (c.knockInMap) map.event("knockIce_event", 1300, 800);
        f.open("game.world.ShtimpWorld", map);
        f.steps(1);
        EXPECT_EQ(f.actor("egg3")->show, c.eggShown);
        EXPECT_EQ(f.event("iceBody")->isCanHit(), c.wallSolid);
        EXPECT_EQ(f.available("iceBody"), c.wallAvailable);
        EXPECT_EQ(f.actor("ice")->show, c.iceShown);
        EXPECT_EQ(f.available("knockIce_event"), c.knockAvailable);
    }
}

TEST_F(IceCaveWorldsTest, EggBreakingIceGivesControlBackAt4Point4Seconds) {
    f.flag("可以通向shtimp2");
    f.open("game.world.ShtimpWorld", iceCave());
    auto egg = f.actor("egg3");
    f.run("world.EggBreakingIce()");
    EXPECT_FALSE(control());
    // Waits add up: 1.05, 2.05, 3.85, 3.95, 4.35 and 4.45 s. The flag falls between 3.85 and 3.95
    // s, and control returns between 4.35 and 4.45 s.
    f.seconds(1.05);
    EXPECT_EQ(focus(), egg.get());
    f.seconds(1.0);  // 2.05 s: rolling towards the wall, turned about
    EXPECT_DOUBLE_EQ(egg->scaleX(), -1);
    EXPECT_GT(egg->x(), 1400);
    EXPECT_LT(egg->x(), 1648);
    f.seconds(1.8);  // 3.85 s
    EXPECT_EQ(f.flagCount("egg3撞碎冰"), 0);
    f.seconds(0.1);  // 3.95 s
    EXPECT_EQ(f.flagCount("egg3撞碎冰"), 1);
    f.seconds(0.4);  // 4.35 s
    // The flag is already posted here while the ice still shows: the story counts it as broken
    // before the scene clears it away.
    EXPECT_FALSE(control());
    EXPECT_TRUE(f.actor("ice")->show);
    f.seconds(0.1);  // 4.45 s
    EXPECT_TRUE(control());
    EXPECT_EQ(focus(), f.world->role().get());
    EXPECT_FALSE(f.actor("ice")->show);
    EXPECT_FALSE(f.event("iceBody")->isCanHit());
    EXPECT_FALSE(f.available("iceBody"));
    // Both end to the right of where they started: the egg by 850 px from 1400, the ice by 215 px
    // from 2000.
    EXPECT_NEAR(egg->x(), 2250, 0.5);
    EXPECT_NEAR(f.actor("ice")->x(), 2215, 0.5);
    EXPECT_NEAR(egg->rotation(), 30 * PI / 180, 1e-6);
}

TEST_F(IceCaveWorldsTest, TheRollingEggsAndTheCrabEndWhereTheirScenesSay) {
    // The slope's egg: 3070 px right, turned about, then eased to one radian.
    f.open("game.world.Shtimp4World", FixtureMap().npc("egg3_1", 500, 900));
    auto egg = f.actor("egg3_1");
    EXPECT_TRUE(egg->show);
    f.run("world.EggMove()");
    // The flag is there before any time has passed, so leaving the map during the roll can't bring
    // the egg back.
    EXPECT_EQ(f.flagCount("Shtimp4是否存在egg3"), 1) << "posted at once";
    // The roll takes 5 s, checked at 4.95 and 5.05 s: 500 + 3070 = 3570. The easing is over by 7.1
    // s and leaves the place unchanged.
    f.seconds(4.95);
    EXPECT_LT(egg->rotation(), -0.95);
    f.seconds(0.1);
    EXPECT_NEAR(egg->x(), 3570, 0.5);
    f.seconds(2.05);
    EXPECT_NEAR(egg->x(), 3570, 0.5);
    EXPECT_NEAR(egg->rotation(), 1, 1e-6);
    EXPECT_DOUBLE_EQ(egg->scaleX(), -1);
    // Opened again on the same fixture, so the flag posted by the roll is still set and hides the
    // egg.
    f.open("game.world.Shtimp4World", FixtureMap().npc("egg3_1", 500, 900));
    EXPECT_FALSE(f.actor("egg3_1")->show) << "gone on the next entry";

    // The crab walks off with the camera on it; the egg follows and hides once the crab is gone.
    auto table = f.game->data.assets->xml["tasks"]->document_element();
    // The scene makes 6020 the current task, so a row with that id is put in the task table before
    // the map is opened.
    auto row = table.append_child("item");
    row.append_attribute("id") = "6020";
    row.append_attribute("type") = "4";
    f.open("game.world.Shtimp6World", FixtureMap()
                                          .hero(300)
                                          .npc("egg3_2", 800, 900)
                                          .actor("hamburgCrab_boss", 1200, 900)
                                          .event("askEgg", 800, 800));
    auto crab = f.actor("hamburgCrab_boss");
    f.run("world.moveToRight()");
    auto book = std::dynamic_pointer_cast<game::data::GameTaskData>(Game::taskData);
    EXPECT_TRUE(book->checkIsCurTask("6020"));
    EXPECT_EQ(focus(), crab.get());
    // The crab covers 500 px in 3 s, 1200 to 1700. At 2.95 s nothing has changed; at 3.05 s it is
    // hidden, its flag is posted, the camera is back on the hero and the egg's rectangle is
    // closed.
    f.seconds(2.95);
    EXPECT_TRUE(crab->show);
    EXPECT_TRUE(f.available("askEgg"));
    f.seconds(0.1);
    EXPECT_NEAR(crab->x(), 1700, 0.5);
    EXPECT_FALSE(crab->show);
    EXPECT_EQ(f.flagCount("汉堡螃蟹是否走了"), 1);
    EXPECT_EQ(focus(), f.world->role().get());
    EXPECT_FALSE(f.available("askEgg"));
    // The egg needs longer than the crab: it has gone from 800 to 1800 by 4.1 s.
    f.seconds(1.05);
    EXPECT_NEAR(f.actor("egg3_2")->x(), 1800, 0.5);
    EXPECT_FALSE(f.actor("egg3_2")->show);
    f.open(
        "game.world.Shtimp6World",
        FixtureMap().npc("egg3_2", 800, 900).actor("hamburgCrab_boss", 1200, 900).event("askEgg", 800, 800));
    EXPECT_FALSE(f.actor("egg3_2")->show);
    EXPECT_FALSE(f.actor("hamburgCrab_boss")->show);

    // Before the crab has gone, the egg rolls but stays.
    qxgame::core::PoltCore::removeEvent("汉堡螃蟹是否走了");
    f.open(
        "game.world.Shtimp6World",
        FixtureMap().npc("egg3_2", 800, 900).actor("hamburgCrab_boss", 1200, 900).event("askEgg", 800, 800));
    // 800 + 300 = 1100, and the rotation is back at 0 when the roll ends.
    f.run("world.turnRight(300)");
    f.seconds(2.05);
    EXPECT_NEAR(f.actor("egg3_2")->x(), 1100, 0.5);
    EXPECT_NEAR(f.actor("egg3_2")->rotation(), 0, 1e-6);
    EXPECT_TRUE(f.actor("egg3_2")->show);
    // A missing argument and one that isn't a number both count as no distance, so the egg stays
    // at 1100.
    f.run("world.turnRight(); world.turnRight('far')");
    f.seconds(2.05);
    EXPECT_NEAR(f.actor("egg3_2")->x(), 1100, 0.5) << "no distance, no move";

    // The hill's egg slides down its six legs and gives control back at the foot.
    f.open("game.world.CrabWorld", FixtureMap().hero(300).npc("egg3", 1400, 1700).story("蛋要滑下去啦"));
    auto slider = f.actor("egg3");
    EXPECT_FALSE(slider->show);
    f.run("world.EggMove()");
    EXPECT_TRUE(slider->show);
    EXPECT_FALSE(control());
    EXPECT_EQ(focus(), slider.get());
    // 1400 - 1175 = 225 px in 0.45 s, or 500 px a second. The first leg ends between this check
    // and the next, at 0.55 s, when the story line is told.
    f.seconds(0.45);
    EXPECT_NEAR(slider->x(), 1175, 1);
    EXPECT_TRUE(f.played().empty());
    f.seconds(0.1);
    EXPECT_EQ(f.played(), std::vector<std::string>{"蛋要滑下去啦"}) << "told at the end of the first leg";
    f.seconds(1.8);  // 2.35 s, on the last leg
    EXPECT_FALSE(control());
    // 2.6 s in all. Control is still withheld at 2.35 s, so the last leg ends between the two
    // checks.
    f.seconds(0.25);
    EXPECT_TRUE(control());
    EXPECT_NEAR(slider->x(), 416.05, 0.01);
    EXPECT_NEAR(slider->y(), 2031.25, 0.01);
    EXPECT_DOUBLE_EQ(slider->scaleX(), -1);
    f.run("world.catchEgg()");
    EXPECT_FALSE(slider->show);
}

TEST_F(IceCaveWorldsTest, CrystalBananaKeepsHisPostAndTheTalkSwitchFollowsTheTask) {
    // All four combinations are run to show that the two flags work apart: one decides the monkey,
    // the other the banana's post and the talk switch.
    for (bool taken : {false, true}) {
        for (bool monkeyFreed : {false, true}) {
            SCOPED_TRACE(std::string(taken ? "task taken" : "no task") +
                         (monkeyFreed ? ", monkey freed" : ""));
            auto& f = fresh();
            if (taken) f.flag("接受任务：讨伐茄子王");
            if (monkeyFreed) f.flag("救出猴子");
            f.open("game.world.CrystalWorld",
                   FixtureMap().npc("monkey", 500, 900).npc("banana", 1000, 900).actor("c", 1600, 900));
            f.steps(1);
            EXPECT_EQ(f.actor("monkey")->show, monkeyFreed);
            EXPECT_DOUBLE_EQ(f.actor("banana")->x(), taken ? 1507.5 : 1000);
            EXPECT_EQ(canAsk(f.actor("c")), taken);
        }
    }
    // The switch follows the flag from the next step on.
    auto& f = fresh();
    f.open("game.world.CrystalWorld",
           FixtureMap().npc("monkey", 500, 900).npc("banana", 1000, 900).actor("c", 1600, 900));
    f.steps(1);
    EXPECT_FALSE(canAsk(f.actor("c")));
    f.flag("接受任务：讨伐茄子王");
    f.steps(1);
    EXPECT_TRUE(canAsk(f.actor("c")));
    // The run ends at 1507.5, the very place where the banana stands on an entry with the task
    // taken, so walking there and re-entering agree.
    f.run("world.bananaRun()");
    f.seconds(1.05);
    EXPECT_DOUBLE_EQ(f.actor("banana")->x(), 1507.5);
}

TEST_F(IceCaveWorldsTest, BananaAttackLeavesTheHeroDeadAt2Point9SecondsAndThePeelStays) {
    // The banana's icon, for the peel.
    auto table = f.game->data.assets->xml["propsdata"];
    ASSERT_TRUE(table);
    auto material = table->document_element().child("material");
    // Uses the table's material node if it has one and adds it if not, so the row for the peel's
    // icon always has a parent.
    if (!material) material = table->document_element().append_child("material");
    auto row = material.append_child("item");
    row.append_attribute("id") = "6026";
    row.append_attribute("icon") = "icon_6026";
    auto icons = std::make_shared<platform::display::TextureAtlas>(
        platform::display::Texture::fromColor(64, 64, 0xFFFFFFFF));
    // The region's name has to equal the icon attribute of the row above, which is how the peel's
    // picture is found.
    icons->addRegion("icon_6026", {0, 0, 40, 40});
    f.game->data.assets->atlases["icon"] = icons;

    // Opened with its own type, because peel isn't reachable through the general world the fixture
    // returns otherwise.
    auto w = f.open<game::world::CrystalWorld>(
        "game.world.CrystalWorld",
        FixtureMap().hero(1000).npc("banana", 1400, 900).npc("monkey", 500, 900).actor("c", 1600, 900));
    auto hero = w->role();
    auto banana = f.actor("banana");
    f.steps(2);
    f.run("world.bananaAttack()");
    EXPECT_FALSE(control());
    EXPECT_FALSE(canAsk(banana));
    f.seconds(0.3);
    ASSERT_TRUE(w->peel());
    EXPECT_EQ(w->peel()->parent(), w.get());
    EXPECT_DOUBLE_EQ(banana->scaleX(), -1);
    EXPECT_NEAR(w->peel()->rotation(), -30 * PI / 180, 1e-9);
    f.seconds(0.65);  // 0.95 s
    EXPECT_EQ(hero->straight, 99999);
    // 0.3 + 0.65 + 1.9 = 2.85 s, when the hero still lives; 0.1 s later his hp is 0 and straight
    // is back at 0.
    f.seconds(1.9);  // 2.85 s
    EXPECT_GT(hero->hp(), 0);
    f.seconds(0.1);  // 2.95 s
    EXPECT_EQ(hero->hp(), 0);
    EXPECT_EQ(hero->straight, 0);
    EXPECT_FALSE(control()) << "the game over ends the scene";
    // Three more seconds give any late clean-up time to run; the peel must still hang on the
    // world.
    f.seconds(3);
    EXPECT_EQ(w->peel()->parent(), w.get());
}

TEST_F(IceCaveWorldsTest, CrystalDoorOpensOnlyOnceTheStoneIsOutOfTheWay) {
    f.open("game.world.CrystalWorld2", FixtureMap()
                                           .npc("honey", 300, 900)
                                           .actor("c", 600, 900)
                                           .actor("door1", 1000, 500)
                                           .actor("crystal_stone", 900, 600));
    auto w = std::dynamic_pointer_cast<game::world::CrystalWorld2>(f.world);
    auto door = f.actor("door1"), stone = f.actor("crystal_stone");
    picture(door);
    picture(stone);
    EXPECT_FALSE(f.actor("honey")->show);
    EXPECT_FALSE(canAsk(door));
    // The door's top at 500 and its centre at 1050; the stone placed by its top left.
    struct Case {
        double stoneX, stoneY;
        bool open;
    } cases[] = {
        {951, 630, false},  // 130 px below the top, 99 px off the centre
        {950, 630, true},   // 100 px off
        {1150, 630, true},  // 100 px off, right of the centre
        {1050, 631, true},  // more than 130 px below
        {1050, 500, false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.stoneX) + "," + std::to_string(c.stoneY));
        stone->setX(c.stoneX);
        stone->setY(c.stoneY);
        EXPECT_EQ(w->isOpenDoor1(), c.open);
        // The script command has to agree with the C++ method in each case, as the map's scripts
        // ask the same question.
        EXPECT_EQ(platform::runtime::toBoolean(f.run("return world.isOpenDoor1();")), c.open);
    }
    // The door's talk switch follows the stone only while the green dish is asked for.
    stone->setX(1200);
    f.steps(1);
    EXPECT_FALSE(canAsk(door));
    EXPECT_FALSE(canAsk(f.actor("c")));
    f.flag("接受任务：绿色料理");
    f.flag("接受任务：讲义气的柚子");
    f.steps(1);
    EXPECT_TRUE(canAsk(door));
    EXPECT_TRUE(canAsk(f.actor("c")));
    // Only x is changed. The stone still has y = 500 from the last case, so it is in the way again
    // and the switch goes off on the next step.
    stone->setX(1050);
    f.steps(1);
    EXPECT_FALSE(canAsk(door));

    auto& g = fresh();
    g.flag("蜂蜜怪得救");
    g.open("game.world.CrystalWorld2", FixtureMap()
                                           .npc("honey", 300, 900)
                                           .actor("c", 600, 900)
                                           .actor("door1", 1000, 500)
                                           .actor("crystal_stone", 900, 600));
    EXPECT_TRUE(g.actor("honey")->show);
}

TEST_F(IceCaveWorldsTest, CandyTourVisitsTheTerracesAndComesBack) {
    // Kept in a variable because both fixtures open the same map, so the flag is the only
    // difference between them.
    auto map = FixtureMap()
                   .hero(300)
                   .event("candyEvent", 100, 800)
                   .actor("c", 500, 900)
                   .actor("cave_terrace2", 1000, 800)
                   .actor("volcano_move1", 2000, 700)
                   .actor("cave_terrace1", 3000, 600);
    f.open("game.world.CandyWorld", map);
    EXPECT_TRUE(f.available("candyEvent"));
    EXPECT_FALSE(canAsk(f.actor("c")));
    f.run("world.lens()");
    // Looks at 0.15, 1.15, 2.15 and 3.15 s, inside each one-second stop. The order is the second
    // terrace, the volcano, the first terrace, then the hero.
    f.seconds(0.15);
    EXPECT_EQ(focus(), f.actor("cave_terrace2").get());
    f.seconds(1);
    EXPECT_EQ(focus(), f.actor("volcano_move1").get());
    f.seconds(1);
    EXPECT_EQ(focus(), f.actor("cave_terrace1").get());
    f.seconds(1);
    EXPECT_EQ(focus(), f.world->role().get());

    auto& g = fresh();
    // With this flag set on entry the two switches trade places: the tour's rectangle is closed
    // and the actor can be talked to.
    g.flag("酱油与红酒");
    g.open("game.world.CandyWorld", map);
    EXPECT_FALSE(g.available("candyEvent"));
    EXPECT_TRUE(canAsk(g.actor("c")));
}
