/*
 * Sets the map up by whether a race is on: event "event1" and event "a" are opened in opposite
 * states, and either the race story starts or the starter is discarded. The story later calls
 * start() to set the rival running.
 */
#include "game/world/RaceWorld.hpp"

#include "game/role/Sausage.hpp"
#include "qxgame/core/PoltCore.hpp"
#include "qxgame/display/BaseRole.hpp"

namespace game::world {

using qxgame::core::PoltCore;

RaceWorld::RaceWorld(std::string mapName, std::optional<std::string> targetName)
    : GameWorld(std::move(mapName), std::move(targetName)) {}

// Both flags count: prepared and not yet won gives true, prepared and won gives false. RaceWorld2
// relies on the same test.
bool RaceWorld::raceOn() {
    return PoltCore::hasEvent("准备比赛") && !PoltCore::hasEvent("跑赢了");
}

void RaceWorld::onInit() {
    GameWorld::onInit();
    bool on = raceOn();
    _scene.available("event1", on);
    _scene.available("a", !on);
    if (on)
        _scene.startEvent("event1");
    else if (auto starter = _scene.role("npc"))
        starter->discarded();
}

void RaceWorld::start() {
    auto rival = _scene.role("sausage");
    // A rival of another class is still started if it has a field named "runai"; with no rival
    // nothing happens.
    if (auto* s = dynamic_cast<role::Sausage*>(rival.get()))
        s->runai = true;
    else if (rival && rival->hasField("runai"))
        rival->setField("runai", platform::runtime::Value(true));
}

void RaceWorld::dispose() {
    if (disposed()) return;
    _scene.cancel();
    GameWorld::dispose();
}

void RaceWorld::bind(platform::runtime::Binding<RaceWorld>& b) {
    b.inherit<GameWorld>();
    b.method("start", command(&RaceWorld::start));
}

}  // namespace game::world
