#pragma once
// The elite shrimp stands on its map only while its story is under way.
#include <optional>
#include <string>

#include "game/world/GameWorld.hpp"

namespace game::world {

class Shtimp3World : public GameWorld {
    MUDRIK_BINDABLE(Shtimp3World, "game.world.Shtimp3World")
public:
    static constexpr const char* ELITE = "jingying_shrimp";

    Shtimp3World(std::string mapName = "", std::optional<std::string> targetName = std::nullopt);
    static void bind(platform::runtime::Binding<Shtimp3World>& b);

    void onInit() override;
};

}  // namespace game::world
