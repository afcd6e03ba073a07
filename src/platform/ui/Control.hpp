#pragma once
// The base of the toolkit's controls: a container with a size of its own. Changes only
// mark the control invalid; the work is done once, in validate(), which drawing, hit tests
// and size queries call first. So a view may set a dozen properties at no cost.
#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "platform/display/Sprite.hpp"
#include "platform/display/Touch.hpp"

namespace platform::ui {

// What changed since the last validation.
namespace Invalidation {
constexpr unsigned SIZE = 1, LAYOUT = 2, STATE = 4, DATA = 8, SELECTED = 16, SKIN = 32, STYLES = 64,
                   SCROLL = 128;
constexpr unsigned ALL = ~0u;
}  // namespace Invalidation

namespace ControlEvent {
inline const std::string CHANGE = "change";
inline const std::string RESIZE = "resize";  // the control's own size changed; does not bubble
inline const std::string ENTER = "enter";
inline const std::string FOCUS_IN = "focusIn";
inline const std::string FOCUS_OUT = "focusOut";
inline const std::string SCROLL = "scroll";
inline const std::string CLOSE = "close";
}  // namespace ControlEvent

inline bool isUnset(double v) {
    return std::isnan(v);
}
inline constexpr double UNSET = std::numeric_limits<double>::quiet_NaN();

class Control : public display::Sprite {
    MUDRIK_BINDABLE(Control, "platform.ui.Control")
public:
    Control() = default;
    static void bind(runtime::Binding<Control>& b);

    // Runs initialize() the first time, then draw() while anything is invalid.
    void validate();
    void invalidate(unsigned flags = Invalidation::ALL);
    bool isInvalid(unsigned flags = Invalidation::ALL) const { return (_invalid & flags) != 0; }
    bool isInitialized() const { return _initialized; }

    // The size asked for (UNSET: the control measures itself) and the size it has.
    double explicitWidth() const { return _explicitWidth; }
    double explicitHeight() const { return _explicitHeight; }
    void setSize(double w, double h);
    double actualWidth() {
        validate();
        return _actualWidth;
    }
    double actualHeight() {
        validate();
        return _actualHeight;
    }
    // In the parent's space, as for every display object; setting it asks for a size
    // rather than scaling.
    void setWidth(double w) override;
    void setHeight(double h) override;

    bool isEnabled() const { return _enabled; }
    virtual void setIsEnabled(bool on);

    display::Rectangle getBounds(const display::DisplayObject* targetSpace) const override;
    display::DisplayObject* hitTest(display::Point local) override;
    void render(render::Painter& painter) override;

protected:
    // Once, before the first draw: create children here.
    virtual void initialize() {}
    // Brings the children up to date with the invalid flags; ends by calling setActualSize.
    virtual void draw(unsigned flags) { (void)flags; }
    // Dispatches "resize" when the size changes.
    void setActualSize(double w, double h);
    bool insideBox(display::Point local) const {
        return local.x >= 0 && local.y >= 0 && local.x < _actualWidth && local.y < _actualHeight;
    }

private:
    double _explicitWidth = UNSET, _explicitHeight = UNSET;
    double _actualWidth = 0, _actualHeight = 0;
    unsigned _invalid = Invalidation::ALL;
    bool _initialized = false, _validating = false, _enabled = true;
};

// A touch that a control has taken for itself (a list that started to scroll): other
// controls under it stop treating it as a press.
namespace TouchClaims {
// A touch that begins is nobody's yet (whoever held the id before may be gone).
void began(int touchId);
void claim(int touchId, const display::DisplayObject* owner);
void release(int touchId, const display::DisplayObject* owner);
bool claimedByOther(int touchId, const display::DisplayObject* self);
}  // namespace TouchClaims

}  // namespace platform::ui
