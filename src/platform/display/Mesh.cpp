/*
 * Keeps one list of vertices and one of triangle indices, and answers bounds, hit tests and
 * drawing from them. The constructor checks the indices once; nothing here changes the index list
 * or the number of vertices afterwards, so trianglesContain() can index without further checks.
 * Access to single vertices goes through at(), which checks the range. verticesBounds() and
 * trianglesContain() work on plain arrays, and MeshBatch calls them with its own.
 */
#include "platform/display/Mesh.hpp"

#include <limits>
#include <stdexcept>

#include "platform/display/MeshStyle.hpp"
#include "platform/display/Texture.hpp"

namespace platform::display {

Mesh::Mesh(std::vector<render::MeshVertex> vertices, std::vector<uint16_t> indices,
           std::shared_ptr<Texture> texture)
    : _vertices(std::move(vertices)), _indices(std::move(indices)), _texture(std::move(texture)) {
    // The checks read the members, because the parameters have been moved from by now.
    if (_indices.size() % 3 != 0) throw std::invalid_argument("Mesh: indices must come in threes");
    // With 4 vertices the highest index allowed is 3; a mesh without vertices passes only without
    // indices.
    for (uint16_t i : _indices)
        if (i >= _vertices.size()) throw std::out_of_range("Mesh: index beyond the vertices");
}

// The order is top left, top right, bottom left, bottom right. The index list 0,1,2, 1,3,2 in both
// createQuad() versions depends on it: two triangles that share the diagonal from 1 to 2.
static std::vector<render::MeshVertex> corners(double x, double y, double w, double h, uint32_t color) {
    auto f = [](double v) { return static_cast<float>(v); };
    return {{f(x), f(y), 0, 0, color, 1},
            {f(x + w), f(y), 1, 0, color, 1},
            {f(x), f(y + h), 0, 1, color, 1},
            {f(x + w), f(y + h), 1, 1, color, 1}};
}

std::shared_ptr<Mesh> Mesh::createQuad(std::shared_ptr<Texture> texture) {
    if (!texture) throw std::invalid_argument("Mesh::createQuad: no texture");
    double x = 0, y = 0;
    // A frame x of -5 puts the left edge of the region at 5, inside the untrimmed area.
    if (auto& f = texture->frame()) x = -f->x, y = -f->y;
    // Built in a statement of its own, since the next one moves the texture away.
    auto v = corners(x, y, texture->regionWidth(), texture->regionHeight(), 0xFFFFFF);
    return std::make_shared<Mesh>(std::move(v), std::vector<uint16_t>{0, 1, 2, 1, 3, 2}, std::move(texture));
}

std::shared_ptr<Mesh> Mesh::createQuad(double width, double height, uint32_t color) {
    return std::make_shared<Mesh>(corners(0, 0, width, height, color & 0xFFFFFF),
                                  std::vector<uint16_t>{0, 1, 2, 1, 3, 2});
}

void Mesh::bind(runtime::Binding<Mesh>& b) {
    b.inherit<DisplayObject>().readonly("numVertices", &Mesh::numVertices);
}

render::MeshVertex& Mesh::at(int i) {
    if (i < 0 || i >= numVertices()) throw std::out_of_range("Mesh: no such vertex");
    return _vertices[i];
}

// The non-const at() only looks the vertex up, so casting const away here modifies nothing.
const render::MeshVertex& Mesh::at(int i) const {
    return const_cast<Mesh*>(this)->at(i);
}

Point Mesh::vertexPosition(int i) const {
    auto& v = at(i);
    return {v.x, v.y};
}

void Mesh::setVertexPosition(int i, double x, double y) {
    auto& v = at(i);
    v.x = static_cast<float>(x), v.y = static_cast<float>(y);
}

Point Mesh::texCoords(int i) const {
    auto& v = at(i);
    return {v.u, v.v};
}

void Mesh::setTexCoords(int i, double u, double v) {
    auto& m = at(i);
    m.u = static_cast<float>(u), m.v = static_cast<float>(v);
}

void Mesh::setColor(uint32_t rgb) {
    // Only the colour is replaced; the alpha of each vertex is a separate field and stays.
    for (auto& v : _vertices) v.color = rgb & 0xFFFFFF;
}

Rectangle Mesh::getBounds(const DisplayObject* target) const {
    // Without vertices verticesBounds() would return infinities.
    if (_vertices.empty()) return DisplayObject::getBounds(target);
    return verticesBounds(_vertices, getTransformationMatrix(target));
}

Rectangle verticesBounds(const std::vector<render::MeshVertex>& vertices, const Matrix& m) {
    double inf = std::numeric_limits<double>::infinity();
    double x0 = inf, y0 = inf, x1 = -inf, y1 = -inf;
    for (auto& v : vertices) {
        // Each vertex is transformed before it is measured, which gives a tighter box under
        // rotation than transforming a local box.
        Point p = m.transform(v.x, v.y);
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool trianglesContain(const std::vector<render::MeshVertex>& v, const std::vector<uint16_t>& idx, Point p) {
    for (size_t t = 0; t + 2 < idx.size(); t += 3) {
        const auto &a = v[idx[t]], &b = v[idx[t + 1]], &c = v[idx[t + 2]];
        // Each value tells on which side of an edge p lies. For a (0,0), b (4,0), c (0,4) the
        // point (1,1) gives 4, 8, 4, all of one sign, so it is inside; (5,5) gives 20 and -24 for
        // the first two, so it is outside.
        double d1 = (p.x - b.x) * (a.y - b.y) - (a.x - b.x) * (p.y - b.y);
        double d2 = (p.x - c.x) * (b.y - c.y) - (b.x - c.x) * (p.y - c.y);
        double d3 = (p.x - a.x) * (c.y - a.y) - (c.x - a.x) * (p.y - a.y);
        bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
        // Testing for mixed signs accepts both winding orders, and a zero counts as neither sign,
        // so points on an edge are hits.
        if (!(neg && pos)) return true;
    }
    return false;
}

DisplayObject* Mesh::hitTest(Point local) {
    if (!visible() || !touchable()) return nullptr;
    return trianglesContain(_vertices, _indices, local) ? this : nullptr;
}

void Mesh::render(render::Painter& painter) {
    painter.batchMesh(_vertices.data(), _vertices.size(), _indices.data(), _indices.size(), _texture.get(),
                      _smoothing, _repeat, _style.get());
}

}  // namespace platform::display
