#pragma once
// Held keys, the displays that hear every key, and virtual keys injected by on-screen buttons.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/input/InputEvents.hpp"
#include "platform/runtime/EventDispatcher.hpp"

namespace qxgame::core {

// What the keyboard core calls on a registered display.
class IKeyDisplay {
public:
    virtual ~IKeyDisplay() = default;
    virtual void onKeyDown(platform::input::KeyboardEvent& e) = 0;
    virtual void onKeyUp(platform::input::KeyboardEvent& e) = 0;
    virtual void onDown(uint32_t code) = 0;
};

class KeyCore {
public:
    // Hears the key events of the native stage; injected keys are dispatched there too, so
    // every other listener of the stage sees them as well.
    explicit KeyCore(platform::runtime::EventDispatcher& stage);
    ~KeyCore();
    KeyCore(const KeyCore&) = delete;
    KeyCore& operator=(const KeyCore&) = delete;

    void addKeyEvent(const std::shared_ptr<IKeyDisplay>& d) { _keys.push_back(d); }
    void removeKeyEvent(const IKeyDisplay* d);
    void resetPort();
    void onDown(uint32_t code);
    void onUp(uint32_t code);
    const std::vector<uint32_t>& keyDown() const { return _keyDown; }
    bool isDown(uint32_t code) const;
    platform::runtime::EventDispatcher& nativeStage() const { return *_stage; }

private:
    void handle(platform::input::KeyboardEvent& e, bool down);
    std::vector<std::shared_ptr<IKeyDisplay>> live();
    platform::runtime::EventDispatcher* _stage;
    platform::runtime::ListenerId _downId = 0, _upId = 0;
    // Held weakly: a display that goes away without unregistering simply stops hearing keys.
    std::vector<std::weak_ptr<IKeyDisplay>> _keys;
    std::vector<uint32_t> _keyDown;
};

}  // namespace qxgame::core
