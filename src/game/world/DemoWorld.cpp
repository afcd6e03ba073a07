/*
 * Adds a trial key to the game world: after the base has handled a key press, T builds a flying
 * role by its registered class name at the hero's position and adds it to the map. A failed build
 * is logged and play goes on.
 */
#include "game/world/DemoWorld.hpp"

#include <exception>

#include "platform/runtime/ClassRegistry.hpp"
#include "qxgame/display/BaseRole.hpp"
#include "qxgame/log.hpp"

namespace game::world {

using platform::runtime::ClassRegistry;
using platform::runtime::HostObject;
using platform::runtime::Value;

DemoWorld::DemoWorld(std::string mapName, std::optional<std::string> targetName)
    : GameWorld(std::move(mapName), std::move(targetName)) {}

void DemoWorld::onDown(uint32_t key) {
    GameWorld::onDown(key);
    auto& hero = role();
    if (key != KEY_T || !hero) return;
    try {
        // The position is cut to whole numbers, 120.9 becoming 120, and the world passes itself as
        // the last argument.
        Value args[] = {Value("tofu1"), Value(static_cast<int>(hero->x())),
                        Value(static_cast<int>(hero->y())),
                        Value(std::static_pointer_cast<HostObject>(shared_from_this()))};
        if (auto fly = ClassRegistry::global().create<qxgame::display::BaseRole>("game.role.FlyRole", args))
            addChild(fly);
    } catch (const std::exception& e) {
        qxgame::log("飞行角色无法建立：", "tofu1", e.what());
    }
}

}  // namespace game::world
