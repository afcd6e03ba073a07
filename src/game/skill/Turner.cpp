/*
 * Moves in onFrame with a speed that falls through zero, which turns the flight around without a
 * separate state.
 */
#include "game/skill/Turner.hpp"

#include <cmath>

#include "qxgame/display/BaseRole.hpp"

namespace game::skill {

void Turner::onFrame() {
    EffectDisplay::onFrame();
    if (disposed() || !parent()) return;
    // The sign of scaleX sets the direction. At scale 1 it gets 410 px out in 40 frames before
    // movex reaches 0.
    setX(x() + movex * scaleX());
    if (movex > -30) movex -= 0.5;
    _image->setRotation(_image->rotation() + 0.5);
    auto caster = owner();
    // The distance test waits for the way back; otherwise a throw starting beside the caster would
    // end at once.
    if (movex >= 0 || !caster) return;
    // Closes a fifth of the height gap a frame: 100 px leaves 80, then 64.
    setY(y() + (caster->y() - 80 - y()) * 0.2);
    if (std::fabs(x() - caster->x()) <= 32) discarded();
}

}  // namespace game::skill
