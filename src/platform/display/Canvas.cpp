/*
 * Turns polygons and circles into one indexed triangle list, each vertex carrying the fill colour
 * and alpha in force when its shape was drawn. Drawing calls append to the vertex and index
 * arrays; once something is drawn, bounds, hit tests and rendering read those same arrays. Indices
 * have 16 bits, so a canvas holds at most 65536 vertices, and a shape that would pass the limit
 * throws.
 */
#include "platform/display/Canvas.hpp"

#include <cmath>
#include <limits>
#include <numbers>
#include <stdexcept>

#include "platform/display/Mesh.hpp"

namespace platform::display {

void Canvas::bind(runtime::Binding<Canvas>& b) {
    b.inherit<DisplayObject>();
}

void Canvas::beginFill(uint32_t color, double alpha) {
    _color = color & 0xFFFFFF;
    _alpha = static_cast<float>(std::clamp(alpha, 0.0, 1.0));
}

// The fill colour and alpha stay, so shapes drawn next continue in them.
void Canvas::clear() {
    _vertices.clear();
    _indices.clear();
}

// Twice the signed area of the triangle o, a, b; zero when the three points are in line.
static double cross(const Point& o, const Point& a, const Point& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

std::vector<uint16_t> triangulate(const std::vector<Point>& points) {
    std::vector<uint16_t> out;
    size_t n = points.size();
    if (n < 3) return out;
    if (n > 65535) throw std::length_error("triangulate: too many points");
    // Twice the signed area, of which only the sign is used: the square (0,0), (1,0), (1,1), (0,1)
    // gives 2 and keeps its order, its reverse gives -2 and is walked backwards.
    double area = 0;
    for (size_t i = 0; i < n; ++i) {
        const Point &a = points[i], &b = points[(i + 1) % n];
        area += a.x * b.y - b.x * a.y;
    }
    // Walk counter-clockwise in a y-up sense, so that a convex corner has a positive cross.
    std::vector<uint16_t> ring(n);
    for (size_t i = 0; i < n; ++i) ring[i] = static_cast<uint16_t>(area >= 0 ? i : n - 1 - i);
    // Points on an edge count as inside, and the test holds only for corners given in the ring's
    // winding.
    auto inside = [&](const Point& p, const Point& a, const Point& b, const Point& c) {
        return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
    };
    size_t guard = 0;
    while (ring.size() > 3 && guard < n * n) {
        ++guard;
        bool clipped = false;
        size_t m = ring.size();
        for (size_t i = 0; i < m; ++i) {
            uint16_t ia = ring[(i + m - 1) % m], ib = ring[i], ic = ring[(i + 1) % m];
            const Point &a = points[ia], &b = points[ib], &c = points[ic];
            double turn = cross(a, b, c);
            if (turn < 0) continue;  // a reflex corner is no ear
            if (turn == 0) {         // a straight or doubled point adds nothing
                // The scan must stop after an erase, as m and i describe the ring before it.
                ring.erase(ring.begin() + static_cast<long>(i));
                clipped = true;
                break;
            }
            bool ear = true;
            for (uint16_t j : ring) {
                if (j == ia || j == ib || j == ic) continue;
                const Point& p = points[j];
                // A repeated point shares a corner's place and would otherwise count as inside and
                // block a good ear.
                if ((p == a) || (p == b) || (p == c)) continue;
                if (inside(p, a, b, c)) {
                    ear = false;
                    break;
                }
            }
            if (!ear) continue;
            // The square above is clipped at corner 0, giving 3, 0, 1, and leaves 1, 2, 3 for the
            // last triangle.
            out.insert(out.end(), {ia, ib, ic});
            ring.erase(ring.begin() + static_cast<long>(i));
            clipped = true;
            break;
        }
        if (!clipped) break;  // not simple: give up on the rest
    }
    if (ring.size() == 3 && cross(points[ring[0]], points[ring[1]], points[ring[2]]) != 0)
        out.insert(out.end(), {ring[0], ring[1], ring[2]});
    return out;
}

void Canvas::drawPolygon(const std::vector<Point>& points) {
    std::vector<uint16_t> tri = triangulate(points);
    if (tri.empty()) return;
    // Checked before the first push, so a throw here leaves the canvas as it was.
    if (_vertices.size() + points.size() > 65536) throw std::length_error("Canvas: more than 65536 vertices");
    auto base = static_cast<uint16_t>(_vertices.size());
    for (auto& p : points)
        _vertices.push_back({static_cast<float>(p.x), static_cast<float>(p.y), 0, 0, _color, _alpha});
    // The triangle indices count from 0 within this outline: after 4 earlier vertices, index 2
    // becomes 6.
    for (uint16_t i : tri) _indices.push_back(static_cast<uint16_t>(base + i));
}

void Canvas::drawCircle(double x, double y, double radius) {
    if (radius <= 0) return;
    // Enough sides that an edge strays less than a quarter pixel from the circle.
    int sides = std::clamp(
        static_cast<int>(std::ceil(std::numbers::pi / std::acos(std::max(0.0, 1 - 0.25 / radius)))), 8, 256);
    // A radius of 100 gives 45 sides; one below 0.25 would give 2 and is raised to 8. The extra
    // vertex is the centre.
    if (_vertices.size() + sides + 1 > 65536) throw std::length_error("Canvas: more than 65536 vertices");
    auto centre = static_cast<uint16_t>(_vertices.size());
    _vertices.push_back({static_cast<float>(x), static_cast<float>(y), 0, 0, _color, _alpha});
    for (int i = 0; i < sides; ++i) {
        double a = 2 * std::numbers::pi * i / sides;
        _vertices.push_back({static_cast<float>(x + radius * std::cos(a)),
                             static_cast<float>(y + radius * std::sin(a)), 0, 0, _color, _alpha});
    }
    // A fan around the centre; the modulo joins the last rim vertex back to the first.
    for (int i = 0; i < sides; ++i)
        _indices.insert(_indices.end(), {centre, static_cast<uint16_t>(centre + 1 + i),
                                         static_cast<uint16_t>(centre + 1 + (i + 1) % sides)});
}

Rectangle Canvas::getBounds(const DisplayObject* target) const {
    if (_indices.empty()) return DisplayObject::getBounds(target);
    return verticesBounds(_vertices, getTransformationMatrix(target));
}

DisplayObject* Canvas::hitTest(Point local) {
    if (!visible() || !touchable()) return nullptr;
    // The triangles decide, not the bounding box, so a point in a notch of the outline misses.
    return trianglesContain(_vertices, _indices, local) ? this : nullptr;
}

void Canvas::render(render::Painter& painter) {
    painter.batchMesh(_vertices.data(), _vertices.size(), _indices.data(), _indices.size(), nullptr);
}

}  // namespace platform::display
