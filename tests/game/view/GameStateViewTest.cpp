#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "game/data/Game.hpp"
#include "game/data/GameBagData.hpp"
#include "game/data/GameEquipData.hpp"
#include "game/data/GameMsgManage.hpp"
#include "game/data/TimeData.hpp"
#include "game/view/GameStateView.hpp"
#include "game/world/GameWorld.hpp"
#include "game/world/WorldInclude.hpp"
#include "platform/anim/Juggler.hpp"
#include "platform/display/Touch.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/core/GameCore.hpp"
#include "qxgame/core/KeyCore.hpp"
#include "qxgame/core/SceneCore.hpp"
#include "qxgame/script/Script.hpp"
#include "support/ActorDoubles.hpp"
#include "support/GameDoubles.hpp"
#include "support/RoleWorld.hpp"

using game::data::Game;
using game::view::GameStateView;
using platform::anim::Juggler;
using qxgame::core::DataCore;
using qxgame::core::GameCore;
namespace Phase = platform::display::TouchPhase;

namespace {

class Hero : public testing_support::TestHero {
public:
    Hero() { attribute = testing_support::RoleWorld::attributes(); }
};

// A game world on a fixture map with a hero, the HUD on the root above it, and the keyboard core
// on a native stage of its own; touches go through the stage's hit test as a finger's would.
struct Hud : ::testing::Test {
    testing_support::ActorWorld w{"game/world/warps.tmx"};
    testing_support::TempDir dir;
    std::unique_ptr<testing_support::GameScope> game;
    platform::runtime::EventDispatcher native;
    std::unique_ptr<qxgame::core::KeyCore> keptKeys;
    std::shared_ptr<game::world::GameWorld> world;
    std::shared_ptr<Hero> hero;
    std::shared_ptr<GameStateView> hud = std::make_shared<GameStateView>();
    std::vector<std::string> downs;  // key codes pressed, in order

    Hud() {
        game = std::make_unique<testing_support::GameScope>(dir.path());
        game->init();
        for (auto& [k, v] : game->data.assets->xml) w.sheets->xml[k] = v;
        for (const char* atlas : {"main_key", "com", "icon", "gqq_state_icon", "role_head"})
            w.sheets->addSheetFile(std::filesystem::path(MUDRIK_DEMO_ASSETS) / "ui" /
                                   (std::string(atlas) + ".xml"));
        DataCore::otherAssets = w.sheets;
        qxgame::core::SceneCore::init(w.root);
        keptKeys = std::move(GameCore::keyCore);
        GameCore::keyCore = std::make_unique<qxgame::core::KeyCore>(native);
        native.addEventListener(platform::input::EventType::KEY_DOWN, [this](platform::runtime::Event& e) {
            downs.push_back(std::to_string(static_cast<platform::input::KeyboardEvent&>(e).keyCode));
        });
        Game::msgManage = std::make_shared<game::data::GameMsgManage>();
    }
    ~Hud() override {
        hud->removeFromParent();
        hud->dispose();
        GameCore::keyCore = std::move(keptKeys);
        qxgame::script::Script::shutdown();
        Juggler::shared().purge();
        qxgame::core::SceneCore::init(nullptr);
    }
    template <class W = game::world::GameWorld>
    void open() {
        world = std::make_shared<W>("warps");
        w.world = world;
        GameCore::currentWorld(world);
        w.start();
        hero = std::make_shared<Hero>();
        hero->world = world;
        hero->setX(640);
        hero->setY(500);
        world->addRole(hero);
        hero->build();
        world->role(hero);
        world->addStateContent(hud);
    }
    void touch(const std::string& phase, double x, double y, int id = 1) {
        w.stage->processTouch(id, phase, x, y);
    }
    void tap(double x, double y) {
        touch(Phase::BEGAN, x, y);
        touch(Phase::ENDED, x, y);
    }
    std::vector<uint32_t> held() const {
        auto keys = GameCore::keyCore->keyDown();
        std::sort(keys.begin(), keys.end());
        return keys;
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) {
            w.clock.advance(1.0 / 60);
            Juggler::shared().advanceTime(1.0 / 60);
            platform::runtime::Event e("enterFrame");
            world->onFrameUpdate(&e);
        }
    }
};

constexpr uint32_t A = 65, D = 68, W = 87, S = 83, J = 74, K = 75;

}  // namespace

TEST_F(Hud, TheJoystickHoldsTheKeysOfItsDirection) {
    open();
    struct Case {
        const char* why;
        double x, y;
        std::vector<uint32_t> held;
    } cases[] = {
        {"4 px off the base: the dead zone", 174, 450, {}},
        {"45 degrees down-right", 200, 480, {D, S}},
        {"straight up", 170, 400, {W}},
        {"straight left, far beyond the rim", 20, 450, {A}},
        {"38 degrees above left: both axes", 170 - 26, 450 - 20, {A, W}},
        {"15 degrees below right: only the horizontal key", 170 + 29, 450 + 8, {D}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.why);
        touch(Phase::BEGAN, 170, 450);
        touch(Phase::MOVED, c.x, c.y);
        EXPECT_EQ(held(), c.held);
        touch(Phase::ENDED, c.x, c.y);
        EXPECT_TRUE(held().empty());
    }
}

// The knob never goes right of the stage's middle (489): a drag up and far right aims at
// (489, 300), so it takes both W and D, and the knob sits on the base's rim in that direction.
TEST_F(Hud, ADragFarRightStopsTheKnobAtTheStageMiddleOnTheRim) {
    open();
    double r = hud->rockerBase()->width() / 2;
    ASSERT_GT(r, 20);  // the demo's base picture, not a stand-in
    touch(Phase::BEGAN, 300, 500);
    touch(Phase::MOVED, 900, 300);
    double angle = std::atan2(300 - 500, 489 - 300);
    EXPECT_NEAR(hud->rockerKnob()->x(), 300 + r * std::cos(angle), 1);
    EXPECT_NEAR(hud->rockerKnob()->y(), 500 + r * std::sin(angle), 1);
    EXPECT_EQ(held(), (std::vector<uint32_t>{D, W}));
    touch(Phase::ENDED, 900, 300);
    EXPECT_EQ(hud->rockerKnob()->x(), 170);
    EXPECT_EQ(hud->rockerBase()->y(), 450);
}

// Back into the dead zone and out again presses D anew: the hero reads a double press.
TEST_F(Hud, TheDeadZoneAndOutAgainPressesTheDirectionAnew) {
    open();
    touch(Phase::BEGAN, 170, 450);
    touch(Phase::MOVED, 220, 450);
    touch(Phase::MOVED, 230, 450);  // still right: not pressed again
    touch(Phase::MOVED, 172, 450);
    EXPECT_TRUE(held().empty());
    touch(Phase::MOVED, 220, 450);
    EXPECT_EQ(std::count(downs.begin(), downs.end(), "68"), 2);
    EXPECT_EQ(held(), std::vector<uint32_t>{D});
}

TEST_F(Hud, JoystickMovesWithoutAHeroChangeNothing) {
    open();
    world->role(nullptr);
    touch(Phase::BEGAN, 170, 450);
    touch(Phase::MOVED, 250, 450);
    EXPECT_TRUE(downs.empty());
}

TEST_F(Hud, AttackAndJumpHalvesFollowTheWornItemAndTheStory) {
    struct Case {
        const char* why;
        bool worn, story;
        double x;  // stage x of the tap; the area spans 628 to 978
        std::vector<std::string> downs;
    } cases[] = {
        {"right half, nothing worn", false, false, 900, {"75"}},
        {"left half, nothing worn", false, false, 700, {}},
        {"left half with a tool", true, false, 700, {"74"}},
        {"right half with a tool", true, false, 900, {"75"}},
        {"left half in a story", false, true, 700, {"74"}},
        {"right half in a story", true, true, 900, {"74"}},
    };
    open();
    Game::bagData->addProp("2003");
    for (auto& c : cases) {
        SCOPED_TRACE(c.why);
        Game::equipData->useEquip(c.worn ? "2003" : "");
        hud->updateEQ();
        world->poltSystem->isRuning = c.story;
        downs.clear();
        touch(Phase::BEGAN, c.x, 500);
        EXPECT_EQ(downs, c.downs);
        touch(Phase::ENDED, c.x, 500);
        EXPECT_TRUE(held().empty());
    }
}

TEST_F(Hud, TalkDuringAStoryPressesAndReleasesJ) {
    open();
    world->poltSystem->isRuning = true;
    steps(1);  // the talk button shows while a story runs
    auto* ask = hud->control("ask");
    ASSERT_TRUE(ask && ask->visible());
    auto b = ask->getBounds(nullptr);
    touch(Phase::BEGAN, b.x + b.width / 2, b.y + b.height / 2);
    EXPECT_EQ(downs, std::vector<std::string>{"74"});
    EXPECT_TRUE(held().empty());
    world->poltSystem->isRuning = false;
    touch(Phase::ENDED, b.x + b.width / 2, b.y + b.height / 2);
    steps(1);
    EXPECT_FALSE(ask->visible());  // no NPC within reach in this map
}
