#pragma once
// The kung-fu chicken's volcano: the chicken boss stands in for its NPC during the fight, and the
// terraces out of the crater appear once the fight's task is done.
#include <optional>
#include <string>

#include "game/world/VolcanoBaseWorld.hpp"

namespace game::world {

class VolcanoWorld9 : public VolcanoBaseWorld {
    MUDRIK_BINDABLE(VolcanoWorld9, "game.world.VolcanoWorld9")
public:
    static constexpr const char* BOSS = "boss_turkey";
    static constexpr const char* NPC = "npc_turkey";
    static constexpr const char* TASK = "611028";

    VolcanoWorld9(std::string mapName = "", std::optional<std::string> targetName = std::nullopt);
    static void bind(platform::runtime::Binding<VolcanoWorld9>& b);

    // Each hide and show acts only when it changes the state.
    bool isHideTerrace = false;
    bool isHideNpc = false;
    bool isHideBoss = false;

    void onInit() override;
    void onFrame() override;

    // ---- for the map's story scripts
    void hideBoss();
    void showBoss();
    void hideNpc();
    void showNpc();
    void hideTerrace();
    void showTerrace();

private:
    void terraces(bool on);
};

}  // namespace game::world
