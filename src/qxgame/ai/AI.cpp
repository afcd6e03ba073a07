/*
 * Answers yes/no questions about a role's surroundings and starts its moves and skills, for
 * scripts that combine the results. Nothing is remembered between calls: each one reads the role,
 * its world and its hated role afresh, and chance comes from the global random generator. A
 * condition returns whether it holds, while an action returns whether it took the turn, which may
 * be true even when the role was only told to wait. Methods that look at other roles go through
 * others(), and those concerned with the opponent go through hatedRole().
 */
#include "qxgame/ai/AI.hpp"

#include <cmath>

#include "platform/runtime/Convert.hpp"
#include "platform/runtime/Random.hpp"
#include "qxgame/display/BaseRole.hpp"
#include "qxgame/display/World.hpp"
#include "qxgame/tmx/Map.hpp"

namespace qxgame::ai {

using display::BaseRole;
using platform::runtime::arg;
using platform::runtime::Args;
using platform::runtime::Value;
namespace rt = platform::runtime;

static double rnd() {
    return rt::Random::global().next();
}

// The result is a copy, so a caller may act on roles while looping even if that changes the
// world's list. Without a role or a live world it is empty, and the callers rely on this: they
// read role inside their loops without a null check.
static std::vector<std::shared_ptr<BaseRole>> others(const AI::Role& role) {
    std::vector<std::shared_ptr<BaseRole>> out;
    if (!role) return out;
    auto w = role->world.lock();
    if (!w) return out;
    for (auto& r : w->getRoleList())
        if (r && r != role) out.push_back(r);
    return out;
}

static int attr(const AI::Role& r, const char* name) {
    return r && r->attribute ? r->attribute->getValue(name) : 0;
}

static double mapWidth(const AI::Role& role) {
    auto w = role ? role->world.lock() : nullptr;
    return w && w->map() ? w->map()->getWidth() : 0;
}

// NAN for a role without hpmax makes every "<" test false, so such a role never counts as low on
// health. The cast keeps the fraction: 50 of 200 gives 0.25 rather than 0.
static double hpShare(const AI::Role& r) {
    int max = attr(r, "hpmax");
    return max == 0 ? NAN : static_cast<double>(r->hp()) / max;
}

// A hated role that is not on a stage counts as none, so the methods built on this leave it alone.
AI::Role AI::hatedRole(const Role& role) {
    if (!role) return nullptr;
    auto r = role->callMethod("getHateRole", {}).host<BaseRole>();
    return r && r->stage() ? r : nullptr;
}

int AI::hateValue(const Role& role, const Role& hated) {
    if (!role || !hated) return 0;
    Value h = hated;
    return rt::toInt32(role->callMethod("getHateValue", Args(&h, 1)));
}

void AI::moveRole(const Role& role, const std::string& dir) {
    if (role) role->move(dir);
}

// Both distances must be strictly smaller than the limits, so a limit of 0 never matches.
bool AI::troop(const Role& role, double xz, double yz) {
    for (auto& r : others(role))
        if (r->troopid == role->troopid && std::fabs(r->x() - role->x()) < xz &&
            std::fabs(r->y() - role->y()) < yz)
            return true;
    return false;
}

bool AI::enemy(const Role& role, double xz, double yz, double wz, double hz) {
    if (!role || !role->world.lock()) return false;
    // Leaving out either size selects the simple test, a box centred on the role that reaches xz
    // and yz to each side.
    if (wz == -1 || hz == -1) {
        for (auto& r : others(role))
            if (r->troopid != role->troopid && std::fabs(r->x() - role->x()) < xz &&
                std::fabs(r->y() - role->y()) < yz)
                return true;
        return false;
    }
    // The box starts at an offset from the role, scaled by its facing. With x 300, xz 50, scale 1
    // and wz 80, left is 350 and an enemy matches between 350 and 430, edges excluded.
    double left = std::trunc(std::trunc(role->x()) + xz * role->roleScaleX());
    double top = std::trunc(std::trunc(role->y()) + yz);
    for (auto& r : others(role))
        if (r->troopid != role->troopid && r->x() > left && r->x() < left + wz && r->y() > top &&
            r->y() < top + hz)
            return true;
    return false;
}

bool AI::attack(const Role& role, const std::string& attackName) {
    if (!role) return false;
    if (role->isInjured()) return false;
    auto hated = hatedRole(role);
    // Desire and hate add up to a percentage. With desire 30 and hate 20, a draw of 0.6 gives 60 >
    // 50 and no attack, while 0.4 attacks. Without a hated role the hate is 0 and desire alone
    // decides.
    if (rnd() * 100 > attr(role, "desire") + hateValue(role, hated)) return false;
    // Turns toward the target by the sign of scaleX only, keeping its size. This comes before
    // playSkill() so that the skill starts with the new facing.
    if (hated)
        role->setScaleX(hated->x() > role->x() ? std::fabs(role->scaleX()) : -std::fabs(role->scaleX()));
    role->playSkill(attackName);
    return true;
}

// num is a share of the maximum: with hpmax 200 and num 0.3 this is true below 60, not at 60.
bool AI::hp(const Role& role, double num) {
    return role && role->hp() < attr(role, "hpmax") * num;
}

bool AI::canFight(const Role& role) {
    auto hated = hatedRole(role);
    return hated && attr(role, "fight") >= attr(hated, "fight");
}

// Runs away from the hated role, but within 100 of the map's edge it turns back, even past its
// pursuer: at x 80 with the hated role at 120 it goes right.
bool AI::escape(const Role& role, double px) {
    auto hated = hatedRole(role);
    if (!hated || !(std::fabs(hated->x() - role->x()) < px)) return false;
    if (role->x() < hated->x())
        moveRole(role, role->x() < 100 ? "right" : "left");
    else
        moveRole(role, role->x() > mapWidth(role) - 100 ? "left" : "right");
    return true;
}

// The first teammate in list order decides, not the nearest. With px 100, a role at 300 and that
// teammate at 420, it moves right; at 400 or closer it returns false and later teammates are not
// looked at.
bool AI::follow(const Role& role, double px) {
    for (auto& r : others(role)) {
        if (r->troopid != role->troopid) continue;
        if (std::fabs(r->x() - role->x()) <= px) return false;
        moveRole(role, r->x() > role->x() ? "right" : "left");
        return true;
    }
    return false;
}

bool AI::hate(const Role& role) {
    return hatedRole(role) != nullptr;
}

// Waiting also returns true, so an "or" node stops here whenever there is a hated role, whichever
// way the draw falls.
bool AI::chase(const Role& role) {
    auto hated = hatedRole(role);
    if (!hated) return false;
    if (rnd() > 0.5)
        moveRole(role, hated->x() > role->x() ? "right" : "left");
    else
        moveRole(role, "wait");
    return true;
}

bool AI::move(const Role& role, double waitOver) {
    if (!role) return true;
    bool nearLeft = false, nearRight = false;
    Value live = role->getField("liveRect");
    if (live.isObject() || live.isHost()) {
        double lx = rt::toNumber(live.get("x")), lw = rt::toNumber(live.get("width"));
        // With a liveRect at x 200 and width 600, the role is near the left below 250 and near the
        // right above 750. Left is tested first, so in a very narrow rectangle both cannot be
        // true.
        nearLeft = role->x() < lx + 50;
        nearRight = !nearLeft && role->x() > lx + lw - 50;
    }
    // The order matters: waiting comes before the edges, and the free choice of direction, with a
    // second draw, is made only away from them.
    if (rnd() > waitOver)
        moveRole(role, "wait");
    else if (role->x() > mapWidth(role) - 100 || nearRight)
        moveRole(role, "left");
    else if (role->x() < 100 || nearLeft)
        moveRole(role, "right");
    else
        moveRole(role, rnd() > 0.5 ? "left" : "right");
    return true;
}

bool AI::troopHP(const Role& role, double hp) {
    for (auto& r : others(role))
        if (r->troopid == role->troopid && hpShare(r) < hp) return true;
    return false;
}

bool AI::enemyHP(const Role& role, double hp) {
    for (auto& r : others(role))
        if (r->troopid != role->troopid && hpShare(r) < hp) return true;
    return false;
}

// A larger i makes true rarer: random(30) needs a draw above 0.3.
bool AI::random(double i) {
    return rnd() * 100 > i;
}

void AI::bind(rt::Binding<AI>& b) {
    using Fn = std::function<Value(AI&, Args)>;
    auto role = [](Args a) { return arg(a, 0).host<BaseRole>(); };
    // Only an undefined argument takes the default, so an explicit 0 from a script stays 0.
    auto num = [](Args a, size_t i, double d) {
        return arg(a, i).isUndefined() ? d : rt::toNumber(arg(a, i));
    };
    b.method("troop", Fn([=](AI&, Args a) { return Value(troop(role(a), num(a, 1, 0), num(a, 2, 0))); }));
    b.method("enemy", Fn([=](AI&, Args a) {
                 return Value(enemy(role(a), num(a, 1, 0), num(a, 2, 0), num(a, 3, -1), num(a, 4, -1)));
             }));
    b.method("attack", Fn([=](AI&, Args a) {
                 return Value(attack(
                     role(a), arg(a, 1).isUndefined() ? std::string("普通攻击") : rt::toString(arg(a, 1))));
             }));
    b.method("hp", Fn([=](AI&, Args a) { return Value(hp(role(a), num(a, 1, 0))); }));
    b.method("canFight", Fn([=](AI&, Args a) { return Value(canFight(role(a))); }));
    b.method("escape", Fn([=](AI&, Args a) { return Value(escape(role(a), num(a, 1, 0))); }));
    b.method("follow", Fn([=](AI&, Args a) { return Value(follow(role(a), num(a, 1, 0))); }));
    b.method("hate", Fn([=](AI&, Args a) { return Value(hate(role(a))); }));
    b.method("chase", Fn([=](AI&, Args a) { return Value(chase(role(a))); }));
    // Scripts cannot pass waitOver; the default of 0.5 applies.
    b.method("move", Fn([=](AI&, Args a) { return Value(move(role(a))); }));
    b.method("troopHP", Fn([=](AI&, Args a) { return Value(troopHP(role(a), num(a, 1, 0))); }));
    b.method("enemyHP", Fn([=](AI&, Args a) { return Value(enemyHP(role(a), num(a, 1, 0))); }));
    b.method("random", Fn([=](AI&, Args a) { return Value(random(num(a, 0, 0))); }));
}

}  // namespace qxgame::ai
