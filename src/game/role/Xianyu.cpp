/*
 * After base initialisation, replaces life with 20 times the hero's power and power with a tenth
 * of the hero's hpmax.
 */
#include "game/role/Xianyu.hpp"

#include "game/role/MonsterSupport.hpp"

namespace game::role {

void Xianyu::onInit() {
    GameRole::onInit();
    auto hero = heroStats(*this);
    setLife(*this, hero.power * 20);
    setPower(*this, hero.hpmax * 0.1);
}

}  // namespace game::role
