#pragma once
// The hill the egg slides down, telling its story on the way.
#include <optional>
#include <string>

#include "game/world/GameWorld.hpp"
#include "game/world/SceneKit.hpp"

namespace game::world {

class CrabWorld : public GameWorld {
    MUDRIK_BINDABLE(CrabWorld, "game.world.CrabWorld")
public:
    CrabWorld(std::string mapName = "", std::optional<std::string> targetName = std::nullopt);
    static void bind(platform::runtime::Binding<CrabWorld>& b);

    void onInit() override;
    void dispose() override;

    // ---- for the map's story scripts
    void EggMove();
    void catchEgg();

private:
    SceneKit _scene{*this};
};

}  // namespace game::world
