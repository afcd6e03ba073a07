#pragma once
// The tomato boss guards the exit "a": it opens once the boss is gone.
#include <optional>
#include <string>

#include "game/world/GameWorld.hpp"

namespace game::world {

class TomatoWorld : public GameWorld {
    MUDRIK_BINDABLE(TomatoWorld, "game.world.TomatoWorld")
public:
    static constexpr const char* BOSS = "boss_tomato";

    TomatoWorld(std::string mapName = "", std::optional<std::string> targetName = std::nullopt);
    static void bind(platform::runtime::Binding<TomatoWorld>& b);

    void onInit() override;
    void onFrame() override;
};

}  // namespace game::world
