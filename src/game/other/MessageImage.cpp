/*
 * Remembers the sign of scaleX before the base class fits the width, then restores it.
 */
#include "game/other/MessageImage.hpp"

#include <cmath>

namespace game::other {

void MessageImage::setWidth(double w) {
    bool mirrored = scaleX() < 0;
    Image::setWidth(w);
    if (mirrored != (scaleX() < 0)) setScaleX(-scaleX());
}

}  // namespace game::other
