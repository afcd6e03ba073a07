#pragma once
// The lobbed tomato: thrown up and drifting toward the hated role, squashed at each touch of
// terrain and bouncing back at 0.7 of its speed; the fifth touch or a landed hit ends it.
#include "qxgame/display/EffectDisplay.hpp"

namespace game::skill {

class Tomato : public qxgame::display::EffectDisplay {
    MUDRIK_BINDABLE(Tomato, "game.skill.Tomato")
public:
    Tomato(const std::string& target, const Value& data, qxgame::display::BaseRole* owner, double scaleX = 1,
           double scaleY = 1);
    static void bind(platform::runtime::Binding<Tomato>& b) { b.inherit<EffectDisplay>(); }

    double xStep = 0, yStep = -10;
    int budget = 3;     // bounces left, less one
    double squash = 1;  // the vertical scale while it springs back

    void onMove() override;
    void onFrame() override;
    void onHitRole(qxgame::display::BaseRole& role) override;
};

}  // namespace game::skill
