/*
 * Checks the short toast messages and the notice box on a simulated clock and with simulated
 * touches. A pushed text goes into the queue of Game::msgManage, whose showTips hook calls the
 * TipsMsgView player, and the player puts TipsMsgItem objects on the scene root, one per second.
 * The queue and the hooks are global, so the toast tests save the hooks, install their own and put
 * the old ones back. The notice tests put a touch-counting quad under the box to see which touches
 * get through.
 */
#include <gtest/gtest.h>

#include <map>

#include "game/data/Game.hpp"
#include "game/data/GameHooks.hpp"
#include "game/data/GameMsgManage.hpp"
#include "game/view/MsgView.hpp"
#include "game/view/TipsMsgItem.hpp"
#include "game/view/TipsMsgView.hpp"
#include "platform/anim/Juggler.hpp"
#include "platform/display/Quad.hpp"
#include "platform/runtime/Json.hpp"
#include "qxgame/core/SceneCore.hpp"
#include "support/platform/DisplayDump.hpp"
#include "support/qxgame/DemoViews.hpp"
#include "support/qxgame/RoleWorld.hpp"

using namespace game::view;
using qxgame::core::SceneCore;
using testing_support::DisplayDump;

namespace {

struct Toasts : ::testing::Test {
    testing_support::DemoViews views;
    std::shared_ptr<TipsMsgView> player = std::make_shared<TipsMsgView>();
    // Copied before the constructor body replaces the hook, so the destructor can restore what was
    // there before.
    game::data::GameHooks saved = game::data::hooks();
    Toasts() {
        game::data::Game::msgManage = std::make_shared<game::data::GameMsgManage>();
        game::data::hooks().showTips = [this] { player->showMsg(); };
    }
    ~Toasts() override {
        // The installed hook captures this fixture, so it must be gone before the fixture is.
        game::data::hooks() = saved;
        game::data::Game::msgManage = nullptr;
    }
    void push(const std::string& text) { game::data::Game::msgManage->pushMsg(text); }
    // The toast items on the root, by text.
    std::map<std::string, TipsMsgItem*> onRoot() const {
        // Keyed by text, so two toasts with the same text on the root at once would take one
        // entry. The raw pointers hold only as long as the root keeps the items.
        std::map<std::string, TipsMsgItem*> items;
        for (auto& child : views.root->children())
            if (auto* item = dynamic_cast<TipsMsgItem*>(child.get())) items[item->_msg->text()] = item;
        return items;
    }
    // Frame by frame: the frame each text first showed and the frame it last stood on the root.
    struct Life {
        // A frame of -1 means never seen, which is also what a lookup of a text that did not
        // appear gives.
        int first = -1, last = -1, shows = 0;
    };
    // Samples the root once per frame at 60 frames a second. Frame 0 is sampled before any time
    // passes, so a toast already up gets first = 0, and the loop takes frames + 1 samples.
    std::map<std::string, Life> watch(int frames) {
        std::map<std::string, Life> lives;
        std::map<std::string, TipsMsgItem*> before;
        for (int f = 0; f <= frames; ++f) {
            if (f > 0) views.advance(1.0 / 60);
            auto now = onRoot();
            for (auto& [text, item] : now) {
                auto& l = lives[text];
                // A show is counted when the text was absent a frame ago or now belongs to another
                // item, so a repeat that follows without a gap still counts.
                if (!before.count(text) || before[text] != item) {
                    if (l.first < 0) l.first = f;
                    ++l.shows;
                }
                l.last = f;
            }
            before = now;
        }
        return lives;
    }
};

}  // namespace

TEST_F(Toasts, OneStartsEachSecondAndEachLeavesAfterOnePointEightSeconds) {
    SceneCore::pushView(player);
    push("一");
    push("二");
    push("三");
    // Five seconds are ample: the third toast starts at frame 120 and is gone by about frame 228.
    auto lives = watch(300);
    ASSERT_EQ(lives.size(), 3u);
    int i = 0;
    for (const char* text : {"一", "二", "三"}) {
        SCOPED_TRACE(text);
        auto& l = lives[text];
        // Expected starts are frames 0, 60 and 120.
        EXPECT_EQ(l.first, 60 * i++);
        EXPECT_EQ(l.shows, 1);
        // 1.8 s at 60 frames a second is 108 frames, with one frame of leeway for rounding.
        EXPECT_NEAR(l.last - l.first, 108, 1);  // 0.3 + 1 + 0.5 s
    }
    EXPECT_FALSE(player->isShowing);
    EXPECT_TRUE(onRoot().empty());
}

TEST_F(Toasts, ARepeatedTipWaitingBehindAnotherShowsOnce) {
    push("金币不足");
    push("背包已满");
    push("背包已满");
    push("");  // the queue drops empty texts
    // The first tip shows at once and the second at frame 60. A wrongly kept repeat would come up
    // around frame 120, well inside these 240 frames.
    auto lives = watch(240);
    ASSERT_EQ(lives.size(), 2u);
    EXPECT_EQ(lives["背包已满"].shows, 1);
    EXPECT_EQ(lives["背包已满"].first, 60);
}

TEST_F(Toasts, AToastGrowsFromTheUpperThirdAndRisesAsItFades) {
    push("获得钻石");
    auto items = onRoot();
    ASSERT_EQ(items.size(), 1u);
    auto* item = items.begin()->second;
    // About 157 on the stage of 550; the later heights are measured up from here.
    double y0 = 550 / 3.5;
    EXPECT_FALSE(item->touchable());
    EXPECT_DOUBLE_EQ(item->x(), 488);
    EXPECT_DOUBLE_EQ(item->y(), y0);
    EXPECT_DOUBLE_EQ(item->scaleX(), 0.7);
    auto box = item->getBounds(views.root.get());
    EXPECT_NEAR(box.x + box.width / 2, 488, 0.5);  // pivoted at its centre
    EXPECT_NEAR(box.y + box.height / 2, y0, 0.5);
    EXPECT_EQ(item->_msg->textFormat().font, "黑体");
    EXPECT_EQ(item->_msg->textFormat().size, 20);
    EXPECT_EQ(item->_msg->width(), 434);
    // The steps follow the toast's three phases: 0.3 s growing to full size, 1 s at full size, 0.5
    // s fading. It has risen 15 after the first and 50 after the second.
    views.advance(0.3);
    EXPECT_NEAR(item->scaleX(), 1, 1e-9);
    EXPECT_NEAR(item->y(), y0 - 15, 1e-9);
    views.advance(1);
    EXPECT_NEAR(item->y(), y0 - 50, 1e-9);
    // Stops 0.05 s before the end of the fade, at 1.75 of 1.8 s, because the item leaves the root
    // once the fade is over.
    views.advance(0.45);
    EXPECT_LT(item->alpha(), 0.2);
    EXPECT_NEAR(item->y(), y0 - 55, 1);
}

TEST_F(Toasts, AMapChangeDisposesToastsOnTheRootAndThePaceGoesOn) {
    push("一");
    push("二");
    views.advance(0.5);
    SceneCore::replaceScene(std::make_shared<platform::display::Sprite>());
    EXPECT_TRUE(onRoot().empty());
    auto lives = watch(60);
    // Half a second had passed before the scene change, so the second toast, due at 1 s, comes 30
    // frames later. The change neither restarts the wait nor drops the queue.
    EXPECT_EQ(lives["二"].first, 30);
}

// The toasts run on the display clock: a paused world, stepped frame by frame as the host
// steps it, does not hold them back.
TEST(ToastsOnAPausedWorld, KeepTheirPace) {
    // This test has no DemoViews, so the two view documents are loaded by hand and the scene is
    // set up on the root of the role world.
    testing_support::RoleWorld rw;
    rw.scope.assets->json["tipsMsgView"] = platform::runtime::parseJson(
        testing_support::readText(std::string(MUDRIK_DEMO_ASSETS) + "/ui/view/tipsMsgView.json"));
    rw.scope.assets->json["tipsMsgItem"] = platform::runtime::parseJson(
        testing_support::readText(std::string(MUDRIK_DEMO_ASSETS) + "/ui/view/tipsMsgItem.json"));
    qxgame::core::SceneCore::init(rw.root);
    auto player = std::make_shared<game::view::TipsMsgView>();
    game::data::GameHooks saved = game::data::hooks();
    game::data::Game::msgManage = std::make_shared<game::data::GameMsgManage>();
    // Captures the local player by reference, so the saved hooks must be back before this test
    // returns.
    game::data::hooks().showTips = [&] { player->showMsg(); };
    rw.world->pause();
    game::data::Game::msgManage->pushMsg("一");
    game::data::Game::msgManage->pushMsg("二");
    auto toasts = [&] {
        int n = 0;
        for (auto& c : rw.root->children()) n += dynamic_cast<game::view::TipsMsgItem*>(c.get()) != nullptr;
        return n;
    };
    EXPECT_EQ(toasts(), 1);
    // Each pass moves both clocks by a frame: the paused world through its steps and the toasts
    // through the shared juggler.
    for (int f = 0; f < 60; ++f) {
        rw.steps(1);
        platform::anim::Juggler::shared().advanceTime(1.0 / 60);
    }
    EXPECT_TRUE(rw.world->isPause());
    // After one second the second toast has started, while the first, with a life of 1.8 s, is
    // still up.
    EXPECT_EQ(toasts(), 2);
    EXPECT_TRUE(game::data::Game::msgManage->msgList.empty());
    // Two more seconds bring the clock to 3 s, past the end of the second toast at 1 + 1.8 = 2.8
    // s.
    for (int f = 0; f < 120; ++f) {
        rw.steps(1);
        platform::anim::Juggler::shared().advanceTime(1.0 / 60);
    }
    EXPECT_EQ(toasts(), 0);
    // The juggler, hooks, message queue and scene root are all global; they are reset here so that
    // nothing from this test reaches the next one.
    platform::anim::Juggler::shared().purge();
    game::data::hooks() = saved;
    game::data::Game::msgManage = nullptr;
    qxgame::core::SceneCore::_main = nullptr;
}

namespace {
struct Notice : ::testing::Test {
    testing_support::DemoViews views;
    // What lies beneath the box: a full-stage quad that counts its touches.
    std::shared_ptr<platform::display::Quad> beneath = platform::display::Quad::create(976, 550);
    int touchesBeneath = 0;
    Notice() {
        // Added first, so a box pushed later lies on top of the quad.
        views.root->addChild(beneath);
        beneath->addEventListener("touch", [this](platform::runtime::Event&) { ++touchesBeneath; });
    }
    platform::display::Point centreOf(platform::display::DisplayObject& o) {
        auto r = o.getBounds(views.stage.get());
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
};
}  // namespace

TEST_F(Notice, ItsButtonClosesItAndTheFunctionRunsOffStage) {
    std::shared_ptr<MsgView> box;
    bool ran = false;
    // The lambda refers to the variable and not to a copy of the pointer, so the box does not own
    // itself through its own function.
    box = std::make_shared<MsgView>("背包已满", "公告", [&] {
        ran = true;
        // The box has already left the stage when its function runs, but it is not yet disposed,
        // so the function can still use it.
        EXPECT_EQ(box->stage(), nullptr);
        EXPECT_FALSE(box->disposed());
    });
    SceneCore::pushView(box);
    DisplayDump dump(*box);
    EXPECT_TRUE(dump.withText("背包已满")) << dump.str();
    EXPECT_TRUE(dump.withText("公告"));
    EXPECT_TRUE(dump.withText("确 定"));
    EXPECT_EQ(box->_title->textFormat().size, 24);
    EXPECT_EQ(box->_msg->textFormat().size, 20);
    EXPECT_EQ(box->_btnLabel->textFormat().color, 0xFFFFFFu);
    EXPECT_EQ(box->_bgColor->alpha(), 0);
    views.advance(0.3);
    EXPECT_NEAR(box->_bgColor->alpha(), 0.6, 1e-9);
    EXPECT_EQ(box->_bgColor->width(), 976);

    auto p = centreOf(*box->_btnLabel);  // a touch on the label counts as the button
    // Begin and end are sent separately to show that the press alone closes the box; the release
    // then arrives with the box already gone.
    views.stage->processTouch(0, platform::display::TouchPhase::BEGAN, p.x, p.y);
    EXPECT_TRUE(ran);  // at once, on touch begin
    EXPECT_EQ(box->parent(), nullptr);
    views.stage->processTouch(0, platform::display::TouchPhase::ENDED, p.x, p.y);
    views.advance(0.1);
    EXPECT_NEAR(box->_btn->scaleX(), 1, 1e-9);
    // Covers both halves of the touch: not even the release falls through to the quad, although
    // the box no longer lies over it.
    EXPECT_EQ(touchesBeneath, 0);
}

TEST_F(Notice, ATouchBesideTheDialogReachesWhatLiesBeneath) {
    auto box = std::make_shared<MsgView>("text");
    SceneCore::pushView(box);
    views.tap(20, 20);
    EXPECT_GT(touchesBeneath, 0);
    EXPECT_EQ(box->parent(), views.root.get());
    auto p = centreOf(*box->_content);  // the dialog itself swallows its touches
    // The tap beside the dialog has already raised the count, so it is cleared before the tap on
    // the dialog.
    touchesBeneath = 0;
    views.tap(p.x, p.y - 60);
    EXPECT_EQ(touchesBeneath, 0);
    EXPECT_EQ(box->parent(), views.root.get());
}
