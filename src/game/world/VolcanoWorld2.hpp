#pragma once
// The chocolate that runs off: once turned white, the dark one is gone on every entry.
#include <optional>
#include <string>

#include "game/world/GameWorld.hpp"
#include "game/world/SceneKit.hpp"

namespace game::world {

class VolcanoWorld2 : public GameWorld {
    MUDRIK_BINDABLE(VolcanoWorld2, "game.world.VolcanoWorld2")
public:
    VolcanoWorld2(std::string mapName = "", std::optional<std::string> targetName = std::nullopt);
    static void bind(platform::runtime::Binding<VolcanoWorld2>& b);

    void onInit() override;
    void dispose() override;

    // ---- for the map's story scripts
    void chocolateRun();

private:
    SceneKit _scene{*this};
};

}  // namespace game::world
