/*
 * Stages the breaking of an ice wall by an egg and keeps its result in story flags. onInit()
 * brings the map in line with those flags, EggBreakingIce() plays the scene as delayed calls on
 * one timeline, and both end in iceBreaking(), which removes the wall.
 */
#include "game/world/ShtimpWorld.hpp"

#include "platform/anim/Tween.hpp"
#include "qxgame/core/PoltCore.hpp"
#include "qxgame/display/Actor.hpp"
#include "qxgame/display/BaseRole.hpp"
#include "qxgame/display/EventDisplay.hpp"

namespace game::world {

using qxgame::core::PoltCore;

namespace {
const std::string BROKEN = "egg3撞碎冰";
}

ShtimpWorld::ShtimpWorld(std::string mapName, std::optional<std::string> targetName)
    : GameWorld(std::move(mapName), std::move(targetName)) {}

void ShtimpWorld::onInit() {
    GameWorld::onInit();
    auto knock = _scene.optionalEvent("knockIce_event");
    // Off by default; it comes on below only while the wall stands and the way onward is open.
    if (knock) knock->available(false);
    // May be undone a few lines further down, where the open way shows the egg again, so this
    // check has to stay first.
    if (!PoltCore::hasEvent("crab是否存在egg3")) _scene.show("egg3", false);
    if (!PoltCore::hasEvent(BROKEN)) {
        if (auto body = _scene.event("iceBody")) body->isCanHit(true);
        if (PoltCore::hasEvent("可以通向shtimp2")) {
            _scene.show("egg3", true);
            if (knock) knock->available(true);
        }
    } else {
        _scene.show("egg3", false);
        iceBreaking();
    }
}

void ShtimpWorld::dispose() {
    if (disposed()) return;
    _scene.cancel();
    GameWorld::dispose();
}

void ShtimpWorld::iceBreaking() {
    if (auto body = _scene.event("iceBody")) {
        body->isCanHit(false);
        body->available(false);
    }
    _scene.show("ice", false);
}

void ShtimpWorld::EggBreakingIce() {
    if (auto& hero = role()) {
        hero->xMove(0);
        hero->yMove(0);
    }
    _scene.control(false);
    // The delays all count from this moment, not from one another: 1, 1.4, 3.4, 3.9 and 4.4
    // seconds.
    _scene.after(1, [this] {
        _scene.control(false);
        _scene.focus(_scene.actor("egg3"));
    });
    _scene.after(1.4, [this] {
        auto egg = _scene.actor("egg3");
        if (!egg) return;
        egg->setScaleX(-1);
        _scene.tween(egg, 0.5)->animate("rotation", degrees(-25));
        // Started at 1.4 and lasting 2 seconds, this ends at 3.4, just when the next step sends
        // the egg on to 1900.
        _scene.tween(egg, 2)->animate("x", 1648);
    });
    _scene.after(3.4, [this] {
        auto egg = _scene.actor("egg3");
        if (!egg) return;
        _scene.tween(egg, 0.2)->animate("rotation", degrees(30));
        _scene.tween(egg, 0.5)->animate("x", 1900);
    });
    _scene.after(3.9, [this] {
        // Recorded as the ice starts to move, half a second before the wall is cleared; leaving
        // the map in between still finds it broken.
        PoltCore::addEvent(BROKEN);
        if (auto ice = _scene.actor("ice")) _scene.tween(ice, 0.5)->animate("x", 2215);
        if (auto egg = _scene.actor("egg3")) _scene.tween(egg, 0.5)->animate("x", 2250);
    });
    _scene.after(4.4, [this] {
        iceBreaking();
        _scene.control(true);
        _scene.focusBack();
    });
}

void ShtimpWorld::bind(platform::runtime::Binding<ShtimpWorld>& b) {
    b.inherit<GameWorld>();
    b.method("iceBreaking", command(&ShtimpWorld::iceBreaking));
    b.method("EggBreakingIce", command(&ShtimpWorld::EggBreakingIce));
}

}  // namespace game::world
