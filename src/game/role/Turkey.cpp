/*
 * Scales the monster to the hero: power 40 gives life 600, hpmax 500 gives power 50.
 */
#include "game/role/Turkey.hpp"

#include "game/role/MonsterSupport.hpp"

namespace game::role {

void Turkey::onInit() {
    GameRole::onInit();
    auto hero = heroStats(*this);
    setLife(*this, hero.power * 15);
    setPower(*this, hero.hpmax * 0.1);
}

}  // namespace game::role
