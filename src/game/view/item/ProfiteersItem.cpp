/*
 * Draws one good for sale: icon, count, price, currency and a mark when it has been bought.
 * setData checks the row and hands it to draw, whose exceptions it turns into a log line. The
 * constructor records the layout's picture square, and draw centres each icon in it, whatever its
 * size. The cell doesn't hold a selection.
 */
#include "game/view/item/ProfiteersItem.hpp"

#include <exception>
#include <pugixml.hpp>

#include "game/view/StoreArt.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/runtime/Convert.hpp"
#include "qxgame/data/GamePropsData.hpp"
#include "qxgame/display/ViewHabits.hpp"
#include "qxgame/log.hpp"

namespace game::view::item {

using namespace platform;
using runtime::Value;
namespace habits = qxgame::display::habits;

namespace {
const char* const USER = "ProfiteersItem";

std::string text(const Value& row, const char* key) {
    Value v = row.get(key);
    // A missing field becomes empty text, so the comparisons in draw just fail for it.
    return v.isNullish() ? "" : runtime::toString(v);
}

// A number as the table wrote it: whole numbers without a decimal point.
std::string amount(const Value& v) {
    return v.isNullish() ? "" : runtime::toString(v);
}
}  // namespace

ProfiteersItem::ProfiteersItem() {
    setSize(WIDTH, HEIGHT);
    _built = habits::build("profiteersItem", *this, {"_img", "_num", "_price", "_currencyIcon", "_nobody"});
    if (!_built) return;
    if (numChildren() > 0) getChildAt(numChildren() - 1)->setX(DOC_X);
    // Taken before the first row, because draw resizes and moves the image itself.
    _square = {_img->x(), _img->y(), _img->width(), _img->height()};
    habits::labelStyle(_num.get(), 16, 0xFFFFFF);
    auto format = _num->textFormat();
    format.horizontalAlign = "right";
    format.verticalAlign = "center";
    _num->setTextFormat(format);
    habits::labelStyle(_price.get(), 16, 0xFFFFFF);
    _nobody->setVisible(false);
}

void ProfiteersItem::bind(runtime::Binding<ProfiteersItem>& b) {
    b.inherit<BaseItem>();
    b.property("_img", &ProfiteersItem::_img).property("_currencyIcon", &ProfiteersItem::_currencyIcon);
    b.property("_nobody", &ProfiteersItem::_nobody);
    b.property("_num", &ProfiteersItem::_num).property("_price", &ProfiteersItem::_price);
    b.property("imgScale", &ProfiteersItem::imgScale);
}

void ProfiteersItem::setData(const Value& good) {
    BaseItem::setData(good);
    if (!_built || !good.isObject()) return;
    try {
        draw(good);
    } catch (const std::exception& e) {
        // One bad good costs only its own cell, which keeps whatever was drawn before the failure.
        qxgame::log("商品无法显示", text(good, "id"), e.what());
    }
}

void ProfiteersItem::draw(const Value& good) {
    std::string id = text(good, "propId");
    std::shared_ptr<display::Texture> t;
    // A propId such as "3012" gets the common recipe picture without a table lookup, while "1203"
    // takes the icon named in its table entry.
    if (id.starts_with("3")) {
        t = store::texture("icon", "recipe", USER);
    } else {
        std::string icon = qxgame::data::GamePropsData::queryAllIn(id).attribute("icon").value();
        if (!icon.empty())
            t = store::texture("icon", icon, USER);
        else
            qxgame::log("缺少图片", "icon/" + id, USER);
    }
    // Covers a missing name as well as a missing texture. If this one is absent too, the old
    // picture stays and is still scaled and placed.
    if (!t) t = store::texture("bag", "bag_question", USER);
    if (t) {
        _img->setTexture(t);
        _img->readjustSize();
    }
    _img->setScale(imgScale);
    // Uses the scaled width: an icon 40 wide in a square of 60 starts 10 in.
    _img->setX(_square.x + (_square.width - _img->width()) / 2);
    _img->setY(_square.y + (_square.height - _img->height()) / 2);

    // Any currency other than "2", or none at all, is shown as gold.
    bool diamonds = text(good, "currencyType") == "2";
    if (auto icon = store::texture("com", diamonds ? "com_diamond_icon" : "com_gold_icon", USER)) {
        _currencyIcon->setTexture(icon);
        _currencyIcon->readjustSize(diamonds ? 22.4 : 20.8, diamonds ? 20 : 21.6);
    }
    _num->setText("x" + amount(good.get("num")));
    _price->setText(amount(good.get("price")));
    _nobody->setVisible(runtime::toBoolean(good.get("isBuy")));
}

void ProfiteersItem::setIsSelected(bool selected) {
    BaseItem::setIsSelected(selected);
    // Drops the selection as soon as it is set. Naming BaseItem keeps the call from entering this
    // override again.
    if (selected) BaseItem::setIsSelected(false);
}

}  // namespace game::view::item
