/*
 * Adds a timed slowing buff to whatever role it hits, after the base has handled the hit.
 */
#include "game/role/Milkmonster.hpp"

#include "game/buff/Deceleration.hpp"
#include "game/buff/SpeedControl.hpp"
#include "game/role/MonsterSupport.hpp"

namespace game::role {

void Milkmonster::onHitEnemy(qxgame::data::BeHitData& hit, qxgame::display::BaseRole& enemy) {
    GameRole::onHitEnemy(hit, enemy);
    auto hero = heroOf(*this);
    // The hero's buff is tested even when another role was hit; without a hero the slowing goes
    // ahead.
    if (hero && hero->hasBuff<buff::SpeedControl>()) return;
    enemy.addBuff(std::make_shared<buff::Deceleration>("Deceleration", enemy.weak_from_this(), 5));
}

}  // namespace game::role
