#pragma once
// The world classes that maps name in their `world` attribute, registered by full name
// ("game.world.GameWorld"...); each is built with (map name, entry name).
namespace game::world {

class WorldInclude {};

void registerWorldClasses();

}  // namespace game::world
