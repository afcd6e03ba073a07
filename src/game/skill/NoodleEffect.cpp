/*
 * Builds a chain out of its own ending: discarded creates the next link with a count one lower,
 * then lets the base class finish this one.
 */
#include "game/skill/NoodleEffect.hpp"

#include <cmath>

#include "game/skill/SkillUtils.hpp"
#include "qxgame/core/GameCore.hpp"
#include "qxgame/core/SoundCore.hpp"

namespace game::skill {

void NoodleEffect::discarded() {
    auto caster = owner();
    // Checked before the base call, so an effect already disposed starts no second chain. With num
    // at 10, links 9 down to 0 follow and the last has no successor; a caster that has left the
    // world breaks the chain early.
    if (!disposed() && num > 0 && inWorld(caster)) {
        if (num % 2 == 0 && qxgame::core::GameCore::soundCore)
            qxgame::core::GameCore::soundCore->playEffect("04_fbmg_attack");
        if (hasDescription("noodle_effect")) {
            auto next = std::make_shared<NoodleEffect>("noodle_effect", Value(), caster.get(), scaleX());
            next->num = num - 1;
            next->hitX(10);
            next->hitY(5);
            next->beHitData()->straight = 30;
            next->setBlendMode("normal");
            double back = 0.2 * std::fabs(width());
            // The shift is against the facing: a width of 100 puts the next link 20 px behind.
            next->setX(x() + (scaleX() > 0 ? -back : back));
            next->setY(y());
            if (auto w = caster->world.lock()) w->addChild(next);
        }
    }
    EffectDisplay::discarded();
}

}  // namespace game::skill
