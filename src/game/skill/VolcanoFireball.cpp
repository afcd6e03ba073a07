/*
 * Draws size and starting x from the shared random source in the constructor; onMove then feeds
 * one growing speed to both axes before the base movement runs.
 */
#include "game/skill/VolcanoFireball.hpp"

#include <cmath>
#include <numbers>

#include "platform/display/Stage.hpp"
#include "platform/runtime/Random.hpp"

namespace game::skill {

VolcanoFireball::VolcanoFireball(const std::string& target, const Value& data,
                                 qxgame::display::BaseRole* owner, double scaleX, double scaleY)
    : EffectDisplay(target, data, owner, scaleX, scaleY) {
    auto& rnd = platform::runtime::Random::global();
    _image->setRotation(-std::numbers::pi / 2);
    double s = rnd.next();
    // A draw of 0.2 or less keeps the scale passed in, which avoids tiny fireballs. A draw of 0.5
    // sets both scales to 0.5, with the sign of scaleX kept so that it still faces the same way.
    if (s > 0.2) {
        setScaleX(this->scaleX() < 0 ? -s : s);
        setScaleY(s);
    }
    auto* stage = platform::display::Stage::current();
    // Without a current stage the width is 0, and the fireball starts at x 0.
    double width = stage ? stage->getBounds(stage).width : 0;
    setX(rnd.next() * width);
    continuousTime(180);
}

void VolcanoFireball::onMove() {
    gox(speed);
    goy(speed);
    ++speed;
    EffectDisplay::onMove();
}

}  // namespace game::skill
