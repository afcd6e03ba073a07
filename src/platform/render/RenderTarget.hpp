#pragma once
// A texture that can be drawn into: its colour lives only on the GPU (with a stencil buffer
// beside it for masks), so a lost context takes the picture with it and its owner draws it
// again (GpuContext tells when).
#include <cstdint>
#include <memory>

#include "platform/render/Screenshot.hpp"

namespace platform::display {
class TextureData;
}

namespace platform::render {

class RenderTarget {
public:
    RenderTarget(int width, int height);
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    int width() const { return _width; }
    int height() const { return _height; }
    const std::shared_ptr<display::TextureData>& data() const { return _data; }

    // The framebuffer, made on first use in the current context; 0 when GL cannot make it.
    uint32_t framebuffer();
    // Fills the whole target with one premultiplied colour (0xAARRGGBB, straight alpha given).
    void clear(uint32_t argb = 0);
    // The target's pixels, top row first (0xRRGGBBAA through Pixels::at).
    Pixels readPixels();
    void contextLost();

private:
    int _width, _height;
    std::shared_ptr<display::TextureData> _data;
    uint32_t _framebuffer = 0, _stencil = 0;
};

}  // namespace platform::render
