#pragma once
// The milk map: its NPC walks off while the story holds input and talk tips back.
#include <optional>
#include <string>

#include "game/world/GameWorld.hpp"
#include "game/world/SceneKit.hpp"

namespace game::world {

class MilkWorld : public GameWorld {
    MUDRIK_BINDABLE(MilkWorld, "game.world.MilkWorld")
public:
    MilkWorld(std::string mapName = "", std::optional<std::string> targetName = std::nullopt);
    static void bind(platform::runtime::Binding<MilkWorld>& b);

    void dispose() override;

    // ---- for the map's story scripts
    void npcMove();

private:
    SceneKit _scene{*this};
};

}  // namespace game::world
