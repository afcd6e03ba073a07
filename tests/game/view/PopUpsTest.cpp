/*
 * Simulated taps drive the game-over dialog, the reward card and the video offer, and the cases
 * check what is shown, paid and called back. One fixture swaps in its own world, bag and hooks,
 * and a second adds the item tables and a fake native SDK. Callbacks and hooks append to one
 * shared list, so order and number can both be checked. Two clocks matter: the views' time, and
 * the frame updates sent by hand to the world, whose update list moves the actors, the delayed
 * handover, the turning light and the countdown. Global state is put back after each case because
 * the next one shares it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/ChargeTime.hpp"
#include "game/data/Game.hpp"
#include "game/data/GameBagData.hpp"
#include "game/data/GameEquipData.hpp"
#include "game/data/GameHooks.hpp"
#include "game/data/SaveKeys.hpp"
#include "game/data/StoryFlags.hpp"
#include "game/utils/DataConversion.hpp"
#include "game/view/GetThingView.hpp"
#include "game/view/MonsterVideoView.hpp"
#include "game/view/OverView.hpp"
#include "game/view/ViewInclude.hpp"
#include "platform/anim/Juggler.hpp"
#include "platform/assets/AssetStore.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/display/TextureAtlas.hpp"
#include "platform/skeleton/SkeletonFactory.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/core/GameCore.hpp"
#include "qxgame/core/SceneCore.hpp"
#include "qxgame/display/World.hpp"
#include "sdk/ZarpSDK.hpp"
#include "support/platform/FakeExtension.hpp"
#include "support/qxgame/DemoViews.hpp"

using namespace game::view;
using game::data::ChargeTime;
using game::data::Game;
using platform::runtime::Value;
using qxgame::core::DataCore;
using qxgame::core::GameCore;
using qxgame::core::SceneCore;

namespace {

// The demo's view documents and pictures with the two armatures of the game-over dialog and the
// reward pictures, a
// world that the views pause and step on (off the stage, so it builds no level), and a bag.
struct PopUps : ::testing::Test {
    testing_support::DemoViews views{
        976,
        {"role/dragon/gqq1_ske.json", "role/dragon/gqq1_tex.json", "role/dragon/gqq1_tex.png",
         "npc/businessman_ske.json", "npc/businessman_tex.json", "npc/businessman_tex.png",
         "effect/common_sprites.png", "effect/common_sprites.xml", "ui/icon.png", "ui/icon.xml"}};
    // Member initialisers run before the constructor body, so this copy holds the hooks as they
    // were before the recorders overwrite some of the slots.
    game::data::GameHooks saved = game::data::hooks();
    std::shared_ptr<platform::display::Sprite> holder = std::make_shared<platform::display::Sprite>();
    std::shared_ptr<qxgame::display::World> world = std::make_shared<qxgame::display::World>();
    std::vector<std::string> calls;

    PopUps() {
        game::data::storyFlags() = game::data::StoryFlags();  // the save's own flags
        holder->addChild(world);
        GameCore::currentWorld(world);
        Game::bagData = std::make_shared<game::data::GameBagData>();
        auto& h = game::data::hooks();
        // The recorders capture this fixture, so they must not stay in the global hooks after it
        // is gone; the destructor writes the saved set back first.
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
    // One frame of 1/60 second. Being off the stage, the world gets no frame event of its own, so
    // the event is sent by hand once the views' clock has moved.
    void step() {
        views.advance(1.0 / 60);
        platform::runtime::Event e("enterFrame");
        world->onFrameUpdate(&e);
    }
    // Taps the middle of the button's bounds in stage coordinates, however deep the button is
    // nested. The 0.2 seconds that follow move the views' clock but send the world no update,
    // which keeps step counts exact.
    void tap(platform::display::DisplayObject& button) {
        auto b = button.getBounds(views.stage.get());
        views.tap(b.x + b.width / 2, b.y + b.height / 2);
        views.advance(0.2);
    }
    int diamonds() const { return Game::bagData->diamondNum(); }
    void setDiamonds(int n) { Game::bagData->addDiamond(n - diamonds(), false, false); }
};

}  // namespace

// On fresh story flags the label offers three free revives out of three and hides the diamond
// icon. The tap uses one up, so 2 is stored; the cost is 0, all 100 diamonds stay, and dieNum,
// which leads to the next price step, stays 0 as well.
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
    // Each current stamp equals its last stamp, so the saved pairs show no change of day that
    // could grant free revives again. With RebornNum at 0 the very first tap is then a paid one.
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
        // A refusal is tried with just one diamond too few: 9 against 10 at tap 3, 19 against 20
        // at tap 7. The balance is set anew at each tap, so earlier payments do not add up.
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
        // The counter returns to 0 at taps 5 and 10, when a price step is complete. The stored
        // price already belongs to the next tap: after tap 5 it reads 20, although that tap itself
        // paid 10.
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
    // These are 119 steps, one short of the handover. The two taps at step 30 send the world no
    // update and so do not shift the count; a revive that got through would change RebornNum or
    // add a line to the calls.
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

namespace {

// The reward pop-up and the video offer over the demo's tables, with a native SDK whose review
// mode and online switch the cases set.
struct RewardPopUps : PopUps {
    // In a qualified name such as sdk::ZarpSDK, the part before the colons is looked up among
    // namespaces and types only, so this member does not hide the namespace there.
    testing_support::FakeExtensionScope sdk;
    RewardPopUps() {
        game::utils::DataConversion::conversionPropsData(DataCore::getXml("props")->document_element());
        game::utils::DataConversion::conversionMenusData(DataCore::getXml("menus")->document_element());
        Game::equipData = std::make_shared<game::data::GameEquipData>();
        Game::zarpsdk = std::make_shared<sdk::ZarpSDK>();
    }
    ~RewardPopUps() override {
        Game::zarpsdk = nullptr;
        Game::equipData = nullptr;
        sdk::ZarpSDK::extContext = nullptr;
    }
    std::shared_ptr<GetThingView> openThing(Value record) {
        auto v = std::make_shared<GetThingView>(std::move(record));
        SceneCore::pushView(v);
        return v;
    }
    // Open means being a direct child of the root. After closing, the parent is gone, but the
    // test's shared pointer still keeps the object readable.
    bool open(const std::shared_ptr<platform::display::DisplayObject>& v) const {
        return v->parent() == views.root.get();
    }
    template <class T>
    int onRoot() const {
        int n = 0;
        for (auto& c : views.root->children()) n += dynamic_cast<T*>(c.get()) != nullptr;
        return n;
    }
};

}  // namespace

// The leading digit picks the sentence: 2 is a new weapon, 3 a new recipe, 4 a scorched dish and 6
// a plain item, the last two with their count. Recipe 3001 and dish 4001 carry the same name, so
// only the sentence tells them apart.
TEST_F(RewardPopUps, TheCardNamesWhatCameByTheIdsFirstDigit) {
    struct Case {
        Value record;
        std::string msg;
    } cases[] = {
        {Value::object({{"id", "2003"}}), "恭喜！你获得了新武器【菜刀】"},
        {Value::object({{"id", "3001"}}), "恭喜！你获得了新食谱【豆腐汤】"},
        {Value::object({{"id", "4001"}, {"count", 3}}), "恭喜！你获得了焦糊菜【豆腐汤】3个"},
        {Value::object({{"id", "6001"}, {"count", 4}}), "恭喜！你获得了【豆腐】4个"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.msg);
        auto v = openThing(c.record);
        ASSERT_TRUE(open(v));
        EXPECT_FALSE(v->isReveal());
        EXPECT_EQ(v->_msg->text(), c.msg);
        EXPECT_TRUE(v->_img->visible());
        EXPECT_FALSE(v->_bgColor->touchable()) << "taps beside the card reach the screen below";
        auto bg = v->_bgColor->getBounds(views.stage.get());
        views.tap(bg.x + 5, bg.y + 5);
        EXPECT_TRUE(open(v));
        tap(*v->_btn);
        EXPECT_FALSE(open(v));
    }
    // An id whose icon no atlas holds keeps its message and hides the picture.
    auto v = openThing(Value::object({{"id", "6099"}, {"count", 2}}));
    EXPECT_FALSE(v->_img->visible());
    EXPECT_EQ(v->_msg->text(), "恭喜！你获得了【】2个");
}

// The first case meets all the conditions. The next three change one of the native answers and the
// last two change the id, so in each of them a single condition is enough to hide the button.
TEST_F(RewardPopUps, ShareShowsOnlyForARecipeOutsideReviewModeWithTheOnlineSwitchOn) {
    struct Case {
        const char* id;
        bool review;
        const char* switchOn;
        bool shown;
    } cases[] = {
        {"3001", false, "true", true}, {"3001", true, "true", false},  {"3001", false, "false", false},
        {"3001", false, "", false},    {"2003", false, "true", false}, {"4001", false, "true", false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(c.id) + (c.review ? " review " : " ") + c.switchOn);
        sdk.ext->answers["isReview"] = Value(c.review);
        sdk.ext->answers["getOnlineString"] = Value(std::string(c.switchOn));
        auto v = openThing(Value::object({{"id", c.id}}));
        EXPECT_EQ(v->_shareBtn->visible(), c.shown);
        // Alone, the OK button stands in the middle of the card.
        auto card = v->_content->getBounds(views.stage.get()), ok = v->_btn->getBounds(views.stage.get());
        double middle = card.x + card.width / 2, okMiddle = ok.x + ok.width / 2;
        if (c.shown)
            EXPECT_LT(okMiddle, middle);
        else
            EXPECT_NEAR(okMiddle, middle, 1);
        if (c.shown) {
            tap(*v->_shareBtn);
            EXPECT_TRUE(open(v)) << "sharing keeps the card open";
            ASSERT_GE(sdk.ext->calls.size(), 1u);
            bool shared = false;
            // Looks through all arguments of the recorded calls, so the check depends neither on
            // the name of the SDK function nor on the position of the text among its arguments.
            for (auto& call : sdk.ext->calls)
                for (auto& a : call.args)
                    shared |= a.find("【豆腐汤】新出炉，焦糊菜，黑暗到底！") != std::string::npos;
            EXPECT_TRUE(shared) << testing::PrintToString(sdk.ext->lines());
        }
        v->closeWindow();
    }
}

// The picture's number is the id minus 6031: 6031 shows debris_0 and 6035 shows debris_4. A
// fragment is drawn at 0.8 of its size, centred at 488 across and 275 down, in place of the card.
TEST_F(RewardPopUps, AFragmentRevealsItsPieceAndIgnoresTapsInItsFirstSecond) {
    auto v = openThing(Value::object({{"id", "6031"}}));
    ASSERT_TRUE(v->isReveal());
    EXPECT_EQ(v->_content->parent(), nullptr) << "the card is taken off";
    ASSERT_TRUE(v->revealImage);
    auto expected = DataCore::getTextureAtlas("common_sprites")->getTexture("debris_0.png");
    ASSERT_TRUE(expected);
    EXPECT_EQ(v->revealImage->texture(), expected);
    EXPECT_DOUBLE_EQ(v->revealImage->scaleX(), 0.8);
    auto centre = v->revealImage->getBounds(views.stage.get());
    EXPECT_NEAR(centre.x + centre.width / 2, 976 / 2.0, 1);
    EXPECT_NEAR(centre.y + centre.height / 2, 275, 1);
    EXPECT_EQ(v->starList.size(), 4u);
    ASSERT_TRUE(v->light);

    // The light turns on the world's update list, the paused world's too.
    world->pause();
    double turn = v->light->rotation();
    step();
    EXPECT_NE(v->light->rotation(), turn);

    // These taps bypass the fixture's helper, which would add 0.2 seconds each. They fall right
    // after opening, at about 0.5 seconds and at about 1.1 seconds, and only the last is past the
    // first second.
    views.tap(100, 100);
    views.advance(0.5);
    views.tap(100, 100);
    EXPECT_TRUE(open(v)) << "taps in the first second do nothing";
    views.advance(0.6);
    views.tap(100, 100);
    EXPECT_FALSE(open(v));
    turn = v->light->rotation();
    step();
    EXPECT_EQ(v->light->rotation(), turn) << "off the update list";

    auto last = openThing(Value::object({{"id", "6035"}}));
    EXPECT_EQ(last->revealImage->texture(),
              DataCore::getTextureAtlas("common_sprites")->getTexture("debris_4.png"));
    // Asked for by its record, any prop reveals its own icon at its own size.
    auto tool = openThing(Value::object({{"id", "2003"}, {"showType", "2"}}));
    // Without showType the same id 2003 opens the ordinary card, so it is the record's field and
    // not the id that asks for the reveal here.
    ASSERT_TRUE(tool->isReveal() && tool->revealImage);
    EXPECT_EQ(tool->revealImage->texture(), DataCore::getTextureAtlas("icon")->getTexture("icon_2003"));
    EXPECT_DOUBLE_EQ(tool->revealImage->scaleX(), 1);
}

// The label follows world steps: two seconds take it from 10 to 8, two paused seconds take
// nothing, seven more bring it to 1, and the tenth running second closes the offer.
TEST_F(RewardPopUps, TheVideoOfferCountsDownWhileTheWorldRunsAndCloses) {
    auto v = std::make_shared<MonsterVideoView>();
    SceneCore::pushView(v);
    ASSERT_TRUE(open(v));
    EXPECT_EQ(v->closeBtnLabel->text(), "不了(10)");
    EXPECT_EQ(v->lookBtnLabel->text(), "立即观看");
    auto card = v->_content->getBounds(views.stage.get());
    EXPECT_NEAR(card.x + card.width, 976 - 10, 1);
    EXPECT_NEAR(card.y, 100, 1);
    // No backdrop: beside the card the touch reaches what lies below.
    for (auto* d = views.stage->hitTest({100, 400}); d; d = d->parent()) EXPECT_NE(d, v.get());
    // Sixty steps make one second both for the views' clock and for the world's updates, so the
    // count of steps can be read as seconds on the label.
    auto second = [&] {
        for (int i = 0; i < 60; ++i) step();
    };
    second();
    second();
    EXPECT_EQ(v->closeBtnLabel->text(), "不了(8)");
    world->pause();
    second();
    second();
    EXPECT_EQ(v->closeBtnLabel->text(), "不了(8)") << "paused with the world";
    world->resume();
    for (int s = 7; s >= 1; --s) {
        second();
        EXPECT_EQ(v->closeBtnLabel->text(), "不了(" + std::to_string(s) + ")");
    }
    EXPECT_TRUE(open(v));
    second();
    EXPECT_FALSE(open(v));

    // Looking closes the offer and asks for the video.
    auto look = std::make_shared<MonsterVideoView>();
    SceneCore::pushView(look);
    tap(*look->_lookBtn);
    EXPECT_FALSE(open(look));
    EXPECT_EQ(sdk.ext->count("showVideoAd"), 1);
}

TEST_F(RewardPopUps, TheGameDataSlotsOpenThePopUpsAndAskForTheShortageDialogByName) {
    // This also replaces the recorder that the base fixture put into openDiamondSupplement, so the
    // slot now asks for the dialog itself. The base destructor restores the saved hooks.
    game::view::fillPopUpHooks();
    auto& h = game::data::hooks();
    h.showGetThing(Value::object({{"id", "2003"}}));
    h.openMonsterVideoView();
    views.advance(1);
    EXPECT_EQ(onRoot<GetThingView>(), 1);
    EXPECT_EQ(onRoot<MonsterVideoView>(), 1);
    testing_support::TraceCapture trace;
    h.openDiamondSupplement(nullptr);
    bool logged = false;
    for (auto& line : trace.lines()) logged |= line.find("game.view.DiamondSupplement") != std::string::npos;
    EXPECT_TRUE(logged);
}

TEST_F(PopUps, WithoutItsArmaturesTheDialogNamesThemAndStillGoesBack) {
    // Both removals are needed: the new factory holds none of the skeletons loaded earlier, and
    // without their documents in the store the dialog cannot load them again.
    DataCore::_factory = std::make_shared<platform::skeleton::SkeletonFactory>();
    for (const char* set : {"businessman_ske", "gqq1_ske"})
        views.store->remove(platform::assets::Kind::Json, set);
    testing_support::TraceCapture trace;
    auto v = openOver();
    ASSERT_TRUE(v->built());
    EXPECT_FALSE(v->businessman());
    EXPECT_FALSE(v->hero());
    std::string lines;
    for (auto& line : trace.lines()) lines += line + "\n";
    EXPECT_NE(lines.find("businessman"), std::string::npos) << lines;
    EXPECT_NE(lines.find("gqq1"), std::string::npos) << lines;
    tap(*v->_backBtn);
    for (int i = 0; i < 120; ++i) step();
    EXPECT_EQ(calls.back(), "back");
}
