/*
 * Checks the store frame, which holds a stack of pages under a header with both balances and a
 * Back button. Tests open it through SceneCore, act by its methods or by taps, and read the
 * outcome as a short string from shown(). While a frame is open the world is paused and the HUD
 * faded; closing the last one undoes both. Frames can lie over each other, and
 * AllStoreView::allStore() names the top one, which is also the one that follows the bag.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/data/Game.hpp"
#include "game/data/GameBagData.hpp"
#include "game/data/GameHooks.hpp"
#include "game/view/AllStoreView.hpp"
#include "game/view/DiamondStore.hpp"
#include "game/view/ViewInclude.hpp"
#include "platform/display/Sprite.hpp"
#include "qxgame/core/GameCore.hpp"
#include "qxgame/core/SceneCore.hpp"
#include "qxgame/display/World.hpp"
#include "qxgame/display/WorldState.hpp"
#include "support/qxgame/DemoViews.hpp"

using namespace game::view;
using game::data::Game;
using qxgame::core::GameCore;
using qxgame::core::SceneCore;

namespace {

// A page the frame knows nothing of (the bag book, the wardrobe, the businessman's shop).
class Page : public qxgame::display::DisplayObjectContainer {
public:
    explicit Page(const std::string& n) { platform::display::DisplayObject::setName(n); }
};

// The demo's view pictures, a world with a HUD that the frame pauses and fades (off the stage,
// so it builds no level), and a bag with some money.
struct StoreFrame : ::testing::Test {
    testing_support::DemoViews views;
    // A copy taken before the constructor body runs fillStoreHooks(), so the destructor can put
    // the earlier hooks back for other tests.
    game::data::GameHooks saved = game::data::hooks();
    std::shared_ptr<platform::display::Sprite> holder = std::make_shared<platform::display::Sprite>();
    std::shared_ptr<qxgame::display::World> world = std::make_shared<qxgame::display::World>();
    std::shared_ptr<qxgame::display::WorldState> hud = std::make_shared<qxgame::display::WorldState>();

    StoreFrame() {
        holder->addChild(world);
        world->addStateContent(hud);
        GameCore::currentWorld(world);
        Game::bagData = std::make_shared<game::data::GameBagData>();
        Game::bagData->addGold(1200, false, false);
        Game::bagData->addDiamond(30, false, false);
        fillStoreHooks();
    }
    ~StoreFrame() override {
        while (auto s = AllStoreView::allStore()) s->close();
        // The hooks go back after the frames have closed. The loop above ends because each close
        // hands allStore() to the frame below, or leaves it null.
        game::data::hooks() = saved;
        Game::bagData = nullptr;
        GameCore::currentWorld(nullptr);
        world->removeFromParent();
        world->dispose();
    }
    std::shared_ptr<AllStoreView> open(std::shared_ptr<platform::display::DisplayObject> first) {
        auto frame = std::make_shared<AllStoreView>(std::move(first));
        SceneCore::pushView(frame, true);
        return frame;
    }
    // The pages shown, bottom first, the store page with its tab ("bag,store:1"); "closed" once
    // the frame has left the root.
    static std::string shown(const AllStoreView& frame) {
        // Tested before the pages are read, since a frame that left the root has been closed and
        // its container is no longer of interest.
        if (!frame.parent()) return "closed";
        std::string out;
        for (auto& page : frame.con->children()) {
            if (!page->visible()) continue;
            if (!out.empty()) out += ",";
            // The number is the tab: 0 is the one the diamond counter opens, 1 the one for gold.
            if (auto* s = dynamic_cast<DiamondStore*>(page.get()))
                out += "store:" + std::to_string(s->selectIndex);
            else
                out += page->name();
        }
        return out;
    }
};

TEST_F(StoreFrame, BackUndoesPagesInItsThreeStages) {
    struct Step {
        const char* action;  // "gold+", "diamond+", "overlay", "other" (pushed hiding), "back"
        const char* shown;
    };
    // In the bag-like case the first + pushes a store page and the second only switches its tab,
    // so one Back drops the page with both. The later gold+ shows that page again, and the count
    // stays at 2. In the stale case a hiding page covers first and overlay; the first Back removes
    // the hidden overlay, so "other" stays in view, and the next one uncovers first.
    struct Case {
        const char* name;
        bool storeFirst;
        std::vector<Step> steps;
        int pages;  // pages ever pushed, at the end
    } cases[] = {
        {"store page", true, {{"diamond+", "store:0"}, {"gold+", "store:1"}, {"back", "closed"}}, 1},
        {"bag-like first page with +",
         false,
         {{"gold+", "store:1"},
          {"diamond+", "store:0"},
          {"back", "first"},
          {"gold+", "store:1"},
          {"back", "first"},
          {"back", "closed"}},
         2},
        {"overlay", false, {{"overlay", "first,overlay"}, {"back", "first"}, {"back", "closed"}}, 2},
        {"stale overlay",
         false,
         {{"overlay", "first,overlay"},
          {"other", "other"},
          {"back", "other"},
          {"back", "first"},
          {"back", "closed"}},
         3},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<platform::display::DisplayObject> first;
        if (c.storeFirst)
            first = std::make_shared<DiamondStore>();
        else
            first = std::make_shared<Page>("first");
        auto frame = open(first);
        int closings = 0;
        frame->onCloseWindow = [&closings] { ++closings; };
        EXPECT_EQ(shown(*frame), c.storeFirst ? "store:0" : "first");
        size_t pages = 0;
        for (auto& s : c.steps) {
            SCOPED_TRACE(s.action);
            std::string a = s.action;
            // Read before the action, because the last step closes the frame. That step pushes
            // nothing, so the value taken here is the final count. Pages already dropped by Back
            // still count.
            pages = frame->displays.size();
            if (a == "gold+") frame->onGoldBuy();
            if (a == "diamond+") frame->onDiamondBuy();
            if (a == "overlay") frame->pushView(std::make_shared<Page>("overlay"), false);
            if (a == "other") frame->pushView(std::make_shared<Page>("other"));
            if (a == "back") frame->onBackFunc();
            EXPECT_EQ(shown(*frame), s.shown);
        }
        EXPECT_EQ(static_cast<int>(pages), c.pages);
        EXPECT_EQ(closings, 1) << "Back's last stage runs onCloseWindow once";
        EXPECT_EQ(AllStoreView::allStore(), nullptr);
    }
}

TEST_F(StoreFrame, OpenPausesTheWorldAndFadesTheHudUntilItCloses) {
    auto frame = open(std::make_shared<Page>("first"));
    EXPECT_EQ(AllStoreView::allStore(), frame);
    EXPECT_TRUE(world->isPause());
    views.advance(0.6);
    EXPECT_DOUBLE_EQ(hud->alpha(), 0);
    world->setVisible(false);  // as the bag book leaves it
    frame->onBackFunc();
    EXPECT_FALSE(world->isPause());
    EXPECT_TRUE(world->visible());
    views.advance(0.6);
    EXPECT_DOUBLE_EQ(hud->alpha(), 1);
    EXPECT_TRUE(frame->disposed());
}

TEST_F(StoreFrame, HeaderShowsTheBalancesAndItsCountersLeadToTheStore) {
    auto frame = open(std::make_shared<Page>("first"));
    EXPECT_EQ(frame->head->_goldNum->text(), "1200");
    EXPECT_EQ(frame->head->_diamondNum->text(), "30");
    // A negative amount spends: 30 - 10 leaves 20, as 1200 + 500 below gives 1700.
    Game::bagData->addDiamond(-10);
    Game::bagData->addGold(500);
    EXPECT_EQ(frame->head->_goldNum->text(), "1700") << "each change shows at once";
    EXPECT_EQ(frame->head->_diamondNum->text(), "20");

    auto tapOn = [this](platform::display::DisplayObject& d) {
        auto r = d.getBounds(nullptr);
        views.tap(r.x + r.width / 2, r.y + r.height / 2);
    };
    auto& head = *frame->head;
    EXPECT_LT(head.goldBtn()->x(), head.diamondBtn()->x());
    tapOn(*head.goldBtn());
    EXPECT_EQ(shown(*frame), "store:1");
    tapOn(*head.diamondBtn());
    EXPECT_EQ(shown(*frame), "store:0");
    tapOn(*head.backBtn());
    EXPECT_EQ(shown(*frame), "first");
    tapOn(*head.backBtn());
    EXPECT_EQ(shown(*frame), "closed");
}

TEST_F(StoreFrame, ClosedFromOutsideSkipsOnCloseWindowButGivesTheWorldBack) {
    auto frame = open(std::make_shared<Page>("first"));
    bool ran = false;
    frame->onCloseWindow = [&ran] { ran = true; };
    // The hook closes the frame without Back's stages, so onCloseWindow must not run, yet the
    // world still has to resume or the game would stay paused.
    game::data::hooks().closeStore();
    EXPECT_FALSE(ran);
    EXPECT_EQ(shown(*frame), "closed");
    EXPECT_EQ(AllStoreView::allStore(), nullptr);
    EXPECT_FALSE(world->isPause());
    game::data::hooks().closeStore();  // none open: nothing
    game::data::hooks().updateStoreCurrency();
}

// A package on a page of one frame opens a store frame of its own above it.
TEST_F(StoreFrame, AFrameOverAFrameHandsTheStoreBackToTheOneBelow) {
    auto lower = open(std::make_shared<Page>("first"));
    auto upper = open(std::make_shared<DiamondStore>());
    EXPECT_EQ(AllStoreView::allStore(), upper);
    // The bag now holds 1500, but the lower header keeps its 1200 while it is covered. It catches
    // up when the upper frame closes and hands the store back, and from then on follows each
    // change again, as 1501 shows.
    Game::bagData->addGold(300);
    EXPECT_EQ(lower->head->_goldNum->text(), "1200") << "only the open frame follows";
    upper->onBackFunc();
    EXPECT_EQ(AllStoreView::allStore(), lower);
    EXPECT_EQ(lower->head->_goldNum->text(), "1500");
    EXPECT_TRUE(world->isPause()) << "a frame is still open";
    // Long enough for a full fade, so an alpha still at 0 proves that closing the upper frame did
    // not start to bring the HUD back.
    views.advance(0.6);
    EXPECT_DOUBLE_EQ(hud->alpha(), 0);
    Game::bagData->addGold(1);
    EXPECT_EQ(lower->head->_goldNum->text(), "1501");
    lower->onBackFunc();
    EXPECT_EQ(AllStoreView::allStore(), nullptr);
    EXPECT_FALSE(world->isPause());
}

TEST_F(StoreFrame, RegisteredByNameAroundItsFirstPage) {
    registerViewClasses();
    // The page travels as a HostObject inside a Value, the form in which constructor arguments
    // reach a class made by name. The frame must come out holding this same page object.
    auto page = std::make_shared<Page>("first");
    auto frame = std::dynamic_pointer_cast<AllStoreView>(createByName(
        "game.view.AllStoreView",
        {platform::runtime::Value(std::static_pointer_cast<platform::runtime::HostObject>(page))}));
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->initDisplay, page);
    // The frame was never pushed, so the test disposes it directly.
    frame->dispose();
}

}  // namespace
