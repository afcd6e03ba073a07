/*
 * Turns one attack record and a victim's attributes into a hit roll, a damage figure and a contact
 * rectangle. The attacker is looked up afresh through the weak source each time, so a vanished
 * attacker gives a shooting value of 0 and no rolled damage. isHit and getHurt draw from the
 * global random generator and leave their outcome in lastIsHit and isCrit, while hitChance and
 * hurtFor work on given numbers alone.
 */
#include "qxgame/data/BeHitData.hpp"

#include <cmath>
#include <limits>

#include "platform/physics/Body.hpp"
#include "platform/physics/Shape.hpp"
#include "platform/runtime/Random.hpp"
#include "qxgame/data/RoleAttributeData.hpp"
#include "qxgame/display/BaseRole.hpp"
#include "qxgame/display/EffectDisplay.hpp"

namespace qxgame::data {

std::shared_ptr<display::BaseRole> BeHitData::role() const {
    auto src = source.lock();
    if (!src) return nullptr;
    if (auto r = std::dynamic_pointer_cast<display::BaseRole>(src)) return r;
    if (auto* fx = dynamic_cast<display::EffectDisplay*>(src.get())) return fx->role.lock();
    return nullptr;
}

// An expired source counts as no role, whereas an effect whose owner has gone does not, though
// role() returns null for it.
bool BeHitData::isNoRole() const {
    auto* src = source.lock().get();
    return !dynamic_cast<display::BaseRole*>(src) && !dynamic_cast<display::EffectDisplay*>(src);
}

std::string BeHitData::hitEffectName() const {
    if (!hitEffect.empty()) return hitEffect;
    auto r = role();
    return r ? r->hitEffectName() : std::string();
}

// Never below 3: shooting 100 against dodge 30 gives 70, and 10 against 20 gives 3. isHit compares
// this with a draw scaled to 100, so 100 or more always hits.
int BeHitData::hitChance(int shooting, int dodgeRate) {
    int chance = shooting - dodgeRate;
    return chance < 3 ? 3 : chance;
}

bool BeHitData::isHit(const RoleAttributeData& victim) {
    auto r = role();
    int shooting = r && r->attribute ? r->attribute->shooting() : 0;
    int chance = hitChance(shooting, victim.dodgeRate());
    lastIsHit = platform::runtime::Random::global().next() * 100 < chance;
    return lastIsHit;
}

// A part of the damage: the attacker's value scaled, then what the victim's defence lets through.
static int64_t partOf(int32_t value, double factor, double scale, int32_t defense) {
    auto p = static_cast<int64_t>(value * factor * scale);
    // Defence counts in thousandths: 200 against 250 lets 150 through. Above 1000 the part turns
    // negative, and hurtFor lifts the sum back to at least 1.
    if (defense != 0) p = static_cast<int64_t>(p * (1 - defense / 1000.0));
    return p;
}

int BeHitData::hurtFor(const RoleAttributeData* attacker, const RoleAttributeData& victim, double armorScale,
                       double magicScale, double factor, double critRoll, bool& crit) {
    crit = false;
    // Nothing to measure the blow by: such a hit hurts nobody.
    if (!attacker) return 0;
    int64_t p = armorScale > 0 ? partOf(attacker->power(), factor, armorScale, victim.armorDefense()) : 0;
    int64_t m = magicScale > 0 ? partOf(attacker->magic(), factor, magicScale, victim.magicDefense()) : 0;
    int64_t hurt = 1 + p + m;
    if (hurt < 1) hurt = 1;
    // With crit 20 a roll above 0.8 is critical; critHurt is a percentage, so 150 turns 101 into
    // 151.
    crit = critRoll > 1 - attacker->crit() / 100.0;
    if (crit) hurt = static_cast<int64_t>(hurt * (attacker->critHurt() / 100.0));
    if (hurt > std::numeric_limits<int>::max()) hurt = std::numeric_limits<int>::max();
    if (hurt < std::numeric_limits<int>::min()) hurt = std::numeric_limits<int>::min();
    return static_cast<int>(hurt);
}

int BeHitData::getHurt(const RoleAttributeData& victim) {
    if (lockHurt != 0) {
        isCrit = false;  // a fixed amount was not rolled
        return lockHurt;
    }
    auto& rnd = platform::runtime::Random::global();
    double factor = 0.8 + 0.2 * rnd.next();
    // A record with both scales at 0 is treated as a purely physical blow, and the change stays in
    // the record.
    if (armorScale == 0 && magicScale == 0) armorScale = 1;
    auto r = role();
    const RoleAttributeData* attacker = r ? r->attribute.get() : nullptr;
    // The critical draw is taken only when there is an attacker to roll for.
    double critRoll = attacker ? rnd.next() : 0;
    return hurtFor(attacker, victim, armorScale, magicScale, factor, critRoll, isCrit);
}

platform::display::Rectangle BeHitData::boundsOf(const platform::physics::Body& body) {
    auto pos = body.position();
    double angle = body.rotation();
    double c = std::cos(angle), s = std::sin(angle);
    double x0 = std::numeric_limits<double>::max(), y0 = x0, x1 = -x0, y1 = -x0;
    auto take = [&](double lx, double ly, double pad) {
        double wx = pos.x + lx * c - ly * s, wy = pos.y + lx * s + ly * c;
        x0 = std::min(x0, wx - pad);
        y0 = std::min(y0, wy - pad);
        x1 = std::max(x1, wx + pad);
        y1 = std::max(y1, wy + pad);
    };
    for (auto& shape : body.shapes()) {
        if (shape.kind() == platform::physics::Shape::Kind::Circle)
            take(shape.center().x, shape.center().y, shape.radius());
        else
            for (auto& v : shape.vertices()) take(v.x, v.y, 0);
    }
    // Without shapes the bounds keep their inverted start values, so an empty rectangle at the
    // body's position is returned.
    if (x0 > x1) return {pos.x, pos.y, 0, 0};
    return {x0, y0, x1 - x0, y1 - y0};
}

void BeHitData::hitRectOf(const platform::physics::Body& attack, const platform::physics::Body& victim) {
    hitRect = boundsOf(attack).intersection(boundsOf(victim));
}

}  // namespace qxgame::data
