#pragma once
// The candy cave: a camera tour over the terraces.
#include <optional>
#include <string>

#include "game/world/GameWorld.hpp"
#include "game/world/SceneKit.hpp"

namespace game::world {

class CandyWorld : public GameWorld {
    MUDRIK_BINDABLE(CandyWorld, "game.world.CandyWorld")
public:
    CandyWorld(std::string mapName = "", std::optional<std::string> targetName = std::nullopt);
    static void bind(platform::runtime::Binding<CandyWorld>& b);

    void onInit() override;
    void dispose() override;

    // ---- for the map's story scripts
    void lens();

private:
    SceneKit _scene{*this};
};

}  // namespace game::world
