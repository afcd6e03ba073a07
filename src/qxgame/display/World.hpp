#pragma once
// One playable map scene: physics space, level, roles, story runner, HUD and camera.
#include <string>
#include <vector>

#include "platform/physics/Space.hpp"
#include "qxgame/display/KeyDisplayObject.hpp"

namespace qxgame::display {

class World : public KeyDisplayObject {
    MUDRIK_BINDABLE(World, "qxgame.display.World")
public:
    static inline double worldScale = 1.3;
    static inline std::string defalutClass = "qxgame.display.World";

    World(std::string mapName = "", std::optional<std::string> targetName = std::nullopt);
    static void bind(platform::runtime::Binding<World>& b);
    virtual void createRole(const std::vector<std::string>& roles) { _roleAssets = roles; }
    const std::vector<std::string>& loadRoles() const { return _roleAssets; }
    platform::physics::Space* physicsSpace() const { return _physicsSpace.get(); }
    // The visible rectangle in world coordinates, for culling.
    const Rectangle& drawRect() const { return _drawRect; }
    void clearKey() override {}
    void clearKeyLient() { KeyDisplayObject::clearKey(); }
    void discarded() override { isDiscarded = true; }
    bool isDiscarded = false;
    const std::string& mapTarget() const { return _mapTarget; }
    const std::optional<std::string>& mapTargetNpcName() const { return _mapTargetNpcName; }

protected:
    std::unique_ptr<platform::physics::Space> _physicsSpace =
        std::make_unique<platform::physics::Space>(platform::physics::Vec2{0, 5000});
    Rectangle _drawRect;
    std::string _mapTarget;
    std::optional<std::string> _mapTargetNpcName;
    std::vector<std::string> _roleAssets;
};

void registerDisplayClasses();

}  // namespace qxgame::display
