#pragma once
#include <memory>
#include <string>

#include "platform/runtime/Value.hpp"
#include "qxgame/display/BodyDisplayObject.hpp"

namespace qxgame::display {

class BaseRole;
class World;
}  // namespace qxgame::display
namespace qxgame::data {
class RoleAttributeData;
}
namespace qxgame::display {

// A dropped item that the hero picks up.
class Spoils : public BodyDisplayObject {
    MUDRIK_BINDABLE(Spoils, "qxgame.display.Spoils")
public:
    static void bind(platform::runtime::Binding<Spoils>& b) { b.inherit<BodyDisplayObject>(); }
    // The class role drops and restored loot are made of; the game installs its own.
    static inline std::string defaultClass = "qxgame.display.Spoils";
    // One loot object of the slot's class, not yet added to the world.
    static std::shared_ptr<Spoils> createDefault(const std::shared_ptr<World>& world,
                                                 std::shared_ptr<data::RoleAttributeData> attributes, int x,
                                                 int y, const std::string& target, bool isNew = false,
                                                 int count = 1,
                                                 const platform::runtime::Value& extendData = {});
    bool isPickUp = false;
    virtual void pickUp(BaseRole&) {}
    // What the loot memory keeps of it when the world goes.
    virtual platform::runtime::Value memoryRecord() const { return platform::runtime::Value::object(); }
};

}  // namespace qxgame::display
