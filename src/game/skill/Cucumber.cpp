/*
 * Picks a horizontal speed once, in the constructor, then onMove bends the flight into an arc.
 * Terrain found in onFrame and a landed hit end it the same way: splash first, then discarded.
 */
#include "game/skill/Cucumber.hpp"

#include <cmath>
#include <numbers>

#include "game/skill/SkillUtils.hpp"

namespace game::skill {

using qxgame::display::BaseRole;

// Climbs the chain of runtime bindings, so classes derived from GQQRole count as well.
static bool isHeroClass(const BaseRole& r) {
    for (auto* c = &r.binding(); c; c = c->parent())
        if (c->name() == "game.role.GQQRole") return true;
    return false;
}

Cucumber::Cucumber(const std::string& target, const Value& data, BaseRole* owner, double scaleX,
                   double scaleY)
    : EffectDisplay(target, data, owner, scaleX, scaleY) {
    if (!owner || owner->scaleX() < 0) return;
    auto w = owner->world.lock();
    auto hero = w ? w->role() : nullptr;
    // x_s is subtracted in onMove, so a negative value flies right. The speed grows with the
    // distance: a hero 200 px away gives -10, one 400 px away -20, one 800 px away -40.
    x_s = hero && isHeroClass(*hero) ? -20 * (std::fabs(owner->x() - hero->x()) / 400) : -20;
}

void Cucumber::onMove() {
    setX(x() - x_s);
    setY(y() - y_s);
    // From 5, y_s reaches 0 after ten steps and 27.5 px of climb; then it turns negative and the
    // cucumber falls. The 0.97 damping limits the sideways travel to about 33 times the starting
    // x_s.
    y_s -= 0.5;
    x_s *= 0.97;
    setRotation(rotation() + 10 * std::numbers::pi / 180);
}

void Cucumber::onFrame() {
    EffectDisplay::onFrame();
    // The base step may already have ended the effect, which must not splash a second time.
    if (disposed() || !parent()) return;
    if (terrainAt(*this, x(), y())) {
        splash();
        discarded();
    }
}

void Cucumber::onHitRole(BaseRole&) {
    splash();
    discarded();
}

void Cucumber::splash() {
    auto caster = owner();
    if (!caster) return;
    if (auto fx = addPlainEffect("cucumber_effect", *caster); fx && !fx->disposed()) {
        fx->setX(x());
        fx->setY(y());
    }
}

}  // namespace game::skill
