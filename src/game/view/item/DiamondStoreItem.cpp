/*
 * Fills a store card that has two faces, chosen by the row's "type": "2" is a gift package, and
 * other values are a diamond pack. setData places the picture and the shared texts first, then
 * swaps the frame and price plate and shows or hides the pieces that differ. The picture helpers
 * are also used by the gold card built on this class.
 */
#include "game/view/item/DiamondStoreItem.hpp"

#include "game/data/SaveKeys.hpp"
#include "game/view/StoreArt.hpp"
#include "platform/runtime/Convert.hpp"
#include "qxgame/display/ViewHabits.hpp"

namespace game::view::item {

using namespace platform;
using runtime::Value;
namespace habits = qxgame::display::habits;

namespace {
std::string text(const Value& row, const char* key) {
    return runtime::toString(row.get(key));
}

// A package card's caption: what the player may do with it now.
std::string packageCaption(const std::string& tag, const std::string& price) {
    namespace keys = data::keys;
    // Claimed is tested before bought, so a package with both flags set reads as claimed. Bought
    // alone reads as ready to claim; with neither flag, or an unknown tag, the price stays.
    if (tag == "novicePackage") {
        if (keys::isGetNewPackage.get()) return "已领取";
        if (keys::isBuyNewPackage.get()) return "可领取";
    } else if (tag == "adventurePackage") {
        if (keys::isGetAdventurePackage.get()) return "已领取";
        if (keys::isBuyAdventurePackage.get()) return "可领取";
    }
    return price;
}
}  // namespace

DiamondStoreItem::DiamondStoreItem() {
    setSize(WIDTH, HEIGHT);
    // The card is laid out at 230 x 293.5 and shown at 0.6 of that, 138 x 176.1.
    setScale(SCALE);
    _built = habits::build("diamondStoreItem", *this,
                           {"_btn", "_frame", "_img", "_num", "_msg", "_moneyBg", "_moneyLabel", "_tag"});
    if (!_built) return;
    store::cardLabel(_num.get(), 21);
    store::cardLabel(_msg.get(), 21);
    store::cardLabel(_moneyLabel.get(), 26);
    store::cardButton(*_btn, *_frame);
}

void DiamondStoreItem::bind(runtime::Binding<DiamondStoreItem>& b) {
    b.inherit<LayoutItem>();
    b.property("_btn", &DiamondStoreItem::_btn).property("_frame", &DiamondStoreItem::_frame);
    b.property("_img", &DiamondStoreItem::_img).property("_moneyBg", &DiamondStoreItem::_moneyBg);
    b.property("_tag", &DiamondStoreItem::_tag).property("_num", &DiamondStoreItem::_num);
    b.property("_msg", &DiamondStoreItem::_msg).property("_moneyLabel", &DiamondStoreItem::_moneyLabel);
}

void DiamondStoreItem::setPicture(display::Image& image, const std::string& name, const char* user) {
    // A missing texture leaves the image with its former picture and size.
    if (auto t = store::texture("com", name, user)) {
        image.setTexture(t);
        image.readjustSize();
    }
}

void DiamondStoreItem::drawImage(const std::string& name, const char* user) {
    setPicture(*_img, name, user);
    // The offsets use the size setPicture has just set: a picture 100 wide on a frame 200 wide
    // starts 50 from the frame's left edge.
    _img->setX(_frame->x() + (_frame->width() - _img->width()) / 2);
    _img->setY(_frame->y() + (_frame->height() - _img->height()) / 2 - 30);
}

void DiamondStoreItem::setData(const Value& row) {
    LayoutItem::setData(row);
    if (!_built || !row.isObject()) return;
    drawImage(text(row, "img"), "DiamondStoreItem");
    _moneyLabel->setText(text(row, "btnTxt"));
    _msg->setText(text(row, "msg"));
    if (text(row, "type") == "2") {
        // drawImage sets y afresh for each row, so this doesn't add up over refills; the picture
        // ends 15 above the centre instead of 30.
        _img->setY(_img->y() + 15);
        setPicture(*_frame, "shop_gift_box", "DiamondStoreItem");
        setPicture(*_moneyBg, "shop_gift_buy", "DiamondStoreItem");
        _tag->setVisible(true);
        _num->setVisible(false);
        _msg->setVisible(false);
        _moneyLabel->setText(packageCaption(text(row, "tag"), text(row, "btnTxt")));
    } else {
        setPicture(*_frame, "shop_diamond_box", "DiamondStoreItem");
        setPicture(*_moneyBg, "shop_diamond_buy", "DiamondStoreItem");
        // Both branches set all three visibilities, since the same card may have shown the other
        // kind of row before.
        _tag->setVisible(false);
        _num->setVisible(true);
        _msg->setVisible(true);
        _num->setText(text(row, "num") + "钻石");
    }
}

}  // namespace game::view::item
