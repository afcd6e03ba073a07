/*
 * Fills in the parts of the gift dialog that differ for the first-recharge offer. onInit reads the
 * paid total into isRecharge, which isBought reports to the base class; buy opens the store
 * instead of selling, and showContents lays the rewards out in centred rows. The rest of the
 * dialog's behaviour comes from GiftPackage.
 */
#include "game/view/FirstChargePackage.hpp"

#include <algorithm>

#include "game/data/Game.hpp"
#include "game/data/GameBagData.hpp"
#include "game/data/SaveKeys.hpp"
#include "game/view/AllStoreView.hpp"
#include "game/view/DiamondStore.hpp"
#include "game/view/ShopHabits.hpp"
#include "platform/runtime/Convert.hpp"
#include "qxgame/core/SceneCore.hpp"
#include "qxgame/ui/BaseUiEffect.hpp"

namespace game::view {

using namespace platform;
using runtime::Value;

namespace {
constexpr int kPerRow = 4;
constexpr double kGapX = 100, kGapY = 80, kTop = 100, kFitW = 80, kFitH = 60, kLabelDown = 70;
}  // namespace

FirstChargePackage::FirstChargePackage(std::function<void()> f)
    : GiftPackage("firstChargePackage", "7004", data::keys::isGetFirstChargePackage, std::move(f)) {}

void FirstChargePackage::bind(runtime::Binding<FirstChargePackage>& b) {
    b.inherit<GiftPackage>();
    b.property("isRecharge", &FirstChargePackage::isRecharge);
}

void FirstChargePackage::onInit() {
    // Set before the base builds the view, so isBought() already has its answer for anything the
    // base asks. Without bag data it counts as unpaid.
    isRecharge = data::Game::bagData && data::Game::bagData->totalMoney() > 0;
    GiftPackage::onInit();
}

void FirstChargePackage::buy() {
    // Not sold: the store's diamond tab, then this view goes.
    qxgame::core::SceneCore::pushView(std::make_shared<AllStoreView>(std::make_shared<DiamondStore>()), true,
                                      qxgame::ui::Fade::cls());
    closeWindow();
}

void FirstChargePackage::showContents(const std::vector<Value>& entries) {
    double centre = _content->width() / 2;
    int count = static_cast<int>(entries.size());
    for (int i = 0; i < count; ++i) {
        std::string id = runtime::toString(entries[i].get("id"));
        // Adds up the bag slots the rewards will need.
        if (takesSlot(id)) ++needGrid;
        int row = i / kPerRow, col = i % kPerRow;
        // The last row may be shorter and is centred by its own count. With six entries the first
        // row sits at -150, -50, 50 and 150 from the centre, the second at -50 and 50.
        int inRow = std::min(kPerRow, count - row * kPerRow);
        auto frame =
            std::make_shared<display::Image>(shop::picture("com", "first_frame", "FirstChargePackage"));
        frame->setTouchable(false);
        double frameX = centre + (col - (inRow - 1) / 2.0) * kGapX - frame->width() / 2,
               frameY = kTop + row * kGapY;
        frame->setX(frameX);
        frame->setY(frameY);
        _content->addChild(frame);
        auto image = entryPicture(id);
        if (image->width() > 0 && image->height() > 0)
            image->setScale(std::min({1.0, kFitW / image->width(), kFitH / image->height()}));
        image->setX(frameX + (frame->width() - image->width()) / 2);
        image->setY(frameY + (std::min(frame->height(), kLabelDown) - image->height()) / 2);
        _content->addChild(image);
        auto label =
            countLabel(runtime::toString(entries[i].get("num")), 0xD64321, std::max(frame->width(), 80.0));
        label->setX(frameX + (frame->width() - label->width()) / 2);
        label->setY(frameY + kLabelDown);
        _content->addChild(label);
    }
}

}  // namespace game::view
