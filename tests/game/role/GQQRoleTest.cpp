/*
 * Drives the player's role through real physics with key presses and checks its looks, attacks,
 * ladder climbing, damage and death. The fixture loads the demo's tables and puts the bag and
 * equipment into statics of Game, where the role finds them. A tool or skin is therefore set
 * before the hero is built, or followed by updateRoleState. Keys stay down until onUp, and results
 * are read after a counted number of world steps. Tests that put several heroes into the world in
 * turn remove and dispose each one before making the next.
 */
#include <gtest/gtest.h>

#include <functional>

#include "game/actor/Hazards.hpp"
#include "game/actor/Ladder.hpp"
#include "game/buff/SkinAttrData.hpp"
#include "game/data/Game.hpp"
#include "game/data/GameBagData.hpp"
#include "game/data/GameEquipData.hpp"
#include "game/data/GameHooks.hpp"
#include "game/role/GQQRole.hpp"
#include "game/role/RoleInclude.hpp"
#include "game/skill/SkillInclude.hpp"
#include "game/skill/Turner.hpp"
#include "game/utils/DataConversion.hpp"
#include "platform/anim/Juggler.hpp"
#include "qxgame/buff/AttributeChangeBuff.hpp"
#include "qxgame/data/RoleXMLData.hpp"
#include "qxgame/display/EffectDisplay.hpp"
#include "qxgame/tmx/Map.hpp"
#include "support/game/GameDoubles.hpp"
#include "support/qxgame/RoleWorld.hpp"

namespace {

using game::data::Game;
using game::role::GQQRole;
using platform::runtime::Value;
using testing_support::RoleWorld;

struct Bonuses : testing_support::FakeMenuBook {
    // Handed out as it stands, so a test chooses the recipe bonuses by filling it before it builds
    // the hero.
    Value attr = Value::object();
    Value getCurMenuAttr() const override { return attr; }
};

// The demo hero on real physics, with the fixture bag, equipment and titles.
struct Hero : ::testing::Test {
    RoleWorld w;
    std::shared_ptr<GQQRole> hero;
    explicit Hero(const std::string& level = "ladders") : w(level) {
        w.addDemoRole("gqq1");
        game::role::registerRoleClasses();
        for (const char* t : {"game/props.xml", "game/equipData.xml", "game/titleDemand.xml"})
            w.scope.assets->addXmlFile(t);
        // Reads the props document loaded by the loop above, so it cannot move before it.
        game::utils::DataConversion::conversionPropsData(w.scope.assets->xml["props"]->document_element());
        w.scope.initData();
        Game::bagData = std::make_shared<game::data::GameBagData>();
        Game::equipData = std::make_shared<game::data::GameEquipData>();
        // Looks at the hero member at each call, not at setup: it answers nullopt until a hero
        // exists and follows every later make(). It captures the fixture, so it must not be called
        // once the fixture is gone.
        game::data::hooks().hero = [this]() -> std::optional<game::data::HeroState> {
            if (!hero) return std::nullopt;
            return game::data::HeroState{hero->x(), hero->y(), hero->scaleX(), hero->hp()};
        };
        // The demo's spatula, which flies as the skill layer's boomerang.
        qxgame::display::registerEffectClasses();
        game::skill::registerSkillClasses();
        w.addAtlas("turner_effect",
                   testing_support::readText(std::string(MUDRIK_DEMO_ASSETS) + "/effect/turner_effect.xml"),
                   160, 40);
    }
    ~Hero() override {
        // The juggler is shared by the whole process, so animations left in it would run on into
        // the next test with objects of this one.
        platform::anim::Juggler::shared().purge();
        testing_support::resetGameStatics();
    }
    void equip(const std::string& id, int count = 1) {
        // An empty id skips the bag and goes straight to useEquip, which stands for bare hands.
        // Any other id is put into the bag before it is used.
        if (!id.empty()) Game::bagData->addProp(id, count);
        Game::equipData->useEquip(id);
    }
    std::shared_ptr<GQQRole> make(double x = 300, double y = 600) {
        // Replaces the hero member but does not take a former hero out of the world; the caller
        // does that. The role has to be added to the world and also named as its hero. Two steps
        // have already run when it is returned, so a test that needs the untouched starting state
        // must build the role itself.
        hero = std::make_shared<GQQRole>("gqq1", static_cast<int>(x), static_cast<int>(y), w.world, 24, 1, 1,
                                         RoleWorld::attributes());
        w.world->addRole(hero);
        w.world->role(hero);
        w.steps(2);
        return hero;
    }
    void press(uint32_t key, int steps = 1) {
        // The key is let go only after the steps, so with the default the world sees it down for
        // one step.
        hero->onDown(key);
        w.steps(steps);
        hero->onUp(key);
    }
    std::shared_ptr<game::actor::Ladder> ladder(double x, double y, double height) {
        // The atlas is named after the whole part of x, so ladders in one test need different x
        // values. The position is the top left corner and the outline fills the whole 40 wide
        // picture: ladder(780, 400, 200) covers x 780 to 820 and y 400 to 600, with its centre
        // line at 800.
        std::string name = "ladder" + std::to_string(static_cast<int>(x));
        w.addAtlas(name,
                   "<TextureAtlas imagePath=\"l.png\"><SubTexture name=\"" + name +
                       "\" x=\"0\" y=\"0\" width=\"40\" height=\"" +
                       std::to_string(static_cast<int>(height)) + "\" hitPoint=\"0,0 40,0 40," +
                       std::to_string(static_cast<int>(height)) + " 0," +
                       std::to_string(static_cast<int>(height)) + "\"/></TextureAtlas>",
                   40, static_cast<int>(height));
        auto l = std::make_shared<game::actor::Ladder>(name);
        l->setX(x);
        l->setY(y);
        w.world->addChild(l);
        return l;
    }
};

// The same level under the name of a map whose hero starts on a ladder.
struct VolcanoHero : Hero {
    VolcanoHero() : Hero("volcano3") {}
    void steps(int n) {
        for (int i = 0; i < n; ++i) {
            w.steps(1);
            // The juggler gets 1/60 s after each world step, so timed calls keep pace with the
            // physics.
            platform::anim::Juggler::shared().advanceTime(1.0 / 60);
        }
    }
};

TEST_F(VolcanoHero, StartsClimbingTheLadderItTouchesAndLetsGoOfTheVirtualWSoon) {
    ladder(780, 400, 200);
    // Built by hand because make() would run two steps first, and the held W has to be seen before
    // any step.
    hero = std::make_shared<GQQRole>("gqq1", 790, 560, w.world, 24, 1, 1, RoleWorld::attributes());
    w.world->addRole(hero);
    w.world->role(hero);
    EXPECT_TRUE(hero->isKeyDown(87)) << "W counts as held on volcano3";
    steps(2);
    EXPECT_TRUE(hero->isClimb());
    EXPECT_EQ(hero->x(), 800);  // on the ladder's centre line
    EXPECT_EQ(hero->actionName(), "爬");
    EXPECT_TRUE(hero->isKeyDown(87));
    // After two steps, about 33 ms, W still counts as held; after five, about 83 ms, it must be
    // released. The climb has begun by then and does not depend on a real key press.
    steps(3);  // 50 ms
    EXPECT_FALSE(hero->isKeyDown(87));
    EXPECT_FALSE(hero->virtualW);
}

TEST_F(Hero, TheLookFollowsTheToolAndTheSkin) {
    // Only tool 2003 changes the base look to gqq2. A skin other than 0 is then appended, so 2003
    // with skin 5 gives gqq2_5, while 2002 with the same skin gives gqq1_5.
    struct Case {
        const char* tool;
        int skin;
        const char* look;
    } cases[] = {{"", 0, "gqq1"},     {"2001", 0, "gqq1"},   {"5001", 0, "gqq1"},
                 {"2003", 0, "gqq2"}, {"2003", 5, "gqq2_5"}, {"2002", 5, "gqq1_5"}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.tool + std::string(" skin ") + std::to_string(c.skin));
        Game::gqqSkin(c.skin);
        equip(c.tool);
        auto r = make();
        EXPECT_EQ(r->look(), c.look);
        EXPECT_EQ(r->curEquipId, c.tool);
        // The knife's looks, skin or not, run on gqq2's actions.
        EXPECT_EQ(r->roleXmlData()->getGroupAt("提砍") != nullptr, std::string(c.look).find("gqq2") == 0);
        r->removeFromParent();
        r->dispose();
    }
}

TEST_F(Hero, ALookThatCannotBeBuiltKeepsTheCurrentOne) {
    auto r = make();
    testing_support::TraceCapture trace;
    // Together with tool 2003 this asks for gqq2_3, the name expected in the log.
    Game::gqqSkin(3);  // the demo draws no skin 3
    equip("2003");
    r->updateRoleState();
    EXPECT_EQ(r->look(), "gqq1");
    EXPECT_TRUE(trace.contains("gqq2_3")) << "no line names the missing armature";
    // The idle action must still be there, which shows that the refused change left the old
    // armature usable and not half replaced.
    EXPECT_TRUE(r->hasAction("待机"));
}

TEST_F(Hero, ALookWhoseActionsAreMissingKeepsTheCurrentOne) {
    // The demo's description without the knife look's actions.
    std::string text = testing_support::readText(std::string(MUDRIK_DEMO_ASSETS) + "/role/gqq1.data");
    // Cuts from the opening tag through the closing one, whose length is the 7. The armature for
    // the look still exists, so this reaches a different failure from the missing skin above.
    text.erase(text.find("<gqq2>"), text.find("</gqq2>") + 7 - text.find("<gqq2>"));
    w.addDescription("gqq1", text);
    auto r = make();
    testing_support::TraceCapture trace;
    equip("2003");
    r->updateRoleState();
    EXPECT_EQ(r->look(), "gqq1");
    EXPECT_TRUE(trace.contains("gqq2")) << "no line names the look";
    EXPECT_FALSE(r->roleXmlData()->getGroupAt("提砍"));
}

TEST_F(Hero, TheBonusBuffSumsToolTitleAndRecipes) {
    auto bonuses = std::make_shared<Bonuses>();
    // Power is given by all three sources and so tests the sum, while hpmax and crit come from the
    // recipes alone.
    bonuses->attr = Value::object({{"power", 3}, {"hpmax", 80}, {"speed", 0}, {"crit", 2}, {"jump", 1}});
    Game::menuData = bonuses;
    equip("2001");  // attack 25 in the fixture table
    auto r = make();
    auto buff = std::dynamic_pointer_cast<qxgame::buff::AttributeChangeBuff>(
        r->hasBuff("qxgame.buff.AttributeChangeBuff"));
    std::shared_ptr<qxgame::buff::AttributeChangeBuff> gqq;
    // Several buffs can be of this class, so the one wanted is picked by its target name.
    for (auto& b : r->attribute->buffs)
        if (b->targetName() == "gqqBuff")
            gqq = std::dynamic_pointer_cast<qxgame::buff::AttributeChangeBuff>(b);
    ASSERT_TRUE(gqq);
    double title = platform::runtime::toNumber(Game::bagData->getRoleTitle().get("attack"));
    // The title's attack is cut to a whole number before it is added to 25 from the tool and 3
    // from the recipes.
    EXPECT_EQ(gqq->changeData()->getValue("power"), 25 + static_cast<int>(title) + 3);
    EXPECT_EQ(gqq->changeData()->getValue("hpmax"), 80);
    EXPECT_EQ(gqq->changeData()->getValue("crit"), 2);
    EXPECT_EQ(gqq->currentTime(), -1);
    // Updating again must not stack a second buff, or each update would add the bonuses once more.
    r->updateAttackUp();
    EXPECT_EQ(r->attribute->getBuffCount("gqqBuff"), 1);
    // The skin buff exists once per attribute set, across heroes.
    auto attr = r->attribute;
    // Sharing the attribute set is the point here: the second hero has to find the skin buff of
    // the first and take it over, not add its own.
    auto again = std::make_shared<GQQRole>("gqq1", 300, 600, w.world, 24, 1, 1, attr);
    EXPECT_EQ(again->skinBuff, r->skinBuff);
    EXPECT_EQ(attr->getBuffCount("skin_buff"), 1);
}

TEST_F(Hero, JDependsOnTheEquippedProp) {
    // Nothing equipped: nothing.
    auto r = make();
    // The throw works only on the ground, as the jump case below shows, so the hero must be
    // standing before J is pressed.
    w.settle(*r);
    press(74);
    EXPECT_NE(r->actionName(), "普通攻击");
    EXPECT_FALSE(r->isLock());
    r->removeFromParent();
    r->dispose();

    // A placeable: the throw, using one at frame index 4, not again later.
    equip("5001", 3);
    r = make();
    w.settle(*r);
    press(74);
    EXPECT_EQ(r->actionName(), "丢");
    int used = 0;
    for (int i = 0; i < 60 && r->actionName() == "丢"; ++i) {
        // Comparing the bag before and after each single step catches the exact step in which a
        // prop is used, so the animation frame can be checked at that moment.
        int before = Game::bagData->props().cheakAll("5001");
        w.steps(1);
        if (Game::bagData->props().cheakAll("5001") < before) {
            ++used;
            EXPECT_EQ(r->currentFrame(), 4);
        }
    }
    EXPECT_EQ(used, 1);
    EXPECT_EQ(Game::bagData->props().cheakAll("5001"), 2);
    // In the air: nothing.
    w.settle(*r);
    r->onDown(75);
    w.steps(3);
    ASSERT_TRUE(r->isJump());
    press(74);
    EXPECT_NE(r->actionName(), "丢");
    r->removeFromParent();
    r->dispose();

    // The spatula: its throw, but not while one flies.
    equip("2002");
    r = make();
    w.settle(*r);
    // A plain effect with the right name is enough to block the throw: the hero looks for the name
    // in the world, not for a spatula it threw itself.
    auto flying = std::make_shared<qxgame::display::EffectDisplay>("turner_effect");
    w.world->addChild(flying);
    press(74);
    EXPECT_NE(r->actionName(), "普通攻击_锅铲");
    flying->removeFromParent();
    flying->dispose();
    // The same press now works, so the flying effect was the only thing in its way.
    press(74);
    EXPECT_EQ(r->actionName(), "普通攻击_锅铲");
    // Its frames throw the boomerang; a second J while it flies throws no other.
    std::shared_ptr<game::skill::Turner> thrown;
    for (int i = 0; i < 40 && !thrown; ++i) {
        w.steps(1);
        // The cast also shows that the effect was built as the boomerang class and not as a plain
        // effect.
        thrown = std::dynamic_pointer_cast<game::skill::Turner>(
            w.world->getEffectFormName("turner_effect", nullptr));
    }
    ASSERT_TRUE(thrown);
    double from = thrown->x();
    w.steps(20);
    EXPECT_GT(thrown->x(), from + 100);
    // Waits for the attack lock to end, so that the refusal below can come only from the spatula
    // still in flight.
    for (int i = 0; i < 60 && r->isLock(); ++i) w.steps(1);
    ASSERT_TRUE(thrown->parent()) << "back too soon for the case";
    press(74);
    EXPECT_NE(r->actionName(), "普通攻击_锅铲");
}

TEST_F(Hero, AStruckEnemyGoesToTheHudsEnemyBar) {
    w.addDemoRole("tofu1");
    std::vector<std::shared_ptr<platform::runtime::HostObject>> shown;
    // Collects every role handed to the hook. It refers to a local list, which stays alive through
    // all the steps of this test.
    game::data::hooks().hitRole = [&](std::shared_ptr<platform::runtime::HostObject> o) {
        shown.push_back(o);
    };
    equip("2001");
    auto r = make(300, 600);
    auto tofu = std::make_shared<game::role::GameRole>("tofu1", 340, 600, w.world, 24, 1, -1,
                                                       RoleWorld::attributes());
    w.world->addRole(tofu);
    r->attribute->setValue("shooting", 100);  // no misses
    r->attribute->setValue("power", 10);
    w.settle(*r);
    // Turns the hero to the right, where the tofu stands 40 away.
    r->face(false);
    press(74);
    for (int i = 0; i < 40 && shown.empty(); ++i) w.steps(1);
    ASSERT_FALSE(shown.empty()) << "the strike did not land";
    EXPECT_EQ(shown[0].get(), tofu.get());
}

TEST_F(Hero, KnifeCombosChainOnAFreshRequest) {
    equip("2003");
    // Plays one attack from the first J until the lock ends and returns the action names in order,
    // without direct repeats, plus the final facing. With fresh set, J is pressed anew whenever
    // frame 7 is showing; with holdLeft, the left key goes down first and stays down until the
    // facing has been read.
    auto run = [&](bool fresh, bool holdLeft) {
        auto r = make();
        w.settle(*r);
        press(74);
        std::vector<std::string> seen{r->actionName()};
        for (int i = 0; i < 200; ++i) {
            // Frame 7 may last several steps, so J can be asked for more than once in a swing. The
            // counts of 1 below show that each link of the chain still plays only once.
            if (fresh && r->isLock() && r->currentFrame() == 7) {
                if (holdLeft) r->onDown(65);
                r->onDown(74);
                r->onUp(74);
            }
            w.steps(1);
            if (seen.back() != r->actionName()) seen.push_back(r->actionName());
            if (!r->isLock()) break;
        }
        bool left = r->scaleX() < 0;
        r->onUp(65);
        r->removeFromParent();
        r->dispose();
        return std::make_pair(seen, left);
    };
    auto [chained, l1] = run(true, false);
    EXPECT_EQ(std::count(chained.begin(), chained.end(), "提砍"), 1);
    EXPECT_EQ(std::count(chained.begin(), chained.end(), "三砍"), 1);
    auto [single, l2] = run(false, false);
    // The first J was released and not repeated, so the chain must stop after the opening swing.
    EXPECT_EQ(std::count(single.begin(), single.end(), "提砍"), 0);
    auto [turned, left] = run(true, true);
    EXPECT_EQ(std::count(turned.begin(), turned.end(), "提砍"), 1);
    // The left key held during the chain has to turn the hero, although it is locked in an attack.
    EXPECT_TRUE(left);
}

TEST_F(Hero, LaddersUpAndDown) {
    // A ladder from the platform (y 400, from x 800) down to the floor, its centre at 800.
    auto l = ladder(780, 400, 200);
    auto r = make(790, 600);
    w.settle(*r);
    // At 790 the hero already overlaps the ladder, which is reported before any key is pressed.
    // Climbing then moves it to the centre line at 800.
    EXPECT_EQ(r->ladderState(), GQQRole::LADDER_YES);
    r->onDown(87);
    double start = r->y();
    w.steps(20);
    EXPECT_TRUE(r->isClimb());
    EXPECT_EQ(r->x(), 800);
    EXPECT_LT(r->y(), start - 40);
    EXPECT_EQ(r->actionName(), "爬");
    EXPECT_TRUE(r->isPlay());
    r->onUp(87);
    double held = r->y();
    w.steps(5);
    EXPECT_NEAR(r->y(), held, 1);  // holds still
    EXPECT_FALSE(r->isPlay());     // and so does its climbing
    EXPECT_TRUE(r->isClimb());
    r->removeFromParent();
    r->dispose();

    // From the top: S snaps onto the ladder and sinks through the platform, then climbs down.
    r = make(805, 400);
    w.settle(*r);
    // Makes sure that the hero stands on the platform at 400 and has not dropped to the floor, or
    // the way down would not be tested.
    ASSERT_LT(r->y(), 402);
    r->onDown(83);
    w.steps(1);
    EXPECT_TRUE(r->isClimb());
    EXPECT_EQ(r->x(), 800);
    EXPECT_FALSE(r->isCanHit());
    double top = r->y();
    w.steps(12);
    EXPECT_GT(r->y(), top + 20);  // through the platform
    EXPECT_TRUE(r->isClimb());
    r->onUp(83);
}

TEST_F(Hero, ClimbingPastALaddersTopLetsGoOfIt) {
    // A short ladder standing free on the floor: climbed past its top the hero touches nothing.
    ladder(1380, 520, 80);
    auto r = make(1390, 600);
    w.settle(*r);
    r->onDown(87);
    double highest = r->y();
    for (int i = 0; i < 100; ++i) {
        w.steps(1);
        // The smallest y is kept because the hero may have dropped back by the time the 100 steps
        // are over.
        highest = std::min(highest, r->y());
    }
    r->onUp(87);
    ASSERT_LT(highest, 530) << "never climbed to the top";
    w.steps(40);
    EXPECT_FALSE(r->isClimb());
    EXPECT_NEAR(r->y(), 600, 2) << "hangs above the ladder";
    // Walking beyond 1420, the ladder's right edge, shows that the hero has its normal movement
    // back.
    r->onDown(68);
    w.steps(10);
    r->onUp(68);
    EXPECT_GT(r->x(), 1420);
}

TEST_F(Hero, AHeroThatJumpedOffALadderGrabsNoneBeforeLanding) {
    ladder(780, 400, 200);
    ladder(850, 300, 300);  // a gap of free air between the two
    auto r = make(790, 600);
    w.settle(*r);
    r->onDown(87);
    w.steps(4);
    ASSERT_TRUE(r->isClimb());
    r->onUp(87);
    // The right key goes down before the jump so that the leap carries the hero from the first
    // ladder, ending at 820, towards the second, which covers 850 to 890.
    r->onDown(68);
    r->onDown(75);  // off the ladder
    EXPECT_FALSE(r->isClimb());
    EXPECT_EQ(r->ladderState(), GQQRole::LADDER_NO);
    // The state turns from LADDER_NO to LADDER_OUT some steps after the jump. W is pressed only
    // then, since LADDER_OUT is the state that has to refuse a ladder.
    for (int i = 0; i < 30 && r->ladderState() != GQQRole::LADDER_OUT; ++i) w.steps(1);
    ASSERT_EQ(r->ladderState(), GQQRole::LADDER_OUT);
    r->onDown(87);  // W held all the way past the second ladder
    bool grabbed = false, passed = false;
    for (int i = 0; i < 80 && r->isJump(); ++i) {
        w.steps(1);
        grabbed = grabbed || r->isClimb();
        // Without proof that the hero crossed the second ladder's width, not grabbing it would
        // mean nothing.
        passed = passed || (r->x() > 850 && r->x() < 890);
    }
    EXPECT_TRUE(passed);
    EXPECT_FALSE(grabbed);
    EXPECT_FALSE(r->isJump());
    // Landed: the state is free again and W takes the ladder.
    w.steps(2);
    EXPECT_NE(r->ladderState(), GQQRole::LADDER_OUT);
}

TEST_F(Hero, AHitSpendsABeatBackPointButStillKnocksBackAndProtects) {
    auto r = make();
    w.settle(*r);
    r->attribute->setValue("beatBack", 1);
    int hp = r->hp();
    r->hurt(10);
    // The point is spent in place of the stun: straight stays 0, while the push, the lost hp and
    // 16 steps of protection come as usual.
    EXPECT_EQ(r->attribute->beatBack(), 0);
    EXPECT_EQ(r->straight, 0);
    EXPECT_EQ(r->beHitX, -5);
    EXPECT_EQ(r->hp(), hp - 10);
    EXPECT_EQ(r->godNumber(), 16);
    // Falls within the protection just gained, so it must cost no hp.
    r->hurt(10);
    EXPECT_EQ(r->hp(), hp - 10);
    // Without a point it is stunned.
    r->godNumber(0);
    r->hurt(10);
    EXPECT_EQ(r->straight, 16);
}

// Standing in a thorn the hero is hurt again as soon as its protection runs out: 60 steps after a
// spiked thorn's touch, the usual 16 after a sea urchin's.
TEST_F(Hero, SpikedThornsProtectSixtyStepsAndSeaUrchinsTheUsualSixteen) {
    w.addAtlas(
        "thorns",
        R"(<TextureAtlas imagePath="t.png"><SubTexture name="thorn" x="0" y="0" width="100" height="40" hitPoint="0,0 100,0 100,40 0,40"/></TextureAtlas>)",
        100, 40);
    struct Case {
        const char* name;
        std::function<std::shared_ptr<qxgame::display::Actor>()> make;
        int protectedSteps;
    } cases[] = {
        {"DThorn", [] { return std::make_shared<game::actor::DThorn>("thorns"); }, 60},
        {"BarbedFence", [] { return std::make_shared<game::actor::BarbedFence>("thorns"); }, 60},
        {"SeaUrchin", [] { return std::make_shared<game::actor::SeaUrchin>("thorns"); }, 16},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto r = make();
        w.settle(*r);
        auto thorn = c.make();
        // The box is 100 by 40, so this centres it on the hero and lets it reach from 30 above the
        // hero's y to 10 below.
        thorn->setX(r->x() - 50);
        thorn->setY(r->y() - 30);
        w.world->map()->addActor(thorn);
        int hp = r->hp(), first = -1, second = -1;
        for (int i = 0; i < 120 && second < 0; ++i) {
            w.steps(1);
            if (r->hp() < hp) {
                (first < 0 ? first : second) = i;
                EXPECT_EQ(hp - r->hp(), 5);  // 5 % of 100
                hp = r->hp();
            }
        }
        ASSERT_GE(first, 0) << "never hurt";
        ASSERT_GE(second, 0) << "hurt only once";
        // The roles step after the map's objects: the step of the touch is the first protected one.
        EXPECT_EQ(second - first, c.protectedSteps);
        // A trap left on the map would hurt the hero of the next case as well.
        w.world->map()->removeActor(*thorn);
        thorn->dispose();
        r->removeFromParent();
        r->dispose();
    }
}

TEST_F(Hero, DeathInTheAirFallsStraightDownThenLoopsItsEnd) {
    auto r = make();
    w.settle(*r);
    r->onDown(75);
    w.steps(8);
    ASSERT_TRUE(r->isJump());
    double x = r->x(), y = r->y();
    // Sets hp directly, without a hit, so no knock-back can push the hero sideways and x has to
    // stay where it was.
    r->attribute->hp(0);
    int highest = 0;
    bool looped = false;
    for (int i = 0; i < 300; ++i) {
        w.steps(1);
        EXPECT_NEAR(r->x(), x, 0.5);
        if (r->actionName() == "死亡") {
            // A frame below the highest seen so far means that the animation has jumped back.
            // Frame 24 then has to turn up among the replayed frames.
            if (r->currentFrame() < highest) looped = looped || r->currentFrame() == 24;
            highest = std::max(highest, r->currentFrame());
        }
    }
    EXPECT_GT(r->y(), y);
    EXPECT_EQ(r->actionName(), "死亡");
    EXPECT_TRUE(looped);
    EXPECT_LE(highest, r->currentActionLegnth() - 1);
}

}  // namespace
