/*
 * Offers a way from a shortage of diamonds to the store's diamond tab, then closes itself. A touch
 * acts as soon as it begins: the main button runs goBuy, while the close button or the backdrop
 * runs closeWindow. goBuy reuses an open store frame if there is one and otherwise creates a frame
 * with a store page inside. Both paths end in closeWindow, which runs closeFn before the popup is
 * closed.
 */
#include "game/view/DiamondSupplement.hpp"

#include "game/view/AllStoreView.hpp"
#include "game/view/DiamondStore.hpp"
#include "game/view/ShopHabits.hpp"
#include "platform/display/Events.hpp"
#include "platform/ui/Layout.hpp"
#include "qxgame/core/SceneCore.hpp"
#include "qxgame/display/ViewHabits.hpp"

namespace game::view {

using namespace platform;
using runtime::Value;
namespace habits = qxgame::display::habits;

DiamondSupplement::DiamondSupplement(std::function<void()> close)
    : LayoutDisplayObject(std::make_shared<ui::AnchorLayout>()), closeFn(std::move(close)) {
    if (!buildLayout("diamondSupplement", {"_bgColor", "_content", "_title", "_tips", "_btn", "_btnLabel"}))
        return;
    shop::centred(_title.get(), 24, 0xFFFFFF);
    shop::centred(_tips.get(), 22, 0xD5E0ED);
    shop::centred(_btnLabel.get(), 20, 0xFFFFFF);
    habits::asButton(_btn.get());
    habits::asButton(_closeBtn.get());
}

void DiamondSupplement::bind(runtime::Binding<DiamondSupplement>& b) {
    b.inherit<LayoutDisplayObject>();
    b.property("_bgColor", &DiamondSupplement::_bgColor).property("_content", &DiamondSupplement::_content);
    b.property("_title", &DiamondSupplement::_title).property("_tips", &DiamondSupplement::_tips);
    b.property("_btn", &DiamondSupplement::_btn).property("_btnLabel", &DiamondSupplement::_btnLabel);
    b.property("_closeBtn", &DiamondSupplement::_closeBtn);
    b.method("closeWindow", &DiamondSupplement::closeWindow);
}

void DiamondSupplement::onInit() {
    LayoutDisplayObject::onInit();
    if (!built()) return;
    habits::fitToStage(_bgColor.get(), _content.get());
    addEventListener(display::DisplayEvent::TOUCH, [this](runtime::Event& e) { onTouch(e); });
}

void DiamondSupplement::onTouch(runtime::Event& e) {
    const display::Touch* touch = shop::touchOn(e, this);
    if (!touch) return;
    auto* target = touch->target();
    // _closeBtn may be null, and so may the target. Without the null test on the target the two
    // would compare equal, and pressUp or pressDown would dereference null.
    bool button = target && (target == _btn.get() || target == _closeBtn.get());
    if (shop::ended(*touch) && button) habits::pressUp(*target);
    if (!shop::began(*touch)) return;
    if (button) habits::pressDown(*target, false);
    if (target && target == _btn.get())
        goBuy();
    else if (target && (target == _closeBtn.get() || target == _bgColor.get()))
        closeWindow();
}

void DiamondSupplement::goBuy() {
    // Holds the popup until the method returns, as closeWindow at the end still needs its members
    // even if opening the store drops other references to it.
    auto keep = shared_from_this();
    std::weak_ptr<runtime::HostObject> weak = keep;
    // DiamondStore stores this callback in fn. A weak reference keeps the store page from holding
    // the closed popup in memory.
    Value closeMe = Value::function([weak](const Value&, runtime::Args) {
        if (auto self = std::static_pointer_cast<DiamondSupplement>(weak.lock())) self->closeWindow();
        return Value();
    });
    if (auto frame = AllStoreView::allStore()) {
        // The frame's own store page when it has one, on the diamond tab; else a new one in it.
        if (frame->showView<DiamondStore>())
            frame->changeStore(0);
        else
            frame->pushView(std::make_shared<DiamondStore>(closeMe, 0));
    } else {
        qxgame::core::SceneCore::pushView(
            std::make_shared<AllStoreView>(std::make_shared<DiamondStore>(closeMe, 0)), false);
    }
    closeWindow();
}

void DiamondSupplement::closeWindow() {
    if (closeFn) closeFn();
    shop::close(*this);
}

}  // namespace game::view
