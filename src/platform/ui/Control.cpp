/*
 * Defers a control's work: setters store a value and raise flags, and validate() turns the flags
 * into draw() calls before bounds, hit tests or rendering read the result. Raising flags also
 * marks the parent controls, because their layout depends on this control's size. The table at the
 * end records which object has taken a touch, by touch id, so that others can drop their press.
 */
#include "platform/ui/Control.hpp"

#include <map>

namespace platform::ui {

void Control::bind(runtime::Binding<Control>& b) {
    b.inherit<display::Sprite>().property("isEnabled", &Control::isEnabled, &Control::setIsEnabled);
}

void Control::validate() {
    // A draw() that asks for this control's own size or bounds comes back here; returning at once
    // gives it the current values instead of endless recursion.
    if (_validating || disposed()) return;
    _validating = true;
    if (!_initialized) {
        _initialized = true;
        initialize();
    }
    // Drawing may invalidate again (a child that measured itself); a few rounds settle it.
    for (int round = 0; round < 3 && _invalid; ++round) {
        unsigned flags = _invalid;
        // Cleared before draw(), so flags raised while drawing lead to another round. Those left
        // after the third wait for the next validate().
        _invalid = 0;
        draw(flags);
    }
    _validating = false;
}

// A control's size may change with what it draws, so its parent control has to look again.
void Control::invalidate(unsigned flags) {
    _invalid |= flags;
    for (auto* p = dynamic_cast<Control*>(parent()); p && !p->isInvalid(Invalidation::LAYOUT);
         p = dynamic_cast<Control*>(p->parent()))
        p->_invalid |= Invalidation::LAYOUT;
}

namespace {
bool same(double a, double b) {
    // NaN never equals itself, so without the second test asking for UNSET again would invalidate
    // every time.
    return a == b || (std::isnan(a) && std::isnan(b));
}
}  // namespace

void Control::setSize(double w, double h) {
    if (same(w, _explicitWidth) && same(h, _explicitHeight)) return;
    _explicitWidth = w;
    _explicitHeight = h;
    invalidate(Invalidation::SIZE);
}

void Control::setWidth(double w) {
    // The stored width is in the control's own space: 100 asked at scaleX 0.5 or -0.5 stores 200.
    setSize(scaleX() != 0 ? w / std::abs(scaleX()) : w, _explicitHeight);
}

void Control::setHeight(double h) {
    setSize(_explicitWidth, scaleY() != 0 ? h / std::abs(scaleY()) : h);
}

void Control::setIsEnabled(bool on) {
    if (_enabled == on) return;
    _enabled = on;
    invalidate(Invalidation::STATE);
}

void Control::setActualSize(double w, double h) {
    if (w == _actualWidth && h == _actualHeight) return;
    _actualWidth = w;
    _actualHeight = h;
    dispatchEventWith(ControlEvent::RESIZE);
}

display::Rectangle Control::getBounds(const display::DisplayObject* targetSpace) const {
    const_cast<Control*>(this)->validate();
    if (!visible()) return DisplayObjectContainer::getBounds(targetSpace);
    return getTransformationMatrix(targetSpace).transformRect(0, 0, _actualWidth, _actualHeight);
}

display::DisplayObject* Control::hitTest(display::Point local) {
    validate();
    return DisplayObjectContainer::hitTest(local);
}

void Control::render(render::Painter& painter) {
    validate();
    DisplayObjectContainer::render(painter);
}

namespace TouchClaims {
namespace {
std::map<int, const display::DisplayObject*>& claims() {
    static std::map<int, const display::DisplayObject*> m;
    return m;
}
}  // namespace
void began(int touchId) {
    claims().erase(touchId);
}
void claim(int touchId, const display::DisplayObject* owner) {
    claims()[touchId] = owner;
}
void release(int touchId, const display::DisplayObject* owner) {
    auto it = claims().find(touchId);
    // Only the current owner can release, so a late call from an earlier one leaves the new claim
    // standing.
    if (it != claims().end() && it->second == owner) claims().erase(it);
}
bool claimedByOther(int touchId, const display::DisplayObject* self) {
    auto it = claims().find(touchId);
    return it != claims().end() && it->second != self;
}
}  // namespace TouchClaims

}  // namespace platform::ui
