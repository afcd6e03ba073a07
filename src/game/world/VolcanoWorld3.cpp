/*
 * Shows the cow or hides it by its return flag, which is read at entry alone: raising the flag
 * while the map is open changes nothing here until the next entry.
 */
#include "game/world/VolcanoWorld3.hpp"

#include "qxgame/core/PoltCore.hpp"

namespace game::world {

VolcanoWorld3::VolcanoWorld3(std::string mapName, std::optional<std::string> targetName)
    : GameWorld(std::move(mapName), std::move(targetName)) {}

void VolcanoWorld3::onInit() {
    GameWorld::onInit();
    _scene.show("niudun", qxgame::core::PoltCore::hasEvent("牛炖回来"));
}

void VolcanoWorld3::dispose() {
    if (disposed()) return;
    _scene.cancel();
    GameWorld::dispose();
}

void VolcanoWorld3::bind(platform::runtime::Binding<VolcanoWorld3>& b) {
    b.inherit<GameWorld>();
}

}  // namespace game::world
