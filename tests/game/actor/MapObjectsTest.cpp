/*
 * Checks three camp objects that react to game state held in globals: story flags, the menu book
 * and the hook that opens a view. The tests replace those globals with lambdas and fakes, and the
 * fixture copies them beforehand and puts them back. Conditions are asked again after each change,
 * since the objects must follow the state as it stands.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/actor/MapObjects.hpp"
#include "game/data/Game.hpp"
#include "game/data/GameHooks.hpp"
#include "game/data/StoryFlags.hpp"
#include "platform/display/Quad.hpp"
#include "qxgame/tmx/Map.hpp"
#include "support/game/GameDoubles.hpp"
#include "support/qxgame/ActorDoubles.hpp"

using namespace game::actor;

namespace {

struct CampObjects : ::testing::Test {
    testing_support::ActorWorld w;
    // Copied by the member initialisers, so before the constructor body installs its own
    // `hasEvent`.
    game::data::GameHooks saved = game::data::hooks();
    game::data::StoryFlags savedFlags = game::data::storyFlags();
    std::set<std::string> flags;
    CampObjects() {
        game::data::storyFlags().hasEvent = [this](const std::string& n) { return flags.count(n) > 0; };
        w.sheets->addSheet("house", 2, 160, 150);
        w.start();
    }
    // The installed lambdas point into the fixture or at a test's locals and must not outlive
    // them.
    ~CampObjects() override {
        game::data::hooks() = saved;
        game::data::storyFlags() = savedFlags;
        game::data::Game::menuData = nullptr;
    }
};

TEST_F(CampObjects, TheHouseEyeWatchesTheHeroAndTheWarehouseNeedsItsFlag) {
    auto house = std::make_shared<House>("house");
    house->setX(400);
    house->setY(600);
    w.world->map()->addActor(house);
    ASSERT_TRUE(house->eye());
    auto& eye = *house->eye();
    EXPECT_EQ(house->frame(), 1);
    EXPECT_EQ(eye.frame(), 0);
    EXPECT_EQ(eye.parent(), house->parent());
    EXPECT_EQ(eye.x(), 400);
    // The eye is a sibling of the house, 600 - 432 = 168 px above its y.
    EXPECT_EQ(eye.y(), 432);
    EXPECT_EQ(eye.display()->x(), 8);
    EXPECT_EQ(eye.display()->y(), -8);

    auto hero = w.addHero(400 + 100, 432 + 100);
    w.steps(1);
    // The hero is 100 px right and 100 px below the eye, an angle of 45 degrees.
    EXPECT_NEAR(eye.rotation(), std::atan2(100, 100), 1e-9);
    hero->setX(300);
    hero->setY(432);
    w.steps(1);
    // Straight left is pi or minus pi, so only the size is compared.
    EXPECT_NEAR(std::fabs(eye.rotation()), std::atan2(0, -100), 1e-9);

    // The qualified call skips the override and gives the base position, 100 px higher.
    double baseY = house->qxgame::display::Actor::getPoltPos().y;
    EXPECT_EQ(house->getPoltPos().y, baseY + 100);
    EXPECT_FALSE(house->hasPolt());
    flags = {"打开仓库功能"};
    EXPECT_TRUE(house->hasPolt());
}

TEST_F(CampObjects, TheCampfireCooksOnceARecipeIsKnown) {
    auto menus = std::make_shared<testing_support::FakeMenuBook>();
    game::data::Game::menuData = menus;
    int opened = 0;
    game::data::hooks().openCookingView = [&] { ++opened; };
    Campfire fire;
    EXPECT_FALSE(fire.hasPolt());
    menus->learned.push_back("3001");
    EXPECT_TRUE(fire.hasPolt());
    fire.isCanAsk = false;
    EXPECT_FALSE(fire.hasPolt());
    // The event does not ask `hasPolt()` again: it opens the view even now.
    fire.onPoltEvent();
    EXPECT_EQ(opened, 1);
}

TEST_F(CampObjects, PlayButtonCallsWhenATouchEndsOnIt) {
    auto button = std::make_shared<StartPlay>();
    button->addChild(platform::display::Quad::create(100, 40));
    w.stage->addChild(button);
    if (!button->isInited) button->onInit();
    int calls = 0;
    auto touch = [&](double x0, double x1) {
        w.stage->processTouch(0, platform::display::TouchPhase::BEGAN, x0, 20);
        w.stage->processTouch(0, platform::display::TouchPhase::MOVED, x1, 20);
        w.stage->processTouch(0, platform::display::TouchPhase::ENDED, x1, 20);
    };
    touch(50, 60);
    EXPECT_EQ(calls, 0) << "no call set";
    button->call = [&] { ++calls; };
    touch(50, 60);
    EXPECT_EQ(calls, 1);
    // 300 lies outside the button's 100 px, and only the place of release counts.
    touch(50, 300);  // slid off before letting go
    EXPECT_EQ(calls, 1);
}

}  // namespace
