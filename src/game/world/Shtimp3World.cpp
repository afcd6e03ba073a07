/*
 * Removes the elite role on entry when task 611018 is finished or the story event of its
 * appearance is not recorded yet.
 */
#include "game/world/Shtimp3World.hpp"

#include "game/world/BossRules.hpp"
#include "qxgame/core/PoltCore.hpp"

namespace game::world {

Shtimp3World::Shtimp3World(std::string mapName, std::optional<std::string> targetName)
    : GameWorld(std::move(mapName), std::move(targetName)) {}

void Shtimp3World::onInit() {
    GameWorld::onInit();
    if (rules::taskFinished("611018") || !qxgame::core::PoltCore::hasEvent("皮皮虾出现"))
        rules::removeRole(*this, ELITE);
}

void Shtimp3World::bind(platform::runtime::Binding<Shtimp3World>& b) {
    b.inherit<GameWorld>();
}

}  // namespace game::world
