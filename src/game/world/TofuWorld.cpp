/*
 * Prepares the map from story flags on entry, then waits for scripts to call the three bound
 * operations. The bomb path runs from onBoom through a short delay into moveDisplay, which turns
 * the camera to the wood, shuts its event and gives the camera back four seconds later.
 */
#include "game/world/TofuWorld.hpp"

#include <exception>

#include "game/actor/Props.hpp"
#include "game/view/NoviceBootView.hpp"
#include "qxgame/core/PoltCore.hpp"
#include "qxgame/display/Actor.hpp"
#include "qxgame/display/EventDisplay.hpp"
#include "qxgame/log.hpp"

namespace game::world {

using qxgame::core::PoltCore;

TofuWorld::TofuWorld(std::string mapName, std::optional<std::string> targetName)
    : GameWorld(std::move(mapName), std::move(targetName)) {}

void TofuWorld::onInit() {
    GameWorld::onInit();
    if (!PoltCore::hasEvent("引导玩家去找老豆腐"))
        if (auto e = _scene.optionalEvent("event2")) e->available(false);
    _scene.show("riceball1", true);
    // The rice ball was switched on just above, so only a missing flag hides it, together with
    // "wooden2".
    if (!PoltCore::hasEvent("显示引导饭团")) {
        _scene.show("riceball1", false);
        _scene.show("wooden2", false);
    }
}

void TofuWorld::onBoom() {
    auto ball = _scene.actor("riceball1");
    if (!ball) return;
    std::shared_ptr<actor::Bomb> bomb;
    try {
        bomb = std::make_shared<actor::Bomb>();
    } catch (const std::exception& e) {
        qxgame::log("饭团炸弹无法建立：", e.what());  // its atlas is missing
        return;
    }
    // With the ball at x 300 the bomb appears at 350, at the same height.
    bomb->setX(ball->x() + 50);
    bomb->setY(ball->y());
    addChild(bomb);
    _scene.after(0.1, [this] { moveDisplay(); });
}

void TofuWorld::moveDisplay() {
    _scene.focus(_scene.actor("wood"));
    _scene.after(4, [this] { _scene.focusBack(); });
    _scene.available("woodevent", false);
}

void TofuWorld::showNovice() {
    view::NoviceBootView::showGuide("026");
}

void TofuWorld::dispose() {
    if (disposed()) return;
    // The delayed steps capture a bare this, so they must be cancelled before the world is torn
    // down.
    _scene.cancel();
    GameWorld::dispose();
}

void TofuWorld::bind(platform::runtime::Binding<TofuWorld>& b) {
    b.inherit<GameWorld>();
    b.method("onBoom", command(&TofuWorld::onBoom));
    b.method("moveDisplay", command(&TofuWorld::moveDisplay));
    b.method("showNovice", command(&TofuWorld::showNovice));
}

}  // namespace game::world
