/*
 * Sets the octopus arena up or clears it away in onInit by the task's state, then watches for the
 * boss's defeat in onFrame.
 */
#include "game/world/Fish6World.hpp"

#include "game/world/BossRules.hpp"
#include "qxgame/core/PoltCore.hpp"
#include "qxgame/display/BaseRole.hpp"

namespace game::world {

using qxgame::core::PoltCore;

Fish6World::Fish6World(std::string mapName, std::optional<std::string> targetName)
    : GameWorld(std::move(mapName), std::move(targetName)) {}

void Fish6World::onInit() {
    GameWorld::onInit();
    auto boss = getRoleFormName(BOSS);
    // Done, it is no arena even while the boss waits to respawn and is absent.
    if (rules::taskDone(*this, TASK)) {
        if (boss) boss->discarded();
    } else {
        isLimitProp = true;
        if (boss) boss->hate(role());
    }
}

void Fish6World::onFrame() {
    GameWorld::onFrame();
    // The event flag makes this a one-time step: it is added before completeTask, so later frames
    // skip the block.
    if (rules::killed(BOSS) && !PoltCore::hasEvent("已打败章鱼")) {
        PoltCore::addEvent("已打败章鱼");
        completeTask(TASK);
    }
}

void Fish6World::bind(platform::runtime::Binding<Fish6World>& b) {
    b.inherit<GameWorld>();
}

}  // namespace game::world
