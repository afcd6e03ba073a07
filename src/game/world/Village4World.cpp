/*
 * Sets up the campfire scene from saved story flags and plays its beats when a script asks. The
 * egg's state rests on one flag that eggFade writes and onInit reads, so a later entry agrees with
 * what the player saw. Effects take their place from the fire actor, and the poison beat hangs on
 * two scene timers, which dispose cancels before the base world goes.
 */
#include "game/world/Village4World.hpp"

#include "game/actor/ObjectHelpers.hpp"
#include "qxgame/core/PoltCore.hpp"
#include "qxgame/display/Actor.hpp"
#include "qxgame/display/BaseRole.hpp"

namespace game::world {

using qxgame::core::PoltCore;

namespace {
const std::string EGG_GONE = "皮蛋是否消失";
}

Village4World::Village4World(std::string mapName, std::optional<std::string> targetName)
    : GameWorld(std::move(mapName), std::move(targetName)) {}

void Village4World::onInit() {
    GameWorld::onInit();
    _scene.canAsk("v4_campfire", false);
    _scene.show("egg2", !PoltCore::hasEvent(EGG_GONE));
    if (PoltCore::hasEvent("找解药")) _scene.available("v4_event2", false);
}

void Village4World::effectOverFire(const std::string& name, double seconds) {
    // The effect sits 100 px above the fire; with no campfire actor none is played, though the
    // caller's sound has already started.
    if (auto fire = _scene.actor("v4_campfire")) _scene.particles(name, fire->x(), fire->y() - 100, seconds);
}

void Village4World::boom() {
    SceneKit::sound("event_bomb");
    effectOverFire("boom", 0.5);
}

void Village4World::talk(bool on) {
    _scene.canAsk("egg2", on);
    _scene.control(on);
}

void Village4World::eggFade() {
    SceneKit::sound("event_bomb");
    _scene.show("egg2", false);
    // Without the flag the next onInit would show the egg again.
    PoltCore::addEvent(EGG_GONE);
    _scene.available("v4_event", false);
}

void Village4World::poison() {
    SceneKit::sound("event_poison");
    talk(false);
    effectOverFire("poison", 2.5);
    // Control is off from the start, the blow lands at 2 s and control returns at 2.5 s, when the
    // effect's time is up. The blow is the full hpmax, whatever health is left, and the hero is
    // looked up only when the timer fires.
    _scene.after(2, [this] {
        if (auto& hero = role(); hero && hero->attribute)
            actor::objects::hurt(*hero, hero->attribute->hpmax());
    });
    _scene.after(2.5, [this] { talk(true); });
}

void Village4World::dispose() {
    if (disposed()) return;
    // The timer callbacks capture this, so they must go first.
    _scene.cancel();
    GameWorld::dispose();
}

void Village4World::bind(platform::runtime::Binding<Village4World>& b) {
    using Fn = std::function<platform::runtime::Value(Village4World&, platform::runtime::Args)>;
    b.inherit<GameWorld>();
    b.method("boom", command(&Village4World::boom));
    b.method("eggFade", command(&Village4World::eggFade));
    b.method("poison", command(&Village4World::poison));
    // Bound by hand so that a call without an argument means on.
    b.method("talk", Fn([](Village4World& w, platform::runtime::Args a) {
                 w.talk(boolArg(a, 0, true));
                 return platform::runtime::Value();
             }));
}

}  // namespace game::world
