/*
 * One move serves two callers: a story script asks for it through the binding, and onInit repeats
 * it on entry once the flag stands.
 */
#include "game/world/Tower2World.hpp"

#include "platform/anim/Tween.hpp"
#include "qxgame/core/PoltCore.hpp"
#include "qxgame/display/Actor.hpp"

namespace game::world {

Tower2World::Tower2World(std::string mapName, std::optional<std::string> targetName)
    : GameWorld(std::move(mapName), std::move(targetName)) {}

void Tower2World::onInit() {
    GameWorld::onInit();
    if (qxgame::core::PoltCore::hasEvent("酱油已经走开")) monsterMove();
}

void Tower2World::dispose() {
    if (disposed()) return;
    _scene.cancel();
    GameWorld::dispose();
}

void Tower2World::monsterMove() {
    // The target is relative to the current place: from x 300 the actor ends at 500 after one
    // second.
    if (auto sauce = _scene.actor("flavouring_t2")) _scene.tween(sauce, 1)->animate("x", sauce->x() + 200);
}

void Tower2World::bind(platform::runtime::Binding<Tower2World>& b) {
    b.inherit<GameWorld>();
    b.method("monsterMove", command(&Tower2World::monsterMove));
}

}  // namespace game::world
