#pragma once
// Textures keep their pixels on the CPU: sizes are known without GL, and the GL copy is made
// when a frame first draws them and can be made again after the context is lost.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/Geometry.hpp"

namespace platform::display {

// The pixels a texture and its sub-textures draw from: premultiplied RGBA rows, top first.
class TextureData {
public:
    TextureData(int width, int height, std::vector<uint8_t> premultipliedRgba);
    // Storage on the GPU only, for render targets: no pixels on our side.
    TextureData(int width, int height);
    ~TextureData();
    TextureData(const TextureData&) = delete;
    TextureData& operator=(const TextureData&) = delete;

    int width() const { return _width; }
    int height() const { return _height; }
    const std::vector<uint8_t>& pixels() const { return _pixels; }
    uint32_t pixel(int x, int y) const;  // 0xRRGGBBAA, premultiplied; 0 outside

    // The GL texture name, uploading first when needed; 0 when it cannot be made.
    // Needs a current GL context; the renderer calls it.
    uint32_t glName();
    // Forgets the GL copy without deleting it (the context that owned it is gone); the next
    // draw uploads the kept pixels again.
    void contextLost() { _glName = 0; }
    bool uploaded() const { return _glName != 0; }
    bool gpuOnly() const { return _gpuOnly; }
    // Every texture alive forgets its GL copy; each uploads again when next drawn. Textures
    // may be made on any thread.
    static void contextLostEverywhere();

private:
    int _width, _height;
    std::vector<uint8_t> _pixels;
    uint32_t _glName = 0;
    bool _gpuOnly = false;
};

class Texture {
public:
    // PNG (libpng) or JPEG (SDL_image). Null and a reason naming the file when it cannot be
    // read, is broken, or is larger than sideLimit() on either side; the size is checked from
    // the header before anything is decoded.
    static std::shared_ptr<Texture> fromFile(const std::filesystem::path& file, std::string* error = nullptr);
    // The longest side a picture may have: the GPU's own limit once a context has been used to
    // draw a texture, and never more than MAX_SIDE (such a picture already takes 256 MB).
    static constexpr int MAX_SIDE = 8192;
    static int sideLimit();
    // Straight-alpha RGBA rows, top first (premultiplied when the flag says so).
    static std::shared_ptr<Texture> fromPixels(int width, int height, std::vector<uint8_t> rgba,
                                               bool premultiplied = false);
    // One colour, 0xAARRGGBB.
    static std::shared_ptr<Texture> fromColor(int width, int height, uint32_t argb);
    // A region of another texture (in its own pixels). With a frame, the texture is that
    // frame's size and the region sits at (-frame.x, -frame.y) inside it (trimmed art).
    // A rotated region holds the picture turned a quarter clockwise, so its sides swap.
    static std::shared_ptr<Texture> fromTexture(std::shared_ptr<Texture> parent, Rectangle region,
                                                std::optional<Rectangle> frame = std::nullopt,
                                                bool rotated = false);

    // Size as drawn: the frame's when there is one.
    double width() const { return _frame ? _frame->width : _width; }
    double height() const { return _frame ? _frame->height : _height; }
    // Size of the pixels themselves (the trimmed region, upright).
    double regionWidth() const { return _width; }
    double regionHeight() const { return _height; }
    const std::optional<Rectangle>& frame() const { return _frame; }
    bool rotated() const { return _rotated; }
    const std::shared_ptr<Texture>& parent() const { return _parent; }
    const std::shared_ptr<TextureData>& data() const { return _data; }
    // Maps a point of the region (0..regionWidth, 0..regionHeight) to texture coordinates of
    // the data (0..1).
    Point uv(double u, double v) const;
    // The texture coordinates of the corners of a rectangle of it (top left, top right, bottom
    // left, bottom right). The last answer is kept: an image draws the same rectangle every frame.
    void quadUv(const Rectangle& r, float u[4], float v[4]) const;
    // The same for the whole region, u and v in turn, worked out when the texture is made: most
    // images draw that.
    struct Corners {
        float uv[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    };
    const Corners& regionUv() const { return _regionUv; }
    // Maps region pixels to data pixels.
    const Matrix& toData() const { return _toData; }

    static std::shared_ptr<Texture> fromData(std::shared_ptr<TextureData> data);

private:
    Texture() = default;
    std::shared_ptr<TextureData> _data;
    std::shared_ptr<Texture> _parent;
    double _width = 0, _height = 0;
    std::optional<Rectangle> _frame;
    bool _rotated = false;
    Matrix _toData;
    Corners _regionUv;
    void computeRegionUv();
    struct QuadUv {
        Rectangle rect;
        double dataWidth = -1, dataHeight = -1;  // none yet
        float u[4], v[4];
    };
    mutable QuadUv _quadUv;
};

}  // namespace platform::display
