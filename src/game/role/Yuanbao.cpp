/*
 * Takes the hero as hated role at construction, then scales life and power from the hero's stats
 * in onInit. In onFrame the base step runs first, and a counter decides when the attack skill may
 * play.
 */
#include "game/role/Yuanbao.hpp"

#include <cmath>
#include "game/role/MonsterSupport.hpp"
#include "qxgame/display/World.hpp"

namespace game::role {

Yuanbao::Yuanbao(const std::string& roleTarget, int x, int y,
                 const std::shared_ptr<qxgame::display::World>& world, int fps, double scale, int troop,
                 std::shared_ptr<qxgame::data::RoleAttributeData> attr)
    : FlyRole(roleTarget, x, y, world, fps, scale, troop, std::move(attr)) {
    // Without a world, or with no hero in it yet, no hate is set and construction still succeeds.
    if (auto hero = world ? world->role() : nullptr) hate(hero);
}

void Yuanbao::onInit() {
    FlyRole::onInit();
    auto hero = heroStats(*this);
    setLife(*this, hero.power * 10);
    setPower(*this, hero.hpmax * 0.2);
}

void Yuanbao::onFrame() {
    FlyRole::onFrame();
    auto hero = heroOf(*this);
    // The count goes on rising while the hero is far away, so a strike comes as soon as he is
    // within range. From 0, the first can fall on the 302nd call; after a strike the count leaves
    // this method as 1, and the next is possible 301 calls later.
    if (_attackCount > 300 && hero && std::fabs(hero->x() - x()) < 50) {
        playSkill("攻击");
        _attackCount = 0;
    }
    ++_attackCount;
}

}  // namespace game::role
