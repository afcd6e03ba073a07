/*
 * Shows one store row, joining its pack size and price with the picture and name that
 * GamePropsData holds for its propId. The constructor sets up the styles once, and setData
 * replaces the contents each time.
 */
#include "game/view/item/PropStoreItem.hpp"

#include <pugixml.hpp>

#include "game/view/StoreArt.hpp"
#include "platform/runtime/Convert.hpp"
#include "qxgame/data/GamePropsData.hpp"
#include "qxgame/display/ViewHabits.hpp"
#include "qxgame/log.hpp"

namespace game::view::item {

using namespace platform;
using runtime::Value;
namespace habits = qxgame::display::habits;

PropStoreItem::PropStoreItem() {
    setSize(WIDTH, HEIGHT);
    _built = habits::build("propStoreItem", *this,
                           {"_btn", "_frame", "_img", "_name", "_num", "_diamond", "_moneyLabel"});
    if (!_built) return;
    for (auto* label : {_name.get(), _num.get(), _moneyLabel.get()}) store::cardLabel(label, 13);
    store::cardButton(*_btn, *_frame);
}

void PropStoreItem::bind(runtime::Binding<PropStoreItem>& b) {
    b.inherit<LayoutItem>();
    b.property("_btn", &PropStoreItem::_btn).property("_frame", &PropStoreItem::_frame);
    b.property("_img", &PropStoreItem::_img).property("_diamond", &PropStoreItem::_diamond);
    b.property("_name", &PropStoreItem::_name).property("_num", &PropStoreItem::_num);
    b.property("_moneyLabel", &PropStoreItem::_moneyLabel);
}

void PropStoreItem::setData(const Value& row) {
    LayoutItem::setData(row);
    if (!_built || !row.isObject()) return;
    std::string id = runtime::toString(row.get("propId"));
    pugi::xml_node prop = qxgame::data::GamePropsData::queryAllIn(id);
    // A missing prop does not stop the card. Attributes of an empty pugixml node read as empty
    // text, so the name is blank and the picture falls through to the question mark.
    if (!prop) qxgame::log("道具不存在", id, "PropStoreItem");
    std::shared_ptr<display::Texture> t;
    // Ids that start with 3 share one recipe picture, and their own icon attribute is not read.
    if (id.starts_with("3")) {
        t = store::texture("icon", "recipe", "PropStoreItem");
    } else {
        std::string icon = prop.attribute("icon").value();
        if (!icon.empty()) t = store::texture("icon", icon, "PropStoreItem");
    }
    if (!t) t = store::texture("bag", "bag_question", "PropStoreItem");
    if (t) {
        _img->setTexture(t);
        _img->readjustSize();
    }
    // Placed after readjustSize, because the sums need the new picture's size. The picture sits 30
    // above the frame's middle: with a frame at y 0 and 150 high, a picture 50 high lands at 50 -
    // 30 = 20.
    _img->setX(_frame->x() + (_frame->width() - _img->width()) / 2);
    _img->setY(_frame->y() + (_frame->height() - _img->height()) / 2 - 30);
    _num->setText("x" + runtime::toString(row.get("num")));
    _moneyLabel->setText(runtime::toString(row.get("price")));
    _name->setText(prop.attribute("name").value());
}

}  // namespace game::view::item
