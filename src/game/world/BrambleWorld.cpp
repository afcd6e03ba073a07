/*
 * Fits the map to saved progress once, on entry: after the base setup, the rescue flag hides "dao"
 * and silences it, and a recorded kill removes the elite.
 */
#include "game/world/BrambleWorld.hpp"

#include "game/world/BossRules.hpp"
#include "qxgame/core/PoltCore.hpp"
#include "qxgame/display/BaseRole.hpp"

namespace game::world {

BrambleWorld::BrambleWorld(std::string mapName, std::optional<std::string> targetName)
    : GameWorld(std::move(mapName), std::move(targetName)) {}

void BrambleWorld::onInit() {
    GameWorld::onInit();
    if (qxgame::core::PoltCore::hasEvent("已拯救刀子")) {
        rules::showActor(*this, "dao", false);
        rules::chatty(*this, "dao", false);
    }
    // One past kill is enough, as killed tests for a count above 0.
    if (rules::killed(ELITE)) rules::removeRole(*this, ELITE);
}

void BrambleWorld::bind(platform::runtime::Binding<BrambleWorld>& b) {
    b.inherit<GameWorld>();
}

}  // namespace game::world
