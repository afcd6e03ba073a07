#pragma once
// The target of a switch: told every step whether its switch is open.
#include "qxgame/display/EventActor.hpp"

namespace qxgame::display {

class SwitchDisplay : public EventActor {
    MUDRIK_BINDABLE(SwitchDisplay, "qxgame.display.SwitchDisplay")
public:
    using EventActor::EventActor;
    static void bind(platform::runtime::Binding<SwitchDisplay>& b) { b.inherit<EventActor>(); }
    virtual void onSwitch(bool open) { (void)open; }
};

}  // namespace qxgame::display
