/*
 * Steps a list of animatables by the seconds passed in and drops the finished ones. Whatever
 * cancels an entry only nulls its slot, so indexes stay valid while callbacks add or remove
 * things; advanceTime erases the empty slots at its end. Each juggler is in a static registry from
 * construction to destruction, which is how a cancel by owner reaches them all.
 */
#include "platform/anim/Juggler.hpp"

#include <algorithm>

#include "platform/anim/Tween.hpp"

namespace platform::anim {

void DelayedCall::advanceTime(double seconds) {
    if (_done) return;
    _time += seconds;
    while (_time >= _delay) {
        // The remainder carries over, so one long step can fire several times: delay 0.5,
        // repeatCount 3 and a step of 1.2 fire twice and leave 0.2. A zero delay has no remainder
        // and fires once per advance.
        _time = _delay > 0 ? _time - _delay : 0;
        if (repeatCount == 1)
            _done = true;
        else if (repeatCount > 1)
            --repeatCount;
        if (_fn) _fn();
        if (_done || _delay <= 0) return;
    }
}

// Every live juggler, so that a disposed owner can be cancelled wherever its things run.
static std::vector<Juggler*>& registry() {
    // Built on first use, inside the first juggler's constructor, so it outlives the static shared
    // juggler, whose destructor still needs it.
    static std::vector<Juggler*> all;
    return all;
}

Juggler::Juggler() {
    registry().push_back(this);
}

Juggler::~Juggler() {
    std::erase(registry(), this);
}

Juggler& Juggler::shared() {
    static Juggler j;
    return j;
}

void Juggler::add(std::shared_ptr<Animatable> object) {
    if (!object || object.get() == this || contains(object.get())) return;
    _objects.push_back(std::move(object));
}

void Juggler::remove(const Animatable* object) {
    for (auto& o : _objects)
        if (o.get() == object) o = nullptr;  // slots are compacted after the advance
}

bool Juggler::contains(const Animatable* object) const {
    return std::any_of(_objects.begin(), _objects.end(), [&](auto& o) { return o.get() == object; });
}

std::shared_ptr<Tween> Juggler::tween(const std::shared_ptr<runtime::Bindable>& target, double time,
                                      std::string_view transition) {
    auto t = std::make_shared<Tween>(target, time, transition);
    add(t);
    return t;
}

std::shared_ptr<DelayedCall> Juggler::delayedCall(std::function<void()> fn, double delay, const void* owner) {
    auto c = std::make_shared<DelayedCall>(std::move(fn), delay);
    c->setOwner(owner);
    add(c);
    return c;
}

void Juggler::removeTweens(const runtime::HostObject* target) {
    if (!target) return;
    for (auto& o : _objects)
        if (auto* t = dynamic_cast<Tween*>(o.get()); t && t->target() == target) o = nullptr;
}

bool Juggler::containsTweens(const runtime::HostObject* target) const {
    return std::any_of(_objects.begin(), _objects.end(), [&](auto& o) {
        auto* t = dynamic_cast<Tween*>(o.get());
        return t && t->target() == target;
    });
}

void Juggler::cancelOwner(const void* owner) {
    if (!owner) return;
    for (auto& o : _objects)
        if (o && o->owner() == owner) o = nullptr;
}

void Juggler::cancelOwnerEverywhere(const void* owner) {
    for (Juggler* j : registry()) j->cancelOwner(owner);
}

void Juggler::purge() {
    for (auto& o : _objects) o = nullptr;
}

void Juggler::advanceTime(double seconds) {
    _elapsed += seconds;
    size_t n = _objects.size();
    for (size_t i = 0; i < n; ++i) {
        // The copy keeps the object alive if its own callback removes it, and stays valid if an
        // add reallocates the vector.
        std::shared_ptr<Animatable> o = _objects[i];
        if (!o) continue;
        o->advanceTime(seconds);
        // The callback may have changed this slot, so it is cleared only if it still holds the
        // same object.
        if (o->isComplete() && i < _objects.size() && _objects[i] == o) _objects[i] = nullptr;
    }
    std::erase(_objects, nullptr);
}

size_t Juggler::size() const {
    return std::count_if(_objects.begin(), _objects.end(), [](auto& o) { return o != nullptr; });
}

}  // namespace platform::anim
