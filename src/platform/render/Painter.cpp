// Index of this file:
//   shaders and GL state   the sources, sampling (file-local)
//   painters               current, contextLost, program
//   frames                 renderStage, renderOverlay
//   targets                bindTarget, targetOf, enter, inTarget
//   the tree               drawChild, drawMasked, drawMask
//   batches                open, clip, finishBatch, submit
#include "platform/render/Painter.hpp"

#include <GLES2/gl2.h>
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "platform/display/DisplayObject.hpp"
#include "platform/display/DisplayObjectContainer.hpp"
#include "platform/display/FragmentFilter.hpp"
#include "platform/display/MeshStyle.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/Texture.hpp"
#include "platform/render/BlendMode.hpp"
#include "platform/render/GpuContext.hpp"
#include "platform/render/RenderTarget.hpp"

namespace platform::render {

namespace {

// Positions arrive already in target coordinates, so the shader only scales by uProjection.xy and
// shifts by uProjection.zw. On a stage 800 wide these are 2/800 and -1 for x, which puts x = 400
// at 0, the middle of clip space.
const char* vertexShader = R"(
attribute vec2 aPosition;
attribute vec2 aTexCoord;
attribute vec4 aColor;
attribute vec4 aParams;
uniform vec4 uProjection;
varying vec2 vTexCoord;
varying vec4 vColor;
varying vec4 vParams;
void main() {
    gl_Position = vec4(aPosition * uProjection.xy + uProjection.zw, 0.0, 1.0);
    vTexCoord = aTexCoord;
    vColor = aColor;
    vParams = aParams;
})";

// Goes in front of the built-in fragment sources and those given to program(), so they use these
// names without declaring them again. uTexture3, which drawThrough can also set, is not among them
// and has to be declared by the source that reads it.
const char* header = R"(
precision mediump float;
uniform sampler2D uTexture;
uniform sampler2D uTexture2;
varying vec2 vTexCoord;
varying vec4 vColor;
varying vec4 vParams;
)";

const char* colorShader = "void main() { gl_FragColor = vColor; }";
const char* textureShader = "void main() { gl_FragColor = texture2D(uTexture, vTexCoord) * vColor; }";
// Masks write the stencil wherever they show, not where their texture is clear.
const char* maskShader = R"(void main() {
    vec4 c = texture2D(uTexture, vTexCoord) * vColor;
    if (c.a < 0.004) discard;
    gl_FragColor = c;
})";

std::string withHeader(const char* body) {
    return std::string(header) + body;
}

// The list does not own the painters: the constructor appends and the destructor takes out, so
// current() is the youngest painter still alive.
std::vector<Painter*>& painters() {
    static auto* list = new std::vector<Painter*>;  // painters held by statics outlive any order
    return *list;
}

// Acts on the texture bound to the active unit, so it has to follow glBindTexture. It is set again
// for each batch because one texture may be drawn smooth in one and sharp in the next.
void setSampling(bool smooth, bool repeat) {
    GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
    GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

}  // namespace

const char* Painter::fragmentHeader() {
    return header;
}

Painter* Painter::current() {
    return painters().empty() ? nullptr : painters().back();
}

Painter::Painter(bool useGl)
    : _gl(useGl),
      _colored(vertexShader, withHeader(colorShader)),
      _textured(vertexShader, withHeader(textureShader)),
      _maskTextured(vertexShader, withHeader(maskShader)) {
    painters().push_back(this);
    // The callback holds a raw this, so the destructor must remove the listener.
    _lostListener = GpuContext::addLostListener([this] { contextLost(); });
}

Painter::~Painter() {
    if (_gl && SDL_GL_GetCurrentContext()) {
        if (_vertexBuffer) glDeleteBuffers(1, &_vertexBuffer);
        if (_indexBuffer) glDeleteBuffers(1, &_indexBuffer);
    }
    auto& list = painters();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    GpuContext::removeListener(_lostListener);
}

// The names died with the context, so they are zeroed and not deleted. submit() generates the
// buffers again when it finds zero.
void Painter::contextLost() {
    _vertexBuffer = _indexBuffer = 0;
    _colored.contextLost();
    _textured.contextLost();
    _maskTextured.contextLost();
    for (auto& [k, p] : _programs) p->contextLost();
}

// Builds the program on the first request for a pair of sources and keeps it. A null vertexSource
// selects the shared vertex shader. The reference stays good while other programs are added, since
// the map holds pointers to them.
Program& Painter::program(const char* vertexSource, const char* fragmentSource) {
    auto& slot = _programs[{vertexSource, fragmentSource}];
    if (!slot)
        slot =
            std::make_unique<Program>(vertexSource ? vertexSource : vertexShader, withHeader(fragmentSource));
    return *slot;
}

void Painter::renderStage(display::Stage& stage, int fbWidth, int fbHeight) {
    double sw = stage.stageWidth(), sh = stage.stageHeight();
    // The largest scale that fits both ways, with the view centred: a stage of 800 x 600 in a
    // framebuffer of 1920 x 1080 gets min(2.4, 1.8) = 1.8, so it is 1440 wide and starts at x =
    // 240.
    double scale = sw > 0 && sh > 0 ? std::min(fbWidth / sw, fbHeight / sh) : 1;
    display::Rectangle view{(fbWidth - sw * scale) / 2, (fbHeight - sh * scale) / 2, sw * scale, sh * scale};
    stage.setViewPort(view);
    _target = Target{};
    _target.view = view;
    _target.scale = scale;
    _target.framebufferHeight = fbHeight;
    _target.width = sw, _target.height = sh;
    // Stage pixels to clip space, y pointing down.
    _target.projection[0] = static_cast<float>(2 / sw), _target.projection[1] = static_cast<float>(-2 / sh);
    _target.projection[2] = -1, _target.projection[3] = 1;
    if (_gl) {
        // The host's framebuffer need not be 0, so the bound one is read here and bound again
        // after a trip into a render target.
        GLint fb = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &fb);
        _target.framebuffer = static_cast<uint32_t>(fb);
        uint32_t c = stage.color();
        // glClear obeys the scissor box, which the last batch may have left on. With it off, the
        // stage colour also fills the bars beside the view.
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_STENCIL_TEST);
        glViewport(0, 0, fbWidth, fbHeight);
        glClearColor(((c >> 16) & 0xFF) / 255.0f, ((c >> 8) & 0xFF) / 255.0f, (c & 0xFF) / 255.0f, 1.0f);
        glClearStencil(0);
        glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        bindTarget();
        glEnable(GL_BLEND);
    }
    _state = State{};
    _clipSaves.clear();
    _drawCalls = 0;
    if (stage.hasVisibleArea()) stage.render(*this);
    finishBatch();
    _lastDrawCalls = _drawCalls;
}

// Works in framebuffer pixels and clears the stencil alone, so the picture already there stays
// under the layer. Unlike the stage, the layer goes through drawChild, so its own matrix, alpha,
// mask and filter take part.
void Painter::renderOverlay(display::DisplayObjectContainer& layer, int fbWidth, int fbHeight) {
    _target = Target{};
    _target.view = {0, 0, static_cast<double>(fbWidth), static_cast<double>(fbHeight)};
    _target.framebufferHeight = fbHeight;
    _target.width = fbWidth, _target.height = fbHeight;
    _target.projection[0] = 2.0f / static_cast<float>(fbWidth),
    _target.projection[1] = -2.0f / static_cast<float>(fbHeight);
    _target.projection[2] = -1, _target.projection[3] = 1;
    if (_gl) {
        GLint fb = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &fb);
        _target.framebuffer = static_cast<uint32_t>(fb);
        glDisable(GL_SCISSOR_TEST);
        glClearStencil(0);
        glClear(GL_STENCIL_BUFFER_BIT);
        bindTarget();
        glEnable(GL_BLEND);
    }
    _state = State{};
    _clipSaves.clear();
    drawChild(layer);  // counted with the next stage frame's calls, not this one's
    finishBatch();
}

// Puts viewport and stencil test in line with _target; needed after the target or its mask depth
// changes. GL counts rows from the bottom: a view from y = 50 to 500 in a framebuffer 600 high
// starts at row 600 - 500 = 100.
void Painter::bindTarget() {
    glBindFramebuffer(GL_FRAMEBUFFER, _target.framebuffer);
    const display::Rectangle& v = _target.view;
    glViewport(static_cast<GLint>(v.x),
               static_cast<GLint>(_target.flipped ? v.y : _target.framebufferHeight - v.bottom()),
               static_cast<GLsizei>(v.width), static_cast<GLsizei>(v.height));
    // With masks open, only pixels whose stencil equals the number of nested masks pass, and
    // drawing leaves the stencil as it is.
    if (_target.stencil > 0) {
        glEnable(GL_STENCIL_TEST);
        glStencilFunc(GL_EQUAL, _target.stencil, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    } else {
        glDisable(GL_STENCIL_TEST);
    }
}

Painter::Target Painter::targetOf(RenderTarget& target) {
    Target t;
    t.view = {0, 0, static_cast<double>(target.width()), static_cast<double>(target.height())};
    t.framebufferHeight = target.height();
    // Makes bindTarget and submit take y as it stands, without turning it over. In a target 256
    // high, y = 0 lands at -1 in clip space and y = 256 at 1.
    t.flipped = true;
    t.width = target.width(), t.height = target.height();
    // Rows top first in the texture: y grows toward the texture's second row.
    t.projection[0] = 2.0f / static_cast<float>(target.width());
    t.projection[1] = 2.0f / static_cast<float>(target.height());
    t.projection[2] = -1, t.projection[3] = -1;
    if (_gl) t.framebuffer = target.framebuffer();
    return t;
}

// Returns false when the target has no framebuffer, but _target has been replaced by then, so the
// caller has to put the old one back either way, as inTarget does. Without GL it returns true, so
// the drawing code still runs and counts its calls.
bool Painter::enter(RenderTarget& target) {
    finishBatch();
    _target = targetOf(target);
    if (!_gl) return true;
    if (!_target.framebuffer) return false;
    bindTarget();
    glDisable(GL_SCISSOR_TEST);
    glClearStencil(0);
    glClear(GL_STENCIL_BUFFER_BIT);
    glEnable(GL_BLEND);
    return true;
}

template <class F>
void Painter::inTarget(RenderTarget& target, bool clear, F draw) {
    // Pending vertices belong to the old target and must be submitted before it changes.
    finishBatch();
    Target savedTarget = _target;
    State savedState = _state;
    size_t savedClips = _clipSaves.size();
    bool savedMaskPass = _maskPass;
    if (enter(target)) {
        if (clear && _gl) {
            glClearColor(0, 0, 0, 0);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        _state = State{};
        draw();
        finishBatch();
    }
    // The saved target carries its mask depth, so bindTarget brings back the stencil test along
    // with framebuffer and viewport.
    _target = savedTarget;
    _state = savedState;
    _clipSaves.resize(savedClips);
    _maskPass = savedMaskPass;
    if (_gl) bindTarget();
}

void Painter::drawInto(RenderTarget& target, display::DisplayObject& object, const display::Matrix* matrix,
                       double alpha, int blend) {
    // Asked for by name: drawn even while hidden on the tree (a subtree kept as a picture).
    inTarget(target, false, [&] {
        _maskPass = false;
        _state.matrix = matrix ? *matrix : object.transformationMatrix();
        // The given alpha is clamped, then multiplied by the object's own. A blend of 0 or more
        // wins over the object's; negative on both sides leaves the default.
        _state.alpha = std::clamp(alpha, 0.0, 1.0) * object.alpha();
        if (blend >= 0)
            _state.blend = blend;
        else if (object.blendIndex() >= 0)
            _state.blend = object.blendIndex();
        if (object.filter())
            object.filter()->render(*this, object);
        else if (object.mask())
            drawMasked(object);
        else
            object.render(*this);
    });
}

void Painter::drawContentInto(RenderTarget& target, display::DisplayObject& object,
                              const display::Matrix& matrix) {
    // The object's own alpha, blend and filter are left out, so a filter can draw its object here
    // without starting itself again. The mask still applies.
    inTarget(target, true, [&] {
        _state.matrix = matrix;
        if (object.mask())
            drawMasked(object);
        else
            object.render(*this);
    });
}

void Painter::drawThroughInto(RenderTarget& dest, Program& program, const display::Texture& texture,
                              const Prepare& prepare, bool repeat) {
    inTarget(dest, true, [&] {
        // ONE over ZERO stores the program's output as it is instead of mixing it with the target.
        _state.blend = blendModeIndex("none");
        drawThrough(program, texture, {0, 0, _target.width, _target.height}, prepare, repeat);
    });
}

void Painter::drawChild(display::DisplayObject& child) {
    if (!child.hasVisibleArea()) return;
    if (child.isMask() && !_maskPass) return;  // drawn by what it masks
    // Only what drawing a child always changes is kept here; clip() keeps the clip it narrows.
    const display::Matrix matrix = _state.matrix;
    const double alpha = _state.alpha;
    const int blend = _state.blend;
    const size_t clips = _clipSaves.size();
    child.concatMatrix(matrix, _state.matrix);
    _state.alpha = alpha * child.alpha();
    if (child.blendIndex() >= 0) _state.blend = child.blendIndex();
    // While a mask is drawn only its shape counts, so filters and masks inside it are passed over.
    if (child.filter() && !_maskPass)
        child.filter()->render(*this, child);
    else if (child.mask() && !_maskPass)
        drawMasked(child);
    else
        child.render(*this);
    _state.matrix = matrix;
    _state.alpha = alpha;
    _state.blend = blend;
    // The first entry pushed since this child began holds the parent's clip, however many
    // followed: with 3 saves before and 5 now, entry 3 is restored and the size goes back to 3.
    if (_clipSaves.size() > clips) {
        _state.clipped = _clipSaves[clips].clipped;
        _state.clip = _clipSaves[clips].clip;
        _clipSaves.resize(clips);
    }
}

// Marks the mask in the stencil, draws the content where the mark is, then draws the mask again to
// take the mark off. From depth 0 the mark is 1; a mask nested inside makes it 2, so its content
// shows only where both masks cover.
void Painter::drawMasked(display::DisplayObject& child) {
    display::DisplayObject& mask = *child.mask();
    // Stencil state is not part of BatchKey, so batches must be finished on both sides of a change
    // to it.
    finishBatch();
    drawMask(mask, child, true);
    // drawMask has already raised the depth, so open - 1 is the value of pixels this mask did not
    // touch but the enclosing masks allow.
    int open = _target.stencil;
    // Inverted: the content shows where the mask left the stencil as it was.
    if (child.maskInverted() && _gl) glStencilFunc(GL_EQUAL, open - 1, 0xFF);
    child.render(*this);
    finishBatch();
    drawMask(mask, child, false);
}

// Raises (or, when done, lowers) the stencil by one wherever the mask draws.
void Painter::drawMask(display::DisplayObject& mask, display::DisplayObject& owner, bool add) {
    State saved = _state;
    size_t savedClips = _clipSaves.size();
    bool savedPass = _maskPass;
    // _state holds the owner's space; a mask on the tree is placed where it stands there.
    if (mask.parent() && mask.base() == owner.base())
        _state.matrix = mask.getTransformationMatrix(&owner).concat(saved.matrix);
    else
        _state.matrix = mask.transformationMatrix().concat(saved.matrix);
    // The owner's alpha must not thin the mask: textured masks discard by alpha, so a faint owner
    // would lose its mask's shape.
    _state.alpha = 1;
    _state.blend = 0;
    _maskPass = true;
    int ref = add ? _target.stencil : _target.stencil;
    if (_gl) {
        glEnable(GL_STENCIL_TEST);
        glStencilFunc(GL_EQUAL, ref, 0xFF);
        // The EQUAL test makes overlapping shapes count once: at ref 0 the first turns a pixel to
        // 1, and a second one there no longer matches. Lowering works the same way from 1 to 0.
        glStencilOp(GL_KEEP, GL_KEEP, add ? GL_INCR : GL_DECR);
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    }
    mask.render(*this);
    finishBatch();
    _maskPass = savedPass;
    _state = saved;
    _clipSaves.resize(savedClips);
    // Changed once the mask has been submitted, so that bindTarget sets the test for the new
    // depth.
    _target.stencil += add ? 1 : -1;
    if (_gl) {
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        bindTarget();
    }
}

Painter::BatchKey Painter::keyFor(const display::Texture* texture, bool smooth, bool repeat,
                                  const display::MeshStyle* style) {
    BatchKey key;
    // The key holds the shared texture data and not the texture, so different regions of one atlas
    // can stay in one batch.
    key.texture = texture ? texture->data().get() : nullptr;
    key.smooth = smooth;
    key.repeat = repeat;
    key.blend = _state.blend;
    // A mask pass ignores styles. A textured mask uses the discarding program; an untextured one
    // marks its whole geometry.
    if (_maskPass)
        key.program = texture ? &_maskTextured : &_colored;
    else if (style)
        key.program = &program(style->vertexSource(), style->fragmentSource());
    else
        key.program = texture ? &_textured : &_colored;
    key.texture2 = style && !_maskPass ? style->texture2() : nullptr;
    key.texture2Repeat = key.texture2 && style->texture2Repeat();
    key.clipped = _state.clipped;
    // An old rectangle may remain in _state.clip while clipping is off; copying it could split
    // batches that are otherwise alike.
    if (_state.clipped) key.clip = _state.clip;
    return key;
}

// Makes room for the vertices under the given key; a new key or too little room finishes the
// pending batch. With 65530 vertices waiting, a mesh of 10 starts a new batch, because 16-bit
// indices reach only 65536 vertices.
void Painter::open(const BatchKey& key, size_t vertices) {
    if (vertices > MAX_VERTICES) throw std::length_error("Painter: a mesh of more than 65536 vertices");
    if (!(key == _key) || _vertices.size() + vertices > MAX_VERTICES) {
        finishBatch();
        _key = key;
        bool plain = !key.texture2 && !key.clipped && key.program == (key.texture ? &_textured : &_colored);
        // A batch that is clipped, has a second texture or uses a program other than the plain one
        // for its texture gets -1; otherwise the signature stands for sampling and blend.
        _plainSig = plain ? quadSig(key.smooth, key.repeat, key.blend) : -1;
    }
}

// All four corners get the same values, so interpolation leaves them constant across the quad.
void Painter::styleParams(Vertex* quad, const display::MeshStyle& style) {
    std::array<float, 4> params = style.params();
    for (int i = 0; i < 4; ++i) std::copy(params.begin(), params.end(), quad[i].p);
}

void Painter::batchQuad(const display::Rectangle& pos, const display::Texture* texture,
                        const display::Rectangle& texRect, const std::array<uint32_t, 4>& colors, bool smooth,
                        bool repeat, const display::MeshStyle* style) {
    float uv[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    if (texture) {
        float u[4], v[4];
        texture->quadUv(texRect, u, v);
        for (int i = 0; i < 4; ++i) uv[2 * i] = u[i], uv[2 * i + 1] = v[i];
    }
    quad(pos, texture, uv, colors, smooth, repeat, style);
}

void Painter::batchMesh(const MeshVertex* vertices, size_t vertexCount, const uint16_t* indices,
                        size_t indexCount, const display::Texture* texture, bool smooth, bool repeat,
                        const display::MeshStyle* style) {
    if (vertexCount == 0 || indexCount == 0) return;
    // Checked before anything is added, so a bad index throws with the batch untouched.
    for (size_t i = 0; i < indexCount; ++i)
        if (indices[i] >= vertexCount) throw std::out_of_range("Painter: mesh index beyond its vertices");
    BatchKey key = keyFor(texture, smooth, repeat, style);
    open(key, vertexCount);
    std::array<float, 4> params = style ? style->params() : std::array<float, 4>{0, 0, 0, 0};
    const display::Matrix& m = _state.matrix;
    double a = _state.alpha;
    // Read after open(), which may have emptied the batch. Mesh indices count from 0 and are
    // shifted by it: with 100 vertices waiting, index 2 becomes 102.
    auto base = static_cast<uint16_t>(_vertices.size());
    Vertex* out = _vertices.add(vertexCount);
    for (size_t i = 0; i < vertexCount; ++i) {
        const MeshVertex& s = vertices[i];
        Vertex& v = out[i];
        // Transforming here and not in the shader lets meshes with different matrices share one
        // draw call.
        v.x = static_cast<float>(m.a * s.x + m.c * s.y + m.tx);
        v.y = static_cast<float>(m.b * s.x + m.d * s.y + m.ty);
        if (texture) {
            display::Point uv = texture->uv(s.u * texture->regionWidth(), s.v * texture->regionHeight());
            v.u = static_cast<float>(uv.x), v.v = static_cast<float>(uv.y);
        } else {
            v.u = v.v = 0;
        }
        double va = std::clamp(static_cast<double>(s.alpha), 0.0, 1.0) * a;
        // Colours are stored premultiplied and rounded: 0xFF8000 at alpha 0.5 becomes r 128, g 64,
        // b 0, a 128.
        v.r = static_cast<uint8_t>(((s.color >> 16) & 0xFF) * va + 0.5);
        v.g = static_cast<uint8_t>(((s.color >> 8) & 0xFF) * va + 0.5);
        v.b = static_cast<uint8_t>((s.color & 0xFF) * va + 0.5);
        v.a = static_cast<uint8_t>(va * 255 + 0.5);
        std::copy(params.begin(), params.end(), v.p);
    }
    uint16_t* out16 = _indices.add(indexCount);
    for (size_t i = 0; i < indexCount; ++i) out16[i] = static_cast<uint16_t>(base + indices[i]);
}

// Narrows the clip in force by the local rectangle and saves the old one for drawChild to restore.
// False means nothing is left to see; the save is pushed even then.
bool Painter::clip(const display::Rectangle& local) {
    display::Rectangle r = _state.matrix.transformRect(local.x, local.y, local.width, local.height);
    _clipSaves.push_back({_state.clipped, _state.clip});
    _state.clip = _state.clipped ? _state.clip.intersection(r) : r;
    _state.clipped = true;
    return !_state.clip.isEmpty();
}

// Does nothing on an empty batch, so callers may flush freely. The call is counted without GL too,
// and _key stays, so like meshes that follow collect under it again.
void Painter::finishBatch() {
    if (_vertices.empty()) return;
    ++_drawCalls;
    if (_gl) submit();
    _vertices.clear();
    _indices.clear();
}

void Painter::submit() {
    Program& program = *const_cast<Program*>(_key.program);
    // A program that cannot be used drops the draw; finishBatch and drawThrough clear the vertices
    // all the same.
    if (!program.use()) return;
    if (!_vertexBuffer) {
        glGenBuffers(1, &_vertexBuffer);
        glGenBuffers(1, &_indexBuffer);
    }
    glUniform4fv(program.uniform("uProjection"), 1, _target.projection);
    if (_key.texture2) {
        uint32_t name = _key.texture2->glName();
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, name);
        setSampling(true, _key.texture2Repeat);
        glUniform1i(program.uniform("uTexture2"), 1);
    }
    if (_key.texture) {
        uint32_t name = _key.texture->glName();
        if (!name) return;
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, name);
        setSampling(_key.smooth, _key.repeat);
        glUniform1i(program.uniform("uTexture"), 0);
    }
    if (_key.clipped) {
        // Target coordinates to framebuffer pixels, whose rows count from the bottom on screen.
        const display::Rectangle& c = _key.clip;
        const display::Rectangle& view = _target.view;
        double s = _target.scale;
        // The box is rounded outward so that partly covered pixels stay in. With the view at 0,
        // scale 1 and a screen 600 high, a clip from y = 10 to 50 becomes row 550 with height 40.
        double x0 = std::floor(view.x + c.x * s), x1 = std::ceil(view.x + c.right() * s);
        double y0 = std::floor(view.y + c.y * s), y1 = std::ceil(view.y + c.bottom() * s);
        glEnable(GL_SCISSOR_TEST);
        glScissor(static_cast<GLint>(x0),
                  static_cast<GLint>(_target.flipped ? y0 : _target.framebufferHeight - y1),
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
    glEnableVertexAttribArray(Program::PARAMS);
    glVertexAttribPointer(Program::POSITION, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, x)));
    glVertexAttribPointer(Program::TEXCOORD, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, u)));
    // Normalised, so bytes 0 to 255 reach the shader as 0.0 to 1.0.
    glVertexAttribPointer(Program::COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, r)));
    glVertexAttribPointer(Program::PARAMS, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, p)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, _indices.size() * sizeof(uint16_t), _indices.data(),
                 GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(_indices.size()), GL_UNSIGNED_SHORT, nullptr);
    if (_key.texture2) {
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, 0);
        glActiveTexture(GL_TEXTURE0);
    }
}

void Painter::drawThrough(Program& program, const display::Texture& texture, const display::Rectangle& pos,
                          const Prepare& prepare, bool repeat) {
    // A batch of its own: the program's constants belong to this one draw.
    finishBatch();
    _key = BatchKey{};
    _plainSig = -1;
    _key.texture = texture.data().get();
    _key.repeat = repeat;
    _key.blend = _state.blend;
    _key.program = &program;
    _key.clipped = _state.clipped;
    if (_state.clipped) _key.clip = _state.clip;
    // White scaled by alpha in all four channels: with premultiplied colours this fades the
    // result, an alpha of 0.5 giving 128.
    auto white = static_cast<uint8_t>(std::clamp(_state.alpha, 0.0, 1.0) * 255 + 0.5);
    const double px[4] = {pos.x, pos.right(), pos.x, pos.right()};
    const double py[4] = {pos.y, pos.y, pos.bottom(), pos.bottom()};
    const double tu[4] = {0, texture.regionWidth(), 0, texture.regionWidth()};
    const double tv[4] = {0, 0, texture.regionHeight(), texture.regionHeight()};
    Vertex* out = _vertices.add(4);
    for (int i = 0; i < 4; ++i) {
        display::Point uv = texture.uv(tu[i], tv[i]);
        out[i] = {static_cast<float>(px[i]),
                  static_cast<float>(py[i]),
                  static_cast<float>(uv.x),
                  static_cast<float>(uv.y),
                  white,
                  white,
                  white,
                  white,
                  {0, 0, 0, 0}};
    }
    uint16_t* idx = _indices.add(6);
    for (uint16_t i : {0, 1, 2, 1, 3, 2}) *idx++ = i;
    ++_drawCalls;
    std::vector<std::pair<display::TextureData*, bool>> extra;
    if (!_gl) {
        // Without GL, prepare still runs and has to expect a null program.
        if (prepare) prepare(nullptr, extra);
    } else if (program.use()) {
        // Runs after use(), since glUniform calls act on the program in use.
        if (prepare) prepare(&program, extra);
        // Unit 0 is kept for the main texture, which submit() binds; the first extra goes to unit
        // 1 as uTexture2, the next to unit 2 as uTexture3.
        int unit = 1;
        for (auto& [data, wrap] : extra) {
            glActiveTexture(GL_TEXTURE0 + unit);
            glBindTexture(GL_TEXTURE_2D, data ? data->glName() : 0);
            setSampling(true, wrap);
            glUniform1i(program.uniform(unit == 1 ? "uTexture2" : "uTexture3"), unit);
            ++unit;
        }
        glActiveTexture(GL_TEXTURE0);
        // Called directly because this draw has been counted above; finishBatch would count it
        // again.
        submit();
        for (int u = 1; u < unit; ++u) {
            glActiveTexture(GL_TEXTURE0 + u);
            glBindTexture(GL_TEXTURE_2D, 0);
        }
        glActiveTexture(GL_TEXTURE0);
    }
    _vertices.clear();
    _indices.clear();
    // The key points at this draw's program and texture, so neither is kept past it.
    _key = BatchKey{};
}

}  // namespace platform::render
