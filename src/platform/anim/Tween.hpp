#pragma once
// Animates numeric properties of a bound object by name, from their values when the tween
// starts (after its delay) to the given end values.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/Juggler.hpp"
#include "platform/anim/Transitions.hpp"
#include "platform/runtime/Binding.hpp"

namespace platform::anim {

class Tween : public Animatable {
public:
    // The target is held weakly: a tween never keeps its target alive, and stops quietly
    // once the target is gone.
    Tween(const std::shared_ptr<runtime::Bindable>& target, double time,
          std::string_view transition = "linear");

    // Unknown or read-only property names are programming errors and throw.
    Tween& animate(const std::string& property, double endValue);
    Tween& moveTo(double x, double y) { return animate("x", x).animate("y", y); }
    Tween& scaleTo(double s) { return animate("scaleX", s).animate("scaleY", s); }
    Tween& fadeTo(double alpha) { return animate("alpha", alpha); }
    void setTransition(std::string_view name) { _transition = anim::transition(name); }

    double delay = 0;        // seconds before the first run
    int repeatCount = 1;     // runs; 0 repeats forever
    double repeatDelay = 0;  // seconds between runs
    bool reverse = false;    // every second run goes back
    bool roundToInt = false;
    std::function<void()> onStart, onUpdate, onRepeat, onComplete;

    void advanceTime(double seconds) override;
    bool isComplete() const override { return _complete; }
    const runtime::HostObject* target() const { return _targetId; }
    double totalTime() const { return _total; }
    double currentTime() const { return _time; }  // within the current run; negative while waiting
    double progress() const;                      // eased ratio of the current run

private:
    struct Prop {
        const runtime::PropertyEntry* entry;
        double start = 0, end = 0;
    };
    std::weak_ptr<runtime::HostObject> _target;
    runtime::Bindable* _bindable;
    const runtime::HostObject* _targetId;
    double _total, _time = 0;
    Transition _transition;
    std::vector<Prop> _props;
    bool _started = false, _complete = false, _backward = false, _delayTaken = false;
};

}  // namespace platform::anim
