#pragma once
// Time for everything that counts it; tests and --fixed-step runs drive a manual clock.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace platform::runtime {

class Clock {
public:
    virtual ~Clock() = default;
    virtual double now() const = 0;  // seconds since an arbitrary start
    double nowMs() const { return now() * 1000.0; }
};

class RealClock : public Clock {
public:
    RealClock();
    double now() const override;

private:
    uint64_t _start;
};

class ManualClock : public Clock {
public:
    explicit ManualClock(double start = 0) : _t(start) {}
    double now() const override { return _t; }
    void advance(double seconds) { _t += seconds; }
    void set(double seconds) { _t = seconds; }

private:
    double _t;
};

// The clock the program reads; a real clock unless a test or --fixed-step installs another.
Clock& clock();
void setClock(std::shared_ptr<Clock> c);
// Milliseconds on the installed clock, as an integer (the runtime's timer).
int64_t getTimer();

using TimerId = uint64_t;

// "Run after N ms" and "every N ms" on a clock; each timer may belong to an owner whose
// disposal cancels it.
class Timers {
public:
    explicit Timers(const Clock& c) : _clock(&c) {}
    TimerId after(double ms, std::function<void()> fn, const void* owner = nullptr);
    TimerId every(double ms, std::function<void()> fn, const void* owner = nullptr);
    void cancel(TimerId id);
    void cancelOwner(const void* owner);
    bool active(TimerId id) const;
    size_t size() const { return _timers.size(); }
    // Fires every due timer once; an interval timer that fell far behind catches up one
    // period per call rather than firing a burst.
    void update();

private:
    struct Timer {
        TimerId id;
        double due;
        double period;  // 0 for one-shot
        std::function<void()> fn;
        const void* owner;
        bool cancelled = false;
    };
    const Clock* _clock;
    std::vector<std::shared_ptr<Timer>> _timers;
    TimerId _next = 0;
};

}  // namespace platform::runtime
