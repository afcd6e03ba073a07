/*
 * The watermelon role, its event and the exit "b" follow one story flag, and the exit opens only
 * when the flag stands or a script asks. onFrame sets the flag when the task is done, and onInit
 * rebuilds the same state on later entries. Scripts can also swap the role for the NPC.
 */
#include "game/world/Village3World.hpp"

#include "game/world/BossRules.hpp"
#include "platform/runtime/Convert.hpp"
#include "qxgame/core/PoltCore.hpp"
#include "qxgame/display/Actor.hpp"
#include "qxgame/display/BaseRole.hpp"

namespace game::world {

using platform::runtime::Args;
using platform::runtime::Value;
using qxgame::core::PoltCore;

Village3World::Village3World(std::string mapName, std::optional<std::string> targetName)
    : GameWorld(std::move(mapName), std::move(targetName)) {}

void Village3World::onInit() {
    GameWorld::onInit();
    // The role starts passive and the NPC hidden on each entry; a script has to start the fight.
    watermelonAI(false);
    rules::showActor(*this, NPC, false);
    bool dead = PoltCore::hasEvent("西瓜已死");
    if (dead) rules::removeRole(*this, ROLE);
    // Event and exit are opposites here: alive means event on and exit shut, dead means event off
    // and exit open.
    rules::setEvent(*this, "v3_event", !dead);
    door(dead);
}

void Village3World::onFrame() {
    GameWorld::onFrame();
    // The flag ends the work early, so the closing steps below run once and not on every later
    // frame.
    if (PoltCore::hasEvent("西瓜已死") || !isCompleteTask(TASK)) return;
    completeTask(TASK);
    rules::setEvent(*this, "v3_event", false);
    PoltCore::addEvent("西瓜已死");
    door(true);
}

void Village3World::stopAttack() {
    watermelonAI(false);
    rules::setEvent(*this, "v3_event", false);
}

void Village3World::door(bool open) {
    rules::setEvent(*this, "b", open);
}

// The value is passed on unchanged: false shuts the event, as stopAttack does, and true opens it.
void Village3World::hideEvent(bool on) {
    rules::setEvent(*this, "v3_event", on);
}

void Village3World::watermelonAI(bool on) {
    if (auto r = getRoleFormName(ROLE)) r->ai = on;
}

void Village3World::turnTo(double i) {
    // Role and NPC get opposite signs for the same call: turnTo(1) scales the role to -1 and the
    // NPC to 1.
    if (auto r = getRoleFormName(ROLE)) r->setScaleX(-i);
    if (auto n = getActorFormName(NPC)) n->setScaleX(i);
}

void Village3World::npc(bool isNpc) {
    watermelonAI(!isNpc);
    rules::showActor(*this, NPC, isNpc);
    // The role is taken off for good here: npc(false) hides the NPC and switches the AI on, but
    // does not bring a removed role back.
    if (isNpc) rules::removeRole(*this, ROLE);
}

void Village3World::bind(platform::runtime::Binding<Village3World>& b) {
    using Fn = std::function<Value(Village3World&, Args)>;
    using platform::runtime::arg;
    using platform::runtime::toBoolean;
    b.inherit<GameWorld>();
    b.method("stopAttack", &Village3World::stopAttack);
    auto flag = [](void (Village3World::*op)(bool)) {
        return Fn([op](Village3World& w, Args a) {
            (w.*op)(toBoolean(arg(a, 0)));
            return Value();
        });
    };
    b.method("door", flag(&Village3World::door));
    b.method("hideEvent", flag(&Village3World::hideEvent));
    b.method("watermelonAI", flag(&Village3World::watermelonAI));
    b.method("npc", flag(&Village3World::npc));
    b.method("turnTo", Fn([](Village3World& w, Args a) {
                 // A call without an argument counts as 1; any other value goes through toNumber.
                 w.turnTo(arg(a, 0).isUndefined() ? 1 : platform::runtime::toNumber(arg(a, 0)));
                 return Value();
             }));
}

}  // namespace game::world
