/*
 * Stores a cell's row and selection, invalidates the display object behind the cell, and turns
 * taps into selection changes. TapToSelect follows one touch by its id from BEGAN to ENDED, then
 * calls setIsSelected(), which notifies the listeners.
 */
#include "platform/ui/ItemRenderer.hpp"

namespace platform::ui {

namespace TouchPhase = display::TouchPhase;

void ItemRenderer::setData(const runtime::Value& data) {
    // There is no equality check, so handing over the same row again still redraws the cell.
    _data = data;
    invalidateRenderer(Invalidation::DATA);
}

void ItemRenderer::setIsSelected(bool selected) {
    if (selected == _selected) return;
    // Stored before the events go out, so listeners that read isSelected() see the new value.
    _selected = selected;
    invalidateRenderer(Invalidation::SELECTED | Invalidation::STATE);
    auto& d = rendererDisplay();
    d.dispatchEventWith(RendererEvent::CHANGE);
    d.dispatchEventWith(RendererEvent::STAGE_CHANGE);
}

TapToSelect::TapToSelect(ItemRenderer& renderer) : _renderer(renderer) {
    auto& d = renderer.rendererDisplay();
    _display = d.weak_from_this();
    _listener = d.addEventListener(display::DisplayEvent::TOUCH, [this](runtime::Event& e) { onTouch(e); });
}

TapToSelect::~TapToSelect() {
    // A display that is already being destroyed no longer locks, and is then left alone.
    if (auto d = _display.lock()) _renderer.rendererDisplay().removeEventListener(_listener);
}

void TapToSelect::onTouch(runtime::Event& ev) {
    auto& e = static_cast<display::TouchEvent&>(ev);
    auto& d = _renderer.rendererDisplay();
    if (!isEnabled) return;
    if (const auto* t = e.getTouch(&d, TouchPhase::BEGAN)) {
        _touchId = t->id;
        return;
    }
    if (_touchId < 0) return;
    const auto* t = e.getTouch(&d, TouchPhase::ENDED, _touchId);
    if (!t) return;
    // Forgotten before the checks below, so a refused tap ends the tracking too.
    _touchId = -1;
    if (TouchClaims::claimedByOther(t->id, &d)) return;
    auto local = d.globalToLocal({t->globalX, t->globalY});
    if (!d.getBounds(&d).contains(local.x, local.y)) return;
    if (tapToDeselect && _renderer.isSelected())
        _renderer.setIsSelected(false);
    else
        _renderer.setIsSelected(true);
}

void ButtonItemRenderer::bind(runtime::Binding<ButtonItemRenderer>& b) {
    b.inherit<BasicButton>();
}

void LayoutGroupItemRenderer::bind(runtime::Binding<LayoutGroupItemRenderer>& b) {
    b.inherit<LayoutGroup>();
}

}  // namespace platform::ui
