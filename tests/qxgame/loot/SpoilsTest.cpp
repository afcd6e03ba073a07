/*
 * Plays the life of dropped loot in a stepped physics world: it pops or lies still, lands, is
 * offered to the hero on touch, and then fades out or hops and stays. An offered piece goes to the
 * addPropFunc hook if one is set, and otherwise to the gold or the inventory. What is left behind
 * when the map changes is kept in the SpoilsRefresh singleton until the map is entered again or
 * its time runs out. Much of this hangs on process-wide state, so the fixture sets it up in its
 * constructor and resets it in its destructor.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/anim/Juggler.hpp"
#include "platform/display/Texture.hpp"
#include "platform/runtime/ClassRegistry.hpp"
#include "platform/runtime/Random.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/core/GameCore.hpp"
#include "qxgame/core/GameLinks.hpp"
#include "qxgame/core/PoltSystem.hpp"
#include "qxgame/core/ScriptCore.hpp"
#include "qxgame/data/GamePropsData.hpp"
#include "qxgame/display/DragonRole.hpp"
#include "qxgame/display/Spoils.hpp"
#include "support/qxgame/RoleWorld.hpp"

using namespace qxgame::display;
using platform::runtime::Value;
using qxgame::core::DataCore;
using qxgame::data::SpoilsRefresh;

namespace {

class TaggedSpoils : public Spoils {
public:
    using Spoils::Spoils;
};

struct Loot : ::testing::Test {
    testing_support::RoleWorld w;
    std::shared_ptr<DragonRole> hero;

    Loot() {
        // The sheets are added before initData runs, so that it can find them. The fixed seed
        // further down makes the random pops and gold amounts repeat from run to run.
        w.scope.assets->addXmlFile("data/propsdata.xml");
        w.scope.assets->addXmlFile("data/fight.xml");
        w.scope.initData();
        registerSpoilsClasses();
        SpoilsRefresh::singleton().resetAll();
        platform::runtime::Random::seed(7);
    }
    ~Loot() override {
        // These are statics and singletons that outlive the fixture: a hook left here would refer
        // to locals of a finished test.
        Spoils::addPropFunc = nullptr;
        Spoils::defaultClass = "qxgame.display.Spoils";
        qxgame::core::PoltSystem::dropSpoilsAtHero = nullptr;
        qxgame::core::ScriptCore::scriptCore = nullptr;
        qxgame::core::links() = qxgame::core::GameLinks();
        SpoilsRefresh::singleton().resetAll();
        platform::anim::Juggler::shared().purge();
    }
    void addHero(double x = 300) {
        hero = w.hero(x, 590);
        w.world->role(hero);
        w.settle(*hero);
    }
    std::shared_ptr<Spoils> drop(int x, int y, const std::string& id, bool isNew = false, int count = 1,
                                 std::shared_ptr<qxgame::data::RoleAttributeData> attrs = nullptr) {
        // Without attrs the piece has no dropper. No step runs in here, so a test can still read
        // the speed it starts with.
        auto s = std::make_shared<Spoils>(w.world, std::move(attrs), x, y, id, isNew, count);
        w.world->addChild(s);
        return s;
    }
    bool inWorld(const Spoils& s) const {
        for (auto& l : w.world->spoils())
            if (l.get() == &s) return true;
        return false;
    }
    // Leaves the current map for another one, as the core does: the old world goes first.
    void enter(const std::string& map) {
        w.world->removeFromParent();
        w.world->dispose();
        hero = nullptr;
        if (map == "ground")
            w.scope.assets->addXmlFile("roles/tmx/ground.tmx");  // a disposed world drops its map
        else
            w.scope.assets->addXmlText(map,
                                       R"(<map width="40" height="20" tilewidth="32" tileheight="32"/>)");
        w.world = std::make_shared<World>(map);
        qxgame::core::GameCore::currentWorld(w.world);
        w.root->addChild(w.world);
    }
    // Each step a whole second long: one tick of the world's 1 Hz ticker.
    void seconds(int n) {
        for (int i = 0; i < n; ++i) {
            w.clock.advance(1);
            platform::runtime::Event e("enterFrame");
            w.world->onFrameUpdate(&e);
        }
    }
};

TEST_F(Loot, APopRisesThenLandsFromTheTopOfItsPop) {
    double lowest = 0, highest = -1000;
    for (int i = 0; i < 12; ++i) {
        auto s = drop(500 + 60 * i, 400, "6001", true);
        double vy = s->body()->velocity().y;
        EXPECT_LT(vy, -150);
        EXPECT_GE(vy, -300);
        lowest = std::min(lowest, vy);
        highest = std::max(highest, vy);
    }
    EXPECT_GT(highest - lowest, 50);  // each pop draws its own speed

    auto s = w.world->spoils().front();
    double y0 = s->y(), top = y0, v0 = s->body()->velocity().y;
    int rising = 0;
    // The limit keeps the loop finite if the piece never lands. Losing 18 px/s a step, a pop of
    // 150 to 300 rises for about 8 to 17 steps.
    while (!s->isHitMap && rising < 60) {
        w.steps(1);
        top = std::min(top, s->y());
        ++rising;
    }
    EXPECT_GT(rising, 5);
    // Height is v * v / (2 * g) with g = 18 * 60 = 1080 px/s²: a pop at 300 px/s rises about 42
    // px, one at 150 about 10. The 4 px allow for the motion going in whole steps.
    EXPECT_NEAR(y0 - top, v0 * v0 / (2 * 18 * 60), 4);  // its own gravity: 18 px/s more each step
    EXPECT_LT(s->y(), 500);                             // landed in the air, at the top
    EXPECT_EQ(s->body()->velocity().x, 0);
    w.steps(90);
    EXPECT_NEAR(s->y(), 595, 1);  // the 10 px square rests on the floor at 600

    auto still = drop(700, 590, "6001");
    w.steps(1);
    EXPECT_TRUE(still->isHitMap);  // no pop: landed from its first step

    auto upper = drop(700, 560, "6002");  // loot lands on loot: the two push each other
    w.steps(60);
    EXPECT_NEAR(still->y(), 595, 1);
    EXPECT_NEAR(upper->y(), 585, 2);  // the solver keeps a skin between the squares
}

TEST_F(Loot, TouchedBeforeLandingItHopsAndOnlyLandedLootIsTaken) {
    addHero();
    int offered = 0;
    Spoils::addPropFunc = [&](qxgame::data::ItemPropsData&) { return ++offered, true; };
    auto s = drop(900, 400, "6001", true);
    w.steps(1);
    ASSERT_FALSE(s->isHitMap);
    s->pickUp(*hero);
    EXPECT_EQ(offered, 0);
    EXPECT_FALSE(s->isPickUp);
    w.steps(1);
    // A touch in the air sets the upward speed to 50; one step of gravity then leaves -32.
    EXPECT_NEAR(s->body()->velocity().y, -50 + 18, 1e-6);  // the hop replaced the pop
    w.steps(60);
    ASSERT_TRUE(s->isHitMap);
    s->pickUp(*hero);
    EXPECT_EQ(offered, 1);
    EXPECT_TRUE(s->isPickUp);
    s->pickUp(*hero);  // taken loot is never offered again, in this step or a later one
    w.steps(1);
    s->pickUp(*hero);
    EXPECT_EQ(offered, 1);
}

TEST_F(Loot, TheHeroWalksOverItAndTheTakenLootFadesOutOfTheWorld) {
    // 6001_b stands before 6001_a in the sheet, so the check below also shows that the picture
    // goes by name and not by place in the sheet.
    std::string xml = R"(<TextureAtlas><SubTexture name="6001_b" x="32" y="0" width="32" height="32"/>)"
                      R"(<SubTexture name="6001_a" x="0" y="0" width="32" height="32"/></TextureAtlas>)";
    w.scope.assets->atlases["props"] = platform::display::TextureAtlas::fromXml(
        platform::display::Texture::fromColor(64, 32, 0xFFFFFFFF), xml);
    addHero();
    std::vector<std::pair<std::string, int>> offered;
    Spoils::addPropFunc = [&](qxgame::data::ItemPropsData& item) {
        offered.emplace_back(item.name(), item.count);
        return true;
    };
    auto s = drop(500, 590, "6001", false, 4);
    ASSERT_TRUE(s->display);
    EXPECT_EQ(s->display->texture(), w.scope.assets->atlases["props"]->getTexture("6001_a"));
    EXPECT_EQ(s->display->quadWidth(), 20);
    auto& juggler = platform::anim::Juggler::shared();
    juggler.advanceTime(0.5);
    // The angle fits a steady swing of 15 degrees a second: 7.5 after 0.5 s, 15 after 1 s, and 7.5
    // again on the way back after 1.5 s.
    EXPECT_NEAR(s->display->rotation(), 7.5 * std::numbers::pi / 180, 1e-6);
    juggler.advanceTime(1.0);
    EXPECT_NEAR(s->display->rotation(), 7.5 * std::numbers::pi / 180, 1e-6);  // rocking back

    w.steps(5);
    hero->onDown(68);
    int walked = 0;
    while (!s->isPickUp && walked < 120) {
        w.steps(1);
        ++walked;
    }
    hero->onUp(68);
    ASSERT_TRUE(s->isPickUp);
    EXPECT_EQ(offered, (std::vector<std::pair<std::string, int>>{{"6001", 4}}));
    int fading = 0;
    while (s->parent() && fading < 40) {
        w.steps(1);
        ++fading;
    }
    EXPECT_EQ(fading, 20);
    EXPECT_FALSE(inWorld(*s));
    EXPECT_FALSE(s->body());
    EXPECT_FALSE(s->disposed());  // only removed: whoever holds it lets it go
    // The shared juggler would otherwise keep turning a picture that is no longer on show.
    EXPECT_FALSE(juggler.containsTweens(s->display.get()));
    EXPECT_EQ(offered.size(), 1u);
}

TEST_F(Loot, ARefusedTakeHopsAtEveryNewTouch) {
    addHero(300);
    int offered = 0;
    Spoils::addPropFunc = [&](qxgame::data::ItemPropsData&) { return ++offered, false; };
    auto s = drop(420, 590, "6001");
    w.steps(10);
    // Holds a key until the condition is met or 150 steps are over, then releases it, so a hero
    // who gets stuck fails the test and does not hang it.
    auto walkUntil = [&](uint32_t key, auto done) {
        hero->onDown(key);
        for (int i = 0; i < 150 && !done(); ++i) w.steps(1);
        hero->onUp(key);
    };
    double minY = s->y();
    walkUntil(68, [&] { return hero->x() > 520; });
    // Passing over the piece overlaps it for many steps, yet counts as one touch and makes one
    // offer.
    EXPECT_EQ(offered, 1);
    walkUntil(65, [&] { return hero->x() < 320; });
    walkUntil(68, [&] { return hero->x() > 520; });
    for (int i = 0; i < 40; ++i) {
        w.steps(1);
        minY = std::min(minY, s->y());
    }
    EXPECT_EQ(offered, 3);  // over, back over, over again
    EXPECT_FALSE(s->isPickUp);
    EXPECT_TRUE(inWorld(*s));
    EXPECT_NEAR(s->y(), 595, 1);
    EXPECT_NEAR(s->x(), 420, 0.5);  // hops straight up, never slides
}

TEST_F(Loot, WithoutAHookGoldAndTheInventoryTakeIt) {
    addHero();
    qxgame::core::ScriptCore::scriptCore = std::make_shared<qxgame::core::ScriptCore>();
    auto dropper = std::make_shared<qxgame::data::RoleAttributeData>(std::string("gqq1"));
    auto gold = drop(600, 590, "金币", false, 1, dropper);
    // hitend marks the piece as landed, which pickUp asks for, without running the physics.
    gold->hitend();
    gold->pickUp(*hero);
    EXPECT_TRUE(gold->isPickUp);
    int got = DataCore::getInt("game_gold");
    EXPECT_GE(got, 8);  // gold 10 at level 1, drawn from 80 to 100 %
    EXPECT_LE(got, 10);

    auto noOwner = drop(620, 590, "金币");
    noOwner->hitend();
    noOwner->pickUp(*hero);
    EXPECT_TRUE(noOwner->isPickUp);
    // Gold without a dropper is taken but adds nothing, since the amount comes from the dropper's
    // data.
    EXPECT_EQ(DataCore::getInt("game_gold"), got);

    struct Case {
        std::string id;
        int room;
        bool taken;
    } cases[] = {{"6001", 21, true}, {"6002", 0, false}, {"nosuch", 21, false}};
    for (auto& c : cases) {
        DataCore::props = std::make_shared<qxgame::data::GamePropsData>();
        DataCore::props->maxSaveCount(c.room);
        auto s = drop(700, 590, c.id, false, 3);
        s->hitend();
        s->pickUp(*hero);
        EXPECT_EQ(s->isPickUp, c.taken) << c.id;
        // The three go in together or not at all. Refused are the row without room and the id
        // nosuch, although that one has room enough.
        EXPECT_EQ(DataCore::props->cheakAll(c.id), c.taken ? 3 : 0) << c.id;
        if (!c.taken) {
            w.steps(1);
            EXPECT_LT(s->body()->velocity().y, 0) << c.id;  // hops
        }
    }
}

TEST_F(Loot, XIsHeldInsideTheMap) {
    struct Case {
        int x;
        double placed;
    } cases[] = {{20, 50}, {-300, 50}, {500, 500}, {1910, 1870}, {5000, 1870}};
    for (auto& c : cases) {
        auto s = drop(c.x, 500, "6001");
        // Limits of 50 and 1870 hold on this map: 20 is moved in to 50, 1910 back to 1870. The
        // body is checked along with the display, as the two must start from the same place.
        EXPECT_EQ(s->x(), c.placed) << c.x;
        EXPECT_EQ(s->body()->position().x, c.placed) << c.x;
    }
}

TEST_F(Loot, LeftLootComesBackOnTheNextVisitUnlessItExpiredElsewhere) {
    addHero(200);
    auto dropper = std::make_shared<qxgame::data::RoleAttributeData>(std::string("gqq1"));
    auto left = drop(700, 590, "6001", false, 5, dropper);
    drop(800, 590, "金币");
    auto fading = drop(900, 590, "6002");
    w.steps(30);
    Spoils::addPropFunc = [](qxgame::data::ItemPropsData&) { return true; };
    fading->pickUp(*hero);
    ASSERT_TRUE(fading->isPickUp);
    // Five of the 20 fading steps: the piece is still in the world when the map changes, but
    // counts as taken.
    w.steps(5);
    double x = left->x(), y = left->y();
    // The qualified call reads the display object's own name. It starts with the map's name and is
    // the key under which the drop is remembered.
    std::string leftName = left->platform::display::DisplayObject::name();
    EXPECT_EQ(leftName.rfind("ground_", 0), 0u);

    enter("campsite");
    EXPECT_EQ(SpoilsRefresh::singleton().size(), 2u);  // the fading one is not remembered
    seconds(299);
    enter("ground");
    ASSERT_EQ(w.world->spoils().size(), 2u);
    std::shared_ptr<Spoils> back;
    for (auto& s : w.world->spoils())
        if (s->targetName() == "6001") back = s;
    ASSERT_TRUE(back);
    // The memory keeps whole pixels, so a piece at 594.9 comes back at 594.
    EXPECT_EQ(back->x(), std::trunc(x));
    EXPECT_EQ(back->y(), std::trunc(y));
    ASSERT_TRUE(back->attributes);
    EXPECT_EQ(back->attributes->target, "gqq1");
    EXPECT_EQ(back->item->count, 5);
    EXPECT_FALSE(back->body()->velocity().y < 0);  // restored loot does not pop
    // Coming back uses up the record; while the piece lies in its map there is nothing left to
    // expire.
    EXPECT_EQ(SpoilsRefresh::singleton().size(), 0u);
    w.steps(30);
    EXPECT_NEAR(back->y(), 595, 1);  // in the new world's space: it lies on the floor again
    seconds(1000);                   // time in its own map does not count

    enter("campsite");
    // The count starts anew with this visit: added to the 299 s of the first one, it would long
    // have passed the limit of 300.
    seconds(299);
    EXPECT_EQ(SpoilsRefresh::singleton().size(), 2u);
    seconds(1);
    EXPECT_EQ(SpoilsRefresh::singleton().size(), 0u);
    enter("ground");
    EXPECT_TRUE(w.world->spoils().empty());
}

TEST_F(Loot, TakingForgetsTheRememberedDrop) {
    addHero();
    auto s = drop(600, 590, "6001");
    std::string name = s->platform::display::DisplayObject::name();
    SpoilsRefresh::singleton().put(name, s->data());
    SpoilsRefresh::singleton().put("ground_x", Value::object());  // not a drop of this map
    Spoils::addPropFunc = [](qxgame::data::ItemPropsData&) { return true; };
    s->hitend();
    s->pickUp(*hero);
    EXPECT_EQ(SpoilsRefresh::singleton().size(), 1u);
    EXPECT_TRUE(SpoilsRefresh::singleton().getMapSpoils().empty());
}

TEST_F(Loot, TheSlotMakesRoleDropsAndTheScriptDropsFrameworkLoot) {
    platform::runtime::ClassRegistry::global().add(
        "test.loot.TaggedSpoils",
        [](platform::runtime::Args a) {
            // The arguments keep the order of the Spoils constructor: world, attributes, x, y, id,
            // whether new, count. The attributes are passed on as null, whatever argument 1 holds.
            return std::static_pointer_cast<platform::runtime::HostObject>(
                std::make_shared<TaggedSpoils>(platform::runtime::arg(a, 0).host<World>(), nullptr,
                                               platform::runtime::toInt32(platform::runtime::arg(a, 2)),
                                               platform::runtime::toInt32(platform::runtime::arg(a, 3)),
                                               platform::runtime::toString(platform::runtime::arg(a, 4)),
                                               platform::runtime::toBoolean(platform::runtime::arg(a, 5)),
                                               platform::runtime::toInt32(platform::runtime::arg(a, 6))));
        },
        "qxgame.display.Spoils");
    Spoils::defaultClass = "test.loot.TaggedSpoils";
    auto made = Spoils::createDefault(w.world, nullptr, 10, 400, "6001", true, 2);
    ASSERT_TRUE(std::dynamic_pointer_cast<TaggedSpoils>(made));
    EXPECT_EQ(made->x(), 50);
    EXPECT_EQ(made->item->count, 2);
    EXPECT_LT(made->body()->velocity().y, -150);
    // A name that the registry does not know falls back to usable loot and does not give null.
    Spoils::defaultClass = "no.such.Spoils";
    auto fallback = Spoils::createDefault(w.world, nullptr, 300, 400, "6001");
    ASSERT_TRUE(fallback);
    EXPECT_EQ(fallback->targetName(), "6001");
    platform::runtime::ClassRegistry::global().remove("test.loot.TaggedSpoils");

    Spoils::defaultClass = "test.loot.TaggedSpoils";
    addHero(640);
    // With no room in the inventory the script's items cannot be stored: addSpoils reports false
    // and drops them where the hero stands.
    DataCore::props->maxSaveCount(0);
    auto agent = std::make_shared<qxgame::core::ScriptCore>();
    EXPECT_FALSE(agent->addSpoils("6001", 3));
    // The two made through createDefault were not added to the world, so the script's drop is the
    // one piece there.
    ASSERT_EQ(w.world->spoils().size(), 1u);
    auto s = w.world->spoils().front();
    auto& plain = *s;
    EXPECT_EQ(typeid(plain), typeid(Spoils));
    EXPECT_EQ(s->x(), std::trunc(hero->x()));
    EXPECT_EQ(s->item->count, 3);
    EXPECT_FALSE(s->attributes);
    EXPECT_LT(s->body()->velocity().y, -150);
    EXPECT_TRUE(s->data().get("roleTarget").isNull());
}

}  // namespace

TEST(LootMemory, AMapClaimsOnlyDropsNumberedRightAfterItsName) {
    std::string map = "forest";
    // The hook holds a reference to map, so assigning map later changes the current map. It has to
    // be reset before the variable goes, as done at the end.
    qxgame::core::links().currentMapName = [&] { return map; };
    auto& memory = SpoilsRefresh::singleton();
    memory.resetAll();
    // After the map name and an underscore a key must be digits to the end: 2_0 is refused for
    // forest but is drop 0 of forest_2, and an empty rest is no drop.
    for (const char* key : {"forest_0", "forest_12", "forest_2_0", "forest2_1", "forest_"})
        memory.put(key, Value::object({{"name", key}}));
    auto mine = memory.getMapSpoils(true);
    std::vector<std::string> names;
    for (auto& r : mine) names.push_back(r.get("name").asString());
    EXPECT_EQ(names, (std::vector<std::string>{"forest_0", "forest_12"}));
    map = "forest_2";
    EXPECT_EQ(memory.getMapSpoils().size(), 1u);  // its drop was not claimed, nor aged, by "forest"
    memory.resetAll();
    qxgame::core::links() = qxgame::core::GameLinks();
}
