#pragma once
// The one renderer: a pass over the display tree that batches quads into as few draw calls
// as it can. A batch ends when the texture, its sampling, the blend mode, the program or the
// clip rectangle changes (or the batch is full). Colours are premultiplied throughout.
//
// Without GL (logic tests, benchmarks) the pass still walks, batches and counts draw calls,
// but submits nothing.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/display/Geometry.hpp"
#include "platform/render/Program.hpp"

namespace platform::display {
class DisplayObject;
class Stage;
class Texture;
class TextureData;
}  // namespace platform::display

namespace platform::render {

class Painter {
public:
    explicit Painter(bool useGl = true);
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    // Clears the framebuffer to the stage colour and draws the stage fitted into it, centred.
    void renderStage(display::Stage& stage, int framebufferWidth, int framebufferHeight);

    // For display objects' render(): draws a child under the current state.
    void drawChild(display::DisplayObject& child);
    // A rectangle in the current object's space; texRect is in the texture's region pixels.
    // Without a texture the quad is filled with its corner colours (0xRRGGBB: top left, top
    // right, bottom left, bottom right).
    void batchQuad(const display::Rectangle& pos, const display::Texture* texture,
                   const display::Rectangle& texRect, const std::array<uint32_t, 4>& colors,
                   bool smooth = true, bool repeat = false);
    // Narrows drawing to a rectangle of the current object's space (its bounds on the stage)
    // until the current object is done. False when nothing is left to draw in.
    bool clip(const display::Rectangle& local);
    // Submits the open batch.
    void finishBatch();

    int drawCalls() const { return _lastDrawCalls; }  // of the last finished frame
    // The GL objects died with their context; make new ones on the next frame.
    void contextLost();

private:
    struct Vertex {
        float x, y, u, v;
        uint8_t r, g, b, a;
    };
    struct State {
        display::Matrix matrix;
        double alpha = 1;
        int blend = 0;
        bool clipped = false;
        display::Rectangle clip;  // stage coordinates
    };
    struct BatchKey {
        display::TextureData* texture = nullptr;
        bool smooth = true, repeat = false;
        int blend = 0;
        const Program* program = nullptr;
        bool clipped = false;
        display::Rectangle clip;
        bool operator==(const BatchKey&) const = default;
    };
    void submit();

    bool _gl;
    State _state;
    BatchKey _key;
    std::vector<Vertex> _vertices;
    int _drawCalls = 0, _lastDrawCalls = 0;
    float _projection[4] = {1, 1, 0, 0};
    display::Rectangle _view;  // the stage's place in the framebuffer
    double _scale = 1;
    int _framebufferHeight = 0;
    Program _colored, _textured;
    uint32_t _vertexBuffer = 0, _indexBuffer = 0;
};

}  // namespace platform::render
