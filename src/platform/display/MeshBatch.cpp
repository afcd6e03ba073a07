/*
 * Copies meshes, images and quads into one vertex and index list, already transformed and faded,
 * and draws that list with a single batchMesh() call. addMesh() first lets adopt() settle the
 * state shared by the batch, then appends the vertices and the indices shifted to their new place.
 * Indices are 16 bits wide, so a batch holds at most 65536 vertices. Bounds and hit tests read the
 * same copied vertices, in the batch's own space.
 */
#include "platform/display/MeshBatch.hpp"

#include <limits>
#include <stdexcept>

#include "platform/display/Image.hpp"
#include "platform/display/Mesh.hpp"
#include "platform/display/MeshStyle.hpp"
#include "platform/display/Texture.hpp"

namespace platform::display {

void MeshBatch::bind(runtime::Binding<MeshBatch>& b) {
    b.inherit<DisplayObject>().readonly("numVertices", &MeshBatch::numVertices);
}

// Setting _empty again lets the next part choose texture, sampling and style anew. A style given
// through setStyle() is dropped too.
void MeshBatch::clear() {
    _vertices.clear();
    _indices.clear();
    _texture.reset();
    _style.reset();
    _empty = true;
}

// The first part sets the shared state; for later parts only the texture is compared, and their
// sampling and style are ignored.
void MeshBatch::adopt(const std::shared_ptr<Texture>& texture, bool smooth, bool repeat,
                      const std::shared_ptr<MeshStyle>& style) {
    if (_empty) {
        // Wraps the whole pixel data instead of keeping a sub-texture, because the stored
        // coordinates refer to the whole.
        _texture = texture ? Texture::fromData(texture->data()) : nullptr;
        _smoothing = smooth, _repeat = repeat;
        // A style set on the batch beforehand wins over that of the first part.
        if (!_style) _style = style;
        _empty = false;
        return;
    }
    // Compares the pixel data, not the Texture objects, so two regions of one atlas match. No
    // texture matches only no texture.
    TextureData* ours = _texture ? _texture->data().get() : nullptr;
    TextureData* theirs = texture ? texture->data().get() : nullptr;
    if (ours != theirs) throw std::invalid_argument("MeshBatch: every part must draw from the same texture");
}

void MeshBatch::addMesh(const DisplayObject& object, const Matrix* matrix, double alpha) {
    Matrix m = matrix ? *matrix : object.transformationMatrix();
    // The object's own alpha counts even when a matrix is passed; 0.5 given for an object at 0.5
    // yields 0.25.
    auto a = static_cast<float>(alpha * object.alpha());
    auto place = [&](double x, double y, double u, double v, uint32_t color, float va) {
        Point p = m.transform(x, y);
        _vertices.push_back({static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(u),
                             static_cast<float>(v), color, va * a});
    };
    size_t base = _vertices.size();
    if (auto* mesh = dynamic_cast<const Mesh*>(&object)) {
        adopt(mesh->texture(), mesh->smoothing(), mesh->textureRepeat(), mesh->style());
        const Texture* t = mesh->texture().get();
        for (auto& v : mesh->vertices()) {
            // Mesh coordinates are fractions of the region: they become region pixels first, then
            // uv() maps those to the whole texture.
            Point uv = t ? t->uv(v.u * t->regionWidth(), v.v * t->regionHeight()) : Point{};
            place(v.x, v.y, uv.x, uv.y, v.color, v.alpha);
        }
        // The vertices are already appended here, so they are cut off again before throwing; no
        // index has been added yet. A total of exactly 65536 still fits, its last index being
        // 65535.
        if (base + mesh->vertices().size() > 65536) {
            _vertices.resize(base);
            throw std::length_error("MeshBatch: more than 65536 vertices");
        }
        for (uint16_t i : mesh->indices()) _indices.push_back(static_cast<uint16_t>(base + i));
        return;
    }
    auto* quad = dynamic_cast<const Quad*>(&object);
    if (!quad) throw std::invalid_argument("MeshBatch: only meshes, images and quads can be added");
    std::vector<Image::Piece> pieces;
    const auto& colors = quad->vertexColors();
    const Texture* t = nullptr;
    if (auto* image = dynamic_cast<const Image*>(quad)) {
        adopt(image->texture(), image->smoothing() != "none", image->textureRepeat(), image->style());
        image->pieces(pieces);
        t = image->texture().get();
    } else {
        // A plain quad counts as untextured, so it cannot join a batch that has a texture.
        adopt(nullptr, true, false, nullptr);
        pieces.push_back({{0, 0, quad->quadWidth(), quad->quadHeight()}, {}});
    }
    // Checked before anything is appended. A 9-slice of nine pieces needs 36 vertices.
    if (base + pieces.size() * 4 > 65536) throw std::length_error("MeshBatch: more than 65536 vertices");
    for (auto& p : pieces) {
        // Corners run top left, top right, bottom left, bottom right in all four arrays, matching
        // the order of the quad's vertex colours and the indices below.
        const double px[4] = {p.pos.x, p.pos.right(), p.pos.x, p.pos.right()};
        const double py[4] = {p.pos.y, p.pos.y, p.pos.bottom(), p.pos.bottom()};
        const double tu[4] = {p.tex.x, p.tex.right(), p.tex.x, p.tex.right()};
        const double tv[4] = {p.tex.y, p.tex.y, p.tex.bottom(), p.tex.bottom()};
        auto first = static_cast<uint16_t>(_vertices.size());
        for (int i = 0; i < 4; ++i) {
            Point uv = t ? t->uv(tu[i], tv[i]) : Point{};
            place(px[i], py[i], uv.x, uv.y, colors[i], 1);
        }
        for (int i : {0, 1, 2, 1, 3, 2}) _indices.push_back(static_cast<uint16_t>(first + i));
    }
}

Rectangle MeshBatch::getBounds(const DisplayObject* target) const {
    // An empty list has no extent to measure, so the base class answers.
    if (_vertices.empty()) return DisplayObject::getBounds(target);
    return verticesBounds(_vertices, getTransformationMatrix(target));
}

DisplayObject* MeshBatch::hitTest(Point local) {
    if (!visible() || !touchable()) return nullptr;
    return trianglesContain(_vertices, _indices, local) ? this : nullptr;
}

void MeshBatch::render(render::Painter& painter) {
    painter.batchMesh(_vertices.data(), _vertices.size(), _indices.data(), _indices.size(), _texture.get(),
                      _smoothing, _repeat, _style.get());
}

}  // namespace platform::display
