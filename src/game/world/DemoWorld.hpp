#pragma once
// A world for trying roles out: each press of T sets a flying tofu loose at the hero.
#include <optional>
#include <string>

#include "game/world/GameWorld.hpp"

namespace game::world {

class DemoWorld : public GameWorld {
    MUDRIK_BINDABLE(DemoWorld, "game.world.DemoWorld")
public:
    static constexpr uint32_t KEY_T = 84;

    DemoWorld(std::string mapName = "", std::optional<std::string> targetName = std::nullopt);
    static void bind(platform::runtime::Binding<DemoWorld>& b) { b.inherit<GameWorld>(); }

    void onDown(uint32_t key) override;
};

}  // namespace game::world
