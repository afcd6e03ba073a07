/*
 * Ties a touch to its target object and answers where the touch is and which objects it concerns.
 * The searches of TouchEvent filter by phase, and getTouch() also by id, before isTouching()
 * climbs from the target through its parents.
 */
#include "platform/display/Touch.hpp"

#include "platform/display/DisplayObjectContainer.hpp"

namespace platform::display {

void Touch::setTarget(const std::shared_ptr<DisplayObject>& t) {
    _target = t;
    // A non-null pointer whose weak copy is already expired has no owner, so the bare address is
    // kept; that object must outlive the touch.
    _unowned = t && _target.expired() ? t.get() : nullptr;
}

std::shared_ptr<DisplayObject> Touch::targetPtr() const {
    if (_unowned) return _unowned->self();
    return _target.lock();
}

Point Touch::getLocation(const DisplayObject* space) const {
    return space ? space->globalToLocal({globalX, globalY}) : Point{globalX, globalY};
}

Point Touch::getPreviousLocation(const DisplayObject* space) const {
    return space ? space->globalToLocal({previousGlobalX, previousGlobalY})
                 : Point{previousGlobalX, previousGlobalY};
}

Point Touch::getMovement(const DisplayObject* space) const {
    // Both points are converted at the time of the call. With a null space, globalX going from 10
    // to 30 gives 20.
    Point now = getLocation(space), before = getPreviousLocation(space);
    return {now.x - before.x, now.y - before.y};
}

bool Touch::isTouching(const DisplayObject* object) const {
    auto t = targetPtr();
    if (!t || !object) return false;
    for (const DisplayObject* o = t.get(); o; o = o->parent())
        if (o == object) return true;
    return false;
}

// A negative id matches any touch, a null target none. The result points into touches and lasts
// only while that vector is unchanged.
const Touch* TouchEvent::getTouch(const DisplayObject* target, std::string_view phase, int id) const {
    for (auto& t : touches)
        if ((phase.empty() || t.phase == phase) && (id < 0 || t.id == id) && t.isTouching(target)) return &t;
    return nullptr;
}

std::vector<const Touch*> TouchEvent::getTouches(const DisplayObject* target, std::string_view phase) const {
    std::vector<const Touch*> out;
    for (auto& t : touches)
        if ((phase.empty() || t.phase == phase) && t.isTouching(target)) out.push_back(&t);
    return out;
}

}  // namespace platform::display
