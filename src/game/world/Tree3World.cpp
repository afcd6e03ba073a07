/*
 * The elite's AI is the switch between standing by and fighting: onInit sets it from a story flag
 * and onAsk changes it during play. onFrame turns the kill into a flag of its own, so the story
 * can test it like its other flags.
 */
#include "game/world/Tree3World.hpp"

#include "game/world/BossRules.hpp"
#include "platform/runtime/Convert.hpp"
#include "qxgame/core/PoltCore.hpp"
#include "qxgame/display/BaseRole.hpp"
#include "qxgame/display/EventDisplay.hpp"

namespace game::world {

using platform::runtime::Args;
using platform::runtime::Value;
using qxgame::core::PoltCore;

namespace {
const std::string BEATEN = "已经打败咸鱼";  // looked up on every step: made once
}

Tree3World::Tree3World(std::string mapName, std::optional<std::string> targetName)
    : GameWorld(std::move(mapName), std::move(targetName)) {}

void Tree3World::onInit() {
    GameWorld::onInit();
    if (auto elite = getRoleFormName(ELITE)) {
        // A killed elite is discarded on entry. A living one fights straight away only if the
        // question was already put on an earlier visit.
        if (rules::killed(ELITE))
            elite->discarded();
        else
            elite->ai = PoltCore::hasEvent("问过咸鱼");
    }
    if (auto ice = getEventFormName("icebody")) ice->isCanHit(true);
}

void Tree3World::onFrame() {
    GameWorld::onFrame();
    // Checking for the flag first means it is added once and not again on every frame.
    if (rules::killed(ELITE) && !PoltCore::hasEvent(BEATEN)) PoltCore::addEvent(BEATEN);
}

void Tree3World::onAsk(bool on) {
    if (auto elite = getRoleFormName(ELITE)) elite->ai = on;
}

void Tree3World::bind(platform::runtime::Binding<Tree3World>& b) {
    b.inherit<GameWorld>();
    b.method("onAsk", std::function<Value(Tree3World&, Args)>([](Tree3World& w, Args a) {
                 w.onAsk(platform::runtime::toBoolean(platform::runtime::arg(a, 0)));
                 return Value();
             }));
}

}  // namespace game::world
