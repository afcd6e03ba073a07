/*
 * Turns the card built by the base constructor into a gold card, once, in its own constructor:
 * other art, no tag or message, and a coin mark beside the price. setData then only changes the
 * picture and two texts.
 */
#include "game/view/item/GoldStoreItem.hpp"

#include "game/view/StoreArt.hpp"
#include "platform/runtime/Convert.hpp"

namespace game::view::item {

using namespace platform;

GoldStoreItem::GoldStoreItem() {
    if (!built()) return;
    _tag->setVisible(false);
    _msg->setVisible(false);
    setPicture(*_frame, "shop_coin_box", "GoldStoreItem");
    setPicture(*_moneyBg, "shop_coin_buy", "GoldStoreItem");
    coinMark = store::picture("com", "shop_coin_buyicon", "GoldStoreItem");
    coinMark->setX(_moneyBg->x() + 20);
    coinMark->setY(_moneyBg->y() + (_moneyBg->height() - coinMark->height()) / 2);
    coinMark->setTouchable(false);
    _btn->addChild(coinMark);
    // With a plate at x 10 and 150 wide, and a mark ending at 60, the label starts at 77 and is 83
    // wide.
    _moneyLabel->setX(coinMark->x() + coinMark->width() + 17);
    _moneyLabel->setWidth(_moneyBg->x() + _moneyBg->width() - _moneyLabel->x());
    auto f = _moneyLabel->textFormat();
    f.horizontalAlign = "left";
    _moneyLabel->setTextFormat(f);
}

void GoldStoreItem::setData(const runtime::Value& row) {
    // Skips DiamondStoreItem::setData on purpose, as that would bring back the diamond art and the
    // message.
    LayoutItem::setData(row);
    if (!built() || !row.isObject()) return;
    drawImage(runtime::toString(row.get("img")), "GoldStoreItem");
    _num->setText(runtime::toString(row.get("num")) + "金币");
    _moneyLabel->setText(runtime::toString(row.get("price")));
}

}  // namespace game::view::item
