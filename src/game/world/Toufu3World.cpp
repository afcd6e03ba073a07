/*
 * Once the base class has set up the world, a boss that counts as killed is removed from the map;
 * otherwise the map stays as loaded.
 */
#include "game/world/Toufu3World.hpp"

#include "game/world/BossRules.hpp"
#include "qxgame/display/Actor.hpp"
#include "qxgame/tmx/Map.hpp"

namespace game::world {

Toufu3World::Toufu3World(std::string mapName, std::optional<std::string> targetName)
    : GameWorld(std::move(mapName), std::move(targetName)) {}

void Toufu3World::onInit() {
    GameWorld::onInit();
    if (!rules::killed(BOSS)) return;
    // The map places this boss among its objects.
    if (auto boss = getActorFormName(BOSS); boss && map()) map()->removeActor(*boss);
}

void Toufu3World::bind(platform::runtime::Binding<Toufu3World>& b) {
    b.inherit<GameWorld>();
}

}  // namespace game::world
