/*
 * Looks up the scene's events and actors once in onInit, then on each frame brings them in line
 * with the two flags of the monkeys' task. The handles are weak, so an object that has gone is
 * skipped. The fruit timer is separate: it lives in a save key, not in the world object, so the
 * wait runs on across map entries.
 */
#include "game/world/VolcanoWorld.hpp"

#include "game/actor/Props.hpp"
#include "game/data/SaveKeys.hpp"
#include "game/data/TimeData.hpp"
#include "qxgame/core/PoltCore.hpp"
#include "qxgame/display/Actor.hpp"
#include "qxgame/display/EventDisplay.hpp"

namespace game::world {

using platform::runtime::Args;
using platform::runtime::Value;
using qxgame::core::PoltCore;

namespace {
const std::string ACCEPTED = "接收任务：贪吃的猴群";
const std::string DONE = "完成任务：贪吃的猴群";
}  // namespace

VolcanoWorld::VolcanoWorld(std::string mapName, std::optional<std::string> targetName)
    : GameWorld(std::move(mapName), std::move(targetName)) {}

void VolcanoWorld::onInit() {
    GameWorld::onInit();
    _event1 = _scene.event("event1");
    _event2 = _scene.event("event2");
    _c = _scene.event("c");
    _tree = _scene.actor("tree");
    _stone = _scene.actor("stone");
}

void VolcanoWorld::onFrame() {
    GameWorld::onFrame();
    bool accepted = PoltCore::hasEvent(ACCEPTED), done = PoltCore::hasEvent(DONE);
    // Each switch is written only when it changes: availability lives in the save.
    if (auto e = _event2.lock(); e && e->available() == done) e->available(!done);
    // Accepting the task closes event1, and nothing in this class opens it again.
    if (auto e = _event1.lock(); e && accepted && e->available()) e->available(false);
    if (auto tree = _tree.lock()) {
        // An empty answer leaves both the tree and c alone. Otherwise c is written only on the
        // frame in which the tree's own switch flips.
        auto ask = SceneKit::canAsk(*tree);
        if (ask && *ask != done) {
            SceneKit::canAsk(*tree, done);
            if (auto c = _c.lock()) c->available(done);
        }
    }
    // An actor of another class under this name fails the cast and is left alone.
    if (auto* stone = dynamic_cast<actor::Stone*>(_stone.lock().get());
        stone && stone->x() >= STONE_STOP_X && !stone->isStopMove)
        stone->isStopMove = true;
}

void VolcanoWorld::dispose() {
    if (disposed()) return;
    _scene.cancel();
    GameWorld::dispose();
}

bool VolcanoWorld::getFruit() {
    double now = data::TimeData::nowMs();
    // The wait must be exceeded: after a mark at 1000000 a call at 1300000 is refused, while one
    // at 1300001 gives 40 of the item and restarts the wait.
    if (now - getMarkGetFruitTime() <= FRUIT_WAIT_MS) return false;
    addProp("6027", 40);
    data::keys::volcanoFruitTime.set(now);
    return true;
}

// Starts the wait without giving fruit, so getFruit refuses for the next five minutes.
void VolcanoWorld::markGetFruitTime() {
    data::keys::volcanoFruitTime.set(data::TimeData::nowMs());
}

double VolcanoWorld::getMarkGetFruitTime() const {
    return data::keys::volcanoFruitTime.get();
}

void VolcanoWorld::bind(platform::runtime::Binding<VolcanoWorld>& b) {
    using Fn = std::function<Value(VolcanoWorld&, Args)>;
    b.inherit<GameWorld>();
    b.method("getFruit", Fn([](VolcanoWorld& w, Args) { return Value(w.getFruit()); }));
    b.method("markGetFruitTime", command(&VolcanoWorld::markGetFruitTime));
    b.method("getMarkGetFruitTime", Fn([](VolcanoWorld& w, Args) { return Value(w.getMarkGetFruitTime()); }));
}

}  // namespace game::world
