/*
 * Overrides discarded to leave a burst, then always hands on to the base class. The burst is a
 * plain EffectDisplay, so its own end starts no further one.
 */
#include "game/skill/OctopusEffect.hpp"

#include <cmath>

#include "game/skill/SkillUtils.hpp"

namespace game::skill {

void OctopusEffect::discarded() {
    auto caster = owner();
    // hasDescription comes last because it logs a miss, which would be noise when no burst is due
    // anyway.
    if (!disposed() && inWorld(caster) && caster->hp() > 0 && hasDescription("octopus_effect")) {
        auto fx =
            std::make_shared<EffectDisplay>("octopus_effect", Value(), caster.get(), scaleX(), scaleY());
        fx->setBlendMode("normal");
        fx->hitX(10);
        fx->beHitData()->straight = 30;
        if (auto w = caster->world.lock()) w->addChild(fx);
        if (!fx->disposed()) {
            // Half of both widths: 60 and 40 give a shift of 50 px to the side it faces.
            double side = (std::fabs(fx->width()) + std::fabs(width())) / 2;
            fx->setX(x() + (scaleX() > 0 ? side : -side));
            fx->setY(y() - 0.6 * std::fabs(fx->height()));
        }
    }
    EffectDisplay::discarded();
}

}  // namespace game::skill
