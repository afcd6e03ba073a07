#pragma once
// The caged honey monster: the doors stay shut until the cage task is done, then the cage opens
// and the honey monster talks; once saved it is gone from the map.
#include <optional>
#include <string>

#include "game/world/GameWorld.hpp"
#include "game/world/SceneKit.hpp"

namespace game::world {

class CucumberWorld : public GameWorld {
    MUDRIK_BINDABLE(CucumberWorld, "game.world.CucumberWorld")
public:
    static constexpr const char* CAGE_TASK = "611013";

    CucumberWorld(std::string mapName = "", std::optional<std::string> targetName = std::nullopt);
    static void bind(platform::runtime::Binding<CucumberWorld>& b);

    void dispose() override;

    bool isHoneyHide = false;
    bool isOpenCage = false;  // for this visit

    void onInit() override;
    void onFrame() override;

    // ---- for the map's story scripts
    void closeDoor();
    void openDoor();
    void openCage();
    void honeyHide();
    void honeyRun();

private:
    SceneKit _scene{*this};
};

}  // namespace game::world
