#pragma once
// The rice-ball bomb and the wooden wall: the guide rice ball shows once its flag stands, a bomb
// thrown from it breaks the wall while the camera looks on, and the bomb lesson is shown here.
#include <optional>
#include <string>

#include "game/world/GameWorld.hpp"
#include "game/world/SceneKit.hpp"

namespace game::world {

class TofuWorld : public GameWorld {
    MUDRIK_BINDABLE(TofuWorld, "game.world.TofuWorld")
public:
    TofuWorld(std::string mapName = "", std::optional<std::string> targetName = std::nullopt);
    static void bind(platform::runtime::Binding<TofuWorld>& b);

    void dispose() override;

    void onInit() override;

    // ---- for the map's story scripts
    void onBoom();
    void moveDisplay();
    void showNovice();

private:
    SceneKit _scene{*this};
};

}  // namespace game::world
