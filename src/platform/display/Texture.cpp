/*
 * Keeps picture data apart from the views onto it. TextureData owns the pixels and the GL name; a
 * Texture is a region of such data with a matrix into it, so sub-textures share one upload. Files
 * and colours end as premultiplied rows in fromPixels(), which makes no GL call; glName() uploads
 * on first use and needs a current context. A locked set lists the live data, and
 * contextLostEverywhere() walks it to clear the GL names.
 */
#include "platform/display/Texture.hpp"

#include <algorithm>

#include <GLES2/gl2.h>
#include <SDL.h>
#include <SDL_image.h>

#include <atomic>
#include <mutex>
#include <stdexcept>
#include <unordered_set>

#include "platform/display/Png.hpp"
#include "platform/files/Files.hpp"

namespace platform::display {

// Every texture alive, so that a lost context reaches all of them. Never destroyed: textures
// held by statics may outlive any destructor order. Pictures are decoded on the asset loader's
// thread, so the set is guarded.
namespace {
struct Live {
    std::mutex lock;
    std::unordered_set<TextureData*> all;
};
Live& live() {
    static Live* l = new Live;
    return *l;
}
// GL_MAX_TEXTURE_SIZE, once a texture has been uploaded; read by the loading thread.
std::atomic<int> gpuSideLimit = 0;
void enlist(TextureData* t) {
    std::lock_guard g(live().lock);
    live().all.insert(t);
}
}  // namespace

TextureData::TextureData(int width, int height, std::vector<uint8_t> rgba)
    : _width(width), _height(height), _pixels(std::move(rgba)) {
    // The signs are tested first, since a negative side would turn huge in the size_t product.
    // Listing waits until the checks pass: a constructor that throws runs no destructor, so the
    // set would be left with a dangling pointer.
    if (width < 0 || height < 0 || _pixels.size() != static_cast<size_t>(width) * height * 4)
        throw std::invalid_argument("TextureData: pixel buffer does not match its size");
    enlist(this);
}

TextureData::TextureData(int width, int height) : _width(width), _height(height), _gpuOnly(true) {
    if (width < 0 || height < 0) throw std::invalid_argument("TextureData: negative size");
    enlist(this);
}

void TextureData::contextLostEverywhere() {
    std::lock_guard g(live().lock);
    for (TextureData* t : live().all) t->contextLost();
}

TextureData::~TextureData() {
    {
        std::lock_guard g(live().lock);
        live().all.erase(this);
    }
    // Only delete when a context is current: after a loss the name belongs to nobody.
    if (_glName && SDL_GL_GetCurrentContext()) {
        GLuint n = _glName;
        glDeleteTextures(1, &n);
    }
}

uint32_t TextureData::pixel(int x, int y) const {
    if (_gpuOnly || x < 0 || y < 0 || x >= _width || y >= _height) return 0;
    const uint8_t* p = &_pixels[(static_cast<size_t>(y) * _width + x) * 4];
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

uint32_t TextureData::glName() {
    if (_glName || _width == 0 || _height == 0) return _glName;
    // Asked for here because uploading needs a current context anyway; until then sideLimit()
    // answers MAX_SIDE.
    if (gpuSideLimit.load() == 0) {
        GLint side = 0;
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &side);
        gpuSideLimit = side;
    }
    GLuint n = 0;
    glGenTextures(1, &n);
    if (!n) return 0;
    glBindTexture(GL_TEXTURE_2D, n);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, _width, _height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 _gpuOnly ? nullptr : _pixels.data());
    // In OpenGL ES 2 a texture whose sides are not powers of two must clamp and do without
    // mipmaps, or it samples as black. The default wrap repeats and the default minifying filter
    // wants mipmaps, so both are replaced.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    _glName = n;
    return _glName;
}

static void premultiply(std::vector<uint8_t>& px) {
    for (size_t i = 0; i + 3 < px.size(); i += 4) {
        unsigned a = px[i + 3];
        if (a == 255) continue;
        // Adding 127 rounds to nearest: 200 at alpha 128 gives 25727 / 255 = 100. Alpha 0 clears
        // the colour.
        for (int k = 0; k < 3; ++k) px[i + k] = static_cast<uint8_t>((px[i + k] * a + 127) / 255);
    }
}

std::shared_ptr<Texture> Texture::fromPixels(int width, int height, std::vector<uint8_t> rgba,
                                             bool premultiplied) {
    if (!premultiplied) premultiply(rgba);
    return fromData(std::make_shared<TextureData>(width, height, std::move(rgba)));
}

std::shared_ptr<Texture> Texture::fromColor(int width, int height, uint32_t argb) {
    std::vector<uint8_t> px(static_cast<size_t>(width) * height * 4);
    // 0x80FF0000 is written as 255, 0, 0, 128, which fromPixels() then turns into 128, 0, 0, 128.
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = (argb >> 16) & 0xFF, px[i + 1] = (argb >> 8) & 0xFF, px[i + 2] = argb & 0xFF;
        px[i + 3] = argb >> 24;
    }
    return fromPixels(width, height, std::move(px));
}

int Texture::sideLimit() {
    int gpu = gpuSideLimit.load();
    return gpu > 0 && gpu < MAX_SIDE ? gpu : MAX_SIDE;
}

// The size a JPEG's frame header gives, found by walking its segments; false when there is none.
static bool jpegSize(std::string_view b, uint32_t& w, uint32_t& h) {
    auto at = [&](size_t i) { return static_cast<unsigned char>(b[i]); };
    size_t i = 2;
    // The furthest byte read in a pass is i + 8, so this condition keeps the reads inside the
    // data.
    while (i + 9 < b.size()) {
        if (at(i) != 0xFF) return false;
        unsigned marker = at(i + 1);
        if (marker == 0xFF) {
            ++i;  // fill byte
            continue;
        }
        size_t length = (size_t(at(i + 2)) << 8) | at(i + 3);
        // Frame headers use C0 to CF except C4, C8 and CC, which mark other segments. After the
        // length and a precision byte comes the height, then the width.
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
            h = (uint32_t(at(i + 5)) << 8) | at(i + 6);
            w = (uint32_t(at(i + 7)) << 8) | at(i + 8);
            return true;
        }
        if (marker == 0xD9 || marker == 0xDA || length < 2) return false;
        // The length counts its own two bytes but not the two of the marker: a segment at 2 with
        // length 16 is followed by one at 20.
        i += 2 + length;
    }
    return false;
}

std::shared_ptr<Texture> Texture::fromFile(const std::filesystem::path& file, std::string* error) {
    auto fail = [&](const std::string& why) -> std::shared_ptr<Texture> {
        if (error) *error = "cannot read picture " + file.string() + ": " + why;
        return nullptr;
    };
    auto bytes = files::readFile(file);
    if (!bytes) return fail("file not found or unreadable");
    int limit = sideLimit();
    if (isPng(*bytes)) {
        DecodedPicture picture;
        std::string why;
        if (!decodePng(*bytes, limit, picture, why)) return fail(why);
        return fromPixels(picture.width, picture.height, std::move(picture.rgba));
    }
    uint32_t jw = 0, jh = 0;
    // Refuses an oversized JPEG before SDL_image decodes it. When the walk finds no size, the
    // picture goes on to the decoder and the check after it.
    if (bytes->size() > 2 && static_cast<unsigned char>((*bytes)[0]) == 0xFF &&
        static_cast<unsigned char>((*bytes)[1]) == 0xD8 && jpegSize(*bytes, jw, jh) &&
        (jw > uint32_t(limit) || jh > uint32_t(limit)))
        return fail("the picture is " + std::to_string(jw) + " x " + std::to_string(jh) +
                    " pixels, over the texture limit of " + std::to_string(limit));
    // The stream reads straight from bytes, which must outlive the decoding. The 1 passed to
    // IMG_Load_RW makes it close the stream, on failure too.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!loaded) return fail(IMG_GetError());
    if (loaded->w > limit || loaded->h > limit) {
        SDL_FreeSurface(loaded);
        return fail("the picture is over the texture limit of " + std::to_string(limit));
    }
    // RGBA32 means bytes in the order R, G, B, A on any machine, as the GL upload expects.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return fail(std::string("cannot convert: ") + SDL_GetError());
    std::vector<uint8_t> px(static_cast<size_t>(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        // Surface rows may be padded, so the source steps by pitch and the result by width * 4.
        auto* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
        std::copy_n(row, static_cast<size_t>(rgba->w) * 4, &px[static_cast<size_t>(y) * rgba->w * 4]);
    }
    SDL_UnlockSurface(rgba);
    int w = rgba->w, h = rgba->h;
    SDL_FreeSurface(rgba);
    return fromPixels(w, h, std::move(px));
}

std::shared_ptr<Texture> Texture::fromData(std::shared_ptr<TextureData> data) {
    std::shared_ptr<Texture> t(new Texture());
    t->_width = data->width();
    t->_height = data->height();
    t->_data = std::move(data);
    t->computeRegionUv();
    return t;
}

std::shared_ptr<Texture> Texture::fromTexture(std::shared_ptr<Texture> parent, Rectangle region,
                                              std::optional<Rectangle> frame, bool rotated) {
    if (!parent) throw std::invalid_argument("Texture::fromTexture: no parent texture");
    std::shared_ptr<Texture> t(new Texture());
    t->_data = parent->_data;
    t->_rotated = rotated;
    // Sizes are upright. A rotated region stored at (10, 20) as 30 x 50 is 50 x 30 here; its
    // upright (0, 0) lies at (40, 20) in the parent and (50, 0) at (40, 70).
    t->_width = rotated ? region.height : region.width;
    t->_height = rotated ? region.width : region.height;
    if (frame && frame->width > 0 && frame->height > 0) t->_frame = frame;
    // Upright (u, v) sits at (x + width - v, y + u) in a region stored a quarter clockwise.
    Matrix local = rotated ? Matrix{0, 1, -1, 0, region.x + region.width, region.y}
                           : Matrix{1, 0, 0, 1, region.x, region.y};
    // The region's own step comes first and the parent's after it, so a region of a region maps
    // straight to the shared data. This has to precede the move of parent below.
    t->_toData = local.concat(parent->_toData);
    t->_parent = std::move(parent);
    t->computeRegionUv();
    return t;
}

// Empty data has no coordinates to divide into; it draws nothing.
void Texture::computeRegionUv() {
    if (_data->width() <= 0 || _data->height() <= 0) return;
    // Corners go top left, top right, bottom left, bottom right. An upright region 64 wide at x
    // 128 of data 256 wide gets u from 0.5 to 0.75.
    const double tu[4] = {0, _width, 0, _width}, tv[4] = {0, 0, _height, _height};
    for (int i = 0; i < 4; ++i) {
        Point p = uv(tu[i], tv[i]);
        _regionUv.uv[2 * i] = static_cast<float>(p.x);
        _regionUv.uv[2 * i + 1] = static_cast<float>(p.y);
    }
}

Point Texture::uv(double u, double v) const {
    Point p = _toData.transform(u, v);
    return {p.x / _data->width(), p.y / _data->height()};
}

void Texture::quadUv(const Rectangle& r, float u[4], float v[4]) const {
    QuadUv& q = _quadUv;
    const double w = _data->width(), h = _data->height();
    // One answer is remembered, keyed by rectangle and data size; the initial size of -1 matches
    // no data, so the first call computes. It is written from a const method without a lock, so
    // calls on one texture must not overlap between threads.
    if (q.dataWidth != w || q.dataHeight != h || q.rect.x != r.x || q.rect.y != r.y ||
        q.rect.width != r.width || q.rect.height != r.height) {
        q.rect = r;
        q.dataWidth = w;
        q.dataHeight = h;
        const double tu[4] = {r.x, r.right(), r.x, r.right()};
        const double tv[4] = {r.y, r.y, r.bottom(), r.bottom()};
        for (int i = 0; i < 4; ++i) {
            Point p = uv(tu[i], tv[i]);
            q.u[i] = static_cast<float>(p.x);
            q.v[i] = static_cast<float>(p.y);
        }
    }
    std::copy(q.u, q.u + 4, u);
    std::copy(q.v, q.v + 4, v);
}

}  // namespace platform::display
