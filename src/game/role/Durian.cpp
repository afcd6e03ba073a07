/*
 * Bases its life on the hero's power once the base set-up is done: power 50 gives 500.
 */
#include "game/role/Durian.hpp"

#include "game/role/MonsterSupport.hpp"
#include "platform/skeleton/ArmatureDisplay.hpp"

namespace game::role {

void Durian::onInit() {
    GameRole::onInit();
    setLife(*this, heroStats(*this).power * 10);
    if (auto& d = dragonDisplay()) {
        d->setScaleX(-0.7);
        d->setScaleY(0.7);
    }
}

}  // namespace game::role
