/*
 * Counts a buff's time down and shows its effect on each action, with a bonus of 0 unless a
 * subclass overrides it.
 */
#include "qxgame/buff/BuffRef.hpp"

namespace qxgame::buff {

BuffRef::BuffRef(std::string name, std::weak_ptr<platform::runtime::HostObject> owner, int32_t seconds,
                 std::optional<std::string> effectName)
    : _targetName(std::move(name)),
      _currentRole(std::move(owner)),
      _currentTime(seconds),
      _effectActionName(std::move(effectName)) {}

void BuffRef::action() {
    if (_effectActionName) onBuffAnimation();
}

void BuffRef::onBuffAnimation() {
    if (showEffect) showEffect(*this);
}

int32_t BuffRef::getAttributeBonus(const std::string&) {
    return 0;
}

// Call once a second: from 3 it returns false, false, true.
bool BuffRef::outTime() {
    if (_currentTime == -1) return false;
    --_currentTime;
    return _currentTime <= 0;
}

}  // namespace qxgame::buff
