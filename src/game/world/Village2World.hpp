#pragma once
// The fainting princess: once her flag stands she lies fainted with the old tofu and the red
// wine beside her; the tea egg with the four eggs runs off to close the cure task.
#include <optional>
#include <string>

#include "game/world/GameWorld.hpp"
#include "game/world/SceneKit.hpp"

namespace game::world {

class Village2World : public GameWorld {
    MUDRIK_BINDABLE(Village2World, "game.world.Village2World")
public:
    Village2World(std::string mapName = "", std::optional<std::string> targetName = std::nullopt);
    static void bind(platform::runtime::Binding<Village2World>& b);

    void dispose() override;

    void onInit() override;

    // ---- for the map's story scripts
    void getMoney();
    void eggMove();
    void monsterShow();
    void monsterHide();
    void hp();
    void turnTo(const std::string& name, double scaleX);

private:
    SceneKit _scene{*this};
};

}  // namespace game::world
