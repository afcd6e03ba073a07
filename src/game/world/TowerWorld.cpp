/*
 * Restores the map from two story flags on entry, then runs short scenes on request: two egg
 * walks, the magic over the debris and the switching of the doors. Each timed step goes through
 * _scene, so dispose can cancel them together before the base class goes.
 */
#include "game/world/TowerWorld.hpp"

#include "platform/anim/Tween.hpp"
#include "platform/runtime/Convert.hpp"
#include "qxgame/core/PoltCore.hpp"
#include "qxgame/display/Actor.hpp"
#include "qxgame/display/BaseRole.hpp"

namespace game::world {

using platform::runtime::Args;
using platform::runtime::Value;
using qxgame::core::PoltCore;

TowerWorld::TowerWorld(std::string mapName, std::optional<std::string> targetName)
    : GameWorld(std::move(mapName), std::move(targetName)) {}

void TowerWorld::onInit() {
    GameWorld::onInit();
    _scene.show("debris_4", false);
    if (PoltCore::hasEvent("已经来过tower")) {
        _scene.show("egg2-t1", false);
        _scene.show("egg3_t1", false);
    }
    // Covers candy1 to candy10; a number without a role is skipped.
    if (PoltCore::hasEvent("已经打败过所有糖果怪"))
        for (int i = 1; i <= 10; ++i)
            if (auto candy = _scene.role("candy" + std::to_string(i))) candy->discarded();
}

void TowerWorld::dispose() {
    if (disposed()) return;
    _scene.cancel();
    GameWorld::dispose();
}

namespace {
// Turns the egg about, walks it by dx and hides it at the end.
void walkOff(SceneKit& scene, const std::shared_ptr<qxgame::display::Actor>& egg, double seconds, double dx) {
    if (!egg) return;
    // The turn comes first, so the egg faces the other way for the whole walk.
    SceneKit::flip(*egg);
    std::weak_ptr<qxgame::display::Actor> weak = egg;
    // dx is added to the x of the walking actor: from 1200, a dx of -1000 ends at 200. The closing
    // step holds the egg weakly, so an egg removed on the way is simply not hidden.
    scene.chain(egg, {{seconds, [dx](auto& t, auto& d) { t.animate("x", d.x() + dx); },
                       [weak] {
                           if (auto e = weak.lock()) e->setShow(false);
                       }}});
}
}  // namespace

void TowerWorld::eggEscape() {
    walkOff(_scene, _scene.actor("egg2-t1"), 2, -1000);
    // Set at once and not after the walk, so leaving midway still counts. From the next entry on,
    // onInit hides both eggs.
    PoltCore::addEvent("已经来过tower");
}

void TowerWorld::eggMove() {
    walkOff(_scene, _scene.actor("egg3_t1"), 2, 100);
}

void TowerWorld::jigsawMagic() {
    auto debris = _scene.actor("debris_4");
    if (debris) debris->setShow(true);
    SceneKit::sound("event_dark_magic");
    // Control is taken for the same three seconds the particles are given, and the delayed step
    // below returns it. That step is scheduled even when the debris is missing, or the hero would
    // stay frozen.
    _scene.control(false);
    if (debris) _scene.particles("magic", debris->x() + 50, debris->y() + 50, 3);
    _scene.after(3, [this] {
        _scene.show("debris_4", false);
        _scene.control(true);
    });
}

// Both exits, "a" and "b", switch together.
void TowerWorld::door(bool open) {
    _scene.available("a", open);
    _scene.available("b", open);
}

void TowerWorld::bind(platform::runtime::Binding<TowerWorld>& b) {
    b.inherit<GameWorld>();
    b.method("eggEscape", command(&TowerWorld::eggEscape));
    b.method("eggMove", command(&TowerWorld::eggMove));
    b.method("jigsawMagic", command(&TowerWorld::jigsawMagic));
    b.method("door", std::function<Value(TowerWorld&, Args)>([](TowerWorld& w, Args a) {
                 w.door(platform::runtime::toBoolean(platform::runtime::arg(a, 0)));
                 return Value();
             }));
}

}  // namespace game::world
