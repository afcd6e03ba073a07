#include "game/world/VolcanoBaseWorld.hpp"

#include "game/actor/Hazards.hpp"
#include "qxgame/tmx/Map.hpp"

namespace game::world {

VolcanoBaseWorld::VolcanoBaseWorld(std::string mapName, std::optional<std::string> targetName)
    : GameWorld(std::move(mapName), std::move(targetName)) {}

void VolcanoBaseWorld::onInit() {
    GameWorld::onInit();
    // Among the map's objects, so that it steps with them and stops with the world.
    if (auto m = map()) m->addActor(std::make_shared<actor::FireBall>(FIREBALL, 24));
}

}  // namespace game::world
