#pragma once
// The volcano path: the cow stands here once it has come back.
#include <optional>
#include <string>

#include "game/world/GameWorld.hpp"
#include "game/world/SceneKit.hpp"

namespace game::world {

class VolcanoWorld3 : public GameWorld {
    MUDRIK_BINDABLE(VolcanoWorld3, "game.world.VolcanoWorld3")
public:
    VolcanoWorld3(std::string mapName = "", std::optional<std::string> targetName = std::nullopt);
    static void bind(platform::runtime::Binding<VolcanoWorld3>& b);

    void onInit() override;
    void dispose() override;

private:
    SceneKit _scene{*this};
};

}  // namespace game::world
