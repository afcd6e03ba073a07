#include "game/world/TomatoWorld.hpp"

#include "game/world/BossRules.hpp"
#include "qxgame/display/BaseRole.hpp"
#include "qxgame/display/EventDisplay.hpp"

namespace game::world {

TomatoWorld::TomatoWorld(std::string mapName, std::optional<std::string> targetName)
    : GameWorld(std::move(mapName), std::move(targetName)) {}

void TomatoWorld::onInit() {
    GameWorld::onInit();
    auto boss = getRoleFormName(BOSS);
    // Beaten, it is no arena even while the boss waits to respawn and is absent.
    if (!rules::killed(BOSS))
        isLimitProp = true;
    else if (boss)
        boss->discarded();
}

void TomatoWorld::onFrame() {
    GameWorld::onFrame();
    // The switch is saved: it is written only when it changes.
    auto exit = getEventFormName("a");
    bool open = !getRoleFormName(BOSS);
    if (exit && exit->available() != open) exit->available(open);
}

void TomatoWorld::bind(platform::runtime::Binding<TomatoWorld>& b) {
    b.inherit<GameWorld>();
}

}  // namespace game::world
