/*
 * Keeps the egg hidden until a script calls EggMove, which shows it and runs it along a fixed path
 * as one chain of tweens. The player's control is off from the start of the chain to its last
 * callback. catchEgg hides the egg again.
 */
#include "game/world/CrabWorld.hpp"

#include "platform/anim/Tween.hpp"
#include "qxgame/display/Actor.hpp"

namespace game::world {

CrabWorld::CrabWorld(std::string mapName, std::optional<std::string> targetName)
    : GameWorld(std::move(mapName), std::move(targetName)) {}

void CrabWorld::onInit() {
    GameWorld::onInit();
    _scene.show("egg3", false);
}

void CrabWorld::dispose() {
    if (disposed()) return;
    _scene.cancel();
    GameWorld::dispose();
}

void CrabWorld::EggMove() {
    _scene.control(false);
    auto egg = _scene.actor("egg3");
    if (!egg) {
        // Control is already off here, so it must be handed back before leaving, or the player
        // would stay locked.
        _scene.control(true);
        return;
    }
    _scene.focus(egg);
    egg->setShow(true);
    // The last step leaves the scale at -1; a second run has to start from 1 again.
    egg->setScaleX(1);
    auto to = [](double x, double y) {
        // The coordinates are captured by value because the step runs after this function has
        // returned.
        return [x, y](platform::anim::Tween& t, platform::display::DisplayObject&) { t.moveTo(x, y); };
    };
    // Callbacks hold the egg weakly, so a pending chain does not itself keep a removed egg alive
    // through them.
    std::weak_ptr<qxgame::display::Actor> weak = egg;
    // The story's bubbles hand the camera back to the hero as each ends.
    _scene.chain(egg, {{0.5, [](auto& t, auto& d) { t.animate("x", d.x() - 250); },
                        [this, weak] {
                            if (auto e = weak.lock()) _scene.playStory(*e);
                        }},
                       {0.2, to(1133.65, 1724.05)},
                       {0.5, to(854.95, 1724.05)},
                       {0.2, to(776.6, 1853)},
                       {0.5, to(418.15, 1851.95)},
                       {0.5, to(416.05, 2031.25), [this, weak] {
                            // Given back before the egg is checked, so control returns even if the
                            // egg is gone by then.
                            _scene.control(true);
                            if (auto e = weak.lock()) e->setScaleX(-1);
                        }}});
}

void CrabWorld::catchEgg() {
    _scene.show("egg3", false);
}

void CrabWorld::bind(platform::runtime::Binding<CrabWorld>& b) {
    b.inherit<GameWorld>();
    b.method("EggMove", command(&CrabWorld::EggMove));
    b.method("catchEgg", command(&CrabWorld::catchEgg));
}

}  // namespace game::world
