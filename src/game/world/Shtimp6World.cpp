/*
 * Plays the exit of a crab and the roll of an egg after it, with one stored flag that hides both
 * on later entries. moveToRight() walks the crab off, sets the flag and then calls turnRight(),
 * whose first leg reads that flag to decide whether the egg vanishes. Scripts may also call
 * turnRight() alone, with a distance of their own.
 */
#include "game/world/Shtimp6World.hpp"

#include <cmath>

#include "platform/anim/Tween.hpp"
#include "platform/runtime/Convert.hpp"
#include "qxgame/core/PoltCore.hpp"
#include "qxgame/display/Actor.hpp"

namespace game::world {

using platform::runtime::Args;
using platform::runtime::Value;
using qxgame::core::PoltCore;

namespace {
const std::string CRAB_GONE = "汉堡螃蟹是否走了";
}

Shtimp6World::Shtimp6World(std::string mapName, std::optional<std::string> targetName)
    : GameWorld(std::move(mapName), std::move(targetName)) {}

void Shtimp6World::onInit() {
    GameWorld::onInit();
    if (PoltCore::hasEvent(CRAB_GONE)) {
        _scene.show("egg3_2", false);
        _scene.show("hamburgCrab_boss", false);
    }
}

void Shtimp6World::dispose() {
    if (disposed()) return;
    // The scene's callbacks point into this world, so they are stopped before the base class takes
    // it apart.
    _scene.cancel();
    GameWorld::dispose();
}

void Shtimp6World::turnRight(double distance) {
    _scene.available("askEgg", false);
    auto egg = _scene.actor("egg3_2");
    if (!egg) return;
    // Set rather than negated, so repeated calls leave the egg facing the same way.
    egg->setScaleX(-1);
    std::weak_ptr<qxgame::display::Actor> weak = egg;
    _scene.chain(egg, {{1,
                        [distance](auto& t, auto& d) {
                            t.animate("rotation", -1);
                            t.animate("x", d.x() + distance);
                        },
                        [weak] {
                            auto e = weak.lock();
                            // The egg is hidden after the first leg only if the crab has left;
                            // before that it stays in view where it stopped. The second leg runs
                            // in both cases.
                            if (e && PoltCore::hasEvent(CRAB_GONE)) e->setShow(false);
                        }},
                       {1, [](auto& t, auto&) { t.animate("rotation", 0); }, nullptr, "easeOut"}});
}

void Shtimp6World::moveToRight() {
    // The task is given before the lookup, so it does not depend on the crab being on the map.
    addTask("6020");
    auto crab = _scene.actor("hamburgCrab_boss");
    if (!crab) return;
    _scene.focus(crab);
    std::weak_ptr<qxgame::display::Actor> weak = crab;
    _scene.chain(crab, {{3, [](auto& t, auto& d) { t.animate("x", d.x() + 500); },
                         [this, weak] {
                             if (auto c = weak.lock()) c->setShow(false);
                             // Has to come before turnRight(): the egg's first leg checks this
                             // flag when it ends, one second later.
                             PoltCore::addEvent(CRAB_GONE);
                             _scene.focusBack();
                             turnRight(1000);
                         }}});
}

void Shtimp6World::turnToRight() {
    if (auto egg = _scene.actor("egg3_2")) egg->setScaleX(-1);
}

void Shtimp6World::bind(platform::runtime::Binding<Shtimp6World>& b) {
    b.inherit<GameWorld>();
    b.method("turnRight", std::function<Value(Shtimp6World&, Args)>([](Shtimp6World& w, Args a) {
                 // A distance that is no number leaves the egg where it is rather than at NaN.
                 double d = platform::runtime::toNumber(platform::runtime::arg(a, 0));
                 w.turnRight(std::isfinite(d) ? d : 0);
                 return Value();
             }));
    b.method("moveToRight", command(&Shtimp6World::moveToRight));
    b.method("turnToRight", command(&Shtimp6World::turnToRight));
}

}  // namespace game::world
