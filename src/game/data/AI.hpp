#pragma once
// The game's own AI conditions, which monster AI descriptions reach as AI2. The first argument
// is the acting role (but for ceshi and random); every function answers true or false and acts
// only by pressing the role's keys or playing a skill by action name.
#include <memory>
#include <string>

#include "platform/runtime/Binding.hpp"

namespace qxgame::display {
class BaseRole;
}

namespace game::data {

class AI : public platform::runtime::Bindable {
    MUDRIK_BINDABLE(AI, "game.data.AI")
public:
    using Role = std::shared_ptr<qxgame::display::BaseRole>;
    static void bind(platform::runtime::Binding<AI>& b);

    static bool ceshi(bool b) { return b; }
    static bool troop(const Role& role, double xz, double yz);
    static bool enemy(const Role& role, double xz, double yz);
    static bool octoEnemy(const Role& role, double xz, double yz, double minX);
    static bool front_enemy(const Role& role, double xz, double yz, double x2 = 0, double y2 = 0);
    static bool isJump(const Role& role);
    static bool attack(const Role& role, const std::string& attackName = "普通攻击", double yu = 2);
    static bool hp(const Role& role, double num);
    static bool canFight(const Role& role);
    static bool escape(const Role& role, double px);
    static bool follow(const Role& role, double px);
    static bool hate(const Role& role);
    static bool chase(const Role& role, double ai = 0.5);
    static bool jump(const Role& role);
    static bool chaseenemy(const Role& role, double ai = 0.5, double s = 0, double m = 100);
    static bool remotenemy(const Role& role, double ai = 0.5, double s = 0, double m = 100);
    static bool fly(const Role& role, double ai = 0.5, double m = 70);
    static bool move(const Role& role);
    static bool move2(const Role& role);
    static bool troopHP(const Role& role, double hp);
    static bool enemyHP(const Role& role, double hp);
    static bool random(double i);

    // A flying role: its keys W and S climb and sink, and it may attack in the air.
    static bool isFlyRole(const qxgame::display::BaseRole& role);
    // Terrain of the solid mode under the point, actors left out (one-way platforms do not count).
    static bool solidAt(const Role& role, double x, double y);
};

}  // namespace game::data
