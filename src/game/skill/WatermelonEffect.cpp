/*
 * Adds a Deceleration buff to the role hit, then discards the seed.
 */
#include "game/skill/WatermelonEffect.hpp"

#include "game/buff/Deceleration.hpp"
#include "game/buff/SpeedControl.hpp"
#include "game/skill/SkillUtils.hpp"

namespace game::skill {

// Static, because MilkEffect calls it without being derived from this class. It leaves the effect
// alone, so discarding stays with the caller.
void WatermelonEffect::slow(const EffectDisplay& fx, qxgame::display::BaseRole& role) {
    if (heroHas<buff::SpeedControl>(fx)) return;
    role.addBuff(std::make_shared<buff::Deceleration>("Deceleration", role.weak_from_this(), 5));
}

void WatermelonEffect::onHitRole(qxgame::display::BaseRole& role) {
    slow(*this, role);
    discarded();
}

}  // namespace game::skill
