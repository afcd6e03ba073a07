/*
 * Draws a recipe cell from separate pieces but shows them through one flattened picture. The
 * layout's root is hidden and bindSprite stands in its place, so a change to a piece is seen only
 * after updateTexture. setData chooses between icon and question mark, setIsSelected changes the
 * background, and both end with that redraw.
 */
#include "game/view/item/CookingItem.hpp"

#include "game/view/BagArt.hpp"
#include "platform/runtime/Convert.hpp"
#include "qxgame/display/ViewHabits.hpp"

namespace game::view::item {

using namespace platform;
using runtime::Value;
namespace habits = qxgame::display::habits;

namespace {
constexpr double SQUARE = 76;  // the picture square inside the cell
}

CookingItem::CookingItem() {
    setSize(WIDTH, HEIGHT);
    _built = habits::build("propItem", *this, {"_bg", "_img", "_num", "_lockIcon", "_tick"});
    if (!_built || numChildren() == 0) return;
    auto root = std::static_pointer_cast<display::DisplayObject>(getChildAt(0)->shared_from_this());
    _num->setVisible(false);
    _tick->setVisible(false);
    bindSprite = std::make_shared<qxgame::display::BindSpriteImage>(root, WIDTH, HEIGHT);
    bindSprite->setTouchable(false);
    addChild(bindSprite);
    root->setVisible(false);
    _bgName = "com_square_unlock";  // what the document shows
    setBackground("com_square_lock");
    bag::show(*_lockIcon, bag::question());
    bag::centreOn(*_lockIcon, SQUARE / 2, SQUARE / 2);
}

void CookingItem::bind(runtime::Binding<CookingItem>& b) {
    b.inherit<BaseItem>();
    b.property("_bg", &CookingItem::_bg).property("_img", &CookingItem::_img);
    b.property("_lockIcon", &CookingItem::_lockIcon).property("_tick", &CookingItem::_tick);
    b.property("_num", &CookingItem::_num).property("imgScale", &CookingItem::imgScale);
}

void CookingItem::setBackground(const std::string& name) {
    // The name is kept even when the picture is missing, so a repeated request for it doesn't look
    // it up again.
    if (name == _bgName) return;
    if (auto t = bag::picture("com", name, "CookingItem")) {
        _bg->setTexture(t);
        _bg->readjustSize();
    }
    _bgName = name;
}

void CookingItem::setData(const Value& row) {
    BaseItem::setData(row);
    if (!_built) return;
    // Only a missing or null id counts as not learned; an id of 0 would pass as learned.
    bool learned = row.isObject() && !row.get("id").isNullish();
    _lockIcon->setVisible(!learned);
    _img->setVisible(learned);
    if (learned) {
        bag::show(*_img, bag::propIconOrQuestion(runtime::toString(row.get("id"))), imgScale);
        // Centring comes after show, because the size depends on the new icon and on imgScale; the
        // middle of the 76 square is 38, 38.
        bag::centreOn(*_img, SQUARE / 2, SQUARE / 2);
    }
    bindSprite->updateTexture();
}

void CookingItem::setIsSelected(bool selected) {
    BaseItem::setIsSelected(selected);
    if (!_built) return;
    setBackground(selected ? "com_square_choose" : "com_square_unlock");
    bindSprite->updateTexture();
}

}  // namespace game::view::item
