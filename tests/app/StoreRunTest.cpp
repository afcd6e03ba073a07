#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/Mudrik.hpp"
#include "game/data/Game.hpp"
#include "game/data/GameBagData.hpp"
#include "game/view/AllStoreView.hpp"
#include "game/view/DiamondStore.hpp"
#include "game/view/GameStateView.hpp"
#include "game/view/item/DiamondStoreItem.hpp"
#include "game/view/item/GoldStoreItem.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/Touch.hpp"
#include "platform/input/InputEvents.hpp"
#include "platform/runtime/Json.hpp"
#include "platform/sdk/DesktopExtension.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/core/GameCore.hpp"
#include "qxgame/display/World.hpp"
#include "support/app/BootRun.hpp"
#include "support/app/GameRun.hpp"

using game::view::AllStoreView;
using game::view::DiamondStore;
using platform::runtime::Json;
using qxgame::core::GameCore;
using testing_support::BootRun;

namespace {

// The whole program on the demo, on the desktop's own extension (which refuses every payment),
// from a save of a player past the prologue with 150 diamonds.
struct StoreRun : ::testing::Test {
    BootRun run;
    testing_support::TraceCapture trace;

    StoreRun() {
        platform::sdk::setExtensionFactory(
            [](const std::string&) -> std::shared_ptr<platform::sdk::ExtensionContext> {
                return std::make_shared<platform::sdk::DesktopExtension>();
            });
        Json save{
            {"poltEvents", {"已出现过序章"}}, {"role_name", "阿甘"}, {"_currencyData", {{"diamond", 150}}}};
        std::filesystem::create_directories(run.storage());
        testing_support::writeText(run.storage() / (std::string(app::Mudrik::SAVE_ID) + ".json"),
                                   save.dump());
    }
    Json stored() const {
        return Json::parse(
            testing_support::readText(run.storage() / (std::string(app::Mudrik::SAVE_ID) + ".json")));
    }
    // A finger's tap on the middle of what the screen shows there.
    void tap(platform::display::DisplayObject& on) {
        auto r = on.getBounds(nullptr);
        auto stage = run.mudrik->core()->stage();
        stage->processTouch(1, platform::display::TouchPhase::BEGAN, r.x + r.width / 2, r.y + r.height / 2);
        run.frames(1);
        stage->processTouch(1, platform::display::TouchPhase::ENDED, r.x + r.width / 2, r.y + r.height / 2);
        run.frames(1);
    }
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
    ASSERT_TRUE(run.start());
    ASSERT_TRUE(run.tapPlay());
    std::shared_ptr<game::view::GameStateView> hud;
    ASSERT_TRUE(run.frameUntil([&] {
        auto w = GameCore::currentWorld();
        hud = w ? std::dynamic_pointer_cast<game::view::GameStateView>(w->state()) : nullptr;
        auto* button = hud ? hud->control("open_store") : nullptr;
        return BootRun::worldName() == "campsite" && button && button->stage() && hud->alpha() == 1;
    }));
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
