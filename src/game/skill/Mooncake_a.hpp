#pragma once
// The aimed spinning projectile: takes its aim once, at the caster's most hated role, flies
// 10 px a step straight at it and bursts on terrain or on a landed hit.
#include <memory>
#include <optional>
#include <string>

#include "qxgame/display/EffectDisplay.hpp"

namespace game::skill {

class Mooncake_a : public qxgame::display::EffectDisplay {
    MUDRIK_BINDABLE(Mooncake_a, "game.skill.Mooncake_a")
public:
    Mooncake_a(const std::string& target, const Value& data, qxgame::display::BaseRole* owner,
               double scaleX = 1, double scaleY = 1);
    static void bind(platform::runtime::Binding<Mooncake_a>& b) { b.inherit<EffectDisplay>(); }

    std::weak_ptr<qxgame::display::BaseRole> pRole, hateRole;
    double xStep = 0, yStep = 0;
    int speed = 10;

    void onMove() override;
    void onFrame() override;
    void onHitRole(qxgame::display::BaseRole& role) override;

protected:
    // The burst left where it ends; none leaves nothing.
    virtual std::optional<std::string> burstName() const { return "mooncake_effect_a"; }

private:
    void burst();
};

}  // namespace game::skill
