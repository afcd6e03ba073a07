/*
 * Tries to complete the arrival task on each entry, after the base world has been set up.
 */
#include "game/world/VillageWorld.hpp"

namespace game::world {

VillageWorld::VillageWorld(std::string mapName, std::optional<std::string> targetName)
    : GameWorld(std::move(mapName), std::move(targetName)) {}

void VillageWorld::onInit() {
    GameWorld::onInit();
    completeTask(ARRIVAL_TASK);
}

}  // namespace game::world
