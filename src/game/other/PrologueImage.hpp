#pragma once
// A panel of the prologue's comic that waits at its start point and then slides to its place.
#include <memory>

#include "platform/display/Image.hpp"

namespace game::other {

class PrologueImage : public platform::display::Image {
public:
    static constexpr double MOVE_TIME = 0.5;

    PrologueImage(std::shared_ptr<platform::display::Texture> texture, double startX = 0, double startY = 0,
                  double endX = 0, double endY = 0, double delay = 0);
    // Made and already on its way: the slide starts `delay` seconds from now.
    static std::shared_ptr<PrologueImage> create(std::shared_ptr<platform::display::Texture> texture,
                                                 double startX = 0, double startY = 0, double endX = 0,
                                                 double endY = 0, double delay = 0);

private:
    void play();
    double _endX, _endY, _delay;
};

}  // namespace game::other
