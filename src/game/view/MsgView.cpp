/*
 * Shows a notice with one button and hands control back to the opener when it closes. The
 * constructor builds the named layout parts and sets the texts; onInit() starts the sound, the
 * backdrop fade and the touch listener. A press on the button goes through onTouch() to
 * closeWindow(), which takes the view off the scene before it calls the stored function.
 */
#include "game/view/MsgView.hpp"

#include "platform/anim/Juggler.hpp"
#include "platform/anim/Tween.hpp"
#include "platform/display/Events.hpp"
#include "platform/display/Touch.hpp"
#include "platform/ui/Layout.hpp"
#include "qxgame/core/GameCore.hpp"
#include "qxgame/core/SceneCore.hpp"
#include "qxgame/core/SoundCore.hpp"
#include "qxgame/display/ViewHabits.hpp"

namespace game::view {

using namespace platform;
namespace habits = qxgame::display::habits;

MsgView::MsgView(const std::string& text, const std::string& title, std::function<void()> closeFn)
    : LayoutDisplayObject(std::make_shared<ui::AnchorLayout>()), _closeFn(std::move(closeFn)) {
    // After a failed build the constructor stops here, as the lines below use the parts without a
    // null check; onInit() tests built() for the same reason.
    if (!buildLayout("msgView", {"_bgColor", "_content", "_title", "_msg", "_btn", "_btnLabel"})) return;
    habits::labelStyle(_title.get(), 24, 0xFFFFFF);
    habits::labelStyle(_msg.get(), 20, 0xFFFFFF);
    habits::labelStyle(_btnLabel.get(), 20, 0xFFFFFF);
    _msg->setText(text);
    _title->setText(title);
    habits::asButton(_btn.get());
}

void MsgView::bind(runtime::Binding<MsgView>& b) {
    b.inherit<LayoutDisplayObject>();
    b.property("_bgColor", &MsgView::_bgColor).property("_content", &MsgView::_content);
    b.property("_title", &MsgView::_title).property("_msg", &MsgView::_msg);
    b.property("_btn", &MsgView::_btn).property("_btnLabel", &MsgView::_btnLabel);
    b.method("closeWindow", &MsgView::closeWindow);
}

void MsgView::onInit() {
    LayoutDisplayObject::onInit();
    if (!built()) return;
    if (auto& sound = qxgame::core::GameCore::soundCore) sound->playEffect("15_getProp");
    // The fade to 0.6 starts from this value, so it has to be set before the tween.
    _bgColor->setAlpha(0);
    anim::Juggler::shared().tween(_bgColor, 0.3)->fadeTo(0.6);
    habits::fitToStage(_bgColor.get(), _content.get());
    _bgColor->setTouchable(false);
    addEventListener(display::DisplayEvent::TOUCH, [this](runtime::Event& e) { onTouch(e); });
}

void MsgView::onTouch(runtime::Event& e) {
    auto* te = dynamic_cast<display::TouchEvent*>(&e);
    const display::Touch* touch = te ? te->getTouch(this) : nullptr;
    if (!touch || touch->target() != _btn.get()) return;
    if (touch->phase == display::TouchPhase::BEGAN) {
        habits::pressDown(*_btn);
        // The box closes on the press, without waiting for the release.
        closeWindow();
    } else if (touch->phase == display::TouchPhase::ENDED) {
        habits::pressUp(*_btn);
    }
}

void MsgView::closeWindow() {
    qxgame::core::SceneCore::removeView(std::static_pointer_cast<display::DisplayObject>(shared_from_this()));
    // The local copy keeps the function alive while it runs, even if it drops the last reference
    // to this view.
    if (auto fn = _closeFn) fn();
}

}  // namespace game::view
