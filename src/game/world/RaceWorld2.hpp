#pragma once
// The finish of the sausage race: a lost race ends it here (the task dropped, the way back
// shut until the loser's story is played); a race still on is won here.
#include <optional>
#include <string>

#include "game/world/GameWorld.hpp"
#include "game/world/SceneKit.hpp"

namespace game::world {

class RaceWorld2 : public GameWorld {
    MUDRIK_BINDABLE(RaceWorld2, "game.world.RaceWorld2")
public:
    static constexpr const char* RACE_TASK = "614005";

    RaceWorld2(std::string mapName = "", std::optional<std::string> targetName = std::nullopt);
    static void bind(platform::runtime::Binding<RaceWorld2>& b);

    void dispose() override;

    void onInit() override;

    // ---- for the map's story scripts
    void over();
    void win();

private:
    SceneKit _scene{*this};
};

}  // namespace game::world
