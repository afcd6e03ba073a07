/*
 * Draws its sideways drift once at construction, and onMove adds gravity to the vertical speed.
 * onFrame handles squash and bounces after the base step.
 */
#include "game/skill/Tomato.hpp"

#include "game/skill/SkillUtils.hpp"
#include "platform/runtime/Random.hpp"

namespace game::skill {

using qxgame::display::BaseRole;

Tomato::Tomato(const std::string& target, const Value& data, BaseRole* owner, double scaleX, double scaleY)
    : EffectDisplay(target, data, owner, scaleX, scaleY) {
    auto& rnd = platform::runtime::Random::global();
    auto hated = owner ? owner->getHateRole() : nullptr;
    if (!hated)
        xStep = rnd.range(-4, 4);
    else
        xStep = hated->x() > x() ? rnd.range(0, 4) : -rnd.range(0, 4);
}

void Tomato::onMove() {
    setX(x() + xStep);
    setY(y() + yStep);
    // From -10 the speed reaches 0 after 40 steps, about 205 px up, and then turns into a fall.
    yStep += 0.25;
}

void Tomato::onFrame() {
    EffectDisplay::onFrame();
    if (disposed() || !parent()) return;
    if (squash < 1) {
        setScaleY(squash);
        squash += 0.05;
    }
    if (!terrainAt(*this, x(), y())) return;
    squash = 0.5;
    // Four touches bring the budget from 3 to -1, and the fifth ends the flight here.
    if (budget < 0) {
        discarded();
        return;
    }
    // Falling at 10 becomes rising at 7.
    yStep *= -0.7;
    --budget;
    // Lifted clear of the ground it touched, so that one touch is one bounce.
    setY(y() - 10);
}

void Tomato::onHitRole(BaseRole&) {
    discarded();
}

}  // namespace game::skill
