/*
 * Turns raw touch and key events into per-object hooks and state. A key event passes the repeat
 * filter in onKeyDown, reaches the virtual onDown or onUp, and ends in pushKey or removeKey, which
 * keep the held list and the press history that the queries read. Key events need openKey first,
 * and clearKey undoes it on discard and dispose.
 */
#include "qxgame/display/KeyDisplayObject.hpp"

#include <algorithm>

#include "platform/display/Events.hpp"
#include "qxgame/core/GameCore.hpp"

namespace qxgame::display {

using namespace platform;

void TouchDisplayObject::isTouch(bool on) {
    if (on) {
        // A nonzero id means a listener is already in place, so repeated calls with true do not
        // deliver a touch twice.
        if (_touchId == 0)
            _touchId = addEventListener(platform::display::DisplayEvent::TOUCH, [this](runtime::Event& e) {
                if (auto* t = dynamic_cast<platform::display::TouchEvent*>(&e)) onTouch(*t);
            });
    } else {
        removeEventListeners(platform::display::DisplayEvent::TOUCH);
        _touchId = 0;
    }
}

void TouchDisplayObject::onTouch(platform::display::TouchEvent& e) {
    namespace P = platform::display::TouchPhase;
    // Only this object's touches; a resting touch is ignored.
    for (const auto* t : e.getTouches(this)) {
        if (t->phase == P::BEGAN)
            onTouchBegin(*t);
        else if (t->phase == P::MOVED)
            onTouchMove(*t);
        else if (t->phase == P::ENDED)
            onTouchEnd(*t);
        else if (t->phase == P::HOVER)
            onTouchHover(*t);
    }
}

void KeyDisplayObject::pushKey(uint32_t key) {
    // A repeated down event for a held key is dropped here, or holding a key would count as a
    // double press.
    if (isKeyDown(key)) return;
    _history.push_back(key);
    // Only the last two presses decide a double press; objects that never count the window
    // down would otherwise keep every press of the run.
    if (_history.size() > 16) _history.erase(_history.begin(), _history.end() - 2);
    _window = doubleKeyTime;
    _held.push_back(key);
}

void KeyDisplayObject::removeKey(uint32_t key) {
    auto it = std::find(_held.begin(), _held.end(), key);
    if (it == _held.end()) return;
    _held.erase(it);
    // The window is judged at release. With a window of 20 counted down each step, a key let go
    // after 12 steps stays in the history, and pressing it again makes a double; one held for 20
    // steps or more is forgotten.
    if (_window <= 0) _history.clear();
}

void KeyDisplayObject::openKey() {
    // shared_from_this needs the object to be owned by a shared_ptr already, so this cannot be
    // called from a constructor.
    if (auto& k = core::GameCore::keyCore)
        k->addKeyEvent(std::dynamic_pointer_cast<core::IKeyDisplay>(shared_from_this()));
}

void KeyDisplayObject::clearKey() {
    if (auto& k = core::GameCore::keyCore) k->removeKeyEvent(this);
}

void KeyDisplayObject::onKeyDown(input::KeyboardEvent& e) {
    if (static_cast<int64_t>(e.keyCode) == _lastDown) return;
    _lastDown = e.keyCode;
    onDown(e.keyCode);
}

void KeyDisplayObject::onKeyUp(input::KeyboardEvent& e) {
    // -1 matches no unsigned key code, so the same key can be pressed again.
    if (static_cast<int64_t>(e.keyCode) == _lastDown) _lastDown = -1;
    onUp(e.keyCode);
}

void KeyDisplayObject::discarded() {
    TouchDisplayObject::discarded();
    clearKey();
}

void KeyDisplayObject::onFrame() {
    TouchDisplayObject::onFrame();
    if (countsDoubleWindow() && _window > 0) --_window;
}

bool KeyDisplayObject::isKeyDown(uint32_t key) const {
    return std::find(_held.begin(), _held.end(), key) != _held.end();
}

bool KeyDisplayObject::isKeyDoubleDown(uint32_t key) const {
    // The size test comes first because n is unsigned, and n - 2 would wrap on a short history.
    size_t n = _history.size();
    return n >= 2 && _history[n - 1] == key && _history[n - 2] == key;
}

void KeyDisplayObject::stopAllKey() {
    // These codes go through the virtual onUp, so overrides see a release even for a key that is
    // not held; any other held key is dropped without one.
    for (uint32_t k : {83u, 87u, 65u, 68u}) onUp(k);
    _held.clear();
}

void KeyDisplayObject::dispose() {
    if (disposed()) return;
    TouchDisplayObject::dispose();
    clearKey();
}

void KeyDisplayObject::bind(runtime::Binding<KeyDisplayObject>& b) {
    b.inherit<TouchDisplayObject>();
    b.method("isKeyDown", &KeyDisplayObject::isKeyDown);
    b.method("isKeyDoubleDown", &KeyDisplayObject::isKeyDoubleDown);
    b.method("stopAllKey", &KeyDisplayObject::stopAllKey);
    b.method("openKey", &KeyDisplayObject::openKey);
}

}  // namespace qxgame::display
