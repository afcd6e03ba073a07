#pragma once
// Touches on the stage: the mouse is touch 0, fingers count from 1. A touch that begins on
// an object stays with it until it ends, wherever it moves.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/Events.hpp"
#include "platform/display/Geometry.hpp"

namespace platform::display {

class DisplayObject;

namespace TouchPhase {
inline const std::string BEGAN = "began";
inline const std::string MOVED = "moved";
inline const std::string STATIONARY = "stationary";  // another touch changed
inline const std::string ENDED = "ended";
inline const std::string HOVER = "hover";
}  // namespace TouchPhase

class Touch {
public:
    int id = 0;
    std::string phase;
    double globalX = 0, globalY = 0;
    double previousGlobalX = 0, previousGlobalY = 0;
    double timestamp = 0;  // seconds on the program's clock
    int tapCount = 0;

    DisplayObject* target() const { return targetPtr().get(); }
    std::shared_ptr<DisplayObject> targetPtr() const;
    void setTarget(const std::shared_ptr<DisplayObject>& t);
    Point getLocation(const DisplayObject* space) const;
    Point getPreviousLocation(const DisplayObject* space) const;
    Point getMovement(const DisplayObject* space) const;
    // True when the touch's target is the object or inside it.
    bool isTouching(const DisplayObject* object) const;

private:
    // Held weakly; an object no shared pointer owns (a stage on a test's stack) by address.
    std::weak_ptr<DisplayObject> _target;
    DisplayObject* _unowned = nullptr;
};

// Bubbles from the touched object; carries every current touch.
class TouchEvent : public runtime::Event {
public:
    explicit TouchEvent(std::vector<Touch> touches)
        : Event(DisplayEvent::TOUCH, true), touches(std::move(touches)) {}
    std::vector<Touch> touches;

    // The first touch on the object (or inside it) in that phase; any phase when empty.
    const Touch* getTouch(const DisplayObject* target, std::string_view phase = {}, int id = -1) const;
    std::vector<const Touch*> getTouches(const DisplayObject* target, std::string_view phase = {}) const;
    bool interactsWith(const DisplayObject* target) const { return getTouch(target) != nullptr; }
};

}  // namespace platform::display
