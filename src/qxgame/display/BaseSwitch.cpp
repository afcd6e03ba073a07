/*
 * Holds the switch's target as a name and turns it into a display on demand, through a weak
 * reference that is emptied whenever the name is set.
 */
#include "qxgame/display/BaseSwitch.hpp"

#include "qxgame/display/World.hpp"

namespace qxgame::display {

void BaseSwitch::switchDisplay(const std::string& name) {
    _target = name;
    _found.reset();
}

std::shared_ptr<SwitchDisplay> BaseSwitch::getSwitchDisplay() {
    if (auto s = _found.lock()) return s;
    auto w = world.lock();
    if (!w || _target.empty()) return nullptr;
    // An actor of another class casts to null, which caches nothing, so the next call searches
    // again.
    auto s = std::dynamic_pointer_cast<SwitchDisplay>(w->getActorFormName(_target));
    _found = s;
    return s;
}

void BaseSwitch::bind(platform::runtime::Binding<BaseSwitch>& b) {
    b.inherit<EventActor>();
    b.property(
        "switchDisplay", [](BaseSwitch& s) { return s.switchDisplay(); },
        [](BaseSwitch& s, std::string v) { s.switchDisplay(v); });
    b.property(
        "isOpen", [](BaseSwitch& s) { return s.isOpen(); }, [](BaseSwitch& s, bool v) { s.isOpen(v); });
}

}  // namespace qxgame::display
