#include "platform/anim/Limiter.hpp"

namespace platform::anim {

bool Limiter::due() {
    if (!(_rate > 0)) return false;
    double now = (_clock ? *_clock : runtime::clock()).now();
    double period = 1.0 / _rate;
    // Frame times are sums of rounded steps; a tick a hair early still counts.
    constexpr double slack = 1e-6;
    if (!_started) {
        _started = true;
        _next = now + period;
        _last = now;
        return true;
    }
    // Callers that step twice a frame ask twice at one instant: that is one tick at most.
    if (now <= _last || now + slack < _next) return false;
    _last = now;
    _next += period;
    // After a stall, go on from now rather than grant a burst of ticks.
    if (_next + slack < now) _next = now + period;
    return true;
}

void Limiter::setRate(double rate) {
    if (rate == _rate) return;
    _rate = rate;
    _started = false;
}

}  // namespace platform::anim
