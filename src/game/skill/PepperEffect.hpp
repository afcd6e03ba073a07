#pragma once
// The pepper's flame: a landed hit sets the role hit burning for 5 s, unless the hero is
// fire-immune; the flame goes on.
#include "qxgame/display/EffectDisplay.hpp"

namespace game::skill {

class PepperEffect : public qxgame::display::EffectDisplay {
    MUDRIK_BINDABLE(PepperEffect, "game.skill.PepperEffect")
public:
    using EffectDisplay::EffectDisplay;
    static void bind(platform::runtime::Binding<PepperEffect>& b) { b.inherit<EffectDisplay>(); }
    void onHitRole(qxgame::display::BaseRole& role) override;
};

}  // namespace game::skill
