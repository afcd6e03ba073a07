/*
 * Leads the honey monster's map through its states. On entry the rescue flag picks between the
 * finished state and shut doors; after that onFrame waits for the cage task and opens cage and
 * doors together. isOpenCage ends that wait, and scripts can drive the same steps and read both
 * state fields.
 */
#include "game/world/CucumberWorld.hpp"

#include "platform/anim/Tween.hpp"
#include "qxgame/core/PoltCore.hpp"
#include "qxgame/display/Actor.hpp"

namespace game::world {

using qxgame::core::PoltCore;

CucumberWorld::CucumberWorld(std::string mapName, std::optional<std::string> targetName)
    : GameWorld(std::move(mapName), std::move(targetName)) {}

void CucumberWorld::onInit() {
    GameWorld::onInit();
    if (PoltCore::hasEvent("蜂蜜怪得救"))
        honeyHide();
    else
        closeDoor();
}

void CucumberWorld::onFrame() {
    GameWorld::onFrame();
    // The flag is tested first, so the task is no longer asked about once the cage is open.
    if (!isOpenCage && isCompleteTask(CAGE_TASK)) {
        openCage();
        openDoor();
    }
}

void CucumberWorld::closeDoor() {
    _scene.available("a", false);
    _scene.available("b", false);
}

void CucumberWorld::openDoor() {
    _scene.available("a", true);
    _scene.available("b", true);
}

void CucumberWorld::openCage() {
    // Set before the lookups, so a map without the honey monster or the cage does not repeat the
    // opening on each frame.
    isOpenCage = true;
    if (auto honey = _scene.actor("honey")) {
        SceneKit::chatty(*honey, false);
        SceneKit::canAsk(*honey, true);
    }
    if (auto cage = getActorFormName("longzi")) cage->setShow(false);  // not every map has a cage
}

void CucumberWorld::honeyHide() {
    isHoneyHide = true;
    _scene.show("honey", false);
    // Also sets isOpenCage, which keeps onFrame from opening the cage and doors again. The doors
    // are not touched on this path: closeDoor was never called.
    openCage();
}

void CucumberWorld::honeyRun() {
    // Set even if the actor is missing, so scripts reading the field see the escape either way.
    isHoneyHide = true;
    auto honey = _scene.actor("honey");
    if (!honey) return;
    // Both tweens start together: the tilt is done after 0.3, while the run to x -100 goes on
    // until 3.
    _scene.tween(honey, 0.3)->animate("rotation", degrees(10));
    _scene.tween(honey, 3)->animate("x", -100);
}

void CucumberWorld::dispose() {
    if (disposed()) return;
    _scene.cancel();
    GameWorld::dispose();
}

void CucumberWorld::bind(platform::runtime::Binding<CucumberWorld>& b) {
    b.inherit<GameWorld>();
    b.property("isHoneyHide", &CucumberWorld::isHoneyHide);
    b.property("isOpenCage", &CucumberWorld::isOpenCage);
    b.method("closeDoor", command(&CucumberWorld::closeDoor));
    b.method("openDoor", command(&CucumberWorld::openDoor));
    b.method("openCage", command(&CucumberWorld::openCage));
    b.method("honeyHide", command(&CucumberWorld::honeyHide));
    b.method("honeyRun", command(&CucumberWorld::honeyRun));
}

}  // namespace game::world
