/*
 * Chooses at entry, from one story flag, which of the two chocolates is hidden, and lets the story
 * make the dark one run. Methods of the dark one are called by name and only if its binding has
 * them, so an actor of another kind is left as it is.
 */
#include "game/world/VolcanoWorld2.hpp"

#include "qxgame/core/PoltCore.hpp"
#include "qxgame/display/Actor.hpp"

namespace game::world {

using qxgame::core::PoltCore;

VolcanoWorld2::VolcanoWorld2(std::string mapName, std::optional<std::string> targetName)
    : GameWorld(std::move(mapName), std::move(targetName)) {}

void VolcanoWorld2::onInit() {
    GameWorld::onInit();
    // With the flag set only chocolate1 hides its body; without it only chocolate2 is hidden.
    if (PoltCore::hasEvent("黑巧克力变成了香菜白巧克力")) {
        if (auto dark = _scene.actor("chocolate1"); dark && dark->binding().method("hideBody"))
            dark->callMethod("hideBody", {});
    } else {
        _scene.show("chocolate2", false);
    }
}

void VolcanoWorld2::dispose() {
    if (disposed()) return;
    _scene.cancel();
    GameWorld::dispose();
}

void VolcanoWorld2::chocolateRun() {
    // A plain NPC in its place has no run: nothing happens then.
    if (auto dark = getActorFormName("chocolate1"); dark && dark->binding().method("run"))
        dark->callMethod("run", {});
}

void VolcanoWorld2::bind(platform::runtime::Binding<VolcanoWorld2>& b) {
    b.inherit<GameWorld>();
    b.method("chocolateRun", command(&VolcanoWorld2::chocolateRun));
}

}  // namespace game::world
