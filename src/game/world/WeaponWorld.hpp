#pragma once
// The first weapon map: the cleaver in the stone opens the way, then the novice salted fish, who
// carries the map item, holds it shut until beaten.
#include <optional>
#include <string>

#include "game/world/GameWorld.hpp"

namespace game::world {

class WeaponWorld : public GameWorld {
    MUDRIK_BINDABLE(WeaponWorld, "game.world.WeaponWorld")
public:
    static constexpr const char* BOSS = "novice_xianyu";

    WeaponWorld(std::string mapName = "", std::optional<std::string> targetName = std::nullopt);
    static void bind(platform::runtime::Binding<WeaponWorld>& b);

    bool isOpenDoor = true;

    void onInit() override;
    void onFrame() override;

    // ---- for the map's story scripts and the cleaver
    void hideBoss();
    void showBoss();
    void openDoor();
    void closeDoor();
    void openXianyuAi();
    void bossRight();
    void showNovice();
};

}  // namespace game::world
