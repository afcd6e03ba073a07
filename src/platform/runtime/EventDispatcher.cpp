/*
 * Runs the listeners of an event's type, first on the target and then, for bubbling events, on its
 * parents. The listener list and the snapshots of running dispatches share each entry, so its
 * removed flag also reaches dispatches already under way. The shared _alive flag does the same for
 * the end of a dispatcher, letting a dispatch return before it touches members that are gone.
 */
#include "platform/runtime/EventDispatcher.hpp"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace platform::runtime {

// One counter serves all dispatchers, so an id given to the wrong dispatcher matches nothing
// there.
static ListenerId nextListenerId() {
    static ListenerId next = 0;
    return ++next;
}

EventDispatcher::~EventDispatcher() {
    *_alive = false;
    for (auto& l : _listeners) l->removed = true;
}

ListenerId EventDispatcher::addEventListener(std::string type, Listener fn) {
    auto e = std::make_shared<Entry>(Entry{nextListenerId(), std::move(type), std::move(fn)});
    _listeners.push_back(e);
    return e->id;
}

ListenerId EventDispatcher::addOnceListener(std::string type, Listener fn) {
    ListenerId id = addEventListener(std::move(type), std::move(fn));
    // addEventListener appends, so the new entry is the last one.
    _listeners.back()->once = true;
    return id;
}

void EventDispatcher::removeEventListener(ListenerId id) {
    auto it = std::find_if(_listeners.begin(), _listeners.end(), [id](auto& l) { return l->id == id; });
    if (it == _listeners.end()) return;
    (*it)->removed = true;
    // A running snapshot still holds the entry, so a listener that removes itself is not destroyed
    // in the middle of its call.
    _listeners.erase(it);
}

void EventDispatcher::removeEventListeners(std::string_view type) {
    std::erase_if(_listeners, [type](auto& l) {
        if (!type.empty() && l->type != type) return false;
        l->removed = true;
        return true;
    });
}

bool EventDispatcher::hasEventListener(std::string_view type) const {
    return std::any_of(_listeners.begin(), _listeners.end(), [type](auto& l) { return l->type == type; });
}

void EventDispatcher::invokeListeners(Event& e) {
    // A snapshot: listeners added now wait for the next dispatch, removed ones are skipped.
    using Snapshot = std::vector<std::shared_ptr<Entry>>;
    static thread_local DepthSlots<Snapshot> slots([](Snapshot& v) { v.clear(); });
    auto taken = slots.take();
    Snapshot& snapshot = *taken;
    for (auto& l : _listeners)
        if (l->type == e.type) snapshot.push_back(l);
    if (snapshot.empty()) return;
    auto alive = _alive;
    for (auto& l : snapshot) {
        if (l->removed) continue;
        // Taken out before the call, so that a nested dispatch from inside the listener cannot run
        // it again.
        if (l->once) removeEventListener(l->id);
        e.currentTarget = this;
        l->fn(e);
        // The listener may have destroyed this dispatcher, so the local copy of the flag is read
        // before any member.
        if (!*alive || e._stoppedNow) return;
    }
}

void EventDispatcher::dispatchEvent(Event& e) {
    e.target = this;
    auto alive = _alive;
    // The chain is taken before any listener runs: a listener may take down the tree above
    // (a dialog that closes itself from its own button), and a gone parent is never reached.
    using Chain = std::vector<std::pair<EventDispatcher*, std::shared_ptr<bool>>>;
    static thread_local DepthSlots<Chain> slots([](Chain& v) { v.clear(); });
    auto taken = slots.take();
    Chain& chain = *taken;
    if (e.bubbles)
        for (EventDispatcher* p = bubbleParent(); p; p = p->bubbleParent()) chain.emplace_back(p, p->_alive);
    invokeListeners(e);
    if (!*alive || !e.bubbles || e._stopped) return;
    for (auto& [p, palive] : chain) {
        // Parents come nearest first, and the first one gone ends the walk rather than being
        // stepped over.
        if (e._stopped || !*palive) break;
        p->invokeListeners(e);
    }
}

void EventDispatcher::dispatchEventWith(std::string type, bool bubbles, Value data) {
    Event e(std::move(type), bubbles, std::move(data));
    dispatchEvent(e);
}

}  // namespace platform::runtime
