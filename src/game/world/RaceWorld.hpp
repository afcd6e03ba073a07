#pragma once
// The start of the sausage race: while a race is on its story rectangle stands ready and the
// rival waits for the start; otherwise the way on is open and the starter is gone.
#include <optional>
#include <string>

#include "game/world/GameWorld.hpp"
#include "game/world/SceneKit.hpp"

namespace game::world {

class RaceWorld : public GameWorld {
    MUDRIK_BINDABLE(RaceWorld, "game.world.RaceWorld")
public:
    RaceWorld(std::string mapName = "", std::optional<std::string> targetName = std::nullopt);
    static void bind(platform::runtime::Binding<RaceWorld>& b);

    void dispose() override;

    // A race is on from its preparation until it is won.
    static bool raceOn();

    void onInit() override;

    // ---- for the map's story scripts
    void start();

private:
    SceneKit _scene{*this};
};

}  // namespace game::world
