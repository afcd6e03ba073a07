/*
 * Each action runs the base step, then renews the armour if the carrier still exists.
 */
#include "game/buff/GBuff.hpp"

#include "game/data/GameHooks.hpp"

namespace game::buff {

void GBuff::action() {
    BuffRef::action();
    if (auto role = currentRole()) data::hooks().goldenTime(*role, 2);
}

}  // namespace game::buff
