#pragma once
// The animation clock: things that advance by passed seconds. The host advances the shared
// juggler once per native frame with the time read from the injectable clock.
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace platform::runtime {
class Bindable;
class HostObject;
}  // namespace platform::runtime

namespace platform::anim {

class Tween;

class Animatable {
public:
    virtual ~Animatable() = default;
    virtual void advanceTime(double seconds) = 0;
    // A juggler drops an animatable once it is complete.
    virtual bool isComplete() const { return false; }
    // What the animatable belongs to: disposing that owner cancels it.
    const void* owner() const { return _owner; }
    void setOwner(const void* owner) { _owner = owner; }

private:
    const void* _owner = nullptr;
};

// Calls a function after a delay, repeatCount times (0: forever) at that interval.
class DelayedCall : public Animatable {
public:
    DelayedCall(std::function<void()> fn, double delay) : _fn(std::move(fn)), _delay(delay) {}
    void advanceTime(double seconds) override;
    bool isComplete() const override { return _done; }
    int repeatCount = 1;
    double currentTime() const { return _time; }
    double totalTime() const { return _delay; }

private:
    std::function<void()> _fn;
    double _delay, _time = 0;
    bool _done = false;
};

class Juggler : public Animatable {
public:
    Juggler();
    ~Juggler() override;
    Juggler(const Juggler&) = delete;
    Juggler& operator=(const Juggler&) = delete;

    // The one the display tree's tweens and delayed calls run on.
    static Juggler& shared();

    // Objects added while the juggler advances start on its next advance.
    void add(std::shared_ptr<Animatable> object);
    void remove(const Animatable* object);
    bool contains(const Animatable* object) const;
    // Makes a tween, adds it and returns it for further setup.
    std::shared_ptr<Tween> tween(const std::shared_ptr<runtime::Bindable>& target, double time,
                                 std::string_view transition = "linear");
    std::shared_ptr<DelayedCall> delayedCall(std::function<void()> fn, double delay,
                                             const void* owner = nullptr);
    // Objects of the program are known by their HostObject address, whatever their class's
    // layout; this overload is the one a display object's `this` picks.
    std::shared_ptr<DelayedCall> delayedCall(std::function<void()> fn, double delay,
                                             const runtime::HostObject* owner) {
        return delayedCall(std::move(fn), delay, static_cast<const void*>(owner));
    }
    // Tweens whose target is this object (the object's HostObject address).
    void removeTweens(const runtime::HostObject* target);
    bool containsTweens(const runtime::HostObject* target) const;
    // Everything belonging to the owner: tweens of that target and calls it owns.
    void cancelOwner(const void* owner);
    void cancelOwner(const runtime::HostObject* owner) { cancelOwner(static_cast<const void*>(owner)); }
    // On every juggler that exists; display objects call it when they are disposed.
    static void cancelOwnerEverywhere(const void* owner);
    static void cancelOwnerEverywhere(const runtime::HostObject* owner) {
        cancelOwnerEverywhere(static_cast<const void*>(owner));
    }
    void purge();

    void advanceTime(double seconds) override;
    double elapsedTime() const { return _elapsed; }
    size_t size() const;

private:
    std::vector<std::shared_ptr<Animatable>> _objects;
    double _elapsed = 0;
};

}  // namespace platform::anim
