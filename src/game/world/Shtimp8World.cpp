#include "game/world/Shtimp8World.hpp"

#include "game/world/BossRules.hpp"
#include "qxgame/core/PoltCore.hpp"
#include "qxgame/display/Actor.hpp"
#include "qxgame/display/BaseRole.hpp"

namespace game::world {

using qxgame::core::PoltCore;

namespace {
// Looked up on every step: made once.
const std::string KO = "螃蟹是否已经被KO";
const std::string BOSS_NAME = Shtimp8World::BOSS;
}  // namespace

Shtimp8World::Shtimp8World(std::string mapName, std::optional<std::string> targetName)
    : GameWorld(std::move(mapName), std::move(targetName)) {}

void Shtimp8World::onInit() {
    GameWorld::onInit();
    auto boss = getRoleFormName(BOSS);
    // Done, it is no arena even while the boss waits to respawn and is absent.
    if (!PoltCore::hasEvent(KO) || !rules::taskDone(*this, TASK))
        isLimitProp = true;
    else if (boss)
        boss->discarded();
}

void Shtimp8World::onFrame() {
    GameWorld::onFrame();
    if (rules::killed(BOSS_NAME) && !PoltCore::hasEvent(KO)) PoltCore::addEvent(KO);
}

void Shtimp8World::turnRight() {
    if (auto egg = getActorFormName("egg3_3")) egg->setScaleX(-egg->scaleX());
}

void Shtimp8World::getEgg() {
    addProp("6009", 10);
}

void Shtimp8World::bind(platform::runtime::Binding<Shtimp8World>& b) {
    b.inherit<GameWorld>();
    b.method("turnRight", &Shtimp8World::turnRight).method("getEgg", &Shtimp8World::getEgg);
}

}  // namespace game::world
