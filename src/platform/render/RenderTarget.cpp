/*
 * Wraps a texture in a framebuffer so that it can be drawn into, cleared and read back.
 * framebuffer() builds the GL objects on demand, and clear() and readPixels() go through it, so
 * they also work on a fresh target or after a lost context. All three leave the caller's
 * framebuffer binding as they found it.
 */
#include "platform/render/RenderTarget.hpp"

#include <GLES2/gl2.h>
#include <SDL.h>

#include <stdexcept>

#include "platform/display/Texture.hpp"
#include "platform/runtime/Trace.hpp"

namespace platform::render {

RenderTarget::RenderTarget(int width, int height)
    : _width(width), _height(height), _data(std::make_shared<display::TextureData>(width, height)) {
    if (width <= 0 || height <= 0) throw std::invalid_argument("RenderTarget: empty size");
}

RenderTarget::~RenderTarget() {
    // The texture is not deleted here: _data is shared and may outlive the target.
    if (SDL_GL_GetCurrentContext()) {
        if (_framebuffer) glDeleteFramebuffers(1, &_framebuffer);
        if (_stencil) glDeleteRenderbuffers(1, &_stencil);
    }
}

void RenderTarget::contextLost() {
    // The names died with their context; deleting them later could hit new objects that got the
    // same numbers.
    _framebuffer = _stencil = 0;
    _data->contextLost();
}

uint32_t RenderTarget::framebuffer() {
    // The texture forgets a lost context by itself; the framebuffer goes with it.
    if (_framebuffer && _data->uploaded()) return _framebuffer;
    _framebuffer = _stencil = 0;
    uint32_t texture = _data->glName();
    if (!texture) return 0;
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenFramebuffers(1, &_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    glGenRenderbuffers(1, &_stencil);
    glBindRenderbuffer(GL_RENDERBUFFER, _stencil);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, _width, _height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, _stencil);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        // Without a stencil, masks inside fail but drawing does not.
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, 0);
        glDeleteRenderbuffers(1, &_stencil);
        _stencil = 0;
        status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        runtime::trace("render: cannot draw into a texture of " + std::to_string(_width) + "x" +
                       std::to_string(_height));
        // With the name back at 0, the next call tries again.
        glDeleteFramebuffers(1, &_framebuffer);
        _framebuffer = 0;
    }
    return _framebuffer;
}

void RenderTarget::clear(uint32_t argb) {
    if (!SDL_GL_GetCurrentContext() || !framebuffer()) return;
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    // glClear honours the scissor box, which would leave part of the target uncleared.
    glDisable(GL_SCISSOR_TEST);
    // Colours are stored premultiplied: 0x80FF0000 has a = 128/255, about 0.5, so red is written
    // as 0.5 too, not 1.
    float a = static_cast<float>(argb >> 24) / 255.0f;
    glClearColor(static_cast<float>((argb >> 16) & 0xFF) / 255.0f * a,
                 static_cast<float>((argb >> 8) & 0xFF) / 255.0f * a,
                 static_cast<float>(argb & 0xFF) / 255.0f * a, a);
    glClear(GL_COLOR_BUFFER_BIT);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
}

Pixels RenderTarget::readPixels() {
    Pixels px;
    // Without a context or a framebuffer the result is an empty Pixels of zero width and height.
    if (!SDL_GL_GetCurrentContext() || !framebuffer()) return px;
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    px.width = _width, px.height = _height;
    // Widening to size_t before multiplying keeps a large size from overflowing int; 3x2 pixels
    // take 24 bytes.
    px.rgba.resize(static_cast<size_t>(_width) * _height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Our rows are stored top first already.
    glReadPixels(0, 0, _width, _height, GL_RGBA, GL_UNSIGNED_BYTE, px.rgba.data());
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    return px;
}

}  // namespace platform::render
