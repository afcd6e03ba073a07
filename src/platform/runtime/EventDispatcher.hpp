#pragma once
// Text-typed events with removable listeners; dispatch copes with listeners that add or
// remove listeners, or dispose the dispatcher, while it runs.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Value.hpp"

namespace platform::runtime {

class EventDispatcher;

class Event {
public:
    explicit Event(std::string type, bool bubbles = false, Value data = {})
        : type(std::move(type)), bubbles(bubbles), data(std::move(data)) {}
    virtual ~Event() = default;
    std::string type;
    bool bubbles = false;
    Value data;
    EventDispatcher* target = nullptr;
    EventDispatcher* currentTarget = nullptr;
    void stopPropagation() { _stopped = true; }
    void stopImmediatePropagation() { _stopped = _stoppedNow = true; }
    bool stopped() const { return _stopped; }
    bool stoppedNow() const { return _stoppedNow; }

private:
    friend class EventDispatcher;
    bool _stopped = false;
    bool _stoppedNow = false;
};

using ListenerId = uint64_t;

// Storage kept per nesting depth for work that may run inside itself (a listener dispatching
// another event): each level takes the item of its depth and hands it back through `release`,
// so that once a depth has been reached nothing there allocates again.
template <class T>
class DepthSlots {
public:
    explicit DepthSlots(void (*release)(T&)) : _release(release) {}
    class Taken {
    public:
        Taken(DepthSlots& s, T& item) : _s(s), _item(item) {}
        Taken(const Taken&) = delete;
        Taken& operator=(const Taken&) = delete;
        ~Taken() {
            _s._release(_item);
            --_s._depth;
        }
        T& operator*() { return _item; }
        T* operator->() { return &_item; }

    private:
        DepthSlots& _s;
        T& _item;
    };
    Taken take() {
        if (_items.size() <= _depth) _items.emplace_back();
        return Taken(*this, _items[_depth++]);
    }

private:
    std::deque<T> _items;  // grows without moving what is taken
    size_t _depth = 0;
    void (*_release)(T&);
};

class EventDispatcher {
public:
    using Listener = std::function<void(Event&)>;
    EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;
    virtual ~EventDispatcher();

    ListenerId addEventListener(std::string type, Listener fn);
    // Removed after its first call.
    ListenerId addOnceListener(std::string type, Listener fn);
    void removeEventListener(ListenerId id);
    void removeEventListeners(std::string_view type = {});  // empty type: all of them
    bool hasEventListener(std::string_view type) const;

    // Runs the listeners here, then up the bubble chain when the event bubbles.
    void dispatchEvent(Event& e);
    void dispatchEventWith(std::string type, bool bubbles = false, Value data = {});

protected:
    // The next dispatcher a bubbling event reaches (a display object's parent).
    virtual EventDispatcher* bubbleParent() const { return nullptr; }
    void invokeListeners(Event& e);

private:
    struct Entry {
        ListenerId id;
        std::string type;
        Listener fn;
        bool once = false;
        bool removed = false;
    };
    std::vector<std::shared_ptr<Entry>> _listeners;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace platform::runtime
