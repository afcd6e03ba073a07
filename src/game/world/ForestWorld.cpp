/*
 * Keeps the beef's waiting time and the two story rectangles in step with PoltCore's event flags.
 * getBeef stores the time and raises the taken flag, onInit lowers that flag, and onFrame reacts
 * to flags the story raises. The wait is checked only in onInit, so it has to be over when the
 * world is entered.
 */
#include "game/world/ForestWorld.hpp"

#include <cmath>

#include "game/data/SaveKeys.hpp"
#include "game/data/TimeData.hpp"
#include "qxgame/core/PoltCore.hpp"
#include "qxgame/display/Actor.hpp"

namespace game::world {

using qxgame::core::PoltCore;

namespace {
const std::string TAKEN = "已获取牛肉";
const std::string STUNNED = "牛炖是否晕倒";
const std::string STEW_DONE = "完成砸晕牛炖任务";
const std::string WOKEN = "叫醒牛顿";
}  // namespace

ForestWorld::ForestWorld(std::string mapName, std::optional<std::string> targetName)
    : GameWorld(std::move(mapName), std::move(targetName)) {}

void ForestWorld::onInit() {
    GameWorld::onInit();
    // Beef taken at 1,000,000 ms is free again on an entry at 1,120,000 ms or later.
    if (data::TimeData::nowMs() - data::keys::beefTime.get() >= BEEF_WAIT_MS) PoltCore::removeEvent(TAKEN);
    if (PoltCore::hasEvent("树上苹果已掉落")) _scene.show("apple", false);
}

void ForestWorld::onFrame() {
    GameWorld::onFrame();
    if (PoltCore::hasEvent(STEW_DONE)) {
        completeTask("8009");
        // Lowering the flag keeps the next frame from completing the task again.
        PoltCore::removeEvent(STEW_DONE);
    }
    if (PoltCore::hasEvent(STUNNED) || PoltCore::hasEvent(WOKEN)) cancelEvent();
}

void ForestWorld::cancelEvent() {
    // onFrame calls this on each frame while a flag stands; the latch lets only the first call
    // through.
    if (isCancelEvent) return;
    isCancelEvent = true;
    _scene.available("event1", false);
    _scene.available("event2", false);
}

void ForestWorld::getBeef() {
    if (!PoltCore::hasEvent(STUNNED) || PoltCore::hasEvent(TAKEN)) return;
    data::keys::beefTime.set(data::TimeData::nowMs());
    addProp("6015", 2);
    PoltCore::addEvent(TAKEN);
    PoltCore::addEvent("刚刚拿到两块牛肉");
}

void ForestWorld::turnTo(double scaleX) {
    if (std::isnan(scaleX)) return;
    if (auto cow = _scene.actor("cow")) cow->setScaleX(scaleX);
}

void ForestWorld::dispose() {
    if (disposed()) return;
    _scene.cancel();
    GameWorld::dispose();
}

void ForestWorld::bind(platform::runtime::Binding<ForestWorld>& b) {
    using Fn = std::function<platform::runtime::Value(ForestWorld&, platform::runtime::Args)>;
    b.inherit<GameWorld>();
    b.property("isCancelEvent", &ForestWorld::isCancelEvent);
    b.method("cancelEvent", command(&ForestWorld::cancelEvent));
    b.method("getBeef", command(&ForestWorld::getBeef));
    b.method("turnTo", Fn([](ForestWorld& w, platform::runtime::Args a) {
                 w.turnTo(numberArg(a, 0, 1.3));
                 return platform::runtime::Value();
             }));
}

}  // namespace game::world
