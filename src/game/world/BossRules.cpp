/*
 * Small helpers behind the boss maps: those that take a name look the object up in the given world
 * and act only on a hit. The name forms of hideRole and showRole end in the pointer forms, so the
 * state they switch is defined once. The kill and task tests read the shared game data instead.
 */
#include "game/world/BossRules.hpp"

#include "game/data/Game.hpp"
#include "game/data/GameTaskData.hpp"
#include "qxgame/display/Actor.hpp"
#include "qxgame/display/BaseRole.hpp"
#include "qxgame/display/EventDisplay.hpp"

namespace game::world::rules {

using platform::runtime::Value;

void hideRole(qxgame::display::BaseRole* r) {
    if (!r) return;
    r->ai = false;
    r->setAlpha(0);
    r->troopid = 1;
}

// Puts back what hideRole changed, but to fixed values: the AI comes on even if it was off before
// the hide.
void showRole(qxgame::display::BaseRole* r) {
    if (!r) return;
    r->setAlpha(1);
    r->troopid = 0;
    r->ai = true;
}

void hideRole(GameWorld& w, const std::string& name) {
    // The temporary shared pointer lives until the call returns, so the raw pointer holds
    // throughout; a miss passes null, which the pointer form ignores.
    hideRole(w.getRoleFormName(name).get());
}

void showRole(GameWorld& w, const std::string& name) {
    showRole(w.getRoleFormName(name).get());
}

void removeRole(GameWorld& w, const std::string& name) {
    if (auto r = w.getRoleFormName(name)) r->discarded();
}

void setEvent(GameWorld& w, const std::string& name, bool on) {
    if (auto e = w.getEventFormName(name)) e->available(on);
}

void showActor(GameWorld& w, const std::string& name, bool on) {
    if (auto a = w.getActorFormName(name)) a->setShow(on);
}

void canAsk(GameWorld& w, const std::string& name, bool on) {
    if (auto a = w.getActorFormName(name)) a->setField("isCanAsk", Value(on));
}

void chatty(GameWorld& w, const std::string& name, bool on) {
    if (auto a = w.getActorFormName(name)) a->setField("isShowMsg", Value(on));
}

bool killed(const std::string& name) {
    return data::Game::killData && data::Game::killData->getCount(name) > 0;
}

bool taskFinished(const std::string& id) {
    // Absent task data, or data of another type, gives a null book and so the answer false.
    auto book = std::dynamic_pointer_cast<data::GameTaskData>(data::Game::taskData);
    return book && book->checkIsFinishTask(id);
}

bool taskDone(GameWorld& w, const std::string& id) {
    return taskFinished(id) || w.isCompleteTask(id);
}

}  // namespace game::world::rules
