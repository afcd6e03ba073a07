/*
 * Builds the row's picture and text once, on whichever comes first, initialize() or setData(), and
 * then only changes the text.
 */
#include "game/other/PoltSelectItem.hpp"

#include "game/other/GamePoltSelect.hpp"
#include "platform/runtime/Convert.hpp"

namespace game::other {

void PoltSelectItem::initialize() {
    BaseItem::initialize();
    build();
}

// Rows may be filled before the list validates them.
void PoltSelectItem::build() {
    // The label doubles as the mark that the row is built, so a second call adds no second set of
    // children.
    if (_label) return;
    setSize(WIDTH, HEIGHT);
    _background = mainKeyImage("option_btn_bottom.png", {40, 0, 1, 1});
    _background->setWidth(WIDTH);
    addChild(_background);
    platform::display::TextFormat f;
    f.font = "Verdana";
    f.size = 18;
    f.color = 0xFFFFFF;
    _label = platform::display::TextField::create(_background->width(), _background->height(), "", f);
    _label->setTouchable(false);
    addChild(_label);
}

void PoltSelectItem::setData(const platform::runtime::Value& data) {
    BaseItem::setData(data);
    build();
    // Data that is not an object clears the text, so a reused row keeps no old option.
    _label->setText(data.isObject() ? platform::runtime::toString(data.get("message")) : "");
}

}  // namespace game::other
