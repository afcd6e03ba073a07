#pragma once
// The egg that knocks the boulder loose: it rocks, throws itself at the stone and faints; the
// stone then rolls until it rests low enough and keeps that place for later visits.
#include <optional>
#include <string>

#include "game/world/GameWorld.hpp"
#include "game/world/SceneKit.hpp"

namespace game::world {

class GrubeWorld : public GameWorld {
    MUDRIK_BINDABLE(GrubeWorld, "game.world.GrubeWorld")
public:
    GrubeWorld(std::string mapName = "", std::optional<std::string> targetName = std::nullopt);
    static void bind(platform::runtime::Binding<GrubeWorld>& b);

    void dispose() override;

    void onInit() override;
    void onFrame() override;

    // ---- for the map's story scripts
    void getMoney();
    void eggPush();
    void onEggJump();

private:
    SceneKit _scene{*this};
};

}  // namespace game::world
