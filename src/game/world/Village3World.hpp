#pragma once
// The watermelon that turns from foe to NPC once its task is done.
#include <optional>
#include <string>

#include "game/world/GameWorld.hpp"

namespace game::world {

class Village3World : public GameWorld {
    MUDRIK_BINDABLE(Village3World, "game.world.Village3World")
public:
    static constexpr const char* ROLE = "v3_watermelon";
    static constexpr const char* NPC = "v3_watermelon2";
    static constexpr const char* TASK = "611032";

    Village3World(std::string mapName = "", std::optional<std::string> targetName = std::nullopt);
    static void bind(platform::runtime::Binding<Village3World>& b);

    void onInit() override;
    void onFrame() override;

    // ---- for the map's story scripts
    void stopAttack();
    void door(bool open);
    void hideEvent(bool on);
    void watermelonAI(bool on);
    void turnTo(double i = 1);
    void npc(bool isNpc);
};

}  // namespace game::world
