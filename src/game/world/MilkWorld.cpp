/*
 * Plays one short scene on a script's call: after a pause of 0.4 the NPC walks off for 0.7 and is
 * then hidden. The story system is marked as running from the start of the walk to its end, 1.1
 * after the call.
 */
#include "game/world/MilkWorld.hpp"

#include "platform/anim/Tween.hpp"
#include "qxgame/display/Actor.hpp"

namespace game::world {

MilkWorld::MilkWorld(std::string mapName, std::optional<std::string> targetName)
    : GameWorld(std::move(mapName), std::move(targetName)) {}

void MilkWorld::npcMove() {
    _scene.after(0.4, [this] {
        if (poltSystem) poltSystem->isRuning = true;
        initTaskTag();
        auto npc = _scene.actor("npc");
        if (npc) {
            npc->setScaleX(-1);
            SceneKit::play(*npc, "移动");
            _scene.tween(npc, 0.7)->animate("x", 2150);
        }
        // With no NPC the weak pointer is empty, yet the second timer still runs, so the running
        // mark is cleared in either case.
        std::weak_ptr<qxgame::display::Actor> weak = npc;
        _scene.after(0.7, [this, weak] {
            if (auto n = weak.lock()) n->setVisible(false);
            if (poltSystem) poltSystem->isRuning = false;
        });
    });
}

void MilkWorld::dispose() {
    if (disposed()) return;
    _scene.cancel();
    GameWorld::dispose();
}

void MilkWorld::bind(platform::runtime::Binding<MilkWorld>& b) {
    b.inherit<GameWorld>();
    b.method("npcMove", command(&MilkWorld::npcMove));
}

}  // namespace game::world
