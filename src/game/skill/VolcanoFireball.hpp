#pragma once
// The volcano's fireball: falls slanting from a random point across the stage, at a random
// size, faster every step, for a loop time of 3 s.
#include "qxgame/display/EffectDisplay.hpp"

namespace game::skill {

class VolcanoFireball : public qxgame::display::EffectDisplay {
    MUDRIK_BINDABLE(VolcanoFireball, "game.skill.VolcanoFireball")
public:
    VolcanoFireball(const std::string& target, const Value& data, qxgame::display::BaseRole* owner,
                    double scaleX = 1, double scaleY = 1);
    static void bind(platform::runtime::Binding<VolcanoFireball>& b) { b.inherit<EffectDisplay>(); }
    int speed = 15;
    void onMove() override;
};

}  // namespace game::skill
