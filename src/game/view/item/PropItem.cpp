/*
 * Fills a bag cell from its row and shows it as one picture. The layout's tree is kept invisible
 * and serves as the source that bindSprite draws from, so setData changes the hidden pieces and
 * then asks for the picture to be drawn again. Without that last request a change to a piece alone
 * would not be seen.
 */
#include "game/view/item/PropItem.hpp"

#include <pugixml.hpp>

#include "game/view/BagArt.hpp"
#include "platform/anim/Juggler.hpp"
#include "platform/runtime/Convert.hpp"
#include "qxgame/display/ViewHabits.hpp"

namespace game::view::item {

using namespace platform;
using runtime::Value;
namespace habits = qxgame::display::habits;

PropItem::PropItem() {
    setSize(SIZE, SIZE);
    _built = habits::build("propItem", *this, {"_bg", "_img", "_num", "_lockIcon", "_tick"});
    if (!_built || numChildren() == 0) return;
    auto tree = getChildAt(0)->shared_from_this();
    auto root = std::static_pointer_cast<display::DisplayObject>(tree);
    root->setX(root->x() + 3);
    habits::labelStyle(_num.get(), 14, 0x5A3A1A);
    auto f = _num->textFormat();
    f.horizontalAlign = "right";
    _num->setTextFormat(f);
    // Only the name is noted. A first row with the unlocked background then makes setBackground
    // return at once, and the picture the layout came with stays.
    _bgName = "com_square_unlock";
    bindSprite = std::make_shared<qxgame::display::BindSpriteImage>(root, SIZE, SIZE);
    bindSprite->setTouchable(false);
    addChild(bindSprite);
    root->setVisible(false);
}

void PropItem::bind(runtime::Binding<PropItem>& b) {
    b.inherit<BaseItem>();
    b.property("_bg", &PropItem::_bg).property("_img", &PropItem::_img);
    b.property("_lockIcon", &PropItem::_lockIcon).property("_tick", &PropItem::_tick);
    b.property("_num", &PropItem::_num).property("imgScale", &PropItem::imgScale);
}

void PropItem::setBackground(const std::string& name) {
    if (name == _bgName) return;
    if (auto t = bag::picture("com", name, "PropItem")) {
        _bg->setTexture(t);
        _bg->readjustSize();
    }
    // Noted even when the picture was not found: the old one stays up, and the same name is not
    // looked up again until another has come between.
    _bgName = name;
}

void PropItem::redrawSoon() {
    // The cell can be gone or disposed by the time the call runs, so it holds a weak reference and
    // checks both.
    std::weak_ptr<runtime::HostObject> weak = weak_from_this();
    anim::Juggler::shared().delayedCall(
        [weak] {
            if (auto self = std::static_pointer_cast<PropItem>(weak.lock()))
                if (self->bindSprite && !self->disposed()) self->bindSprite->updateTexture();
        },
        1.0 / 60, static_cast<const runtime::HostObject*>(this));
}

void PropItem::setData(const Value& row) {
    BaseItem::setData(row);
    if (!_built || row.isNullish()) return;
    std::string bg = "com_square_unlock";
    _img->setVisible(true);
    _lockIcon->setVisible(false);
    if (!row.get("id").isNullish()) {
        std::string id = runtime::toString(row.get("id"));
        // A prop without its picture shows the stand-in, never a recycled cell's old picture.
        bag::show(*_img, bag::propIconOrQuestion(id), imgScale);
        bag::centreOn(*_img, SIZE / 2, SIZE / 2);
        double n = runtime::toNumber(row.get("num"));
        // A single prop carries no count: num 1 gives an empty text, num 5 gives "x5".
        _num->setText(n < 2 ? "" : "x" + runtime::toString(row.get("num")));
        _tick->setVisible(runtime::toBoolean(row.get("isUse")));
    } else {
        _img->setVisible(false);
        _tick->setVisible(false);
        _num->setText("");
        if (runtime::toString(row.get("gridType")) == "lock") {
            _lockIcon->setVisible(true);
            bg = "com_square_lock";
            // In a locked cell num is no stack size: 1 picks the picture with the add sign,
            // another value the plain lock.
            bool next = runtime::toNumber(row.get("num")) == 1;
            bag::show(*_lockIcon,
                      bag::picture("com", next ? "com_square_lock_add" : "com_square_lock_icon", "PropItem"));
            bag::centreOn(*_lockIcon, SIZE / 2, SIZE / 2);
        }
    }
    setBackground(bg);
    redrawSoon();
}

}  // namespace game::view::item
