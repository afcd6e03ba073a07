/*
 * Shows a recipe with its name through a flattened copy of a hidden layout, so changed pieces
 * appear only once bindSprite is redrawn. setData changes the icon, lock and name and leaves the
 * redraw to the shared juggler. setIsSelected changes only the background and redraws directly.
 */
#include "game/view/item/MenuItem.hpp"

#include <pugixml.hpp>

#include "game/view/BagArt.hpp"
#include "platform/anim/Juggler.hpp"
#include "platform/runtime/Convert.hpp"
#include "qxgame/display/ViewHabits.hpp"

namespace game::view::item {

using namespace platform;
using runtime::Value;
namespace habits = qxgame::display::habits;

MenuItem::MenuItem() {
    setSize(WIDTH, HEIGHT);
    _built = habits::build("menuItem", *this, {"_bg", "_name", "_img", "_lock"});
    if (!_built || numChildren() == 0) return;
    auto root = std::static_pointer_cast<display::DisplayObject>(getChildAt(0)->shared_from_this());
    // Measured while the layout's own picture is in place; setData later centres icons of other
    // sizes on this point.
    _imgX = _img->x() + _img->width() / 2;
    _imgY = _img->y() + _img->height() / 2;
    habits::labelStyle(_name.get(), 14, 0x5A3A1A);
    auto f = _name->textFormat();
    f.horizontalAlign = "center";
    _name->setTextFormat(f);
    bindSprite = std::make_shared<qxgame::display::BindSpriteImage>(root, WIDTH, HEIGHT);
    bindSprite->setTouchable(false);
    addChild(bindSprite);
    // The root stays as the source of the copy, while only bindSprite is seen.
    root->setVisible(false);
}

void MenuItem::bind(runtime::Binding<MenuItem>& b) {
    b.inherit<BaseItem>();
    b.property("_bg", &MenuItem::_bg).property("_img", &MenuItem::_img).property("_lock", &MenuItem::_lock);
    b.property("_name", &MenuItem::_name).property("imgScale", &MenuItem::imgScale);
    b.property("bindSprite", &MenuItem::bindSprite);
}

void MenuItem::setData(const Value& row) {
    BaseItem::setData(row);
    if (!_built) return;
    bool learned = row.isObject() && !row.get("id").isNullish();
    _lock->setVisible(!learned);
    _img->setVisible(learned);
    if (learned) {
        bag::show(*_img, bag::propIconOrQuestion(runtime::toString(row.get("id"))), imgScale);
        bag::centreOn(*_img, _imgX, _imgY);
        _name->setText(runtime::toString(row.get("name")));
    } else {
        _name->setText("？？？");
    }
    // The call runs after setData has returned, when the cell may be gone or disposed, so it holds
    // the cell weakly and checks again before drawing.
    std::weak_ptr<runtime::HostObject> weak = weak_from_this();
    anim::Juggler::shared().delayedCall(
        [weak] {
            if (auto self = std::static_pointer_cast<MenuItem>(weak.lock()))
                if (self->bindSprite && !self->disposed()) self->bindSprite->updateTexture();
        },
        1.0 / 60, static_cast<const runtime::HostObject*>(this));
}

void MenuItem::setIsSelected(bool selected) {
    BaseItem::setIsSelected(selected);
    if (!_built) return;
    bag::show(*_bg, bag::picture("com", selected ? "com_square_choose" : "com_square_unlock", "MenuItem"));
    // A redraw still waiting from setData is not cancelled; it simply draws the same pieces once
    // more.
    bindSprite->updateTexture();
}

}  // namespace game::view::item
