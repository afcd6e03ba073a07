/*
 * Fixes a step vector at construction, and onMove repeats it without following the target. Terrain
 * and a landed hit both go through burst and then discarded. Subclasses change only what burst
 * leaves, through burstName.
 */
#include "game/skill/Mooncake_a.hpp"

#include <cmath>
#include <numbers>

#include "game/skill/SkillUtils.hpp"

namespace game::skill {

using qxgame::display::BaseRole;

Mooncake_a::Mooncake_a(const std::string& target, const Value& data, BaseRole* owner, double scaleX,
                       double scaleY)
    : EffectDisplay(target, data, owner, scaleX, scaleY) {
    // Both roles are held weakly, so a shot in flight keeps neither alive; burst has to lock pRole
    // again.
    pRole = role;
    auto hated = owner ? owner->getHateRole() : nullptr;
    hateRole = hated;
    if (hated) {
        // The aim point lies a quarter of the target's height above its y: for a height of 80, 20
        // px up.
        double aimX = std::trunc(hated->x()), aimY = std::trunc(hated->y() - 0.25 * hated->height());
        double dx = std::fabs(std::trunc(aimX - x())), dy = std::fabs(std::trunc(aimY - y()));
        double d = std::sqrt(dx * dx + dy * dy);
        // Starting on the aim point gives no direction: it flies level as without a target.
        if (d > 0) {
            // n is the number of steps to the aim point. With dx 30 and dy 40, d is 50 and n is 5,
            // so the steps are 6 and 8, which together make the speed of 10. The signs are
            // restored from the side on which the target lies.
            double n = d / speed;
            xStep = (x() > aimX ? -dx : dx) / n;
            yStep = (y() > aimY ? -dy : dy) / n;
            return;
        }
    }
    xStep = owner && owner->scaleX() > 0 ? -speed : speed;
    yStep = 0;
}

void Mooncake_a::onMove() {
    // The cast drops the fraction of the new position: from x 100 with an xStep of 7.5, 107 is
    // passed on.
    posx(static_cast<int>(x() + xStep));
    posy(static_cast<int>(y() + yStep));
    setRotation(rotation() + 10 * std::numbers::pi / 180);
}

void Mooncake_a::onFrame() {
    EffectDisplay::onFrame();
    if (disposed() || !parent()) return;
    if (terrainAt(*this, x(), y())) {
        burst();
        discarded();
    }
}

void Mooncake_a::onHitRole(BaseRole&) {
    burst();
    discarded();
}

void Mooncake_a::burst() {
    auto name = burstName();
    auto caster = pRole.lock();
    // No name means no burst by choice of the subclass; a caster that is gone also leaves none.
    // The callers discard the shot in either case.
    if (!name || !caster) return;
    auto fx = addPlainEffect(*name, *caster);
    if (!fx || fx->disposed()) return;
    // The offsets need the size of the burst, so it is placed only after it has been created.
    fx->setX(x() + fx->width() / 2);
    fx->setY(y() - fx->height() / 2);
}

}  // namespace game::skill
