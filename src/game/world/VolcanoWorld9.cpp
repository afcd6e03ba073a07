/*
 * Swaps a boss with its NPC and shows or hides three terraces, driven by one task and one story
 * flag. Three booleans remember what is hidden, and each hide or show returns early when its
 * boolean already agrees, so onFrame can repeat its calls cheaply. onInit hides the boss and the
 * terraces first, then brings back what the story state needs.
 */
#include "game/world/VolcanoWorld9.hpp"

#include "game/world/BossRules.hpp"
#include "qxgame/core/PoltCore.hpp"
#include "qxgame/display/BaseRole.hpp"

namespace game::world {

using qxgame::core::PoltCore;

VolcanoWorld9::VolcanoWorld9(std::string mapName, std::optional<std::string> targetName)
    : VolcanoBaseWorld(std::move(mapName), std::move(targetName)) {}

void VolcanoWorld9::onInit() {
    VolcanoBaseWorld::onInit();
    hideBoss();
    hideTerrace();
    bool finished = rules::taskFinished(TASK);
    // Before the fight the NPC stands alone; with the flag raised the boss replaces him; once the
    // task is finished the NPC stays, the terraces show and the boss is removed.
    if (!finished && PoltCore::hasEvent("大战功夫鸡")) {
        hideNpc();
        showBoss();
    }
    if (finished) {
        showTerrace();
        rules::removeRole(*this, BOSS);
    }
}

void VolcanoWorld9::onFrame() {
    VolcanoBaseWorld::onFrame();
    // The NPC's story completes the task; until then the chicken is back to its NPC.
    if (isCompleteTask(TASK)) {
        // Repeated on each frame while the task is complete, so a script's hideNpc or showBoss is
        // undone on the next one.
        showNpc();
        hideBoss();
        showTerrace();
    }
}

void VolcanoWorld9::hideBoss() {
    if (isHideBoss) return;
    isHideBoss = true;
    rules::hideRole(*this, BOSS);
}

void VolcanoWorld9::showBoss() {
    // Works only after a hide, since the booleans start as not hidden.
    if (!isHideBoss) return;
    isHideBoss = false;
    rules::showRole(*this, BOSS);
}

void VolcanoWorld9::hideNpc() {
    if (isHideNpc) return;
    isHideNpc = true;
    rules::showActor(*this, NPC, false);
}

void VolcanoWorld9::showNpc() {
    if (!isHideNpc) return;
    isHideNpc = false;
    rules::showActor(*this, NPC, true);
}

void VolcanoWorld9::terraces(bool on) {
    for (auto* t : {"terrace1", "terrace2", "terrace3"}) rules::showActor(*this, t, on);
}

void VolcanoWorld9::hideTerrace() {
    if (isHideTerrace) return;
    isHideTerrace = true;
    terraces(false);
}

void VolcanoWorld9::showTerrace() {
    if (!isHideTerrace) return;
    isHideTerrace = false;
    terraces(true);
}

void VolcanoWorld9::bind(platform::runtime::Binding<VolcanoWorld9>& b) {
    b.inherit<VolcanoBaseWorld>();
    // Writing one of these from a script moves no actor: with isHideBoss set to true by hand,
    // hideBoss returns at once.
    b.property("isHideTerrace", &VolcanoWorld9::isHideTerrace)
        .property("isHideNpc", &VolcanoWorld9::isHideNpc)
        .property("isHideBoss", &VolcanoWorld9::isHideBoss);
    b.method("hideBoss", &VolcanoWorld9::hideBoss).method("showBoss", &VolcanoWorld9::showBoss);
    b.method("hideNpc", &VolcanoWorld9::hideNpc).method("showNpc", &VolcanoWorld9::showNpc);
    b.method("hideTerrace", &VolcanoWorld9::hideTerrace).method("showTerrace", &VolcanoWorld9::showTerrace);
}

}  // namespace game::world
