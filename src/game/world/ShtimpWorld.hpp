#pragma once
// The ice cave: the egg that breaks the ice wall open. Once the wall is broken, every entry finds
// it gone.
#include <optional>
#include <string>

#include "game/world/GameWorld.hpp"
#include "game/world/SceneKit.hpp"

namespace game::world {

class ShtimpWorld : public GameWorld {
    MUDRIK_BINDABLE(ShtimpWorld, "game.world.ShtimpWorld")
public:
    ShtimpWorld(std::string mapName = "", std::optional<std::string> targetName = std::nullopt);
    static void bind(platform::runtime::Binding<ShtimpWorld>& b);

    void onInit() override;
    void dispose() override;

    // ---- for the map's story scripts
    void iceBreaking();
    void EggBreakingIce();

private:
    SceneKit _scene{*this};
};

}  // namespace game::world
