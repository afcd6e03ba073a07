/*
 * Runs a door made of map events and the boss who guards it, from save keys and story flags.
 * Opening the door without the map item calls showBoss, which closes it again, so that call ends
 * with isOpenDoor false. onFrame opens it once the boss is killed and the item owned, and then the
 * boss is not called back.
 */
#include "game/world/WeaponWorld.hpp"

#include "game/data/GameHooks.hpp"
#include "game/data/SaveKeys.hpp"
#include "game/world/BossRules.hpp"
#include "qxgame/core/PoltCore.hpp"
#include "qxgame/display/BaseRole.hpp"

namespace game::world {

using qxgame::core::PoltCore;

namespace {
const std::string WOOD_GONE = "武器木头已炸了";  // looked up on every step: made once
}

WeaponWorld::WeaponWorld(std::string mapName, std::optional<std::string> targetName)
    : GameWorld(std::move(mapName), std::move(targetName)) {}

void WeaponWorld::onInit() {
    GameWorld::onInit();
    rules::setEvent(*this, "c", false);
    // Must come before openDoor, which may bring the boss out; the other way round he would be
    // hidden again.
    hideBoss();
    if (data::keys::weaponCaidaoOk.get()) openDoor();
    if (!PoltCore::hasEvent("显示引导饭团")) rules::showActor(*this, "riceball3", false);
}

void WeaponWorld::onFrame() {
    GameWorld::onFrame();
    // Both conditions count: opening without the item would only show the boss and shut the door.
    if (!isOpenDoor && rules::killed(BOSS) && data::keys::isGetMap.get()) openDoor();
    // A missing wood actor is taken as blown up; the flag test keeps it from being added on each
    // step.
    if (!getActorFormName("weapon_wood") && !PoltCore::hasEvent(WOOD_GONE)) PoltCore::addEvent(WOOD_GONE);
}

void WeaponWorld::hideBoss() {
    if (auto boss = getRoleFormName(BOSS)) {
        rules::hideRole(boss.get());
        // While the item is missing he is only hidden, because showBoss needs the same role again.
        if (data::keys::isGetMap.get()) boss->discarded();
    }
    rules::setEvent(*this, "event3", false);
}

void WeaponWorld::showBoss() {
    if (auto boss = getRoleFormName(BOSS)) {
        boss->setAlpha(1);
        boss->troopid = 0;
    }
    openXianyuAi();
    rules::setEvent(*this, "event3", true);
    closeDoor();
}

void WeaponWorld::openDoor() {
    // The opening is written before showBoss so that its closeDoor has the last word: without the
    // item, a and c end false, event2 false and event3 true.
    isOpenDoor = true;
    rules::setEvent(*this, "a", true);
    rules::setEvent(*this, "c", true);
    rules::setEvent(*this, "event2", false);
    // Until the map item is owned its carrier bars the way again.
    if (!data::keys::isGetMap.get()) showBoss();
}

void WeaponWorld::closeDoor() {
    isOpenDoor = false;
    rules::setEvent(*this, "a", false);
    rules::setEvent(*this, "c", false);
}

void WeaponWorld::openXianyuAi() {
    // A boss shown before this flag stands gets no ai from here; a script can call again later.
    if (!PoltCore::hasEvent("触发新手咸鱼剧情")) return;
    if (auto boss = getRoleFormName(BOSS)) boss->ai = true;
}

void WeaponWorld::bossRight() {
    if (auto boss = getRoleFormName(BOSS)) boss->setScaleX(-1);
}

void WeaponWorld::showNovice() {
    data::hooks().noviceShow("005");
}

void WeaponWorld::bind(platform::runtime::Binding<WeaponWorld>& b) {
    b.inherit<GameWorld>();
    b.property("isOpenDoor", &WeaponWorld::isOpenDoor);
    b.method("hideBoss", &WeaponWorld::hideBoss).method("showBoss", &WeaponWorld::showBoss);
    b.method("openDoor", &WeaponWorld::openDoor).method("closeDoor", &WeaponWorld::closeDoor);
    b.method("openXianyuAi", &WeaponWorld::openXianyuAi).method("bossRight", &WeaponWorld::bossRight);
    b.method("showNovice", &WeaponWorld::showNovice);
}

}  // namespace game::world
