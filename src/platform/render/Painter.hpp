#pragma once
// The one renderer: a pass over the display tree that batches triangles into as few draw
// calls as it can. A batch ends when the texture, its sampling, the blend mode, the style,
// the clip or the mask changes (or the batch is full). Colours are premultiplied throughout.
//
// Without GL (logic tests, benchmarks) the pass still walks, batches and counts draw calls,
// but submits nothing.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/display/Geometry.hpp"
#include "platform/display/Texture.hpp"
#include "platform/render/Program.hpp"

namespace platform::display {
class DisplayObject;
class DisplayObjectContainer;
class MeshStyle;
class Stage;
class Texture;
class TextureData;
}  // namespace platform::display

namespace platform::render {

class RenderTarget;

// A vertex as display objects hand it over: position in the object's space, texture
// coordinates as fractions of the texture's region (0..1), colour 0xRRGGBB and alpha.
struct MeshVertex {
    float x = 0, y = 0, u = 0, v = 0;
    uint32_t color = 0xFFFFFF;
    float alpha = 1;
};

class Painter {
public:
    explicit Painter(bool useGl = true);
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    // Clears the framebuffer to the stage colour and draws the stage fitted into it, centred.
    void renderStage(display::Stage& stage, int framebufferWidth, int framebufferHeight);
    // Draws a tree over the whole framebuffer in its own pixels, without clearing: the layer
    // above the stage that shows even while the stage is not drawn.
    void renderOverlay(display::DisplayObjectContainer& layer, int framebufferWidth, int framebufferHeight);
    // Draws an object into a render target: with its own transform unless a matrix is given,
    // multiplied by alpha, in the given blend mode index (-1: the object's). Works inside a
    // frame as well as outside one; the frame being drawn goes on where it was.
    void drawInto(RenderTarget& target, display::DisplayObject& object,
                  const display::Matrix* matrix = nullptr, double alpha = 1, int blend = -1);

    // For display objects' render(): draws a child under the current state.
    void drawChild(display::DisplayObject& child);
    // A rectangle in the current object's space; texRect is in the texture's region pixels.
    // Without a texture the quad is filled with its corner colours (0xRRGGBB: top left, top
    // right, bottom left, bottom right).
    void batchQuad(const display::Rectangle& pos, const display::Texture* texture,
                   const display::Rectangle& texRect, const std::array<uint32_t, 4>& colors,
                   bool smooth = true, bool repeat = false, const display::MeshStyle* style = nullptr);
    // The same showing the texture's whole region.
    void batchRegion(const display::Rectangle& pos, const display::Texture& texture,
                     const std::array<uint32_t, 4>& colors, bool smooth = true, bool repeat = false,
                     const display::MeshStyle* style = nullptr);
    // Triangles in the current object's space; indices count from the first vertex given.
    void batchMesh(const MeshVertex* vertices, size_t vertexCount, const uint16_t* indices, size_t indexCount,
                   const display::Texture* texture, bool smooth = true, bool repeat = false,
                   const display::MeshStyle* style = nullptr);
    // Narrows drawing to a rectangle of the current object's space (its bounds on the stage)
    // until the current object is done. False when nothing is left to draw in.
    bool clip(const display::Rectangle& local);
    // Submits the open batch.
    void finishBatch();

    // The current object's space to the target's pixels, and the alpha drawn with.
    const display::Matrix& matrix() const { return _state.matrix; }
    double alpha() const { return _state.alpha; }
    int blend() const { return _state.blend; }
    // The size in pixels of what is being drawn into (stage or render target).
    double targetWidth() const { return _target.width; }
    double targetHeight() const { return _target.height; }
    bool usesGl() const { return _gl; }

    // A program made of our standard vertex stage and a fragment body, kept for the painter's
    // life; the key is the source's address, so sources must be static text.
    Program& program(const char* vertexSource, const char* fragmentSource);
    // For filters. prepare runs with the program in use (null without GL): it sets constants
    // and names textures (and whether they wrap) to bind from unit 1 on, as uTexture2, uTexture3.
    using Prepare = std::function<void(Program*, std::vector<std::pair<display::TextureData*, bool>>&)>;
    // Draws a whole texture as a rectangle of the target's pixels through a program, in the
    // current blend mode and alpha (as vColor).
    void drawThrough(Program& program, const display::Texture& texture, const display::Rectangle& pos,
                     const Prepare& prepare, bool repeat = false);
    // The same into a render target that it fills (cleared first, no blending).
    void drawThroughInto(RenderTarget& dest, Program& program, const display::Texture& texture,
                         const Prepare& prepare, bool repeat = false);
    // Clears the target and draws an object's content into it at a matrix, without the
    // object's alpha, blend mode or filter (its mask holds).
    void drawContentInto(RenderTarget& target, display::DisplayObject& object, const display::Matrix& matrix);

    int drawCalls() const { return _lastDrawCalls; }  // of the last finished frame
    // The painter render textures draw with outside a frame: the last one made that is
    // still alive (null when there is none).
    static Painter* current();
    // The GL objects died with their context; make new ones on the next frame.
    void contextLost();

    // The header every style's and filter's fragment body is compiled after.
    static const char* fragmentHeader();

private:
    struct Vertex {
        float x, y, u, v;
        uint8_t r, g, b, a;
        float p[4];  // the style's parameters; only style programs read them
    };
    // Storage that keeps its size from frame to frame; the first `count` items are the batch's.
    template <class T>
    struct Run {
        std::vector<T> items;
        size_t count = 0, capacity = 0;  // capacity is items.size(), kept to spare a division
        T* add(size_t n) {
            if (count + n > capacity) {
                items.resize(std::max(count + n, 2 * capacity));
                capacity = items.size();
            }
            T* p = items.data() + count;
            count += n;
            return p;
        }
        size_t size() const { return count; }
        bool empty() const { return count == 0; }
        void clear() { count = 0; }
        const T* data() const { return items.data(); }
    };
    struct State {
        display::Matrix matrix;
        double alpha = 1;
        int blend = 0;
        bool clipped = false;
        display::Rectangle clip;  // target coordinates
    };
    struct BatchKey {
        display::TextureData* texture = nullptr;
        bool smooth = true, repeat = false;
        int blend = 0;
        const Program* program = nullptr;
        display::TextureData* texture2 = nullptr;
        bool texture2Repeat = false;
        bool clipped = false;
        display::Rectangle clip;
        bool operator==(const BatchKey&) const = default;
    };
    // Where drawing goes: the stage's framebuffer or a render target.
    struct Target {
        float projection[4] = {1, 1, 0, 0};
        display::Rectangle view;  // the drawn area in framebuffer pixels
        double scale = 1;
        int framebufferHeight = 0;
        bool flipped = false;  // render targets keep rows top first
        uint32_t framebuffer = 0;
        int stencil = 0;  // depth of masks open
        double width = 0, height = 0;
    };
    // uv: the corners' texture coordinates, u and v in turn.
    static constexpr size_t MAX_VERTICES = 65536;  // what 16-bit indices reach
    void styleParams(Vertex* quad, const display::MeshStyle& style);
    void quad(const display::Rectangle& pos, const display::Texture* texture, const float uv[8],
              const std::array<uint32_t, 4>& colors, bool smooth, bool repeat,
              const display::MeshStyle* style);
    static int quadSig(bool smooth, bool repeat, int blend) { return smooth | repeat << 1 | blend << 2; }
    BatchKey keyFor(const display::Texture* texture, bool smooth, bool repeat,
                    const display::MeshStyle* style);
    void open(const BatchKey& key, size_t vertices);
    void submit();
    void bindTarget();
    Target targetOf(RenderTarget& target);
    bool enter(RenderTarget& target);  // false when GL cannot draw into it
    // Draws into another target with a fresh state, then returns to the one before.
    template <class F>
    void inTarget(RenderTarget& target, bool clear, F draw);
    void drawMasked(display::DisplayObject& child);
    void drawMask(display::DisplayObject& mask, display::DisplayObject& owner, bool add);

    bool _gl;
    State _state;
    BatchKey _key;
    // quadSig of the open batch when it takes quads without a style, mask or clip; else -1.
    int _plainSig = -1;
    struct ClipSave {
        bool clipped;
        display::Rectangle clip;
    };
    std::vector<ClipSave> _clipSaves;  // the clips that clip() narrowed, for drawChild to restore
    Run<Vertex> _vertices;
    Run<uint16_t> _indices;
    // The last colour and alpha made into a vertex colour: quads mostly repeat it.
    uint32_t _tintColor = 0xFFFFFF;
    double _tintAlpha = 1;
    uint8_t _tint[4] = {255, 255, 255, 255};
    int _drawCalls = 0, _lastDrawCalls = 0;
    Target _target;
    bool _maskPass = false;
    Program _colored, _textured, _maskTextured;
    std::map<std::pair<const char*, const char*>, std::unique_ptr<Program>> _programs;
    uint32_t _vertexBuffer = 0, _indexBuffer = 0;
    int _lostListener = 0;
};

// Both ways of batching a quad share this; inlined into the images' drawing, which runs for each
// image of every frame.
[[gnu::always_inline]] inline void Painter::quad(const display::Rectangle& pos,
                                                 const display::Texture* texture, const float uv[8],
                                                 const std::array<uint32_t, 4>& colors, bool smooth,
                                                 bool repeat, const display::MeshStyle* style) {
    display::TextureData* data = texture ? texture->data().get() : nullptr;
    // Most quads continue the batch of the one before: that is checked without a key.
    bool continues = !style && !_maskPass && !_state.clipped && _key.texture == data &&
                     quadSig(smooth, repeat, _state.blend) == _plainSig &&
                     _vertices.size() + 4 <= MAX_VERTICES;
    if (!continues) open(keyFor(texture, smooth, repeat, style), 4);
    const double a = _state.alpha;
    auto tint = [a](uint32_t c, uint8_t out[4]) {
        out[0] = static_cast<uint8_t>(((c >> 16) & 0xFF) * a + 0.5);
        out[1] = static_cast<uint8_t>(((c >> 8) & 0xFF) * a + 0.5);
        out[2] = static_cast<uint8_t>((c & 0xFF) * a + 0.5);
        out[3] = static_cast<uint8_t>(a * 255 + 0.5);
    };
    uint8_t rgba[4][4];
    const uint8_t* corner[4];
    if (colors[0] == colors[1] && colors[0] == colors[2] && colors[0] == colors[3]) {
        if (colors[0] != _tintColor || a != _tintAlpha) {
            _tintColor = colors[0], _tintAlpha = a;
            tint(colors[0], _tint);
        }
        corner[0] = corner[1] = corner[2] = corner[3] = _tint;
    } else {
        for (int i = 0; i < 4; ++i) tint(colors[i], rgba[i]), corner[i] = rgba[i];
    }
    // The corners share their products with the matrix: two columns, two rows.
    const display::Matrix& m = _state.matrix;
    const double x0 = pos.x, x1 = pos.right(), y0 = pos.y, y1 = pos.bottom();
    const double ax[2] = {m.a * x0, m.a * x1}, bx[2] = {m.b * x0, m.b * x1};
    const double cy[2] = {m.c * y0, m.c * y1}, dy[2] = {m.d * y0, m.d * y1};
    const size_t base = _vertices.size();
    Vertex* out = _vertices.add(4);
    for (int i = 0; i < 4; ++i) {
        Vertex& o = out[i];
        const int col = i & 1, row = i >> 1;
        o.x = static_cast<float>(ax[col] + cy[row] + m.tx);
        o.y = static_cast<float>(bx[col] + dy[row] + m.ty);
        std::memcpy(&o.u, uv + 2 * i, 2 * sizeof(float));
        std::memcpy(&o.r, corner[i], 4);
    }
    if (style) styleParams(out, *style);
    // Two triangles, (0 1 2) and (1 3 2), written as two words.
    const uint64_t b = base;
    const uint64_t first = b | (b + 1) << 16 | (b + 2) << 32 | (b + 1) << 48;
    const uint32_t second = static_cast<uint32_t>((b + 3) | (b + 2) << 16);
    uint16_t* i = _indices.add(6);
    std::memcpy(i, &first, sizeof first);
    std::memcpy(i + 4, &second, sizeof second);
}

[[gnu::always_inline]] inline void Painter::batchRegion(const display::Rectangle& pos,
                                                        const display::Texture& texture,
                                                        const std::array<uint32_t, 4>& colors, bool smooth,
                                                        bool repeat, const display::MeshStyle* style) {
    quad(pos, &texture, texture.regionUv().uv, colors, smooth, repeat, style);
}

}  // namespace platform::render
