#pragma once
// The octopus's bubble: moves as its data says; when it goes, for whatever reason, it bursts
// into "octopus_effect" beside it while its caster is still in the world.
#include "qxgame/display/EffectDisplay.hpp"

namespace game::skill {

class OctopusEffect : public qxgame::display::EffectDisplay {
    MUDRIK_BINDABLE(OctopusEffect, "game.skill.OctopusEffect")
public:
    using EffectDisplay::EffectDisplay;
    static void bind(platform::runtime::Binding<OctopusEffect>& b) { b.inherit<EffectDisplay>(); }
    void discarded() override;
};

}  // namespace game::skill
