#pragma once
// The second tower floor: the soy sauce steps out of the way for good.
#include <optional>
#include <string>

#include "game/world/GameWorld.hpp"
#include "game/world/SceneKit.hpp"

namespace game::world {

class Tower2World : public GameWorld {
    MUDRIK_BINDABLE(Tower2World, "game.world.Tower2World")
public:
    Tower2World(std::string mapName = "", std::optional<std::string> targetName = std::nullopt);
    static void bind(platform::runtime::Binding<Tower2World>& b);

    void onInit() override;
    void dispose() override;

    // ---- for the map's story scripts
    void monsterMove();

private:
    SceneKit _scene{*this};
};

}  // namespace game::world
