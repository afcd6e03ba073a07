/*
 * Paints a sprite into a render texture whose size is fixed at construction, and shows that
 * texture as an ordinary image.
 */
#include "qxgame/display/BindSpriteImage.hpp"

#include <algorithm>
#include <cmath>

namespace qxgame::display {

using namespace platform;

namespace {
std::shared_ptr<platform::display::RenderTexture> sized(const platform::display::DisplayObject* sprite,
                                                        double w, double h) {
    // Width and height fall back to the sprite's own independently, and fractions round up: 10.2
    // by 0 over a sprite 7.5 high gives 11 by 8.
    if (w <= 0 && sprite) w = sprite->width();
    if (h <= 0 && sprite) h = sprite->height();
    // An empty sprite still makes a texture, one clear pixel.
    return platform::display::RenderTexture::create(std::max(1, static_cast<int>(std::ceil(w))),
                                                    std::max(1, static_cast<int>(std::ceil(h))));
}
}  // namespace

BindSpriteImage::BindSpriteImage(std::shared_ptr<platform::display::DisplayObject> sprite, double width,
                                 double height)
    : Image(nullptr), bindSprite(std::move(sprite)) {
    _renderTexture = sized(bindSprite.get(), width, height);
    setTexture(_renderTexture->texture());
    // The image was built on a null texture, so its size has to be taken again from the one just
    // set.
    readjustSize();
    // A new GL context loses the picture; the sprite draws it again.
    _renderTexture->setRestore([this] {
        if (bindSprite) _renderTexture->draw(*bindSprite);
    });
    updateTexture();
}

void BindSpriteImage::bind(runtime::Binding<BindSpriteImage>& b) {
    b.inherit<platform::display::Image>();
    b.method("updateTexture", &BindSpriteImage::updateTexture);
}

void BindSpriteImage::updateTexture() {
    // Without the clear, the new drawing would lie over the old one wherever the sprite is
    // transparent.
    _renderTexture->clear();
    if (bindSprite) _renderTexture->draw(*bindSprite);
}

}  // namespace qxgame::display
