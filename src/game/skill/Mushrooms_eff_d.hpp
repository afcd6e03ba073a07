#pragma once
// The mushroom's spore: moves as its data says and is spent by its first landed hit.
#include "qxgame/display/EffectDisplay.hpp"

namespace game::skill {

class Mushrooms_eff_d : public qxgame::display::EffectDisplay {
    MUDRIK_BINDABLE(Mushrooms_eff_d, "game.skill.Mushrooms_eff_d")
public:
    using EffectDisplay::EffectDisplay;
    static void bind(platform::runtime::Binding<Mushrooms_eff_d>& b) { b.inherit<EffectDisplay>(); }
    void onHitRole(qxgame::display::BaseRole&) override { discarded(); }
};

}  // namespace game::skill
