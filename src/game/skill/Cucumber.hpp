#pragma once
// The cucumber's throw: an arc toward the hero, spinning, that leaves "cucumber_effect" where
// it meets terrain or lands a hit.
#include "qxgame/display/EffectDisplay.hpp"

namespace game::skill {

class Cucumber : public qxgame::display::EffectDisplay {
    MUDRIK_BINDABLE(Cucumber, "game.skill.Cucumber")
public:
    Cucumber(const std::string& target, const Value& data, qxgame::display::BaseRole* owner,
             double scaleX = 1, double scaleY = 1);
    static void bind(platform::runtime::Binding<Cucumber>& b) { b.inherit<EffectDisplay>(); }
    double x_s = 20, y_s = 5;  // px a step, leftward and upward
    void onMove() override;
    void onFrame() override;
    void onHitRole(qxgame::display::BaseRole& role) override;

private:
    void splash();
};

}  // namespace game::skill
