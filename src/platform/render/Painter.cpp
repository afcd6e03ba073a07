#include "platform/render/Painter.hpp"

#include <GLES2/gl2.h>
#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/display/DisplayObject.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/Texture.hpp"
#include "platform/render/BlendMode.hpp"

namespace platform::render {

namespace {

// 16-bit indices reach 65536 vertices: 16384 quads.
constexpr size_t MAX_QUADS = 16384;

const char* vertexShader = R"(
attribute vec2 aPosition;
attribute vec2 aTexCoord;
attribute vec4 aColor;
uniform vec4 uProjection;
varying vec2 vTexCoord;
varying vec4 vColor;
void main() {
    gl_Position = vec4(aPosition * uProjection.xy + uProjection.zw, 0.0, 1.0);
    vTexCoord = aTexCoord;
    vColor = aColor;
})";

const char* colorShader = R"(
precision mediump float;
varying vec4 vColor;
void main() { gl_FragColor = vColor; })";

const char* textureShader = R"(
precision mediump float;
uniform sampler2D uTexture;
varying vec2 vTexCoord;
varying vec4 vColor;
void main() { gl_FragColor = texture2D(uTexture, vTexCoord) * vColor; })";

}  // namespace

Painter::Painter(bool useGl)
    : _gl(useGl), _colored(vertexShader, colorShader), _textured(vertexShader, textureShader) {
    _vertices.reserve(4 * 1024);
}

Painter::~Painter() {
    if (_gl && SDL_GL_GetCurrentContext()) {
        if (_vertexBuffer) glDeleteBuffers(1, &_vertexBuffer);
        if (_indexBuffer) glDeleteBuffers(1, &_indexBuffer);
    }
}

void Painter::contextLost() {
    _vertexBuffer = _indexBuffer = 0;
    _colored.contextLost();
    _textured.contextLost();
}

void Painter::renderStage(display::Stage& stage, int fbWidth, int fbHeight) {
    double sw = stage.stageWidth(), sh = stage.stageHeight();
    double scale = sw > 0 && sh > 0 ? std::min(fbWidth / sw, fbHeight / sh) : 1;
    display::Rectangle view{(fbWidth - sw * scale) / 2, (fbHeight - sh * scale) / 2, sw * scale, sh * scale};
    stage.setViewPort(view);
    _view = view;
    _scale = scale;
    _framebufferHeight = fbHeight;
    if (_gl) {
        uint32_t c = stage.color();
        glDisable(GL_SCISSOR_TEST);
        glViewport(0, 0, fbWidth, fbHeight);
        glClearColor(((c >> 16) & 0xFF) / 255.0f, ((c >> 8) & 0xFF) / 255.0f, (c & 0xFF) / 255.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        glViewport(static_cast<GLint>(view.x), static_cast<GLint>(fbHeight - view.bottom()),
                   static_cast<GLsizei>(view.width), static_cast<GLsizei>(view.height));
        glEnable(GL_BLEND);
    }
    // Stage pixels to clip space, y pointing down.
    _projection[0] = static_cast<float>(2 / sw), _projection[1] = static_cast<float>(-2 / sh);
    _projection[2] = -1, _projection[3] = 1;
    _state = State{};
    _drawCalls = 0;
    if (stage.hasVisibleArea()) stage.render(*this);
    finishBatch();
    _lastDrawCalls = _drawCalls;
}

void Painter::drawChild(display::DisplayObject& child) {
    if (!child.hasVisibleArea()) return;
    State saved = _state;
    _state.matrix = child.transformationMatrix().concat(saved.matrix);
    _state.alpha = saved.alpha * child.alpha();
    if (child.blendMode() != "auto") {
        int b = blendModeIndex(child.blendMode());
        if (b >= 0) _state.blend = b;
    }
    child.render(*this);
    _state = saved;
}

void Painter::batchQuad(const display::Rectangle& pos, const display::Texture* texture,
                        const display::Rectangle& texRect, const std::array<uint32_t, 4>& colors, bool smooth,
                        bool repeat) {
    BatchKey key{texture ? texture->data().get() : nullptr,
                 smooth,
                 repeat,
                 _state.blend,
                 texture ? &_textured : &_colored,
                 _state.clipped,
                 _state.clipped ? _state.clip : display::Rectangle{}};
    if (!(key == _key) || _vertices.size() >= MAX_QUADS * 4) {
        finishBatch();
        _key = key;
    }
    const display::Matrix& m = _state.matrix;
    const double px[4] = {pos.x, pos.right(), pos.x, pos.right()};
    const double py[4] = {pos.y, pos.y, pos.bottom(), pos.bottom()};
    const double tu[4] = {texRect.x, texRect.right(), texRect.x, texRect.right()};
    const double tv[4] = {texRect.y, texRect.y, texRect.bottom(), texRect.bottom()};
    double a = _state.alpha;
    auto alpha = static_cast<uint8_t>(a * 255 + 0.5);
    for (int i = 0; i < 4; ++i) {
        Vertex v;
        v.x = static_cast<float>(m.a * px[i] + m.c * py[i] + m.tx);
        v.y = static_cast<float>(m.b * px[i] + m.d * py[i] + m.ty);
        if (texture) {
            display::Point uv = texture->uv(tu[i], tv[i]);
            v.u = static_cast<float>(uv.x), v.v = static_cast<float>(uv.y);
        } else {
            v.u = v.v = 0;
        }
        uint32_t c = colors[i];
        v.r = static_cast<uint8_t>(((c >> 16) & 0xFF) * a + 0.5);
        v.g = static_cast<uint8_t>(((c >> 8) & 0xFF) * a + 0.5);
        v.b = static_cast<uint8_t>((c & 0xFF) * a + 0.5);
        v.a = alpha;
        _vertices.push_back(v);
    }
}

bool Painter::clip(const display::Rectangle& local) {
    display::Rectangle r = _state.matrix.transformRect(local.x, local.y, local.width, local.height);
    _state.clip = _state.clipped ? _state.clip.intersection(r) : r;
    _state.clipped = true;
    return !_state.clip.isEmpty();
}

void Painter::finishBatch() {
    if (_vertices.empty()) return;
    ++_drawCalls;
    if (_gl) submit();
    _vertices.clear();
}

void Painter::submit() {
    Program& program = _key.texture ? _textured : _colored;
    if (!program.use()) return;
    if (!_indexBuffer) {
        std::vector<uint16_t> idx(MAX_QUADS * 6);
        for (size_t q = 0; q < MAX_QUADS; ++q) {
            auto b = static_cast<uint16_t>(q * 4);
            uint16_t* i = &idx[q * 6];
            i[0] = b, i[1] = b + 1, i[2] = b + 2, i[3] = b + 1, i[4] = b + 3, i[5] = b + 2;
        }
        glGenBuffers(1, &_indexBuffer);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, idx.size() * sizeof(uint16_t), idx.data(), GL_STATIC_DRAW);
        glGenBuffers(1, &_vertexBuffer);
    }
    glUniform4fv(program.uniform("uProjection"), 1, _projection);
    if (_key.texture) {
        uint32_t name = _key.texture->glName();
        if (!name) return;
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, name);
        GLint filter = _key.smooth ? GL_LINEAR : GL_NEAREST;
        GLint wrap = _key.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        glUniform1i(program.uniform("uTexture"), 0);
    }
    if (_key.clipped) {
        // Stage coordinates to framebuffer pixels, whose rows count from the bottom.
        const display::Rectangle& c = _key.clip;
        double x0 = std::floor(_view.x + c.x * _scale), x1 = std::ceil(_view.x + c.right() * _scale);
        double y0 = std::floor(_view.y + c.y * _scale), y1 = std::ceil(_view.y + c.bottom() * _scale);
        glEnable(GL_SCISSOR_TEST);
        glScissor(static_cast<GLint>(x0), static_cast<GLint>(_framebufferHeight - y1),
                  static_cast<GLsizei>(x1 - x0), static_cast<GLsizei>(y1 - y0));
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
    BlendFactors f = blendFactors(_key.blend);
    glBlendFunc(f.source, f.destination);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, _vertices.size() * sizeof(Vertex), _vertices.data(), GL_STREAM_DRAW);
    glEnableVertexAttribArray(Program::POSITION);
    glEnableVertexAttribArray(Program::TEXCOORD);
    glEnableVertexAttribArray(Program::COLOR);
    glVertexAttribPointer(Program::POSITION, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, x)));
    glVertexAttribPointer(Program::TEXCOORD, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, u)));
    glVertexAttribPointer(Program::COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, r)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(_vertices.size() / 4 * 6), GL_UNSIGNED_SHORT, nullptr);
}

}  // namespace platform::render
