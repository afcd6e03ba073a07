#pragma once
// The noodle boss's jet: when one goes, for whatever reason, the next one starts a little way
// back from where it was, until the count runs out; every other link plays the jet's sound.
#include "qxgame/display/EffectDisplay.hpp"

namespace game::skill {

class NoodleEffect : public qxgame::display::EffectDisplay {
    MUDRIK_BINDABLE(NoodleEffect, "game.skill.NoodleEffect")
public:
    using EffectDisplay::EffectDisplay;
    static void bind(platform::runtime::Binding<NoodleEffect>& b) {
        b.inherit<EffectDisplay>();
        b.property("num", &NoodleEffect::num);
    }
    int num = 10;  // links still to come
    void discarded() override;
};

}  // namespace game::skill
