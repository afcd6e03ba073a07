#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/ChargeTime.hpp"
#include "game/data/Game.hpp"
#include "game/data/GameBagData.hpp"
#include "game/data/GameHooks.hpp"
#include "game/data/SaveKeys.hpp"
#include "game/data/StoryFlags.hpp"
#include "game/view/OverView.hpp"
#include "platform/anim/Juggler.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/skeleton/SkeletonFactory.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/core/GameCore.hpp"
#include "qxgame/core/SceneCore.hpp"
#include "qxgame/display/World.hpp"
#include "support/DemoViews.hpp"

using namespace game::view;
using game::data::ChargeTime;
using game::data::Game;
using platform::runtime::Value;
using qxgame::core::DataCore;
using qxgame::core::GameCore;
using qxgame::core::SceneCore;

namespace {

// The demo's view documents and pictures with the two armatures of the game-over dialog, a
// world that the views pause and step on (off the stage, so it builds no level), and a bag.
struct PopUps : ::testing::Test {
    testing_support::DemoViews views{
        976,
        {"role/dragon/gqq1_ske.json", "role/dragon/gqq1_tex.json", "role/dragon/gqq1_tex.png",
         "npc/businessman_ske.json", "npc/businessman_tex.json", "npc/businessman_tex.png"}};
    game::data::GameHooks saved = game::data::hooks();
    std::shared_ptr<platform::display::Sprite> holder = std::make_shared<platform::display::Sprite>();
    std::shared_ptr<qxgame::display::World> world = std::make_shared<qxgame::display::World>();
    std::vector<std::string> calls;

    PopUps() {
        holder->addChild(world);
        GameCore::currentWorld(world);
        Game::bagData = std::make_shared<game::data::GameBagData>();
        auto& h = game::data::hooks();
        h.openDiamondSupplement = [this](std::function<void()>) { calls.push_back("DiamondSupplement"); };
        h.noviceCanDisplay = [](const std::string&) { return true; };
        h.noviceShow = [this](const std::string& tag) { calls.push_back("guide " + tag); };
    }
    ~PopUps() override {
        game::data::hooks() = saved;
        Game::bagData = nullptr;
        GameCore::currentWorld(nullptr);
        world->removeFromParent();
        world->dispose();
        DataCore::_factory = std::make_shared<platform::skeleton::SkeletonFactory>();
    }
    Value recorder(const std::string& line) {
        return Value::function([this, line](const Value&, platform::runtime::Args) {
            calls.push_back(line);
            return Value();
        });
    }
    std::shared_ptr<OverView> openOver() {
        auto v = std::make_shared<OverView>(recorder("back"), recorder("revive"));
        SceneCore::pushView(v, true);
        return v;
    }
    void step() {
        views.advance(1.0 / 60);
        platform::runtime::Event e("enterFrame");
        world->onFrameUpdate(&e);
    }
    void tap(platform::display::DisplayObject& button) {
        auto b = button.getBounds(views.stage.get());
        views.tap(b.x + b.width / 2, b.y + b.height / 2);
        views.advance(0.2);
    }
    int diamonds() const { return Game::bagData->diamondNum(); }
    void setDiamonds(int n) { Game::bagData->addDiamond(n - diamonds(), false, false); }
};

}  // namespace

TEST_F(PopUps, TheFirstGameOverPausesTheWorldAndOffersAFreeReviveThatCostsNothing) {
    setDiamonds(100);
    auto v = openOver();
    ASSERT_TRUE(v->built());
    EXPECT_TRUE(world->isPause());
    EXPECT_EQ(v->_num->text(), "免费复活(3/3)");
    EXPECT_FALSE(v->_diamondIcon->visible());
    EXPECT_EQ(calls, std::vector<std::string>{"guide 010"});
    // The dialog's two actors animate on the world's update list while the world is paused.
    ASSERT_TRUE(v->businessman() && v->hero());
    EXPECT_EQ(v->hero()->dragon()->animation().lastAnimationName(), "眩晕");
    EXPECT_LT(v->hero()->x(), v->businessman()->x());
    double before = v->hero()->dragon()->animation().lastAnimationState()->currentTime();
    step();
    EXPECT_GT(v->hero()->dragon()->animation().lastAnimationState()->currentTime(), before);

    tap(*v->_reviveBtn);
    EXPECT_EQ(calls.back(), "revive");
    EXPECT_EQ(DataCore::getNumber("rebornNum", -1), 2);
    EXPECT_EQ(v->consumeDiamond, 0);
    EXPECT_EQ(diamonds(), 100);
    EXPECT_EQ(ChargeTime::dieNum(), 0);
}

TEST_F(PopUps, PaidRevivesCostTenThenTwentyThenThirtyAndEveryTapCounts) {
    game::data::storyFlags().addEvent("第一次复活");
    // Today's free revives were granted and used up.
    namespace keys = game::data::keys;
    for (auto* k : {&keys::overviewFullYear, &keys::overviewLastFullYear}) k->set(2024);
    for (auto* k :
         {&keys::overviewMonth, &keys::overviewLastMonth, &keys::overviewDate, &keys::overviewLastDate})
        k->set(3);
    ChargeTime::RebornNum(0);
    ChargeTime::diamondForRebornNum(10);
    auto v = openOver();
    EXPECT_TRUE(v->_diamondIcon->visible());
    EXPECT_EQ(v->_num->text(), "10");
    // Taps 1 to 12, with taps 3 and 7 short of diamonds: those open the shortage dialog, do not
    // revive, and still count towards the next price step.
    for (int n = 1; n <= 12; ++n) {
        SCOPED_TRACE(n);
        int price = n <= 5 ? 10 : n <= 10 ? 20 : 30;
        bool short_ = n == 3 || n == 7;
        setDiamonds(short_ ? price - 1 : 100);
        calls.clear();
        tap(*v->_reviveBtn);
        EXPECT_EQ(v->consumeDiamond, price);
        if (short_) {
            EXPECT_EQ(calls, std::vector<std::string>{"DiamondSupplement"});
            EXPECT_EQ(diamonds(), price - 1);
        } else {
            EXPECT_EQ(calls, std::vector<std::string>{"revive"});
            EXPECT_EQ(diamonds(), 100 - price);
        }
        EXPECT_EQ(ChargeTime::dieNum(), n % 5);
        EXPECT_EQ(ChargeTime::diamondForRebornNum(), n < 5 ? 10 : n < 10 ? 20 : 30);
    }
}

TEST_F(PopUps, BackResumesTheWorldIgnoresLaterTapsAndHandsOverAfter120Steps) {
    auto v = openOver();
    tap(*v->_backBtn);
    EXPECT_TRUE(v->isBackHome);
    EXPECT_FALSE(world->isPause());
    EXPECT_EQ(v->hero()->dragon()->animation().lastAnimationName(), "复活界面_晕倒");
    int free = ChargeTime::RebornNum();
    for (int i = 1; i < 120; ++i) {
        if (i == 30) {
            tap(*v->_reviveBtn);
            tap(*v->_backBtn);
        }
        step();
    }
    EXPECT_TRUE(calls.empty() || calls == std::vector<std::string>{"guide 010"});
    EXPECT_EQ(ChargeTime::RebornNum(), free);
    step();
    EXPECT_EQ(calls.back(), "back");
    EXPECT_EQ(v->curFrame, 120);
    for (int i = 0; i < 5; ++i) step();
    EXPECT_EQ(v->curFrame, 120) << "off the update list";
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "back"), 1);
}
