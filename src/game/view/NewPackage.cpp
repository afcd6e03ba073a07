/*
 * Supplies what this package adds to GiftPackage: its layout name, prop id and save flags, the
 * purchase, and the grid of contents. The purchase has a flag of its own, apart from the one
 * handed to the base class. showContents() draws the entries and also adds to needGrid while it
 * goes through them.
 */
#include "game/view/NewPackage.hpp"

#include <algorithm>

#include "game/data/Game.hpp"
#include "game/data/GameBagData.hpp"
#include "game/data/SaveKeys.hpp"
#include "platform/runtime/Convert.hpp"
#include "sdk/ZarpSDK.hpp"

namespace game::view {

using namespace platform;
using runtime::Value;

namespace {
constexpr int kPerRow = 3;
constexpr double kCellW = 110, kCellH = 65, kGapX = 130, kGapY = 80, kTop = 110;
}  // namespace

NewPackage::NewPackage(std::function<void()> f)
    : GiftPackage("newPackage", "7001", data::keys::isGetNewPackage, std::move(f)) {}

void NewPackage::bind(runtime::Binding<NewPackage>& b) {
    b.inherit<GiftPackage>();
}

bool NewPackage::isBought() const {
    return data::keys::isBuyNewPackage.get();
}

void NewPackage::buy() {
    pay("1001", 6, "新手礼包", data::keys::isBuyNewPackage);
}

void NewPackage::showContents(const std::vector<Value>& entries) {
    auto& bag = data::Game::bagData;
    bool paid = bag && bag->totalMoney() > 0;
    bool wo = data::Game::zarpsdk && data::Game::zarpsdk->getChannel() == "wo";
    // The tips disappear once totalMoney() is above 0, and on the "wo" channel regardless of it.
    if (_tips && (paid || wo)) _tips->setVisible(false);
    double centre = _content->width() / 2;
    int count = static_cast<int>(entries.size());
    for (int i = 0; i < count; ++i) {
        std::string id = runtime::toString(entries[i].get("id"));
        // Counts the entries that take a slot and are not in the bag yet; without a bag nothing is
        // added.
        if (takesSlot(id) && bag && bag->props().cheakAll(id) == 0) ++needGrid;
        int row = i / kPerRow, col = i % kPerRow;
        int inRow = std::min(kPerRow, count - row * kPerRow);
        // Each row is centred by its own number of cells. With five entries the second row holds
        // two, whose left edges lie at centre - 120 and centre + 10.
        double cellX = centre + (col - (inRow - 1) / 2.0) * kGapX - kCellW / 2, cellY = kTop + row * kGapY;
        auto image = entryPicture(id);
        // Fits the picture to a height of 47 but enlarges it by 1.1 at most: 94 gives 0.5, 20
        // gives 1.1. The test keeps a zero height out of the division.
        if (image->height() > 0) image->setScale(std::min(1.1, 47 / image->height()));
        image->setX(cellX + (kCellW - image->width()) / 2);
        image->setY(cellY + (kCellH - 24 - image->height()) / 2);
        _content->addChild(image);
        auto label = countLabel(runtime::toString(entries[i].get("num")), 0xFFD800, kCellW);
        label->setX(cellX);
        label->setY(cellY + kCellH - 24);
        _content->addChild(label);
    }
}

}  // namespace game::view
