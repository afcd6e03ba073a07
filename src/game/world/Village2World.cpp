/*
 * Keeps the scene in step with the story flags: scripts call the operations, these change the
 * actors and record flags, and onInit replays the result on the next entry. Movement runs through
 * _scene, which dispose cancels before the base class is torn down.
 */
#include "game/world/Village2World.hpp"

#include <cmath>

#include "platform/anim/Tween.hpp"
#include "qxgame/core/PoltCore.hpp"
#include "qxgame/display/Actor.hpp"
#include "qxgame/display/BaseRole.hpp"
#include "qxgame/display/EventDisplay.hpp"

namespace game::world {

using qxgame::core::PoltCore;

namespace {
// These three are each used in more than one method, so one constant keeps the setter and the
// reader on the same text.
const std::string FOUR_EGGS = "捡到四颗茶叶蛋";
const std::string FACES_LEFT = "公主向左";
const std::string NO_EVENT = "去掉v2_event";
}  // namespace

Village2World::Village2World(std::string mapName, std::optional<std::string> targetName)
    : GameWorld(std::move(mapName), std::move(targetName)) {}

void Village2World::onInit() {
    GameWorld::onInit();
    // Both branches set the same four things, so the scene does not depend on how the map file
    // left them.
    if (PoltCore::hasEvent("egg1是否要晕倒了"))
        monsterShow();
    else
        monsterHide();
    if (PoltCore::hasEvent(FOUR_EGGS)) {
        _scene.show("egg3_v2", true);
        _scene.canAsk("grandpaTofu", false);
    } else {
        _scene.show("egg3_v2", false);
    }
    // A scale of 1 is the stored facing; turnTo records only that a turn took place, not its
    // value.
    if (PoltCore::hasEvent(FACES_LEFT)) turnTo("egg1", 1);
    if (PoltCore::hasEvent(NO_EVENT)) _scene.available("v2_event", false);
}

void Village2World::getMoney() {
    addProp("1002", 1000);
}

void Village2World::eggMove() {
    if (auto egg = _scene.actor("egg3_v2")) {
        auto run = _scene.tween(egg, 1);
        // The egg runs 1000 to the left in one second: from x 1500 it ends at 500, and is then
        // hidden.
        run->animate("x", egg->x() - 1000);
        std::weak_ptr<qxgame::display::Actor> weak = egg;
        run->onComplete = [weak] {
            if (auto e = weak.lock()) e->setShow(false);
        };
    }
    // The flags change at once, without waiting for the run. If the hero leaves midway, the next
    // onInit finds the first flag gone and keeps the egg hidden.
    PoltCore::removeEvent(FOUR_EGGS);
    PoltCore::addEvent("完成任务治疗料理");
}

void Village2World::monsterShow() {
    _scene.play("egg1", "晕倒");
    PoltCore::addEvent("老豆腐出现在第五章");
    _scene.show("grandpaTofu", true);
    _scene.show("redwine", true);
    // The fainted princess can no longer be asked; monsterHide gives that back.
    _scene.canAsk("egg1", false);
    PoltCore::addEvent("公主已晕倒");
}

void Village2World::monsterHide() {
    _scene.play("egg1", "待机");
    _scene.show("grandpaTofu", false);
    _scene.show("redwine", false);
    _scene.canAsk("egg1", true);
}

void Village2World::hp() {
    // Fills the hero's health to its maximum; a missing hero or attribute set skips only the
    // healing, and the event below is still closed.
    if (auto& hero = role(); hero && hero->attribute) hero->attribute->hp(hero->attribute->hpmax());
    if (auto e = getEventFormName("v2_event")) {  // a map without it has nothing to close
        e->available(false);
        PoltCore::addEvent(NO_EVENT);
    }
}

void Village2World::turnTo(const std::string& name, double scaleX) {
    // NaN stands for a scale the script left out: the actor keeps its facing, but the flag is
    // still recorded.
    if (auto a = _scene.actor(name); a && !std::isnan(scaleX)) a->setScaleX(scaleX);
    if (!PoltCore::hasEvent(FACES_LEFT)) PoltCore::addEvent(FACES_LEFT);
}

void Village2World::dispose() {
    if (disposed()) return;
    _scene.cancel();
    GameWorld::dispose();
}

void Village2World::bind(platform::runtime::Binding<Village2World>& b) {
    using Fn = std::function<platform::runtime::Value(Village2World&, platform::runtime::Args)>;
    b.inherit<GameWorld>();
    b.method("getMoney", command(&Village2World::getMoney));
    b.method("eggMove", command(&Village2World::eggMove));
    b.method("monsterShow", command(&Village2World::monsterShow));
    b.method("monsterHide", command(&Village2World::monsterHide));
    b.method("hp", command(&Village2World::hp));
    b.method("turnTo", Fn([](Village2World& w, platform::runtime::Args a) {
                 w.turnTo(textArg(a, 0), numberArg(a, 1, std::nan("")));
                 return platform::runtime::Value();
             }));
}

}  // namespace game::world
