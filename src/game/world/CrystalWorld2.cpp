/*
 * Ties two talk switches to story flags on each frame. "c" follows one flag directly, while the
 * door also depends on where the stone is, which isOpenDoor1 measures. The actors are looked up in
 * onInit and held weakly, and scripts can ask the same door test.
 */
#include "game/world/CrystalWorld2.hpp"

#include <cmath>

#include "qxgame/core/PoltCore.hpp"
#include "qxgame/display/Actor.hpp"

namespace game::world {

using platform::runtime::Args;
using platform::runtime::Value;
using qxgame::core::PoltCore;

namespace {
const std::string FRIEND_TASK = "接受任务：讲义气的柚子";
const std::string GREEN_TASK = "接受任务：绿色料理";
}  // namespace

CrystalWorld2::CrystalWorld2(std::string mapName, std::optional<std::string> targetName)
    : GameWorld(std::move(mapName), std::move(targetName)) {}

void CrystalWorld2::onInit() {
    GameWorld::onInit();
    _scene.show("honey", PoltCore::hasEvent("蜂蜜怪得救"));
    // The door starts refused and stays so until the task flag is set, because onFrame leaves it
    // alone before that.
    _scene.canAsk("door1", false);
    _talk = _scene.actor("c");
    _door = _scene.actor("door1");
    _stone = _scene.actor("crystal_stone");
}

void CrystalWorld2::onFrame() {
    GameWorld::onFrame();
    if (auto c = _talk.lock()) {
        bool taken = PoltCore::hasEvent(FRIEND_TASK);
        if (SceneKit::canAsk(*c) != taken) SceneKit::canAsk(*c, taken);
    }
    // Asked again on each frame, since the stone may move; the door is refused again if the stone
    // comes back.
    if (PoltCore::hasEvent(GREEN_TASK))
        if (auto door = _door.lock()) SceneKit::canAsk(*door, isOpenDoor1());
}

void CrystalWorld2::dispose() {
    if (disposed()) return;
    _scene.cancel();
    GameWorld::dispose();
}

bool CrystalWorld2::isOpenDoor1() {
    auto door = _door.lock();
    auto stone = _stone.lock();
    // A lost or not yet stored actor is looked up by name once more; if either is still missing
    // the door counts as blocked.
    if (!door) door = _scene.actor("door1");
    if (!stone) stone = _scene.actor("crystal_stone");
    if (!door || !stone) return false;
    // Both boxes are taken in this world's coordinates, so that they can be compared.
    auto d = door->getBounds(this);
    auto s = stone->getBounds(this);
    // Open if the stone's y exceeds the door's by more than 130, or its left edge is at least 100
    // from the door's centre. With the centre at 440, a left edge at 350 is 90 away and blocks; at
    // 340 it is 100 away and does not.
    return s.y - d.y > 130 || std::abs(d.x + d.width / 2 - s.x) >= 100;
}

void CrystalWorld2::bind(platform::runtime::Binding<CrystalWorld2>& b) {
    b.inherit<GameWorld>();
    b.method("isOpenDoor1", std::function<Value(CrystalWorld2&, Args)>(
                                [](CrystalWorld2& w, Args) { return Value(w.isOpenDoor1()); }));
}

}  // namespace game::world
