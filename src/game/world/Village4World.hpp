#pragma once
// The poisoned campfire: a blast and a cloud of poison over the fire, the poison fells the hero
// while control is held back, and the preserved egg vanishes once its flag stands.
#include <optional>
#include <string>

#include "game/world/GameWorld.hpp"
#include "game/world/SceneKit.hpp"

namespace game::world {

class Village4World : public GameWorld {
    MUDRIK_BINDABLE(Village4World, "game.world.Village4World")
public:
    Village4World(std::string mapName = "", std::optional<std::string> targetName = std::nullopt);
    static void bind(platform::runtime::Binding<Village4World>& b);

    void dispose() override;

    void onInit() override;

    // ---- for the map's story scripts
    void boom();
    void talk(bool on = true);
    void eggFade();
    void poison();

private:
    void effectOverFire(const std::string& name, double seconds);
    SceneKit _scene{*this};
};

}  // namespace game::world
