/*
 * Each action sets the hero's troop to -1, whoever the carrier is.
 */
#include "game/buff/IgnoreEnemy.hpp"

#include "game/data/GameHooks.hpp"

namespace game::buff {

void IgnoreEnemy::action() {
    BuffRef::action();
    data::hooks().heroTroopId(-1);
}

}  // namespace game::buff
