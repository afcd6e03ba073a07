#include <gtest/gtest.h>

#include "game/actor/ActorInclude.hpp"
#include "game/actor/Platforms.hpp"
#include "game/actor/Props.hpp"
#include "game/actor/Rewards.hpp"
#include "game/data/Game.hpp"
#include "game/data/GameBagData.hpp"
#include "game/data/GameEquipData.hpp"
#include "game/data/GameHooks.hpp"
#include "game/data/GameMsgManage.hpp"
#include "game/data/StoryFlags.hpp"
#include "game/role/GQQRole.hpp"
#include "game/role/RoleInclude.hpp"
#include "game/utils/DataConversion.hpp"
#include "game/world/StartWorld.hpp"
#include "game/world/WorldInclude.hpp"
#include "platform/anim/Juggler.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/core/GameCore.hpp"
#include "qxgame/display/BaseRole.hpp"
#include "qxgame/display/World.hpp"
#include "qxgame/tmx/Map.hpp"
#include "support/game/GameDoubles.hpp"
#include "support/qxgame/DemoCore.hpp"

using namespace game::actor;
using game::data::Game;
using qxgame::core::GameCore;

namespace {

// The demo core with the game's classes, its bag over the demo's tables and the use hook set as
// the game world sets it.
struct DemoGame : ::testing::Test {
    testing_support::ManualClockScope clock;
    std::unique_ptr<testing_support::DemoCore> core;
    testing_support::DemoCore& demo;
    game::data::GameHooks savedHooks = game::data::hooks();
    // No content: the sprite hero's, whose W talks.
    explicit DemoGame(const std::filesystem::path& content = {})
        : core(content.empty() ? std::make_unique<testing_support::DemoCore>()
                               : std::make_unique<testing_support::DemoCore>(content)),
          demo(*core) {
        registerActorClasses();
        game::role::registerRoleClasses();
        if (!demo.started()) return;
        game::utils::DataConversion::conversionPropsData(
            qxgame::core::DataCore::getXml("props")->document_element());
        Game::init();
        Game::bagData->useFn = [](pugi::xml_node row) { ActorBuilder::create(row); };
        game::data::hooks().hero = [] {
            auto w = GameCore::currentWorld();
            auto h = w ? w->role() : nullptr;
            if (!h) return std::optional<game::data::HeroState>();
            return std::optional<game::data::HeroState>(
                game::data::HeroState{h->x(), h->y(), h->scaleX(), h->hp()});
        };
    }
    ~DemoGame() override {
        testing_support::resetGameStatics();
        game::data::hooks() = savedHooks;
    }
    std::shared_ptr<qxgame::display::World> world() { return GameCore::currentWorld(); }
};

// The bundled demo itself, with the game's hero.
struct DemoHero : DemoGame {
    // The hero is set down far from where the camera looks; culling would stop its frames there.
    DemoHero() : DemoGame(MUDRIK_DEMO_ASSETS) {
        qxgame::display::DisplayObjectContainer::disableIFMustDraw = true;
        // The campsite as it plays once Play was pressed.
        game::world::registerWorldClasses();
        game::world::StartWorld::isStart = true;
        game::world::GameWorld::actorBuilder = ActorBuilder::create;
    }
    ~DemoHero() override {
        qxgame::display::DisplayObjectContainer::disableIFMustDraw = false;
        game::world::GameWorld::actorBuilder = nullptr;
    }
};

}  // namespace

namespace {

void step(testing_support::ManualClockScope& clock, qxgame::display::World& w, int n = 1) {
    platform::runtime::Event frame("enterFrame");
    for (int i = 0; i < n; ++i) {
        clock.advance(1.0 / 60);
        w.onFrameUpdate(&frame);
        platform::anim::Juggler::shared().advanceTime(1.0 / 60);
    }
}

template <class T>
std::vector<std::shared_ptr<T>> all(qxgame::display::World& w) {
    std::vector<std::shared_ptr<T>> out;
    for (auto& a : w.map()->getNpcs())
        if (auto t = std::dynamic_pointer_cast<T>(a)) out.push_back(t);
    return out;
}

// The game's hero on the campsite's upper platform with three rice-ball bombs equipped: J throws
// one at the wall "wood1", the hero steps back, and three seconds later the wall is gone, for good.
TEST_F(DemoHero, ABombThrownWithJBreaksTheCampsiteWallForGood) {
    ASSERT_TRUE(Game::bagData->addProp("5001", 3));
    Game::equipData->useEquip("5001");
    ASSERT_TRUE(demo.enterCampsite());
    auto w = world();
    auto hero = std::dynamic_pointer_cast<game::role::GQQRole>(w->role());
    ASSERT_TRUE(hero) << "the demo's hero is the game's";
    EXPECT_EQ(hero->curEquipId, "5001");
    auto wall = std::dynamic_pointer_cast<Wood>(w->getActorFormName("wood1"));
    ASSERT_TRUE(wall);
    hero->setX(wall->x() - 70);
    hero->setY(500);
    step(clock, *w, 60);
    hero->onDown(68);  // a landed hero stands locked until it moves
    step(clock, *w, 2);
    hero->onUp(68);
    step(clock, *w, 10);
    hero->onDown(74);
    step(clock, *w);
    hero->onUp(74);
    EXPECT_EQ(hero->actionName(), "丢");
    std::vector<std::shared_ptr<Bomb>> bombs;
    for (int i = 0; i < 60 && bombs.empty(); ++i) {
        step(clock, *w);
        bombs = all<Bomb>(*w);
    }
    ASSERT_EQ(bombs.size(), 1u);
    EXPECT_NEAR(bombs[0]->x(), hero->x() + 42, 1);
    EXPECT_EQ(Game::bagData->props().cheakAll("5001"), 2);
    for (int i = 0; i < 60 && hero->isLock(); ++i) step(clock, *w);
    hero->onDown(65);  // back off
    step(clock, *w, 90);
    hero->onUp(65);
    step(clock, *w, 3 * 60 - 90);
    EXPECT_TRUE(all<Bomb>(*w).empty());
    EXPECT_TRUE(game::data::storyFlags().hasEvent("campsite_wood1已炸"));
    EXPECT_TRUE(all<Wood>(*w).empty());
    EXPECT_GT(hero->hp(), 0);

    ASSERT_TRUE(demo.enter("forest1.tmx", std::string("forest1_start"), {"gqq1"}));
    ASSERT_TRUE(demo.enterCampsite());
    auto again = std::dynamic_pointer_cast<Wood>(world()->getActorFormName("wood1"));
    ASSERT_TRUE(again);
    EXPECT_FALSE(again->show);
    EXPECT_EQ(Game::bagData->props().cheakAll("5001"), 2);
}

// Usable rows act at once on the demo's tables: a camp-return prop takes the hero home from the
// forest, and a dish applies its effect and says so.
TEST_F(DemoHero, UsableRowsActAtOnce) {
    pugi::xml_document rows;
    auto row = [&](const char* id) {
        auto r = rows.append_child("item");
        r.append_attribute("id") = id;
        r.append_attribute("type") = "4";
        r.append_attribute("src") = "";
        return r;
    };
    for (const char* id : {"4024", "4026"}) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(demo.enter("forest1.tmx", std::string("forest1_start"), {"gqq1"}));
        ActorBuilder::create(row(id));
        EXPECT_TRUE(testing_support::DemoCore::inWorld("campsite"));
        EXPECT_EQ(qxgame::core::DataCore::getString("saveMap"), "campsite.tmx");
    }
    auto hero = world()->role();
    ASSERT_TRUE(hero);
    // The dish reaches the hero as the game's links do.
    auto& h = game::data::hooks();
    h.heroRole = [] {
        return std::static_pointer_cast<platform::runtime::HostObject>(GameCore::currentWorld()->role());
    };
    h.attributeOf = [](const platform::runtime::HostObject& o) {
        auto* r = dynamic_cast<const qxgame::display::BaseRole*>(&o);
        return r ? r->attribute : nullptr;
    };
    hero->attribute->hp(10);
    Game::msgManage->msgList.clear();
    ActorBuilder::create(row("4001"));  // the demo's tofu soup: all hit points back
    EXPECT_EQ(hero->hp(), hero->attribute->hpmax());
    ASSERT_FALSE(Game::msgManage->msgList.empty());
    EXPECT_EQ(Game::msgManage->msgList.back(), "恢复100%生命值");
}

// Talking to the campsite's chest grants its row: 20 gold and two tofu.
TEST_F(DemoGame, TheCampsiteChestOpensOnTalk) {
    ASSERT_TRUE(demo.enterCampsite());
    auto w = world();
    auto hero = w->role();
    auto chest = std::dynamic_pointer_cast<TreasureChest>(w->getActorFormName("41001"));
    ASSERT_TRUE(chest);
    hero->setX(chest->x() - 120);
    step(clock, *w, 30);
    hero->onDown(68);  // a few steps up to it: a landed hero stands locked until it moves
    for (int i = 0; i < 60 && !w->getCanMessageNpc(); ++i) step(clock, *w);
    hero->onUp(68);
    step(clock, *w);
    EXPECT_EQ(w->getCanMessageNpc(), chest);
    hero->onDown(87);
    hero->onUp(87);
    EXPECT_TRUE(chest->isOpen);
    EXPECT_EQ(Game::bagData->goldNum(), 20);
    EXPECT_EQ(Game::bagData->props().cheakAll("6001"), 2);
}

}  // namespace
