#pragma once
// A rectangle of the map that warps the hero or starts a story when a role's body enters it.
#include "qxgame/display/BodyDisplayObject.hpp"

namespace qxgame::display {

class BaseRole;

class EventDisplay : public BodyDisplayObject {
    MUDRIK_BINDABLE(EventDisplay, "qxgame.display.EventDisplay")
public:
    static void bind(platform::runtime::Binding<EventDisplay>& b) { b.inherit<BodyDisplayObject>(); }
    virtual void onEvent(BaseRole&) {}
    double rectWidth = 0, rectHeight = 0;
};

}  // namespace qxgame::display
