#pragma once
// Grants at most `rate` ticks a second on the injectable clock, however often it is asked.
#include "platform/runtime/Clock.hpp"

namespace platform::anim {

class Limiter {
public:
    // Without a clock, reads the program's clock at every call.
    explicit Limiter(double rate, const runtime::Clock* clock = nullptr) : _rate(rate), _clock(clock) {}
    // True when a tick is due now; the first call always is (for a positive rate).
    bool due();
    double rate() const { return _rate; }
    void setRate(double rate);
    void reset() { _started = false; }

private:
    double _rate;
    const runtime::Clock* _clock;
    double _next = 0, _last = 0;
    bool _started = false;
};

}  // namespace platform::anim
