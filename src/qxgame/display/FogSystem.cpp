/*
 * Repaints the overlay's own picture in each update: the fogs step first, the render texture is
 * cleared to an alpha taken from the darkness, then the layer of holes is drawn onto it. The
 * overlay uses the mask blend mode, so the texture's alpha carries the effect.
 */
#include "qxgame/display/FogSystem.hpp"

#include <algorithm>
#include <cmath>

#include "qxgame/display/DisplayObjectContainer.hpp"
#include "qxgame/display/FogSprite.hpp"

namespace qxgame::display {

FogSystem::FogSystem() : FogSystem(platform::display::RenderTexture::create(WIDTH, HEIGHT)) {}

FogSystem::FogSystem(std::shared_ptr<platform::display::RenderTexture> rt)
    : platform::display::Image(rt->texture()),
      _renderTexture(std::move(rt)),
      _layer(std::make_shared<platform::display::Sprite>()) {}

std::shared_ptr<FogSprite> FogSystem::addFog(const std::shared_ptr<DisplayObjectContainer>& display,
                                             double sx, double sy) {
    auto fog = std::make_shared<FogSprite>(display, sx, sy);
    fog->setScaleX(0);
    fog->setScaleY(0);
    if (display) {
        fog->setX(display->x());
        fog->setY(display->y());
    }
    // The layer is what gets drawn and _fogs is what update steps, so a hole has to be in both.
    _layer->addChild(fog);
    _fogs.push_back(fog);
    if (display) display->setFogSprite(fog);
    return fog;
}

void FogSystem::update() {
    if (!_renderTexture) return;
    for (auto& f : _fogs) f->onFrame();
    // Darkness 0.8 gives alpha 51 and the clear value 0x33000000; the clamp keeps a darkness
    // outside 0 to 1 within one byte.
    uint32_t a = static_cast<uint32_t>(std::lround(std::clamp(1 - darkness, 0.0, 1.0) * 255));
    _renderTexture->clear(a << 24);
    _renderTexture->draw(*_layer);
    _layer->setX(-x());
    _layer->setY(-y());
    setBlendMode("mask");
}

void FogSystem::dispose() {
    _renderTexture = nullptr;
    platform::display::Image::dispose();
}

}  // namespace qxgame::display
