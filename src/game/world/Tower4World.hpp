#pragma once
// The last tower: no fight here. It preloads the ending picture for the first round and its story
// ends the game through `gameover`.
#include <optional>
#include <string>

#include "game/world/GameWorld.hpp"

namespace game::world {

class Tower4World : public GameWorld {
    MUDRIK_BINDABLE(Tower4World, "game.world.Tower4World")
public:
    Tower4World(std::string mapName = "", std::optional<std::string> targetName = std::nullopt);
    static void bind(platform::runtime::Binding<Tower4World>& b);

    void onInit() override;

    // ---- for the map's story scripts
    void monsterMove(const std::string& name);
    void gameover();
};

}  // namespace game::world
