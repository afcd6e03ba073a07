#pragma once
// The hamburger crab walks off and the egg rolls after it.
#include <optional>
#include <string>

#include "game/world/GameWorld.hpp"
#include "game/world/SceneKit.hpp"

namespace game::world {

class Shtimp6World : public GameWorld {
    MUDRIK_BINDABLE(Shtimp6World, "game.world.Shtimp6World")
public:
    Shtimp6World(std::string mapName = "", std::optional<std::string> targetName = std::nullopt);
    static void bind(platform::runtime::Binding<Shtimp6World>& b);

    void onInit() override;
    void dispose() override;

    // ---- for the map's story scripts
    void turnRight(double distance);
    void moveToRight();
    void turnToRight();

private:
    SceneKit _scene{*this};
};

}  // namespace game::world
