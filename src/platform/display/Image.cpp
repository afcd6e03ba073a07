#include "platform/display/Image.hpp"

#include <cmath>
#include <stdexcept>

#include "platform/render/Painter.hpp"

namespace platform::display {

Image::Image(std::shared_ptr<Texture> texture)
    : Quad(texture ? texture->width() : 0, texture ? texture->height() : 0), _texture(std::move(texture)) {}

void Image::bind(runtime::Binding<Image>& b) {
    b.inherit<Quad>().property(
        "smoothing", [](Image& i) { return i.smoothing(); },
        [](Image& i, std::string m) { i.setSmoothing(m); });
}

void Image::readjustSize() {
    if (_texture) Quad::readjustSize(_texture->width(), _texture->height());
}

void Image::setSmoothing(const std::string& mode) {
    if (mode == "none" || mode == "bilinear")
        _smoothing = mode;
    else if (mode == "trilinear")
        _smoothing = "bilinear";
    else
        throw std::invalid_argument("unknown texture smoothing: " + mode);
    _smooth = _smoothing != "none";
}

void Image::pieces(std::vector<Piece>& out) const {
    if (!_texture) return;
    if (_scale9Grid) return scale9Pieces(out);
    if (_tileGrid) return tilePieces(out);
    out.push_back(singlePiece());
}

// The whole texture over the image; trimmed art sits inside its frame, scaled with it.
Image::Piece Image::singlePiece() const {
    double w = quadWidth(), h = quadHeight();
    double rw = _texture->regionWidth(), rh = _texture->regionHeight();
    if (auto& f = _texture->frame()) {
        double sx = w / f->width, sy = h / f->height;
        return {{-f->x * sx, -f->y * sy, rw * sx, rh * sy}, {0, 0, rw, rh}};
    }
    return {{0, 0, w, h}, {0, 0, rw, rh}};
}

void Image::render(render::Painter& painter) {
    if (!_texture) return;
    // Plain and trimmed images are one piece: no list, no allocation.
    if (_onePiece)
        painter.batchRegion(singlePiece().pos, *_texture, vertexColors(), _smooth, _repeat, _style.get());
    else
        renderPieces(painter);
}

void Image::renderPieces(render::Painter& painter) {
    static thread_local std::vector<Piece> list;  // reused: 9-slices and tiles draw every frame
    list.clear();
    pieces(list);
    for (auto& p : list)
        painter.batchQuad(p.pos, _texture.get(), p.tex, vertexColors(), _smooth, _repeat, _style.get());
}

// Three spans along one axis: fixed start, stretched middle, fixed end. When the size is
// smaller than the two fixed spans, they shrink in proportion and the middle vanishes. The
// fixed spans are divided by the image's own scale, so that an image stretched by a width or
// scale change keeps its corners at their size in the parent.
static void spans(double size, double texSize, double gridStart, double gridSize, double ownScale,
                  double pos[4], double tex[4]) {
    double k = ownScale > 0 ? 1 / ownScale : 1;
    double a = gridStart * k, c = (texSize - (gridStart + gridSize)) * k;
    double fixed = a + c;
    double scale = fixed > size && fixed > 0 ? size / fixed : 1;
    pos[0] = 0, pos[1] = a * scale, pos[2] = size - c * scale, pos[3] = size;
    tex[0] = 0, tex[1] = gridStart, tex[2] = gridStart + gridSize, tex[3] = texSize;
}

void Image::scale9Pieces(std::vector<Piece>& out) const {
    const Rectangle& g = *_scale9Grid;
    double px[4], tx[4], py[4], ty[4];
    spans(quadWidth(), _texture->regionWidth(), g.x, g.width, std::abs(scaleX()), px, tx);
    spans(quadHeight(), _texture->regionHeight(), g.y, g.height, std::abs(scaleY()), py, ty);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            Rectangle pos{px[c], py[r], px[c + 1] - px[c], py[r + 1] - py[r]};
            if (pos.width <= 0 || pos.height <= 0) continue;
            out.push_back({pos, {tx[c], ty[r], tx[c + 1] - tx[c], ty[r + 1] - ty[r]}});
        }
}

void Image::tilePieces(std::vector<Piece>& out) const {
    const Rectangle& g = *_tileGrid;
    double rw = _texture->regionWidth(), rh = _texture->regionHeight();
    double tw = g.width > 0 ? g.width : _texture->width(), th = g.height > 0 ? g.height : _texture->height();
    double w = quadWidth(), h = quadHeight();
    if (tw <= 0 || th <= 0 || w <= 0 || h <= 0) return;
    double startX = std::fmod(g.x, tw), startY = std::fmod(g.y, th);
    if (startX > 0) startX -= tw;
    if (startY > 0) startY -= th;
    for (double y = startY; y < h; y += th)
        for (double x = startX; x < w; x += tw) {
            Rectangle tile{x, y, tw, th};
            Rectangle pos = tile.intersection({0, 0, w, h});
            if (pos.isEmpty()) continue;
            // The visible part of the tile, as a share of the texture's region.
            double u0 = (pos.x - x) / tw * rw, v0 = (pos.y - y) / th * rh;
            out.push_back({pos, {u0, v0, pos.width / tw * rw, pos.height / th * rh}});
        }
}

}  // namespace platform::display
