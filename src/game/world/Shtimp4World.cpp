/*
 * Shows or hides an egg on entry by a stored flag, and rolls it away in a chain of two tweens when
 * a story script asks for it.
 */
#include "game/world/Shtimp4World.hpp"

#include "platform/anim/Tween.hpp"
#include "qxgame/core/PoltCore.hpp"
#include "qxgame/display/Actor.hpp"

namespace game::world {

using qxgame::core::PoltCore;

namespace {
const std::string GONE = "Shtimp4是否存在egg3";
}

Shtimp4World::Shtimp4World(std::string mapName, std::optional<std::string> targetName)
    : GameWorld(std::move(mapName), std::move(targetName)) {}

void Shtimp4World::onInit() {
    GameWorld::onInit();
    _scene.show("egg3_1", !PoltCore::hasEvent(GONE));
}

void Shtimp4World::dispose() {
    if (disposed()) return;
    _scene.cancel();
    GameWorld::dispose();
}

void Shtimp4World::EggMove() {
    // Recorded before the roll, so leaving the map halfway still finds the egg gone on the next
    // entry.
    PoltCore::addEvent(GONE);
    auto egg = _scene.actor("egg3_1");
    if (!egg) return;
    SceneKit::flip(*egg);
    _scene.chain(egg, {{5,
                        [](auto& t, auto& d) {
                            t.animate("rotation", -1);
                            // Counted from where the egg stands when the leg starts: from x = 200
                            // it ends at 3270.
                            t.animate("x", d.x() + 3070);
                        }},
                       {2, [](auto& t, auto&) { t.animate("rotation", 1); }, nullptr, "easeOut"}});
}

void Shtimp4World::bind(platform::runtime::Binding<Shtimp4World>& b) {
    b.inherit<GameWorld>();
    b.method("EggMove", command(&Shtimp4World::EggMove));
}

}  // namespace game::world
