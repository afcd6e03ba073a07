#pragma once
// The watermelon's seed: a landed hit slows the role hit for 5 s, unless the hero is immune to
// slowing, and spends the seed.
#include "qxgame/display/EffectDisplay.hpp"

namespace game::skill {

class WatermelonEffect : public qxgame::display::EffectDisplay {
    MUDRIK_BINDABLE(WatermelonEffect, "game.skill.WatermelonEffect")
public:
    using EffectDisplay::EffectDisplay;
    static void bind(platform::runtime::Binding<WatermelonEffect>& b) { b.inherit<EffectDisplay>(); }
    void onHitRole(qxgame::display::BaseRole& role) override;

    // The slow of both the seed and the milk drop.
    static void slow(const EffectDisplay& fx, qxgame::display::BaseRole& role);
};

}  // namespace game::skill
