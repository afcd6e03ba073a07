#pragma once
// The second cucumber map: the game's rules alone, under a class of its own that the map names.
#include <optional>
#include <string>

#include "game/world/GameWorld.hpp"

namespace game::world {

class Cucumber2World : public GameWorld {
    MUDRIK_BINDABLE(Cucumber2World, "game.world.Cucumber2World")
public:
    Cucumber2World(std::string mapName = "", std::optional<std::string> targetName = std::nullopt)
        : GameWorld(std::move(mapName), std::move(targetName)) {}
    static void bind(platform::runtime::Binding<Cucumber2World>& b) { b.inherit<GameWorld>(); }
};

}  // namespace game::world
