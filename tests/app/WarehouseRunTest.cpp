#include <gtest/gtest.h>

#include "CookingRunFixture.hpp"
#include "game/data/Game.hpp"
#include "game/data/GameBagData.hpp"
#include "game/view/GiveView.hpp"
#include "game/view/NewYearTipsView.hpp"
#include "game/view/NoviceBootView.hpp"
#include "game/view/SignListView.hpp"
#include "game/view/WarehouseView.hpp"
#include "platform/ui/ListCollection.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/core/PoltSystem.hpp"
#include "qxgame/display/Actor.hpp"

using game::view::GiveView;
using game::view::NoviceBootView;
using game::view::WarehouseView;
using platform::runtime::Json;
using qxgame::core::GameCore;

namespace {

struct WarehouseRun : testing_support::CookingRun {
    static bool storyRuns() {
        auto w = GameCore::currentWorld();
        return w && w->poltSystem && w->poltSystem->isRuning;
    }
    static bool talksTo(const std::string& npc) {
        auto w = GameCore::currentWorld();
        auto a = w ? w->getCanMessageNpc() : nullptr;
        return a && a->getName() == npc;
    }
    static int indexOf(platform::ui::List& grid, const std::string& id) {
        auto& rows = *grid.dataProvider();
        for (int i = 0; i < rows.length(); ++i)
            if (platform::runtime::toString(rows.getItemAt(i).get("id")) == id) return i;
        return -1;
    }
};

}  // namespace

// A player with one tofu soup climbs to the pumpkin house on the platform, talks to it through
// the HUD, reads its words and the lesson over the warehouse, and taps the soup in the bag grid:
// the save keeps it in the warehouse, not in the bag. The talk keeps the hero up on the platform.
TEST_F(WarehouseRun, ThePumpkinHouseStoresASoupTappedInTheBag) {
    writeSave({{"props", bag(Json::array({stack("4001", 1)}))}});
    ASSERT_TRUE(run.start());
    auto hud = playToHud();
    ASSERT_TRUE(hud);
    ASSERT_TRUE(climbCampsiteLadder()) << "hero at " << heroX() << "," << heroY();
    double platform = heroY();
    // In front of the house, where the merchant beside it must not take the talk.
    auto house = testing_support::placedObject("campsite.tmx", "pumpkin_house");
    ASSERT_TRUE(walkRightToATalk(hud, house.centre() - 20)) << "hero at " << heroX();
    run.frames(5);
    ASSERT_TRUE(talksTo("pumpkin_house")) << "hero at " << heroX() << "," << heroY();

    ASSERT_TRUE(tap(*hud->control("ask")));
    ASSERT_TRUE(run.frameUntil([] {
        return storyRuns() && GameCore::currentWorld()->poltSystem->currentDialog;
    })) << "the house's story never spoke";
    // The HUD's ask hurries the words while the story runs.
    for (int i = 0; i < 5 && storyRuns(); ++i) {
        EXPECT_NEAR(heroY(), platform, 2) << "the talk took the hero off the platform at x " << heroX();
        ASSERT_TRUE(tap(*hud->control("ask")));
        run.frames(10);
    }
    ASSERT_FALSE(storyRuns());
    std::shared_ptr<WarehouseView> view;
    std::shared_ptr<NoviceBootView> lesson;
    ASSERT_TRUE(run.frameUntil([&] {
        lesson = onTop<NoviceBootView>();
        return lesson && lesson->noviceTag == "024";
    })) << "no warehouse lesson on top";
    ASSERT_TRUE(run.frameUntil([&] { return lesson->isTouch; }));
    ASSERT_TRUE(tap(*lesson));
    ASSERT_TRUE(run.frameUntil([&] { return (view = onTop<WarehouseView>()) != nullptr; }));
    EXPECT_FALSE(GameCore::currentWorld()->isPause());

    int at = indexOf(*view->_bag, "4001");
    ASSERT_GE(at, 0);
    auto* cell = view->_bag->rendererFor(at);
    ASSERT_TRUE(cell);
    ASSERT_TRUE(tap(*cell));
    Json save = stored();
    EXPECT_EQ(count(save["props"], "4001"), 0) << save["props"].dump();
    EXPECT_EQ(count(save["_warehouseData"], "4001"), 1) << save["_warehouseData"].dump();
}

// Inside the new-year window (the date the last start kept) with the shop open, 小鱼饼 stands on
// the campsite's ground: past the start's pop-ups, a walk from the house, a talk through the HUD
// and her words open the giving view, where the soup tapped in the bag is held and given.
TEST_F(WarehouseRun, XiaoyubingTakesASoupFromTheGround) {
    writeSave({{"poltEvents", {"已出现过序章", "已开启商店功能"}},
               {"fullYear_last", 2018},
               {"month_last", 2},
               {"date_last", 13},
               {"props", bag(Json::array({stack("4001", 1)}))}});
    ASSERT_TRUE(run.start());
    ASSERT_TRUE(run.tapPlay());
    // The start's pop-ups of an open shop in the window: the sign-in board over the notice.
    std::shared_ptr<game::view::SignListView> board;
    auto hint = [] { return game::view::SignListView::toufuLayout; };
    ASSERT_TRUE(run.frameUntil([&] { return (board = onTop<game::view::SignListView>()) && hint(); }, 600));
    ASSERT_TRUE(tap(*hint()));
    ASSERT_TRUE(tap(*board->closeBtn));
    std::shared_ptr<game::view::NewYearTipsView> notice;
    ASSERT_TRUE(
        run.frameUntil([&] { return (notice = onTop<game::view::NewYearTipsView>()) != nullptr; }, 60));
    ASSERT_TRUE(tap(*notice->closeButton()));
    ASSERT_TRUE(run.frameUntil([&] { return !notice->parent(); }, 60));
    auto hud = std::dynamic_pointer_cast<game::view::GameStateView>(GameCore::currentWorld()->state());
    ASSERT_TRUE(hud);
    ASSERT_TRUE(run.frameUntil([&] { return hud->visible() && hud->alpha() == 1; }));
    key(platform::input::EventType::KEY_DOWN, 68);
    bool offered = run.frameUntil([] { return talksTo("xyb1"); }, 300);
    key(platform::input::EventType::KEY_UP, 68);
    ASSERT_TRUE(offered) << "小鱼饼 never offered a talk; hero at " << heroX() << "," << heroY();
    ASSERT_TRUE(tap(*hud->control("ask")));
    ASSERT_TRUE(
        run.frameUntil([] { return storyRuns() && GameCore::currentWorld()->poltSystem->currentDialog; }));
    // Her words end on the view itself, which then covers the HUD.
    for (int i = 0; i < 5 && storyRuns() && !onTop<GiveView>(); ++i) {
        ASSERT_TRUE(tap(*hud->control("ask")));
        run.frames(10);
    }
    std::shared_ptr<GiveView> view;
    ASSERT_TRUE(run.frameUntil([&] { return (view = onTop<GiveView>()) != nullptr; }));
    ASSERT_EQ(indexOf(*view->_bag, "4001"), 0);
    auto* cell = view->_bag->rendererFor(0);
    ASSERT_TRUE(cell);
    ASSERT_TRUE(tap(*cell));
    ASSERT_EQ(view->giveData.size(), 1u);
    ASSERT_TRUE(tap(*view->_btn));
    EXPECT_FALSE(view->stage());
    EXPECT_EQ(qxgame::core::DataCore::getNumber("totalFulfil"), 2);
    EXPECT_EQ(game::data::Game::bagData->props().cheakAll("4001"), 0) << "the soup is eaten";
}
