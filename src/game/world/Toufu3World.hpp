#pragma once
// Takes the beaten tofu boss off its map.
#include <optional>
#include <string>

#include "game/world/GameWorld.hpp"

namespace game::world {

class Toufu3World : public GameWorld {
    MUDRIK_BINDABLE(Toufu3World, "game.world.Toufu3World")
public:
    static constexpr const char* BOSS = "boss_tufu";

    Toufu3World(std::string mapName = "", std::optional<std::string> targetName = std::nullopt);
    static void bind(platform::runtime::Binding<Toufu3World>& b);

    void onInit() override;
};

}  // namespace game::world
