/*
 * Keeps the fork's gates and events in step with story flags. onInit rebuilds the map from the
 * flags, while openLeftGate and openRightGate open a gate during play, record its flag and show
 * the spot with the camera. The knock flag works as a message instead: onFrame consumes it after
 * playing the sound and the story.
 */
#include "game/world/CrossRoadWorld.hpp"

#include "qxgame/core/PoltCore.hpp"
#include "qxgame/display/Actor.hpp"
#include "qxgame/display/EventDisplay.hpp"

namespace game::world {

using qxgame::core::PoltCore;

namespace {
const std::string LEFT = "打开左边荆棘";
// Written by openGateShown and read by onInit; both must use the same text, or a gate would be
// shut again on the next entry.
const std::string RIGHT = "打开右边荆棘";
const std::string KNOCK = "顶到木头";
}  // namespace

CrossRoadWorld::CrossRoadWorld(std::string mapName, std::optional<std::string> targetName)
    : GameWorld(std::move(mapName), std::move(targetName)) {}

void CrossRoadWorld::onInit() {
    GameWorld::onInit();
    bool blasted = PoltCore::hasEvent("武器木头已炸了");
    _scene.available("a", blasted);
    _scene.available("knockEvent", !blasted);
    bool left = PoltCore::hasEvent(LEFT), right = PoltCore::hasEvent(RIGHT);
    if (left) openGate("thorn");
    if (right) openGate("thorns");
    if (left && right) PoltCore::changePoltState("cha", "默认2", targetName());
}

void CrossRoadWorld::onFrame() {
    GameWorld::onFrame();
    if (!PoltCore::hasEvent(KNOCK)) return;
    SceneKit::sound("event_knock_stone");
    if (auto e = _scene.event("knockTalkEvent")) _scene.playStory(*e);
    // One occurrence a step: a flag posted twice knocks twice.
    PoltCore::removeEvent(KNOCK);
}

void CrossRoadWorld::openGate(const std::string& prefix) {
    // A gate is three actors named prefix plus 0 to 2, such as thorn0, thorn1 and thorn2; a
    // missing one is skipped.
    for (int i = 0; i < 3; ++i) {
        auto thorn = _scene.actor(prefix + std::to_string(i));
        if (!thorn) continue;
        double to = i == 1 ? 1132 : 1600;
        // yMove gets the distance to a fixed y, not a fixed step: a middle thorn at 1400 gets 1132
        // - 1400 = -268, and one already at 1132 gets 0.
        thorn->yMove(to - thorn->y());
    }
}

void CrossRoadWorld::openGateShown(const std::string& prefix, const std::string& flag,
                                   const std::string& view) {
    openGate(prefix);
    PoltCore::addEvent(flag);
    // view is copied into the callback, since the referenced string may be gone when the delay
    // ends.
    _scene.after(0.1, [this, view] { _scene.focus(_scene.event(view)); });
    _scene.after(1.5, [this] { _scene.focusBack(); });
}

void CrossRoadWorld::openLeftGate() {
    openGateShown("thorn", LEFT, "b");
}

void CrossRoadWorld::openRightGate() {
    openGateShown("thorns", RIGHT, "c");
}

void CrossRoadWorld::dispose() {
    if (disposed()) return;
    _scene.cancel();
    GameWorld::dispose();
}

void CrossRoadWorld::bind(platform::runtime::Binding<CrossRoadWorld>& b) {
    b.inherit<GameWorld>();
    b.method("openLeftGate", command(&CrossRoadWorld::openLeftGate));
    b.method("openRightGate", command(&CrossRoadWorld::openRightGate));
}

}  // namespace game::world
