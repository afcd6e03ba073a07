/*
 * Turns touches into a number and the number back into a thumb position. A touch goes through
 * valueAt to setValue, which snaps and stores the value, invalidates and dispatches a change; draw
 * later places the thumb from the stored value. The range and step setters send the current value
 * down the same path, so it is refitted to the new limits.
 */
#include "platform/ui/Slider.hpp"

#include <algorithm>
#include <cmath>

#include "platform/display/Quad.hpp"
#include "platform/ui/Theme.hpp"

namespace platform::ui {

using display::DisplayObject;
namespace TouchPhase = display::TouchPhase;

Slider::Slider() {
    addEventListener(display::DisplayEvent::TOUCH, [this](runtime::Event& e) { onTouch(e); });
    theme().styleSlider(*this);
}

void Slider::bind(runtime::Binding<Slider>& b) {
    b.inherit<Control>()
        .property("minimum", &Slider::minimum, &Slider::setMinimum)
        .property("maximum", &Slider::maximum, &Slider::setMaximum)
        .property("step", &Slider::step, &Slider::setStep)
        .property("value", &Slider::value, &Slider::setValue);
}

double Slider::snap(double v) const {
    if (std::isnan(v)) v = _min;
    v = std::clamp(v, std::min(_min, _max), std::max(_min, _max));
    // The maximum skips the rounding so that it stays reachable when the steps miss it. From 0 to
    // 10 in steps of 4, 9 rounds to 8 but 10 stays 10. In steps of 6, 9 rounds to 12, which the
    // second clamp brings back to 10.
    if (_step > 0 && v != _max) {
        v = _min + std::round((v - _min) / _step) * _step;
        v = std::clamp(v, std::min(_min, _max), std::max(_min, _max));
    }
    return v;
}

void Slider::setMinimum(double v) {
    _min = v;
    setValue(_value);
    // Needed even when the value stays the same: the thumb's place depends on the range too.
    invalidate(Invalidation::DATA);
}

void Slider::setMaximum(double v) {
    _max = v;
    setValue(_value);
    invalidate(Invalidation::DATA);
}

void Slider::setStep(double v) {
    // Negative and NaN steps fail the comparison and become 0, which turns rounding off.
    _step = v > 0 ? v : 0;
    setValue(_value);
}

void Slider::setValue(double v) {
    v = snap(v);
    if (v == _value) return;
    _value = v;
    invalidate(Invalidation::DATA);
    dispatchEventWith(ControlEvent::CHANGE);
}

void Slider::setDirection(std::string d) {
    _direction = d == "vertical" ? "vertical" : "horizontal";
    invalidate(Invalidation::LAYOUT);
}

void Slider::setTrackSkin(std::shared_ptr<DisplayObject> skin) {
    if (_track && _track->parent() == this) removeChild(_track.get());
    _track = std::move(skin);
    if (_track) _track->setTouchable(false), addChildAt(_track, 0);
    invalidate(Invalidation::SKIN);
}

void Slider::setThumbSkin(std::shared_ptr<DisplayObject> skin) {
    if (_thumb && _thumb->parent() == this) removeChild(_thumb.get());
    _thumb = std::move(skin);
    if (_thumb) _thumb->setTouchable(false), addChild(_thumb);
    invalidate(Invalidation::SKIN);
}

void Slider::initialize() {
    if (!_track) setTrackSkin(display::Quad::create(200, 6, 0xC8C8C8));
    if (!_thumb) setThumbSkin(display::Quad::create(24, 24, 0x5A6470));
}

void Slider::draw(unsigned) {
    const bool h = _direction == "horizontal";
    auto thumb = _thumb->bounds();
    double w = explicitWidth(), ht = explicitHeight();
    if (isUnset(w)) w = h ? 200 : thumb.width;
    if (isUnset(ht)) ht = h ? thumb.height : 200;
    // The track runs the long side, centred across.
    if (h) {
        _track->setWidth(w);
        auto t = _track->bounds();
        // Subtracting the bounds' edge cancels a pivot offset: with x 5 and bounds starting at -7,
        // x becomes 12 and the skin starts at 0.
        _track->setX(_track->x() - t.x);
        _track->setY(_track->y() + (ht - t.height) / 2 - t.y);
    } else {
        _track->setHeight(ht);
        auto t = _track->bounds();
        _track->setX(_track->x() + (w - t.width) / 2 - t.x);
        _track->setY(_track->y() - t.y);
    }
    double range = _max - _min;
    double ratio = range != 0 ? (_value - _min) / range : 0;
    // At width 200 a 24 wide thumb has 176 of travel, so ratio 0.5 puts its left edge at 88 and
    // its centre at 100.
    if (h) {
        _thumb->setX(_thumb->x() + (w - thumb.width) * ratio - thumb.x);
        _thumb->setY(_thumb->y() + (ht - thumb.height) / 2 - thumb.y);
    } else {
        _thumb->setX(_thumb->x() + (w - thumb.width) / 2 - thumb.x);
        // y grows downwards, so the ratio is inverted to put the minimum at the bottom.
        _thumb->setY(_thumb->y() + (ht - thumb.height) * (1 - ratio) - thumb.y);
    }
    setActualSize(w, ht);
}

DisplayObject* Slider::hitTest(display::Point local) {
    validate();
    return visible() && touchable() && isEnabled() && insideBox(local) ? this : nullptr;
}

// The thumb's centre follows the touch.
void Slider::valueAt(display::Point local) {
    validate();
    auto thumb = _thumb->bounds();
    const bool h = _direction == "horizontal";
    // The inverse of draw: at width 200 with a 24 wide thumb, a touch at x 56 gives 44 of 176,
    // ratio 0.25. Without any travel the minimum is chosen.
    double room = h ? actualWidth() - thumb.width : actualHeight() - thumb.height;
    double along = h ? local.x - thumb.width / 2 : actualHeight() - local.y - thumb.height / 2;
    double ratio = room > 0 ? std::clamp(along / room, 0.0, 1.0) : 0;
    setValue(_min + (_max - _min) * ratio);
}

void Slider::onTouch(runtime::Event& ev) {
    auto& e = static_cast<display::TouchEvent&>(ev);
    if (!isEnabled()) return;
    if (const auto* t = e.getTouch(this, TouchPhase::BEGAN)) {
        TouchClaims::began(t->id);
        _touchId = t->id;
        valueAt(globalToLocal({t->globalX, t->globalY}));
        return;
    }
    if (_touchId < 0) return;
    const auto* t = e.getTouch(this, {}, _touchId);
    if (!t || TouchClaims::claimedByOther(t->id, this)) return;
    if (t->phase == TouchPhase::MOVED || t->phase == TouchPhase::ENDED)
        valueAt(globalToLocal({t->globalX, t->globalY}));
    if (t->phase == TouchPhase::ENDED) _touchId = -1;
}

}  // namespace platform::ui
