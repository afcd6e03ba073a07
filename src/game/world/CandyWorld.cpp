/*
 * Sets the candy map's switches from a story flag on entry and offers scripts a timed camera tour.
 * Delayed steps go through _scene, which dispose cancels before the base teardown.
 */
#include "game/world/CandyWorld.hpp"

#include "qxgame/core/PoltCore.hpp"
#include "qxgame/display/Actor.hpp"

namespace game::world {

using qxgame::core::PoltCore;

CandyWorld::CandyWorld(std::string mapName, std::optional<std::string> targetName)
    : GameWorld(std::move(mapName), std::move(targetName)) {}

void CandyWorld::onInit() {
    GameWorld::onInit();
    if (PoltCore::hasEvent("酱油与红酒"))
        _scene.available("candyEvent", false);
    else
        _scene.canAsk("c", false);
}

void CandyWorld::dispose() {
    if (disposed()) return;
    // The tour's callbacks hold a bare this, so they are cancelled while the world still stands.
    _scene.cancel();
    GameWorld::dispose();
}

void CandyWorld::lens() {
    // Delays all count from the call, not from one another: the stops come at 0.1, 1 and 2, and
    // the camera returns at 3.
    _scene.after(0.1, [this] { _scene.focus(_scene.actor("cave_terrace2")); });
    _scene.after(1, [this] { _scene.focus(_scene.actor("volcano_move1")); });
    _scene.after(2, [this] { _scene.focus(_scene.actor("cave_terrace1")); });
    _scene.after(3, [this] { _scene.focusBack(); });
}

void CandyWorld::bind(platform::runtime::Binding<CandyWorld>& b) {
    b.inherit<GameWorld>();
    b.method("lens", command(&CandyWorld::lens));
}

}  // namespace game::world
