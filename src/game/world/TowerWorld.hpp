#pragma once
// The foot of the candy tower: the eggs flee, the candy monsters stay beaten, and a dark magic
// reveals the last jigsaw piece.
#include <optional>
#include <string>

#include "game/world/GameWorld.hpp"
#include "game/world/SceneKit.hpp"

namespace game::world {

class TowerWorld : public GameWorld {
    MUDRIK_BINDABLE(TowerWorld, "game.world.TowerWorld")
public:
    TowerWorld(std::string mapName = "", std::optional<std::string> targetName = std::nullopt);
    static void bind(platform::runtime::Binding<TowerWorld>& b);

    void onInit() override;
    void dispose() override;

    // ---- for the map's story scripts
    void eggEscape();
    void eggMove();
    void jigsawMagic();
    void door(bool open);

private:
    SceneKit _scene{*this};
};

}  // namespace game::world
