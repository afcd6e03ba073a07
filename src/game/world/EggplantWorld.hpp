#pragma once
// The eggplant boss's arena: doors that shut behind the hero, a caged monkey to free, and a trap of
// six crushing pillars that starts once the boss is down to half its hit points.
#include <optional>
#include <string>

#include "game/world/GameWorld.hpp"

namespace game::world {

class EggplantWorld : public GameWorld {
    MUDRIK_BINDABLE(EggplantWorld, "game.world.EggplantWorld")
public:
    static constexpr const char* BOSS = "boss_eggplant";
    static constexpr const char* BOSS_ROLE = "eggplant";
    static constexpr double CYCLE = 8;  // seconds from one pillar cycle to the next
    static constexpr double RISE = 6;   // seconds from a cycle's start to its pillars rising

    EggplantWorld(std::string mapName = "", std::optional<std::string> targetName = std::nullopt);
    static void bind(platform::runtime::Binding<EggplantWorld>& b);

    bool isOpenDoor = true;
    int steelQueue = 0;  // 0: the pillars 1, 3, 5 fall next; 1: the pillars 2, 4, 6
    bool openSteelMove = false;

    void onInit() override;
    void onFrame() override;

    // ---- for the map's story scripts
    void fight();
    void closeDoor();
    void openDoor();
    void steelMove();
    void saveMonkey();
    void monkeyHide();
    void monkeyAction();

private:
    void dropPillars(int group);
    void openCage();
};

}  // namespace game::world
