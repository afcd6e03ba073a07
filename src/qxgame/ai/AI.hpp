#pragma once
// The stock AI conditions and actions scripts reach as AI; the first argument is the acting role.
#include <memory>
#include <string>

#include "platform/runtime/Binding.hpp"

namespace qxgame::display {
class BaseRole;
}

namespace qxgame::ai {

class AI : public platform::runtime::Bindable {
    MUDRIK_BINDABLE(AI, "qxgame.ai.AI")
public:
    using Role = std::shared_ptr<display::BaseRole>;
    static void bind(platform::runtime::Binding<AI>& b);

    static bool troop(const Role& role, double xz, double yz);
    static bool enemy(const Role& role, double xz, double yz, double wz = -1, double hz = -1);
    static bool attack(const Role& role, const std::string& attackName = "普通攻击");
    static bool hp(const Role& role, double num);
    static bool canFight(const Role& role);
    static bool escape(const Role& role, double px);
    static bool follow(const Role& role, double px);
    static bool hate(const Role& role);
    static bool chase(const Role& role);
    // Waits when a random number exceeds waitOver.
    static bool move(const Role& role, double waitOver = 0.5);
    static bool troopHP(const Role& role, double hp);
    static bool enemyHP(const Role& role, double hp);
    static bool random(double i);

    // The role's most hated live role, and its hate toward it, as the role tells them.
    static Role hatedRole(const Role& role);
    static int hateValue(const Role& role, const Role& hated);
    // "left", "right" or "wait".
    static void moveRole(const Role& role, const std::string& dir);
};

}  // namespace qxgame::ai
