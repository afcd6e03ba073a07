/*
 * Turns key events of the native stage into a list of held keys and calls on registered displays.
 * Virtual keys take the same path: onDown and onUp dispatch on the stage, whose listeners lead
 * back to handle, so real and injected keys share one state. The stage must outlive this object.
 */
#include "qxgame/core/KeyCore.hpp"

#include <algorithm>

namespace qxgame::core {

using platform::input::KeyboardEvent;
namespace EventType = platform::input::EventType;

KeyCore::KeyCore(platform::runtime::EventDispatcher& stage) : _stage(&stage) {
    _downId = stage.addEventListener(EventType::KEY_DOWN, [this](platform::runtime::Event& e) {
        if (auto* k = dynamic_cast<KeyboardEvent*>(&e)) handle(*k, true);
    });
    _upId = stage.addEventListener(EventType::KEY_UP, [this](platform::runtime::Event& e) {
        if (auto* k = dynamic_cast<KeyboardEvent*>(&e)) handle(*k, false);
    });
}

KeyCore::~KeyCore() {
    _stage->removeEventListener(_downId);
    _stage->removeEventListener(_upId);
}

// Removes one registration per call; a display added twice needs two.
void KeyCore::removeKeyEvent(const IKeyDisplay* d) {
    auto it = std::find_if(_keys.begin(), _keys.end(), [d](auto& w) { return w.lock().get() == d; });
    if (it != _keys.end()) _keys.erase(it);
}

// Returns owning pointers, so a display cannot be destroyed while a key is being handed to it.
std::vector<std::shared_ptr<IKeyDisplay>> KeyCore::live() {
    std::erase_if(_keys, [](auto& w) { return w.expired(); });
    std::vector<std::shared_ptr<IKeyDisplay>> out;
    out.reserve(_keys.size());
    for (auto& w : _keys) out.push_back(w.lock());
    return out;
}

void KeyCore::handle(KeyboardEvent& e, bool down) {
    auto it = std::find(_keyDown.begin(), _keyDown.end(), e.keyCode);
    // A repeated key-down is listed once, though displays still hear each repeat.
    if (down && it == _keyDown.end()) _keyDown.push_back(e.keyCode);
    if (!down && it != _keyDown.end()) _keyDown.erase(it);
    // A display that registers or leaves while a key is handed out takes effect at the next key.
    for (auto& d : live()) {
        if (down)
            d->onKeyDown(e);
        else
            d->onKeyUp(e);
    }
}

void KeyCore::resetPort() {
    // Copied, because a display's onDown may change the held keys during the loop.
    auto held = _keyDown;
    auto displays = live();
    for (uint32_t code : held)
        for (auto& d : displays) d->onDown(code);
}

void KeyCore::onDown(uint32_t code) {
    KeyboardEvent e(EventType::KEY_DOWN, code, 0);
    _stage->dispatchEvent(e);
}

void KeyCore::onUp(uint32_t code) {
    KeyboardEvent e(EventType::KEY_UP, code, 0);
    _stage->dispatchEvent(e);
}

bool KeyCore::isDown(uint32_t code) const {
    return std::find(_keyDown.begin(), _keyDown.end(), code) != _keyDown.end();
}

}  // namespace qxgame::core
