/*
 * Animates a prize reveal: addRevealStars places the stars once, and stepRevealGlow is then called
 * repeatedly to move the light and the stars on by one step. The caller owns the star list and the
 * light's scale step, which carry the direction of each pulse between calls.
 */
#include "game/view/RevealGlow.hpp"

#include <cmath>
#include <numbers>

#include "platform/display/DisplayObjectContainer.hpp"
#include "platform/display/Texture.hpp"
#include "platform/runtime/Random.hpp"

namespace game::view {

void addRevealStars(platform::display::DisplayObjectContainer& into,
                    const std::shared_ptr<platform::display::Texture>& texture, double cx, double cy,
                    std::vector<RevealStar>& stars) {
    auto& random = platform::runtime::Random::global();
    for (int i = 0; i < 4; ++i) {
        auto star = platform::display::Image::create(texture);
        star->setTouchable(false);
        // Pivoted at its centre, so that a star grows and shrinks in place.
        star->setPivotX(star->width() / 2);
        star->setPivotY(star->height() / 2);
        double a = random.nextInt(360);  // whole numbers taken as radians
        star->setX(cx + std::cos(a) * (70 + random.next() * 15));
        star->setY(cy + std::sin(a) * (70 + random.next() * 15));
        into.addChild(star);
        // A draw of 250 gives a step of 0.025.
        stars.push_back({star, random.nextInt(1000) / 10000.0});
    }
}

void stepRevealGlow(platform::display::Image* light, double& scaleNum, std::vector<RevealStar>& stars) {
    if (light) {
        light->setRotation(light->rotation() + 2 * std::numbers::pi / 180);
        double s = light->scaleX() + scaleNum;
        light->setScale(s);
        // The turn comes after the scale is set, so a pulse may overshoot by one step: 1.29 plus
        // 0.02 shows 1.31, and the next step returns to 1.29.
        if (s > 1.3 || s < 0.9) scaleNum = -scaleNum;
    }
    for (auto& [star, step] : stars) {
        double s = star->scaleX() + step;
        star->setScale(s);
        if (s > 1 || s < 0.3) step = -step;
    }
}

}  // namespace game::view
