#pragma once
// The village: entering it finishes the task that asks the player to come here, once the task
// is accepted and its condition holds. Other village maps build on it.
#include <optional>
#include <string>

#include "game/world/GameWorld.hpp"

namespace game::world {

class VillageWorld : public GameWorld {
    MUDRIK_BINDABLE(VillageWorld, "game.world.VillageWorld")
public:
    static constexpr const char* ARRIVAL_TASK = "613037";

    VillageWorld(std::string mapName = "", std::optional<std::string> targetName = std::nullopt);
    static void bind(platform::runtime::Binding<VillageWorld>& b) { b.inherit<GameWorld>(); }

    void onInit() override;
};

}  // namespace game::world
