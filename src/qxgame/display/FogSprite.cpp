/*
 * Eases a light picture toward its full scale and alpha while shown and fades it once closed, one
 * step per onFrame call. The followed display is held weakly, so the sprite does not keep it
 * alive.
 */
#include "qxgame/display/FogSprite.hpp"

#include "platform/runtime/Random.hpp"
#include "qxgame/core/DataCore.hpp"

namespace qxgame::display {

FogSprite::FogSprite(std::shared_ptr<platform::display::DisplayObject> display, double maxScaleX,
                     double maxScaleY)
    : _display(display), _maxScaleX(maxScaleX), _maxScaleY(maxScaleY) {
    auto& store = core::DataCore::otherAssets;
    if (auto texture = store ? store->getTexture("fog") : nullptr) {
        auto image = platform::display::Image::create(texture);
        image->setPivotX(texture->width() / 2);
        image->setPivotY(texture->height() / 2);
        image->setBlendMode("screen");
        addChild(image);
    }
}

void FogSprite::onFrame() {
    // One draw a step, so the flicker is the same on both axes.
    double r = platform::runtime::Random::global().next() * 0.1;
    double a = alpha();
    if (_isShow) {
        setScaleX(scaleX() + (_maxScaleX + r - scaleX()) * 0.1);
        setScaleY(scaleY() + (_maxScaleY + r - scaleY()) * 0.1);
        // Two passes of 5% close 9.75% of the gap: from 0 toward 0.8, alpha goes to 0.04, then to
        // 0.078.
        a += (maxAlpha - a) * 0.05;
        a += (maxAlpha - a) * 0.05;
    } else {
        a -= a * 0.05;
        a -= a * 0.05;
    }
    setAlpha(a);
    // A closed hole fades where it was last placed, at its last scale.
    if (!_isShow) return;
    if (auto d = _display.lock()) {
        setX(d->x() + _offsetX);
        setY(d->y() + _offsetY);
    }
}

}  // namespace qxgame::display
