#pragma once
// The hamburger crab's beach; an egg NPC hands out eggs.
#include <optional>
#include <string>

#include "game/world/GameWorld.hpp"

namespace game::world {

class Shtimp8World : public GameWorld {
    MUDRIK_BINDABLE(Shtimp8World, "game.world.Shtimp8World")
public:
    static constexpr const char* BOSS = "hamburgCrab_boss";
    static constexpr const char* TASK = "611022";

    Shtimp8World(std::string mapName = "", std::optional<std::string> targetName = std::nullopt);
    static void bind(platform::runtime::Binding<Shtimp8World>& b);

    void onInit() override;
    void onFrame() override;

    // ---- for the map's story scripts
    void turnRight();
    void getEgg();
};

}  // namespace game::world
