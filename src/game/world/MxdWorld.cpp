/*
 * Keeps the boss and the NPC with its door in opposite states, based on the boss's kill record.
 * onInit() sets the state on entry, and onFrame() polls the record so that the NPC and door appear
 * once the boss falls. The two flags make the repeated calls harmless, because each hide or show
 * returns at once when its state already holds.
 */
#include "game/world/MxdWorld.hpp"

#include "game/world/BossRules.hpp"
#include "qxgame/display/BaseRole.hpp"

namespace game::world {

MxdWorld::MxdWorld(std::string mapName, std::optional<std::string> targetName)
    : GameWorld(std::move(mapName), std::move(targetName)) {}

void MxdWorld::onInit() {
    GameWorld::onInit();
    if (rules::killed(KILL)) {
        // Hiding comes before removal because hideBoss() looks the role up by name; it also sets
        // the flag that lets onFrame() skip the work.
        hideBoss();
        rules::removeRole(*this, BOSS);
    } else {
        isLimitProp = true;
        hideNpc();
    }
}

void MxdWorld::onFrame() {
    GameWorld::onFrame();
    // This holds on every frame after the kill, but only the first pass changes anything. On an
    // entry after the kill isHideNpc is still false, so showNpc() returns without touching the NPC
    // or the door.
    if (rules::killed(KILL)) {
        showNpc();
        hideBoss();
    }
}

void MxdWorld::hideBoss() {
    if (isHideBoss) return;
    // The flag changes even when the boss role is not found, so it records the request rather than
    // what is on screen.
    isHideBoss = true;
    if (auto boss = getRoleFormName(BOSS)) {
        boss->ai = false;
        boss->setAlpha(0);
    }
}

void MxdWorld::showBoss() {
    if (!isHideBoss) return;
    isHideBoss = false;
    if (auto boss = getRoleFormName(BOSS)) {
        boss->ai = true;
        boss->setAlpha(1);
    }
}

void MxdWorld::hideNpc() {
    if (isHideNpc) return;
    isHideNpc = true;
    rules::showActor(*this, NPC, false);
    rules::canAsk(*this, NPC, false);
    rules::chatty(*this, NPC, false);
    closeDoor();
}

void MxdWorld::showNpc() {
    if (!isHideNpc) return;
    isHideNpc = false;
    rules::showActor(*this, NPC, true);
    rules::canAsk(*this, NPC, true);
    rules::chatty(*this, NPC, true);
    openDoor();
}

// Unlike the hide and show pairs, the door methods have no flag: each call applies the setting
// again and leaves isHideNpc as it was.
void MxdWorld::closeDoor() {
    rules::canAsk(*this, "door", false);
    rules::setEvent(*this, "b", false);
}

void MxdWorld::openDoor() {
    rules::canAsk(*this, "door", true);
    rules::setEvent(*this, "b", true);
}

void MxdWorld::bind(platform::runtime::Binding<MxdWorld>& b) {
    b.inherit<GameWorld>();
    b.property("isHideNpc", &MxdWorld::isHideNpc).property("isHideBoss", &MxdWorld::isHideBoss);
    b.method("hideBoss", &MxdWorld::hideBoss).method("showBoss", &MxdWorld::showBoss);
    b.method("hideNpc", &MxdWorld::hideNpc).method("showNpc", &MxdWorld::showNpc);
    b.method("closeDoor", &MxdWorld::closeDoor).method("openDoor", &MxdWorld::openDoor);
}

}  // namespace game::world
