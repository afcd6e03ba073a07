#pragma once
// A figure of the prologue's comic that stands at its place unseen and then fades in.
#include <memory>

#include "platform/display/Image.hpp"

namespace game::other {

class PlologueFadeImage : public platform::display::Image {
public:
    static constexpr double FADE_TIME = 0.5;

    PlologueFadeImage(std::shared_ptr<platform::display::Texture> texture, double startX, double startY,
                      double delay = 0);
    // Made and already waiting: the fade starts `delay` seconds from now.
    static std::shared_ptr<PlologueFadeImage> create(std::shared_ptr<platform::display::Texture> texture,
                                                     double startX, double startY, double delay = 0);

private:
    void play();
    double _delay;
};

}  // namespace game::other
