#include "game/role/Fish.hpp"

namespace game::role {

void Fish::onDie(const qxgame::data::BeHitData*) {}

void Fish::dieEffect() {
    if (su == 1) {
        // The framework calls onDie only at a role's first death: the second one runs the
        // game role's death handling here, once.
        if (!_diedForGood) {
            _diedForGood = true;
            GameRole::onDie(nullptr);
        }
        GameRole::dieEffect();
        return;
    }
    ++s;
    runLockAction("受伤");
    if (s > 200) {
        su = 1;
        if (attribute) attribute->hp(attribute->hpmax());
    }
}

}  // namespace game::role
