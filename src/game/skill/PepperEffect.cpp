/*
 * Turns a landed hit into a Fire buff whose strength comes from the caster, without discarding the
 * flame.
 */
#include "game/skill/PepperEffect.hpp"

#include "game/buff/AvoidFire.hpp"
#include "game/buff/Fire.hpp"
#include "game/skill/SkillUtils.hpp"

namespace game::skill {

void PepperEffect::onHitRole(qxgame::display::BaseRole& role) {
    // The immunity asked for is the hero's, whichever role was hit.
    if (heroHas<buff::AvoidFire>(*this)) return;
    auto caster = owner();
    // A caster that is gone, or has no attributes, gives a power of 0; the buff is still added.
    int power = caster && caster->attribute ? caster->attribute->power() : 0;
    auto self = role.weak_from_this();
    role.addBuff(std::make_shared<buff::Fire>("Fire", self, 5, power));
}

}  // namespace game::skill
