/*
 * Supplies the time and runs timers against it. clock() and getTimer() read one replaceable
 * process-wide clock, while each Timers object keeps a pointer to the clock it was built with,
 * which must outlive it. Callbacks fire only inside update(), so nothing runs until that is
 * called.
 */
#include "platform/runtime/Clock.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace platform::runtime {

static uint64_t steadyNs() {
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                     std::chrono::steady_clock::now().time_since_epoch())
                                     .count());
}

RealClock::RealClock() : _start(steadyNs()) {}
double RealClock::now() const {
    return static_cast<double>(steadyNs() - _start) / 1e9;
}

static std::shared_ptr<Clock>& installed() {
    static std::shared_ptr<Clock> c = std::make_shared<RealClock>();
    return c;
}
Clock& clock() {
    return *installed();
}
void setClock(std::shared_ptr<Clock> c) {
    // Null puts back a real clock, which starts again from 0.
    installed() = c ? std::move(c) : std::make_shared<RealClock>();
}
int64_t getTimer() {
    return static_cast<int64_t>(std::floor(clock().nowMs()));
}

TimerId Timers::after(double ms, std::function<void()> fn, const void* owner) {
    auto t = std::make_shared<Timer>(Timer{++_next, _clock->nowMs() + ms, 0, std::move(fn), owner});
    _timers.push_back(t);
    return t->id;
}

TimerId Timers::every(double ms, std::function<void()> fn, const void* owner) {
    // A period of 0 marks a one-shot timer, so every(0) becomes every 1 ms.
    double period = std::max(ms, 1.0);
    auto t = std::make_shared<Timer>(Timer{++_next, _clock->nowMs() + period, period, std::move(fn), owner});
    _timers.push_back(t);
    return t->id;
}

void Timers::cancel(TimerId id) {
    for (auto& t : _timers)
        if (t->id == id) t->cancelled = true;
    std::erase_if(_timers, [](auto& t) { return t->cancelled; });
}

void Timers::cancelOwner(const void* owner) {
    if (!owner) return;
    for (auto& t : _timers)
        if (t->owner == owner) t->cancelled = true;
    std::erase_if(_timers, [](auto& t) { return t->cancelled; });
}

bool Timers::active(TimerId id) const {
    return std::any_of(_timers.begin(), _timers.end(),
                       [id](auto& t) { return t->id == id && !t->cancelled; });
}

void Timers::update() {
    double now = _clock->nowMs();
    // Callbacks may add or cancel timers, so the loop walks a copy. New timers wait for the next
    // update(), and cancelled ones are seen through the shared flag.
    auto snapshot = _timers;
    std::stable_sort(snapshot.begin(), snapshot.end(), [](auto& a, auto& b) { return a->due < b->due; });
    for (auto& t : snapshot) {
        if (t->cancelled || t->due > now) continue;
        if (t->period > 0) {
            t->due += t->period;
            // Missed periods are dropped: with due 100, period 50 and now 320, due becomes 150,
            // then 370.
            if (t->due <= now) t->due = now + t->period;
        } else {
            // Marked before fn() runs, so active() is already false inside it.
            t->cancelled = true;
        }
        t->fn();
    }
    std::erase_if(_timers, [](auto& t) { return t->cancelled; });
}

}  // namespace platform::runtime
