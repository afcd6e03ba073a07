#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "StoreRunFixture.hpp"
#include "game/data/Game.hpp"
#include "game/data/GameBagData.hpp"
#include "game/view/AllStoreView.hpp"
#include "game/view/DiamondStore.hpp"
#include "game/view/GameStateView.hpp"
#include "game/view/item/DiamondStoreItem.hpp"
#include "game/view/item/GoldStoreItem.hpp"
#include "platform/input/InputEvents.hpp"
#include "qxgame/core/GameCore.hpp"
#include "qxgame/display/World.hpp"

using game::view::AllStoreView;
using game::view::DiamondStore;
using platform::runtime::Json;
using qxgame::core::GameCore;
using testing_support::BootRun;

namespace {

struct StoreRun : testing_support::StoreRunFixture {
    static std::shared_ptr<DiamondStore> storePage() {
        auto frame = AllStoreView::allStore();
        // Up, and the fade's cover above it gone.
        auto* root = frame ? frame->parent() : nullptr;
        if (!root || root->getChildAt(root->numChildren() - 1) != frame.get()) return nullptr;
        for (auto& page : frame->displays)
            if (auto s = std::dynamic_pointer_cast<DiamondStore>(page); s && s->visible()) return s;
        return nullptr;
    }
};

}  // namespace

// The HUD's store button opens the store on its diamond tab; the 550-diamond pack is refused by
// the desktop, gold is bought for diamonds, Back closes the store, and the walk into the warp
// saves what was bought.
TEST_F(StoreRun, TheStoreButtonBuysGoldAndARefusedRechargeGrantsNothing) {
    writeSave();
    ASSERT_TRUE(run.start());
    auto hud = playToHud();
    ASSERT_TRUE(hud);
    tap(*hud->control("open_store"));
    std::shared_ptr<DiamondStore> page;
    ASSERT_TRUE(run.frameUntil([&] { return (page = storePage()) != nullptr; }));
    EXPECT_EQ(page->selectIndex, 0);
    ASSERT_TRUE(GameCore::currentWorld()->isPause());

    // The recharge pack: the desktop answers the payment with a failure a moment later.
    page->_list->validate();
    auto* pack = dynamic_cast<game::view::item::DiamondStoreItem*>(page->_list->rendererFor(3));
    ASSERT_TRUE(pack);
    ASSERT_EQ(pack->_num->text(), "500钻石");
    tap(*pack->_btn);
    ASSERT_TRUE(run.frameUntil([&] { return trace.contains("支付失败"); }, 120));
    EXPECT_EQ(game::data::Game::bagData->diamondNum(), 150);

    tap(*page->btnList[1].btn);
    ASSERT_EQ(page->selectIndex, 1);
    page->_list->validate();
    auto* gold = dynamic_cast<game::view::item::GoldStoreItem*>(page->_list->rendererFor(0));
    ASSERT_TRUE(gold);
    ASSERT_EQ(gold->_num->text(), "10000金币");
    tap(*gold->_btn);
    auto frame = AllStoreView::allStore();
    EXPECT_EQ(frame->head->_diamondNum->text(), "50");
    EXPECT_EQ(frame->head->_goldNum->text(), "10000");

    tap(*frame->head->backBtn());
    ASSERT_TRUE(
        run.frameUntil([] { return !AllStoreView::allStore() && !GameCore::currentWorld()->isPause(); }));
    frame.reset();
    page.reset();

    platform::input::KeyboardEvent d(platform::input::EventType::KEY_DOWN, 68);
    run.host.events().dispatchEvent(d);
    ASSERT_TRUE(run.frameUntil([] { return BootRun::worldName() == "forest1"; }, 3000));
    Json save = stored();
    EXPECT_EQ(save["_currencyData"]["diamond"], 50) << save.dump();
    EXPECT_EQ(save["_currencyData"]["gold"], 10000);
    EXPECT_FALSE(save.contains("buy_diamond_count"));
    EXPECT_EQ(save.value("saveMap", ""), "forest1.tmx");
}
