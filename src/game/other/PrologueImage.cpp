/*
 * Sets an image at its start point and has a linear tween on the shared juggler carry it to the
 * stored end point. create() is the way to get a moving panel, since the constructor only stores
 * the values.
 */
#include "game/other/PrologueImage.hpp"

#include "platform/anim/Juggler.hpp"
#include "platform/anim/Tween.hpp"

namespace game::other {

PrologueImage::PrologueImage(std::shared_ptr<platform::display::Texture> texture, double startX,
                             double startY, double endX, double endY, double delay)
    : Image(std::move(texture)), _endX(endX), _endY(endY), _delay(delay) {
    setX(startX);
    setY(startY);
}

std::shared_ptr<PrologueImage> PrologueImage::create(std::shared_ptr<platform::display::Texture> texture,
                                                     double startX, double startY, double endX, double endY,
                                                     double delay) {
    auto image = std::make_shared<PrologueImage>(std::move(texture), startX, startY, endX, endY, delay);
    // play() calls shared_from_this(), which fails inside a constructor, so it runs once the
    // shared_ptr exists.
    image->play();
    return image;
}

void PrologueImage::play() {
    auto tween = platform::anim::Juggler::shared().tween(
        std::static_pointer_cast<PrologueImage>(shared_from_this()), MOVE_TIME, "linear");
    tween->delay = _delay;
    tween->moveTo(_endX, _endY);
}

}  // namespace game::other
