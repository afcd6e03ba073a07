/*
 * Builds a skeletal display for a target name and drives it by hand; if none could be made, the
 * pointer stays null and each later call does nothing.
 */
#include "qxgame/display/DragonActor.hpp"

#include "qxgame/core/DataCore.hpp"

namespace qxgame::display {

DragonActor::DragonActor(const std::string& target, int fps) : Actor("", fps) {
    setTargetName(target);
    _dragon = core::DataCore::createDragonDisplay(target, false);
    if (!_dragon) return;
    addChild(_dragon);
    _dragon->animation().play("待机");
    _dragon->updateDisplays();
}

void DragonActor::draw(bool) {
    if (_dragon) _dragon->advanceTime(1.0 / 60);
}

void DragonActor::stop() {
    if (_dragon) _dragon->animation().stop();
}

void DragonActor::play() {
    if (_dragon) _dragon->animation().resume();
}

void DragonActor::playAction(const std::string& name) {
    // A request for the animation last started is dropped, so repeating it each step does not
    // restart the pose.
    if (!_dragon || _dragon->animation().lastAnimationName() == name) return;
    _dragon->animation().play(name);
}

void DragonActor::bind(platform::runtime::Binding<DragonActor>& b) {
    b.inherit<Actor>();
    b.method("playAction", &DragonActor::playAction);
}

}  // namespace qxgame::display
