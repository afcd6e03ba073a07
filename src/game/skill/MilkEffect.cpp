/*
 * Lets the picture sink before the base movement runs, and borrows the watermelon's slow for a
 * landed hit.
 */
#include "game/skill/MilkEffect.hpp"

#include "game/skill/WatermelonEffect.hpp"

namespace game::skill {

void MilkEffect::onMove() {
    if (_body) {
        hitTestAtMap(*_body, _under);
        if (_under.empty()) _image->setY(_image->y() + 1);
        // Emptied so that this step's contacts do not count in the next; the vector keeps its
        // capacity.
        _under.clear();
    }
    EffectDisplay::onMove();
}

void MilkEffect::onHitRole(qxgame::display::BaseRole& role) {
    WatermelonEffect::slow(*this, role);
    discarded();
}

}  // namespace game::skill
