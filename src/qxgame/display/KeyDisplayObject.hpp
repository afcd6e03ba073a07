/*
 * Two layers over the display container: the first sorts touches by phase into empty hooks, the
 * second adds key state and joins the key dispatcher through IKeyDisplay. Subclasses override the
 * hooks they need, and those that override onDown or onUp must still reach pushKey and removeKey
 * for the key queries to stay right.
 */
#pragma once
// Touch hooks by phase, and held keys with double presses.
#include <cstdint>
#include <vector>

#include "platform/display/Touch.hpp"
#include "qxgame/core/KeyCore.hpp"
#include "qxgame/display/DisplayObjectContainer.hpp"

namespace qxgame::display {

class TouchDisplayObject : public DisplayObjectContainer {
    MUDRIK_BINDABLE(TouchDisplayObject, "qxgame.display.TouchDisplayObject")
public:
    static void bind(platform::runtime::Binding<TouchDisplayObject>& b) {
        b.inherit<DisplayObjectContainer>();
    }
    // True listens for touches and hands each one to the hook of its phase.
    void isTouch(bool on);
    // An override that does not call this version receives the raw event, and the phase hooks
    // below stay silent.
    virtual void onTouch(platform::display::TouchEvent& e);
    virtual void onTouchBegin(const platform::display::Touch&) {}
    virtual void onTouchHover(const platform::display::Touch&) {}
    virtual void onTouchMove(const platform::display::Touch&) {}
    virtual void onTouchEnd(const platform::display::Touch&) {}

private:
    // 0 while not listening.
    platform::runtime::ListenerId _touchId = 0;
};

class KeyDisplayObject : public TouchDisplayObject, public core::IKeyDisplay {
    MUDRIK_BINDABLE(KeyDisplayObject, "qxgame.display.KeyDisplayObject")
public:
    // Shared by all objects; pushKey copies it into _window, so a change takes effect at the next
    // press.
    static inline int32_t doubleKeyTime = 20;
    static void bind(platform::runtime::Binding<KeyDisplayObject>& b);

    void onDown(uint32_t key) override { pushKey(key); }
    void pushKey(uint32_t key);
    void removeKey(uint32_t key);
    void clearDoubleKey() { _history.clear(); }
    virtual void onUp(uint32_t key) { removeKey(key); }
    void openKey();
    virtual void clearKey();
    void onKeyDown(platform::input::KeyboardEvent& e) override;
    void onKeyUp(platform::input::KeyboardEvent& e) override;
    void discarded() override;
    void onFrame() override;
    bool isKeyDown(uint32_t key) const;
    bool isKeyDoubleDown(uint32_t key) const;
    bool isKeyUp(uint32_t key) const { return !isKeyDown(key); }
    // The live list, not a copy: edits change what isKeyDown reports.
    std::vector<uint32_t>& getDownKeys() { return _held; }
    void stopAllKey();
    void dispose() override;

protected:
    // Only roles count the double-press window down.
    virtual bool countsDoubleWindow() const { return false; }
    // The last key pressed, or -1 after its release; wider than a key code so that -1 stays
    // distinct.
    int64_t _lastDown = 0;
    // Steps left before a release clears the history.
    int32_t _window = 20;
    // Presses, oldest first; held repeats are not recorded.
    std::vector<uint32_t> _history;
    // Keys now down, in press order, without duplicates.
    std::vector<uint32_t> _held;
};

}  // namespace qxgame::display
