/*
 * Builds a toast from its layout document and stops early if that fails, leaving built() false for
 * the caller to check.
 */
#include "game/view/TipsMsgItem.hpp"

#include "qxgame/display/ViewHabits.hpp"

namespace game::view {

using namespace platform;
namespace habits = qxgame::display::habits;

TipsMsgItem::TipsMsgItem(const std::string& text) {
    _built = habits::build("tipsMsgItem", *this, {"_msg"});
    if (!_built) return;
    habits::labelStyle(_msg.get(), 20, 0xFFFFFF);
    _msg->setText(text);
    // Measured after the text is set, since the text can change the bounds.
    auto r = bounds();
    setPivotX(r.width / 2);
    setPivotY(r.height / 2);
}

void TipsMsgItem::bind(runtime::Binding<TipsMsgItem>& b) {
    b.inherit<display::Sprite>();
    b.property("_msg", &TipsMsgItem::_msg);
}

}  // namespace game::view
