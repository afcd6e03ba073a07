#pragma once
// The crystal cave's door: it can be talked to only once the stone no longer stands before it.
#include <optional>
#include <string>

#include "game/world/GameWorld.hpp"
#include "game/world/SceneKit.hpp"

namespace game::world {

class CrystalWorld2 : public GameWorld {
    MUDRIK_BINDABLE(CrystalWorld2, "game.world.CrystalWorld2")
public:
    CrystalWorld2(std::string mapName = "", std::optional<std::string> targetName = std::nullopt);
    static void bind(platform::runtime::Binding<CrystalWorld2>& b);

    void onInit() override;
    void onFrame() override;
    void dispose() override;

    // ---- for the map's story scripts
    bool isOpenDoor1();

private:
    SceneKit _scene{*this};
    std::weak_ptr<qxgame::display::Actor> _talk, _door, _stone;  // looked up once
};

}  // namespace game::world
