/*
 * Supplies the conditions and actions that monster behaviour scripts call by name. bind turns
 * script arguments into a role and numbers, then calls the static functions, which keep no state
 * of their own. Some pass straight to the engine's AI; the others search the world's role list for
 * foes or steer the role through moves, key presses and skills. The boolean result tells the
 * script whether the condition held or the action was taken.
 */
#include "game/data/AI.hpp"

#include <cmath>

#include "platform/runtime/Convert.hpp"
#include "platform/runtime/Random.hpp"
#include "qxgame/ai/AI.hpp"
#include "qxgame/display/BaseRole.hpp"
#include "qxgame/display/World.hpp"
#include "qxgame/tmx/Map.hpp"

namespace game::data {

using qxgame::display::BaseRole;
using Stock = qxgame::ai::AI;
namespace rt = platform::runtime;

namespace {

constexpr uint32_t KEY_K = 75, KEY_S = 83, KEY_W = 87;

double rnd() {
    return rt::Random::global().next();
}

// Calls f on each role of another troop in role-list order until f answers true.
template <class F>
bool anyFoe(const AI::Role& role, F&& f) {
    // No role or no world counts as no foe, so the range tests built on this answer false.
    if (!role) return false;
    auto w = role->world.lock();
    if (!w) return false;
    for (auto& r : w->getRoleList())
        if (r && r != role && r->troopid != role->troopid && f(r)) return true;
    return false;
}

// First means first in the role list, not nearest.
AI::Role firstFoe(const AI::Role& role) {
    AI::Role found;
    anyFoe(role, [&](const AI::Role& r) {
        found = r;
        return true;
    });
    return found;
}

double mapWidth(const AI::Role& role) {
    auto w = role ? role->world.lock() : nullptr;
    // 0 stands for no world or no map.
    return w && w->map() ? w->map()->getWidth() : 0;
}

int attr(const AI::Role& r, const char* name) {
    return r && r->attribute ? r->attribute->getValue(name) : 0;
}

void toward(const AI::Role& role, const BaseRole& target) {
    // A target at the same x is treated like one on the left.
    role->face(!(target.x() > role->x()));
}

// Releases the opposite key as well, so the two never stay down together; the pressed key remains
// down until a later call lifts it.
void hold(const AI::Role& role, uint32_t down, uint32_t up) {
    role->onDown(down);
    role->onUp(up);
}

}  // namespace

bool AI::isFlyRole(const BaseRole& role) {
    // Climbs the script class chain, so classes derived from FlyRole count too.
    for (auto* c = &role.binding(); c; c = c->parent())
        if (c->name() == "game.role.FlyRole") return true;
    return false;
}

bool AI::solidAt(const Role& role, double x, double y) {
    return role && role->hitTestPosAtMap(x, y, false) != nullptr;
}

bool AI::troop(const Role& role, double xz, double yz) {
    // This and the other one-line wrappers check for a null role before passing the call to the
    // engine.
    return role && Stock::troop(role, xz, yz);
}

bool AI::enemy(const Role& role, double xz, double yz) {
    return anyFoe(role, [&](const Role& r) {
        // Both limits are strict and measured from the role's position: with xz 200, a foe 199
        // away matches and one at 200 does not.
        return std::fabs(r->x() - role->x()) < xz && std::fabs(r->y() - role->y()) < yz;
    });
}

bool AI::octoEnemy(const Role& role, double xz, double yz, double minX) {
    return anyFoe(role, [&](const Role& r) {
        double dx = std::fabs(r->x() - role->x());
        // minX cuts out the near band: with xz 300 and minX 100, a foe 200 away matches but one at
        // 100 does not.
        return dx < xz && std::fabs(r->y() - role->y()) < yz && dx > minX;
    });
}

bool AI::front_enemy(const Role& role, double xz, double yz, double x2, double y2) {
    return anyFoe(role, [&](const Role& r) {
        double dx = std::trunc(r->x() - role->x()), dy = std::trunc(r->y() - role->y());
        // Mirrors the distance for a role facing left, so positive always means in front.
        if (role->scaleX() < 0) dx = -dx;
        // The box is widened by 20 ahead and 30 vertically. With xz 100, x2 0, yz 50 and y2 0,
        // whole distances 1 to 119 and heights -30 to 49 match.
        return dx > x2 && dx - 20 < xz && dy >= y2 - 30 && dy < yz;
    });
}

bool AI::isJump(const Role& role) {
    // Negates the role's own isJump: the condition holds while the role is not jumping.
    return role && !role->isJump();
}

bool AI::attack(const Role& role, const std::string& attackName, double yu) {
    if (!role || role->isInjured()) return false;
    auto hated = Stock::hatedRole(role);
    // 2 is the default from bind and selects the role's own eagerness: desire 30 and hate value 20
    // let draws up to 50 attack. Any other yu works the opposite way, as the share of refusals:
    // with 0.3, draws below 0.3 do nothing.
    if (yu == 2) {
        if (rnd() * 100 > attr(role, "desire") + Stock::hateValue(role, hated)) return false;
    } else if (rnd() < yu) {
        return false;
    }
    if (hated)
        toward(role, *hated);
    else
        anyFoe(role, [&](const Role& r) {
            toward(role, *r);
            return false;
        });
    // Tested after turning, so a jumping walker still faces its foe though it does not strike;
    // flying roles may attack in the air.
    if (role->isJump() && !isFlyRole(*role)) return false;
    role->playSkill(attackName);
    return true;
}

bool AI::hp(const Role& role, double num) {
    return role && Stock::hp(role, num);
}

bool AI::canFight(const Role& role) {
    return role && Stock::canFight(role);
}

bool AI::escape(const Role& role, double px) {
    if (!role) return false;
    // The map edges come before the hated role: on a map 1000 wide, a role at 950 walks left even
    // if that leads towards its foe.
    if (role->x() > mapWidth(role) - 100) {
        role->move(BaseRole::LEFT);
        return true;
    }
    if (role->x() < 100) {
        role->move(BaseRole::RIGHT);
        return true;
    }
    auto hated = Stock::hatedRole(role);
    if (!hated || !(std::fabs(hated->x() - role->x()) < px)) return false;
    // Runs to the side away from the hated role; at equal x it goes right.
    role->move(role->x() < hated->x() ? BaseRole::LEFT : BaseRole::RIGHT);
    return true;
}

bool AI::follow(const Role& role, double px) {
    return role && Stock::follow(role, px);
}

bool AI::hate(const Role& role) {
    return role && Stock::hate(role);
}

bool AI::chase(const Role& role, double ai) {
    auto hated = role ? Stock::hatedRole(role) : nullptr;
    if (!hated) return false;
    // ai is the share of waiting: with 0.8 only draws above 0.8 walk. Waiting still answers true,
    // as a hated role exists.
    if (rnd() > ai)
        role->move(hated->x() > role->x() ? BaseRole::RIGHT : BaseRole::LEFT);
    else
        role->move(BaseRole::WAIT);
    return true;
}

bool AI::jump(const Role& role) {
    if (!role) return true;
    double ahead = role->scaleX() < 0 ? -20 : 20;
    // Probes 20 ahead and 32 above the role's position, and taps K only if something solid is
    // there. The result is true either way, so callers use this for its effect.
    if (solidAt(role, role->x() + ahead, role->y() - 32)) {
        role->onDown(KEY_K);
        role->onUp(KEY_K);
    }
    return true;
}

bool AI::chaseenemy(const Role& role, double ai, double s, double m) {
    if (!role) return false;
    jump(role);
    // A hated role starts the pursuit at any distance, and the answer is true even if no foe is
    // found to walk to.
    if (Stock::hatedRole(role)) {
        remotenemy(role, ai, s, m);
        return true;
    }
    // Without hate, a foe must be within m sideways and 100 vertically; otherwise the role
    // patrols.
    if (!enemy(role, m, 100)) return move2(role);
    return remotenemy(role, ai, s, m);
}

bool AI::remotenemy(const Role& role, double ai, double s, double) {
    auto foe = firstFoe(role);
    if (!foe) return false;
    if (rnd() > ai) {
        double x = role->x(), fx = foe->x();
        // s shifts the point walked to. With a foe at 500 and s 50, the role goes right below 550
        // and left from there on. A negative s keeps a distance: with -100 it closes in from 350
        // or 650, but between 400 and 600 the last branch walks it away.
        if (x < fx + s)
            role->move(BaseRole::RIGHT);
        else if (x > fx - s)
            role->move(BaseRole::LEFT);
        else
            role->move(x > fx ? BaseRole::RIGHT : BaseRole::LEFT);
    } else {
        role->move(BaseRole::WAIT);
    }
    return true;
}

bool AI::fly(const Role& role, double ai, double m) {
    if (!role) return false;
    // m serves twice: as the sideways range that starts the pursuit and, below, as the height to
    // keep above the foe.
    if (!Stock::hatedRole(role) && !enemy(role, m, 100)) {
        move(role);
        return false;
    }
    auto foe = firstFoe(role);
    if (!foe) return true;
    if (rnd() > ai) {
        // Aims at m above the foe: with m 70 and a foe at y 400, W is held while the role's y is
        // over 330, and S otherwise. Under y 100 S is held instead, to stay off the top of the
        // map.
        if (foe->y() < role->y() + m) {
            if (role->y() < 100)
                hold(role, KEY_S, KEY_W);
            else
                hold(role, KEY_W, KEY_S);
        } else {
            hold(role, KEY_S, KEY_W);
        }
        role->move(role->x() < foe->x() ? BaseRole::RIGHT : BaseRole::LEFT);
    } else {
        role->move(BaseRole::WAIT);
    }
    return true;
}

bool AI::move(const Role& role) {
    return !role || Stock::move(role, 0.2);
}

bool AI::move2(const Role& role) {
    if (!role) return true;
    // The probes sit 0.4 of the width from the position, so a role 50 wide looks 20 ahead.
    double x = role->x(), y = role->y(), reach = 0.4 * role->bounds().width;
    if (role->scaleX() > 0) {
        // Patrol turns back where the ground 10 below ends, within 100 of the map edge, or at
        // something solid 10 above its feet. The left-facing branch mirrors this.
        if (!solidAt(role, x + reach, y + 10))
            role->move(BaseRole::LEFT);
        else if (x > mapWidth(role) - 100 || solidAt(role, x + reach, y - 10))
            role->move(BaseRole::LEFT);
        else
            role->move(BaseRole::RIGHT);
    } else {
        if (!solidAt(role, x - reach, y + 10))
            role->move(BaseRole::RIGHT);
        else if (x < 100 || solidAt(role, x - reach, y - 10))
            role->move(BaseRole::RIGHT);
        else
            role->move(BaseRole::LEFT);
    }
    return true;
}

bool AI::troopHP(const Role& role, double hp) {
    return role && Stock::troopHP(role, hp);
}

bool AI::enemyHP(const Role& role, double hp) {
    return role && Stock::enemyHP(role, hp);
}

bool AI::random(double i) {
    return Stock::random(i);
}

void AI::bind(rt::Binding<AI>& b) {
    using rt::Args;
    using rt::Value;
    using Fn = std::function<Value(AI&, Args)>;
    auto role = [](Args a) { return rt::arg(a, 0).host<BaseRole>(); };
    auto num = [](Args a, size_t i, double d) {
        // Only an undefined argument takes the default; null and other values go through script
        // number conversion.
        return rt::arg(a, i).isUndefined() ? d : rt::toNumber(rt::arg(a, i));
    };
    auto text = [](Args a, size_t i, const char* d) {
        return rt::arg(a, i).isUndefined() ? std::string(d) : rt::toString(rt::arg(a, i));
    };
    auto add = [&](const char* name, std::function<bool(Args)> f) {
        // The AI instance is ignored, since the functions are static. f is copied into the method
        // because it is called long after bind has returned.
        b.method(name, Fn([f](AI&, Args a) { return Value(f(a)); }));
    };
    add("ceshi", [](Args a) { return rt::toBoolean(rt::arg(a, 0)); });
    add("troop", [=](Args a) { return troop(role(a), num(a, 1, 0), num(a, 2, 0)); });
    add("enemy", [=](Args a) { return enemy(role(a), num(a, 1, 0), num(a, 2, 0)); });
    add("octoEnemy", [=](Args a) { return octoEnemy(role(a), num(a, 1, 0), num(a, 2, 0), num(a, 3, 0)); });
    add("front_enemy",
        [=](Args a) { return front_enemy(role(a), num(a, 1, 0), num(a, 2, 0), num(a, 3, 0), num(a, 4, 0)); });
    add("isJump", [=](Args a) { return isJump(role(a)); });
    // The default 2 picks the desire and hate draw in attack, so a script passes a number only to
    // set a fixed refusal share.
    add("attack", [=](Args a) { return attack(role(a), text(a, 1, "普通攻击"), num(a, 2, 2)); });
    add("hp", [=](Args a) { return hp(role(a), num(a, 1, 0)); });
    add("canFight", [=](Args a) { return canFight(role(a)); });
    add("escape", [=](Args a) { return escape(role(a), num(a, 1, 0)); });
    add("follow", [=](Args a) { return follow(role(a), num(a, 1, 0)); });
    add("hate", [=](Args a) { return hate(role(a)); });
    add("chase", [=](Args a) { return chase(role(a), num(a, 1, 0.5)); });
    add("jump", [=](Args a) { return jump(role(a)); });
    add("chaseenemy",
        [=](Args a) { return chaseenemy(role(a), num(a, 1, 0.5), num(a, 2, 0), num(a, 3, 100)); });
    add("remotenemy",
        [=](Args a) { return remotenemy(role(a), num(a, 1, 0.5), num(a, 2, 0), num(a, 3, 100)); });
    add("fly", [=](Args a) { return fly(role(a), num(a, 1, 0.5), num(a, 2, 70)); });
    add("move", [=](Args a) { return move(role(a)); });
    add("move2", [=](Args a) { return move2(role(a)); });
    add("troopHP", [=](Args a) { return troopHP(role(a), num(a, 1, 0)); });
    add("enemyHP", [=](Args a) { return enemyHP(role(a), num(a, 1, 0)); });
    // The number is argument 0 here, as no role comes before it.
    add("random", [=](Args a) { return random(num(a, 0, 0)); });
}

}  // namespace game::data
