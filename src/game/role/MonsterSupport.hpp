#pragma once
// What the game's monster and boss classes share: their hero, the aggro of a boss at creation,
// the shouts over a monster's head and the plain effects they start.
#include <memory>
#include <string>

#include "game/role/GameRole.hpp"

namespace game::other {
class GameMessage;
}

namespace game::role {

// The hero of the role's world; none without one.
std::shared_ptr<qxgame::display::BaseRole> heroOf(const qxgame::display::BaseRole& role);
// Hates every role of the world of another troop nearer than x horizontally and y vertically.
void hateAround(qxgame::display::BaseRole& self, const std::shared_ptr<qxgame::display::World>& world,
                double x, double y);
// A speech bubble over the role (raised by its height times raise), leaving 50 steps after
// its text is typed, following the role.
std::shared_ptr<other::GameMessage> shout(GameRole& self, const std::string& text, double raise = 1);
// The hero's power and hpmax (0 without a hero), for the monsters that scale with it.
struct HeroStats {
    int power = 0, hpmax = 0;
};
HeroStats heroStats(const qxgame::display::BaseRole& role);
// Sets hpmax and hp, or power, cut to whole numbers.
void setLife(qxgame::display::BaseRole& role, double hp);
void setPower(qxgame::display::BaseRole& role, double power);
// Damage from no hit: a game role's hurt, else the framework's damage number.
void hurtRole(qxgame::display::BaseRole& role, int damage);

}  // namespace game::role
