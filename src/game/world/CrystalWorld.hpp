#pragma once
// The crystal cave's banana boy: he guards his post once the eggplant task is taken, and his
// peel knocks the hero out.
#include <optional>
#include <string>

#include "game/world/GameWorld.hpp"
#include "game/world/SceneKit.hpp"

namespace game::world {

class CrystalWorld : public GameWorld {
    MUDRIK_BINDABLE(CrystalWorld, "game.world.CrystalWorld")
public:
    CrystalWorld(std::string mapName = "", std::optional<std::string> targetName = std::nullopt);
    static void bind(platform::runtime::Binding<CrystalWorld>& b);

    void onInit() override;
    void onFrame() override;
    void dispose() override;

    // ---- for the map's story scripts
    void bananaRun();
    void bananaAttack();

    const std::shared_ptr<platform::display::DisplayObject>& peel() const { return _peel; }

private:
    SceneKit _scene{*this};
    std::weak_ptr<qxgame::display::Actor> _talk;  // "c", looked up once
    std::shared_ptr<platform::display::DisplayObject> _peel;
};

}  // namespace game::world
