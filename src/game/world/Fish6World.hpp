#pragma once
// The octopus boss hunts the hero from the start; its defeat completes its task.
#include <optional>
#include <string>

#include "game/world/GameWorld.hpp"

namespace game::world {

class Fish6World : public GameWorld {
    MUDRIK_BINDABLE(Fish6World, "game.world.Fish6World")
public:
    static constexpr const char* BOSS = "boss_octopus";
    static constexpr const char* TASK = "611019";

    Fish6World(std::string mapName = "", std::optional<std::string> targetName = std::nullopt);
    static void bind(platform::runtime::Binding<Fish6World>& b);

    void onInit() override;
    void onFrame() override;
};

}  // namespace game::world
