#pragma once
// The reward reveal's turning light and twinkling stars, shared by the pop-ups that reveal a prize.
#include <memory>
#include <vector>

#include "platform/display/Image.hpp"

namespace platform::display {
class DisplayObjectContainer;
class Texture;
}  // namespace platform::display

namespace game::view {

struct RevealStar {
    std::shared_ptr<platform::display::Image> star;
    double scaleNum;  // its scale change per step
};

// Four stars at random angles 70 to 85 px around (cx, cy), each twinkling at its own speed.
void addRevealStars(platform::display::DisplayObjectContainer& into,
                    const std::shared_ptr<platform::display::Texture>& texture, double cx, double cy,
                    std::vector<RevealStar>& stars);

// One step: the light turns 2 degrees and pulses between 0.9 and 1.3, each star between 0.3 and 1.
void stepRevealGlow(platform::display::Image* light, double& scaleNum, std::vector<RevealStar>& stars);

}  // namespace game::view
