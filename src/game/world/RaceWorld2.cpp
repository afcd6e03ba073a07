/*
 * Settles the race on entry from the story flags. With no race on, both story events are shut;
 * otherwise the failure flag picks the losing or the winning story and starts it. Those stories
 * call back into over() or win(), and win() ends through over(), so both outcomes reopen "a" and
 * clear the preparation flag.
 */
#include "game/world/RaceWorld2.hpp"

#include "game/data/Game.hpp"
#include "game/data/GameTaskData.hpp"
#include "game/world/RaceWorld.hpp"
#include "platform/anim/Tween.hpp"
#include "qxgame/core/PoltCore.hpp"
#include "qxgame/display/Actor.hpp"

namespace game::world {

using qxgame::core::PoltCore;

RaceWorld2::RaceWorld2(std::string mapName, std::optional<std::string> targetName)
    : GameWorld(std::move(mapName), std::move(targetName)) {}

void RaceWorld2::onInit() {
    GameWorld::onInit();
    _scene.available("b", true);
    // Both actors start hidden, so the early return below leaves neither on show; a loss brings
    // back "npc", a win "snpc".
    _scene.show("snpc", false);
    _scene.show("npc", false);
    if (!RaceWorld::raceOn()) {
        _scene.available("event1", false);
        _scene.available("event2", false);
        return;
    }
    bool lost = PoltCore::hasEvent("比赛失败");
    _scene.available("event1", lost);
    _scene.available("event2", !lost);
    _scene.show("npc", lost);
    if (!lost) {
        _scene.startEvent("event2");
        return;
    }
    _scene.startEvent("event1");
    _scene.available("a", false);
    // Without this flag raceOn() is false, so the next entry takes the no-race branch and the
    // losing story does not start again.
    PoltCore::removeEvent("准备比赛");
    if (auto book = std::dynamic_pointer_cast<data::GameTaskData>(data::Game::taskData))
        book->remove(RACE_TASK);
}

void RaceWorld2::over() {
    _scene.available("a", true);
    PoltCore::removeEvent("准备比赛");
    PoltCore::changePoltState("sausage", PoltCore::defaultState, std::string("milk"));
}

void RaceWorld2::win() {
    if (auto winner = _scene.actor("snpc")) {
        winner->setShow(true);
        SceneKit::play(*winner, "移动");
        auto walk = _scene.tween(winner, 0.5);
        walk->animate("x", winner->x() + 100);
        std::weak_ptr<qxgame::display::Actor> weak = winner;
        // The walk may outlast the actor, so its end callback holds the winner weakly.
        walk->onComplete = [weak] {
            if (auto w = weak.lock()) SceneKit::play(*w, "待机");
        };
    }
    // Runs at once, without waiting for the 0.5 walk, and also when the winner actor is missing.
    over();
}

void RaceWorld2::dispose() {
    if (disposed()) return;
    _scene.cancel();
    GameWorld::dispose();
}

void RaceWorld2::bind(platform::runtime::Binding<RaceWorld2>& b) {
    b.inherit<GameWorld>();
    b.method("over", command(&RaceWorld2::over));
    b.method("win", command(&RaceWorld2::win));
}

}  // namespace game::world
