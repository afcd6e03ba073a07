/*
 * Runs three map objects. The house puts a separate eye actor into its parent layer and turns it
 * toward the hero each frame, the campfire opens the cooking view when there is something to cook,
 * and the play button calls a stored function. The eye may never be created, so onFrame and
 * dispose accept its absence.
 */
#include "game/actor/MapObjects.hpp"

#include <cmath>

#include "game/data/Game.hpp"
#include "game/data/GameHooks.hpp"
#include "game/data/GameServices.hpp"
#include "game/data/StoryFlags.hpp"
#include "qxgame/display/BaseRole.hpp"
#include "qxgame/display/World.hpp"

namespace game::actor {

void House::onInit() {
    Actor::onInit();
    gotoAndStop(1);
    lockBounds();
    auto layer = parent();
    if (!layer || targetName().empty()) return;
    _eye = std::make_shared<qxgame::display::Actor>(targetName(), 24);
    _eye->world = world;
    _eye->setX(x());
    _eye->setY(y() - 168);
    if (auto* c = dynamic_cast<platform::display::DisplayObjectContainer*>(layer)) c->addChild(_eye);
    _eye->gotoAndStop(0);
    if (auto& picture = _eye->display()) {
        picture->setX(8);
        picture->setY(-8);
    }
}

void House::onFrame() {
    Actor::onFrame();
    auto w = world.lock();
    auto hero = w ? w->role() : nullptr;
    if (!_eye || !hero) return;
    // The angle is in radians: a hero 100 right of the eye and 100 below it gives about 0.785.
    _eye->setRotation(std::atan2(hero->y() - _eye->y(), hero->x() - _eye->x()));
}

const House::Point& House::getPoltPos() {
    _at = Actor::getPoltPos();
    // Shifts the copy in _at, so repeated calls do not add up in the base's point.
    _at.y += 100;
    return _at;
}

bool House::hasPolt() const {
    auto& flags = data::storyFlags();
    return flags.hasEvent && flags.hasEvent("打开仓库功能");
}

void House::dispose() {
    if (_eye) {
        // The eye is the layer's child, not the house's, so it has to be taken out here.
        _eye->removeFromParent(false);
        _eye->dispose();
        _eye = nullptr;
    }
    Actor::dispose();
}

bool Campfire::hasPolt() const {
    auto& menus = data::Game::menuData;
    return isCanAsk && menus && menus->curMenuCount() > 0;
}

void Campfire::onPoltEvent() {
    Actor::onPoltEvent();
    data::hooks().openCookingView();
}

void Campfire::bind(platform::runtime::Binding<Campfire>& b) {
    b.inherit<Actor>();
    b.property("isCanAsk", &Campfire::isCanAsk);
}

void StartPlay::onInit() {
    TouchDisplayObject::onInit();
    isTouch(true);
}

void StartPlay::onTouchEnd(const platform::display::Touch& t) {
    // The touch keeps the target it began on: where it ends decides.
    if (call && hitTest(t.getLocation(this))) call();
}

}  // namespace game::actor
