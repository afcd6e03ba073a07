#pragma once
// The boomerang: flies forward, slows, turns and comes back at up to 30 px a step, homing on a
// height above the caster's feet, and ends once back within 32 px of the caster.
#include "qxgame/display/EffectDisplay.hpp"

namespace game::skill {

class Turner : public qxgame::display::EffectDisplay {
    MUDRIK_BINDABLE(Turner, "game.skill.Turner")
public:
    using EffectDisplay::EffectDisplay;
    static void bind(platform::runtime::Binding<Turner>& b) { b.inherit<EffectDisplay>(); }
    double movex = 20;  // px a step forward; negative on the way back
    void onFrame() override;
};

}  // namespace game::skill
