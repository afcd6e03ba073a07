#pragma once
// The ice slope the egg rolls down and away.
#include <optional>
#include <string>

#include "game/world/GameWorld.hpp"
#include "game/world/SceneKit.hpp"

namespace game::world {

class Shtimp4World : public GameWorld {
    MUDRIK_BINDABLE(Shtimp4World, "game.world.Shtimp4World")
public:
    Shtimp4World(std::string mapName = "", std::optional<std::string> targetName = std::nullopt);
    static void bind(platform::runtime::Binding<Shtimp4World>& b);

    void onInit() override;
    void dispose() override;

    // ---- for the map's story scripts
    void EggMove();

private:
    SceneKit _scene{*this};
};

}  // namespace game::world
