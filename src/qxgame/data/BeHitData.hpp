#pragma once
// One attack's hit record and the rules that read it: hit chance, damage, criticals. A role
// keeps one for all its attack frames and an effect one for its life; both refill it rather
// than make one per hit.
#include <memory>
#include <string>

#include "platform/display/Geometry.hpp"

namespace platform::runtime {
class HostObject;
}
namespace platform::physics {
class Body;
}
namespace qxgame::display {
class BaseRole;
}

namespace qxgame::data {

class RoleAttributeData;

struct BeHitData {
    explicit BeHitData(std::weak_ptr<platform::runtime::HostObject> source = {}, int moveX = 0, int moveY = 0,
                       int straight = 60)
        : straight(straight), moveX(moveX), moveY(moveY), source(std::move(source)) {}

    bool lastIsHit = true;  // the last hit-chance roll
    int straight = 60;      // stiffness steps
    int moveX = 0;          // knock-back, signed by the push's direction
    int moveY = 0;          // launch, positive lifts
    double armorScale = 1, magicScale = 0;
    int lockHurt = 0;         // fixed damage instead of the roll when not 0
    bool isBreakDam = false;  // defending does not help
    bool blow = false;        // a launching hit always sends the victim flying
    platform::display::Rectangle hitRect;
    bool isCrit = false;    // the last damage roll
    std::string hitEffect;  // the spark; empty: the attacker's own
    int hitVibrationSize = 0;
    int cardFrame = 0;                                    // hit-stop of attacker and victim
    std::weak_ptr<platform::runtime::HostObject> source;  // a role or an effect

    // The attacking role: the source, or the owner of the source effect.
    std::shared_ptr<display::BaseRole> role() const;
    bool isNoRole() const;
    std::string hitEffectName() const;
    void discarded() { source.reset(); }

    bool isHit(const RoleAttributeData& victim);
    int getHurt(const RoleAttributeData& victim);

    // The rules on given draws, for callers that hold the draws themselves.
    static int hitChance(int shooting, int dodgeRate);
    // factor: 0.8 + 0.2 × a draw; critRoll: a draw in [0, 1). attacker none deals 0.
    static int hurtFor(const RoleAttributeData* attacker, const RoleAttributeData& victim, double armorScale,
                       double magicScale, double factor, double critRoll, bool& crit);
    // Where two bodies meet: the intersection of their bounds in the space.
    void hitRectOf(const platform::physics::Body& attack, const platform::physics::Body& victim);
    static platform::display::Rectangle boundsOf(const platform::physics::Body& body);
};

}  // namespace qxgame::data
