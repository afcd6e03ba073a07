#pragma once
#include <memory>

#include "platform/runtime/Value.hpp"
#include "qxgame/display/BodyDisplayObject.hpp"

namespace qxgame::display {

class BaseRole;

// A dropped item that the hero picks up.
class Spoils : public BodyDisplayObject {
    MUDRIK_BINDABLE(Spoils, "qxgame.display.Spoils")
public:
    static void bind(platform::runtime::Binding<Spoils>& b) { b.inherit<BodyDisplayObject>(); }
    bool isPickUp = false;
    virtual void pickUp(BaseRole&) {}
    // What the loot memory keeps of it when the world goes.
    virtual platform::runtime::Value memoryRecord() const { return platform::runtime::Value::object(); }
};

}  // namespace qxgame::display
