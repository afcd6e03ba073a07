#pragma once
// The bramble maps: the elite milk monster, and the knife NPC that leaves once rescued.
#include <optional>
#include <string>

#include "game/world/GameWorld.hpp"

namespace game::world {

class BrambleWorld : public GameWorld {
    MUDRIK_BINDABLE(BrambleWorld, "game.world.BrambleWorld")
public:
    static constexpr const char* ELITE = "JY_milkmonster";

    BrambleWorld(std::string mapName = "", std::optional<std::string> targetName = std::nullopt);
    static void bind(platform::runtime::Binding<BrambleWorld>& b);

    void onInit() override;
};

}  // namespace game::world
