/*
 * Plays the noodle's sad idle when the map opens, hides it once its task event exists, and gives
 * scripts a camera anchor setter whose binding passes NaN as the fallback number, which onCamara
 * then ignores.
 */
#include "game/world/Therma2World.hpp"

#include <cmath>

#include "qxgame/core/PoltCore.hpp"

namespace game::world {

using qxgame::core::PoltCore;

Therma2World::Therma2World(std::string mapName, std::optional<std::string> targetName)
    : GameWorld(std::move(mapName), std::move(targetName)) {}

void Therma2World::onInit() {
    GameWorld::onInit();
    _scene.play("noodle2", "待机伤心");
    if (PoltCore::hasEvent("爱泡温泉的泡面任务开启")) _scene.show("noodle2", false);
}

void Therma2World::onCamara(double py) {
    // The anchor divides the stage height: a missing or zero number would throw the camera off.
    if (std::isfinite(py) && py != 0) cameraPy = py;
}

void Therma2World::dispose() {
    // A repeated call stops here; on the first, the scene is cancelled before the base world is
    // torn down.
    if (disposed()) return;
    _scene.cancel();
    GameWorld::dispose();
}

void Therma2World::bind(platform::runtime::Binding<Therma2World>& b) {
    using Fn = std::function<platform::runtime::Value(Therma2World&, platform::runtime::Args)>;
    b.inherit<GameWorld>();
    b.method("onCamara", Fn([](Therma2World& w, platform::runtime::Args a) {
                 w.onCamara(numberArg(a, 0, std::nan("")));
                 return platform::runtime::Value();
             }));
}

}  // namespace game::world
