/*
 * Places an image with alpha 0 and leaves it to a linear tween on the shared juggler to bring it
 * to 1. The constructor starts no fade; create() does, through play().
 */
#include "game/other/PlologueFadeImage.hpp"

#include "platform/anim/Juggler.hpp"
#include "platform/anim/Tween.hpp"

namespace game::other {

PlologueFadeImage::PlologueFadeImage(std::shared_ptr<platform::display::Texture> texture, double startX,
                                     double startY, double delay)
    : Image(std::move(texture)), _delay(delay) {
    setX(startX);
    setY(startY);
    setAlpha(0);
}

std::shared_ptr<PlologueFadeImage> PlologueFadeImage::create(
    std::shared_ptr<platform::display::Texture> texture, double startX, double startY, double delay) {
    auto image = std::make_shared<PlologueFadeImage>(std::move(texture), startX, startY, delay);
    // Has to wait until make_shared is done, because shared_from_this() needs an owner.
    image->play();
    return image;
}

void PlologueFadeImage::play() {
    auto tween = platform::anim::Juggler::shared().tween(
        std::static_pointer_cast<PlologueFadeImage>(shared_from_this()), FADE_TIME, "linear");
    // A delay of 1 gives a fade from second 1 to second 1.5.
    tween->delay = _delay;
    tween->fadeTo(1);
}

}  // namespace game::other
