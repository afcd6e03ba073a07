/*
 * Recomputes the plate's state from scratch in each step and passes it to the linked display,
 * pressed or not.
 */
#include "qxgame/display/MoveSwitch.hpp"

#include "qxgame/display/RefRole.hpp"

namespace qxgame::display {

MoveSwitch::MoveSwitch(const std::string& target, int fps) : BaseSwitch(target, fps) {
    stop();
}

void MoveSwitch::onInit() {
    BaseSwitch::onInit();
    isThrough(false);
    onContainsBody = [this](const std::shared_ptr<Body>& b) {
        // The plate's own body must not count, or it could hold itself open.
        if (b == _body) return;
        if (bodyOwner<RefRole>(*b) || bodyOwner<Actor>(*b)) _isOpen = true;
    };
}

void MoveSwitch::onFrame() {
    // Unless a contact sets it again before onSwitch below, the target is told the plate is
    // closed.
    _isOpen = false;
    BaseSwitch::onFrame();
    if (auto target = getSwitchDisplay()) target->onSwitch(_isOpen);
}

}  // namespace qxgame::display
