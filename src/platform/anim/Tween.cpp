/*
 * Writes eased values to bound properties on each advance, through a cycle of waiting, running and
 * repeating. Time below zero means waiting, so the start delay and the pauses between runs share
 * one counter. Start values are read once, when the first run begins, and every repeat reuses
 * them.
 */
#include "platform/anim/Tween.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace platform::anim {

Tween::Tween(const std::shared_ptr<runtime::Bindable>& target, double time, std::string_view transition)
    : _target(target),
      _bindable(target.get()),
      _targetId(target.get()),
      _total(time),
      _transition(anim::transition(transition)) {
    if (!target) throw std::invalid_argument("Tween: no target");
    setOwner(_targetId);
}

Tween& Tween::animate(const std::string& property, double endValue) {
    const runtime::PropertyEntry* e = _bindable->binding().property(property);
    if (!e || !e->set)
        throw std::invalid_argument("Tween: " + _bindable->className() + " has no writable property " +
                                    property);
    // Animating a property again replaces its end value, so no two entries write to the same
    // property.
    for (auto& p : _props)
        if (p.entry == e) {
            p.end = endValue;
            return *this;
        }
    _props.push_back({e, 0, endValue});
    return *this;
}

double Tween::progress() const {
    double r = _total > 0 ? std::clamp(_time / _total, 0.0, 1.0) : 1.0;
    return _transition(_backward ? 1 - r : r);
}

void Tween::advanceTime(double seconds) {
    if (_complete) return;
    // The lock is held for the whole advance, so a callback cannot destroy the target while
    // _bindable is in use.
    auto alive = _target.lock();
    if (!alive) {
        _complete = true;
        return;
    }
    if (!_delayTaken) {
        // The delay is read at the first advance, so it can be set after construction.
        _delayTaken = true;
        _time = -delay;
    }
    _time += seconds;
    for (;;) {
        if (_time < 0) return;
        if (!_started) {
            _started = true;
            for (auto& p : _props) p.start = runtime::toNumber(p.entry->get(*_bindable));
            if (onStart) onStart();
        }
        double eased = progress();
        for (auto& p : _props) {
            double v = p.start + (p.end - p.start) * eased;
            p.entry->set(*_bindable, runtime::Value(roundToInt ? std::round(v) : v));
        }
        if (onUpdate) onUpdate();
        if (_time < _total) return;
        double carry = _time - _total;
        if (repeatCount == 1) {
            _complete = true;
            if (onComplete) onComplete();
            return;
        }
        if (repeatCount > 1) --repeatCount;
        if (reverse) _backward = !_backward;
        // Surplus time goes into the next run: with a total of 1 and a repeatDelay of 0.5,
        // reaching 1.7 leaves 0.2, and the loop applies that in the same call.
        _time = carry - repeatDelay;
        if (onRepeat) onRepeat();
        if (_total <= 0) return;  // a zero-length run repeats once per advance, not forever now
    }
}

}  // namespace platform::anim
