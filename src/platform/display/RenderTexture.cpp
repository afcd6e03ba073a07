/*
 * Pairs a render target with a texture made from the same data, so what is drawn into one shows
 * through the other. Drawing goes through a painter chosen per call, while clearing and reading go
 * straight to the target. A context listener rebuilds the content.
 */
#include "platform/display/RenderTexture.hpp"

#include <SDL.h>

#include "platform/display/DisplayObject.hpp"
#include "platform/display/Texture.hpp"
#include "platform/render/BlendMode.hpp"
#include "platform/render/GpuContext.hpp"
#include "platform/render/Painter.hpp"
#include "platform/render/RenderTarget.hpp"

namespace platform::display {

RenderTexture::RenderTexture(int width, int height)
    : _target(std::make_unique<render::RenderTarget>(width, height)),
      _texture(Texture::fromData(_target->data())) {
    // The callback captures this, so the destructor must remove it. The order matters: the target
    // drops its old state, is cleared, and only then does the owner redraw.
    _listener = render::GpuContext::addCreatedListener([this](bool first) {
        if (first) return;
        _target->contextLost();
        clear();
        if (_restore) _restore();
    });
}

RenderTexture::~RenderTexture() {
    render::GpuContext::removeListener(_listener);
}

int RenderTexture::width() const {
    return _target->width();
}

int RenderTexture::height() const {
    return _target->height();
}

render::Painter& RenderTexture::painter() {
    // Another live painter is preferred; an own one is made on first need and kept.
    if (render::Painter* p = render::Painter::current(); p && p != _ownPainter.get()) return *p;
    if (!_ownPainter) _ownPainter = std::make_unique<render::Painter>(SDL_GL_GetCurrentContext() != nullptr);
    return *_ownPainter;
}

void RenderTexture::draw(DisplayObject& object, const Matrix* matrix, double alpha,
                         const std::string& blendMode) {
    int blend = blendMode.empty() ? -1 : render::blendModeIndex(blendMode);
    painter().drawInto(*_target, object, matrix, alpha, blend);
}

void RenderTexture::clear(uint32_t argb) {
    _target->clear(argb);
}

render::Pixels RenderTexture::readPixels() {
    return _target->readPixels();
}

}  // namespace platform::display
