#pragma once
// The milk drop: its picture sinks a pixel a step while it touches no terrain; a landed hit
// slows as the watermelon's seed does and spends it.
#include "qxgame/display/EffectDisplay.hpp"

namespace game::skill {

class MilkEffect : public qxgame::display::EffectDisplay {
    MUDRIK_BINDABLE(MilkEffect, "game.skill.MilkEffect")
public:
    using EffectDisplay::EffectDisplay;
    static void bind(platform::runtime::Binding<MilkEffect>& b) { b.inherit<EffectDisplay>(); }
    void onMove() override;
    void onHitRole(qxgame::display::BaseRole& role) override;

private:
    std::vector<std::shared_ptr<platform::physics::Body>> _under;
};

}  // namespace game::skill
