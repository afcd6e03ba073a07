#pragma once
// The mushroom boss's map: its NPC and the door out wait behind the boss until it falls.
#include <optional>
#include <string>

#include "game/world/GameWorld.hpp"

namespace game::world {

class MxdWorld : public GameWorld {
    MUDRIK_BINDABLE(MxdWorld, "game.world.MxdWorld")
public:
    static constexpr const char* BOSS = "boss_mushrooms";
    static constexpr const char* KILL = "mushrooms";
    static constexpr const char* NPC = "npc_mushrooms";

    MxdWorld(std::string mapName = "", std::optional<std::string> targetName = std::nullopt);
    static void bind(platform::runtime::Binding<MxdWorld>& b);

    // Each hide and show acts only when it changes the state.
    bool isHideNpc = false;
    bool isHideBoss = false;

    void onInit() override;
    void onFrame() override;

    // ---- for the map's story scripts
    void hideBoss();
    void showBoss();
    void hideNpc();
    void showNpc();
    void closeDoor();
    void openDoor();
};

}  // namespace game::world
