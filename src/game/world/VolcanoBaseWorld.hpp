#pragma once
// The volcano maps: a fireball falls on the hero, bursts and comes back by itself.
#include <optional>
#include <string>

#include "game/world/GameWorld.hpp"

namespace game::world {

class VolcanoBaseWorld : public GameWorld {
    MUDRIK_BINDABLE(VolcanoBaseWorld, "game.world.VolcanoBaseWorld")
public:
    static constexpr const char* FIREBALL = "volcano_fireball";

    VolcanoBaseWorld(std::string mapName = "", std::optional<std::string> targetName = std::nullopt);
    static void bind(platform::runtime::Binding<VolcanoBaseWorld>& b) { b.inherit<GameWorld>(); }

    void onInit() override;
};

}  // namespace game::world
