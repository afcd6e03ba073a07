#include <gtest/gtest.h>

#include "game/buff/Revive.hpp"
#include "game/data/Game.hpp"
#include "game/world/GameWorld.hpp"
#include "game/world/WorldInclude.hpp"
#include "platform/anim/Juggler.hpp"
#include "platform/assets/MainThread.hpp"
#include "platform/runtime/ClassRegistry.hpp"
#include "platform/runtime/Convert.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/core/GameCore.hpp"
#include "qxgame/data/RoleAttributeData.hpp"
#include "qxgame/display/BaseRole.hpp"
#include "support/qxgame/DemoCore.hpp"

using game::world::GameWorld;
using platform::runtime::Value;
using qxgame::core::DataCore;
using qxgame::core::GameCore;

namespace {

// The game-over view as far as the world needs it: the two functions it is handed.
class OverStandIn : public qxgame::display::DisplayObjectContainer {
    MUDRIK_BINDABLE(OverStandIn, "test.OverStandIn")
public:
    // The two properties are bound under the names the world uses to hand its functions over, so a
    // test can read them back from C++ and call them as a button would.
    static void bind(platform::runtime::Binding<OverStandIn>& b) {
        b.inherit<qxgame::display::DisplayObjectContainer>();
        b.property("_backFn", &OverStandIn::backFn).property("_reviveFn", &OverStandIn::reviveFn);
    }
    Value backFn, reviveFn;
};

struct DeathRule : ::testing::Test {
    testing_support::DemoCore demo;
    // Read before the constructor body replaces the static default, so the destructor can put the
    // old class back for tests that run later in the same process.
    std::string oldDefault = qxgame::display::World::defalutClass;
    std::vector<std::shared_ptr<OverStandIn>> views;
    std::shared_ptr<GameWorld> world;

    DeathRule() {
        game::world::registerWorldClasses();
        qxgame::display::World::defalutClass = "game.world.GameWorld";
        // The factory captures this fixture, so the destructor has to remove it from the global
        // registry; a later lookup would otherwise write to a destroyed views list.
        platform::runtime::ClassRegistry::global().add("game.view.OverView", [this](platform::runtime::Args) {
            auto v = std::make_shared<OverStandIn>();
            views.push_back(v);
            return std::static_pointer_cast<platform::runtime::HostObject>(v);
        });
    }
    ~DeathRule() override {
        platform::runtime::ClassRegistry::global().remove("game.view.OverView");
        qxgame::display::World::defalutClass = oldDefault;
    }
    // The forest at its start, or the campsite (no monster thinks there) at the house.
    bool enter(const std::string& map, const std::string& entry) {
        if (!demo.started() || !demo.enter(map + ".tmx", entry, {"gqq1"})) return false;
        world = std::dynamic_pointer_cast<GameWorld>(GameCore::currentWorld());
        // The entry is written before the save, so the saved state is the map as just entered.
        // Whatever a test changes afterwards, such as the picked flag, is dropped when the world
        // reloads from the save.
        DataCore::updateValue("saveMapTarget", Value(entry));
        DataCore::save();
        return world && world->role();
    }
    // Tweens move first, then the world gets its frame. The current world is looked up on each
    // step because it may be replaced, or be absent, while a map change is under way.
    void step() {
        platform::anim::Juggler::shared().advanceTime(1.0 / 60);
        platform::runtime::Event e("enterFrame");
        if (auto w = GameCore::currentWorld()) w->onFrameUpdate(&e);
    }
    // Steps the world until another world is the current one.
    bool untilNewWorld(int steps = 200) {
        // Holding the old world keeps it alive, so the new one can't be given the same address and
        // be mistaken for it.
        auto before = GameCore::currentWorld();
        for (int i = 0; i < steps && GameCore::currentWorld() == before; ++i) step();
        // The frames above (200 are about 3.3 s) only start the change. Loading finishes on the
        // main thread queue, so it is pumped here while tweens go on, until a world that is
        // neither the old one nor null is current.
        return platform::assets::pumpUntil([&] {
            platform::anim::Juggler::shared().advanceTime(0.01);
            return GameCore::currentWorld() != before && GameCore::currentWorld();
        });
    }
    static int revives(const qxgame::data::RoleAttributeData& a) {
        int n = 0;
        for (auto& b : a.buffs) n += b->targetName() == "revive";
        return n;
    }
};

}  // namespace

TEST_F(DeathRule, AReviveBuffBringsTheHeroBackAtOnceWithoutAView) {
    ASSERT_TRUE(enter("forest1", "forest1_start"));
    auto hero = world->role();
    for (int i = 0; i < 2; ++i) hero->addBuff(std::make_shared<game::buff::Revive>("revive", hero, -1), 5);
    // Kept apart from the hero, who belongs to the world about to be replaced; the buff count and
    // hp are read from it after the change.
    auto attributes = hero->attribute;
    // Two buffs of the same name are both kept, so one death can be seen to spend exactly one: 2
    // before, 1 after.
    ASSERT_EQ(revives(*attributes), 2);
    // The counter is compared with its value at the start, so the test doesn't rely on it being 0.
    int overs = game::data::Game::gameOverCount();
    hero->attribute->hp(0);
    ASSERT_TRUE(untilNewWorld());
    auto now = GameCore::currentWorld();
    EXPECT_EQ(now->targetName(), "forest1");
    EXPECT_EQ(DataCore::getString("saveMapTarget").value_or(""), "forest1_start");
    EXPECT_EQ(revives(*attributes), 1);
    EXPECT_EQ(attributes->hp(), attributes->hpmax());
    ASSERT_TRUE(now->role());
    EXPECT_GT(now->role()->hp(), 0);
    EXPECT_EQ(game::data::Game::gameOverCount(), overs);
    EXPECT_TRUE(views.empty());
}

TEST_F(DeathRule, WithoutOneTheGameOverViewOpensOnceAfterTheDeathActionAndBackReturnsToCamp) {
    ASSERT_TRUE(enter("campsite", "campsite_house"));
    auto hero = world->role();
    int overs = game::data::Game::gameOverCount();
    DataCore::updateValue("picked", Value(true));  // gathered since the map was entered, not saved
    hero->attribute->hp(0);
    // The death action's frame counter: nothing up to 50, the view past it.
    for (int frame : {10, 50}) {
        // The frame is set by hand instead of playing the action through; 50 is the last value
        // that must not open the view and 51 the first that must.
        hero->currentFrame(frame);
        step();
    }
    EXPECT_TRUE(views.empty());
    hero->currentFrame(51);
    step();
    ASSERT_EQ(views.size(), 1u);
    // Still past 50 for three more steps, so the condition that opened the view holds again and
    // only the once-per-world rule keeps the count at 1.
    hero->currentFrame(60);
    for (int i = 0; i < 3; ++i) step();
    EXPECT_EQ(views.size(), 1u) << "once per world";
    ASSERT_TRUE(views[0]->backFn.isFunction());
    views[0]->backFn.call({});
    ASSERT_TRUE(untilNewWorld());
    EXPECT_EQ(GameCore::currentWorld()->targetName(), "campsite");
    EXPECT_TRUE(DataCore::getObject("picked").isNullish()) << "the unsaved pickup is gone";
    EXPECT_EQ(game::data::Game::gameOverCount(), overs + 1);
    EXPECT_EQ(DataCore::getString("saveMap").value_or(""), "campsite.tmx");
    EXPECT_TRUE(DataCore::getObject("saveMapTarget").isNullish()) << "the campsite with no entry";
    // The game-over lesson counts as learnt though its steps were never tapped through.
    Value marks = DataCore::getArray("noviceMarkTag");
    ASSERT_TRUE(marks.isArray());
    EXPECT_EQ(platform::runtime::toString(marks), "010");
}

TEST_F(DeathRule, ThePaidReviveReloadsTheMapAtItsEntryAndCountsTheGameOver) {
    ASSERT_TRUE(enter("forest1", "forest1_start"));
    auto hero = world->role();
    auto attributes = hero->attribute;
    int overs = game::data::Game::gameOverCount();
    for (int i = 0; i < 60; ++i) step();  // the hero lands at the entry
    attributes->hp(0);
    step();  // the death action starts
    hero->currentFrame(51);
    step();
    ASSERT_EQ(views.size(), 1u);
    ASSERT_TRUE(views[0]->reviveFn.isFunction());
    views[0]->reviveFn.call({});
    // Full hp and the raised count are checked before any further step: both happen inside the
    // revive call, not when the map has reloaded.
    EXPECT_EQ(attributes->hp(), attributes->hpmax());
    EXPECT_EQ(game::data::Game::gameOverCount(), overs + 1);
    ASSERT_TRUE(untilNewWorld());
    auto now = GameCore::currentWorld();
    EXPECT_EQ(now->targetName(), "forest1");
    EXPECT_EQ(DataCore::getString("saveMapTarget").value_or(""), "forest1_start");
    ASSERT_TRUE(now->role());
    EXPECT_GT(now->role()->hp(), 0);
    EXPECT_FALSE(views[0]->stage()) << "the view leaves with the revive";
    EXPECT_EQ(views.size(), 1u);
}
