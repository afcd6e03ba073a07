/*
 * Builds and rescales collision shapes, throwing std::invalid_argument for input it refuses.
 * Polygons, boxes included, go through one check both when built and after scaling, so welding can
 * drop vertices at either point. Circles have their own range checks, and a refused scale leaves
 * the shape as it was.
 */
#include "platform/physics/Shape.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace platform::physics {

namespace {

// Box2D welds vertices closer than an eighth of a pixel; we drop them a little earlier, so what we
// hand over never collapses inside Box2D.
constexpr double kWeld = 0.25;

std::vector<Vec2> checkedConvex(std::vector<Vec2> in) {
    std::vector<Vec2> v;
    for (const Vec2& p : in) {
        if (!p.inReach()) throw std::invalid_argument("polygon vertex out of range");
        bool near = false;
        // Compared with every kept vertex, not just the previous one, so a closing point that
        // repeats the first goes too.
        for (const Vec2& q : v) near = near || (p - q).length() < kWeld;
        if (!near) v.push_back(p);
    }
    // Counted after welding: nine points with one repeat still pass.
    const size_t n = v.size();
    if (n < 3 || n > static_cast<size_t>(kMaxPolygonVertices))
        throw std::invalid_argument("a polygon shape needs 3 to 8 distinct vertices, got " +
                                    std::to_string(n));
    double area2 = 0, extent = 0;
    for (size_t i = 0; i < n; ++i) {
        area2 += v[i].cross(v[(i + 1) % n]);
        extent = std::max({extent, std::abs(v[i].x - v[0].x), std::abs(v[i].y - v[0].y)});
    }
    // area2 is twice the signed area, so the floor is 0.01 square pixels.
    if (std::abs(area2) < 0.02) throw std::invalid_argument("polygon shape has no area");
    // Every vertex on the inner side of every edge: convex, and not a star that only turns one way.
    const double sign = area2 > 0 ? 1 : -1, eps = 1e-9 * extent * extent;
    for (size_t i = 0; i < n; ++i) {
        Vec2 a = v[i], e = v[(i + 1) % n] - a;
        for (const Vec2& p : v)
            if (e.cross(p - a) * sign < -eps) throw std::invalid_argument("polygon shape is not convex");
    }
    return v;
}

}  // namespace

Shape Shape::polygon(std::vector<Vec2> vertices) {
    Shape s;
    s._kind = Kind::Polygon;
    s._vertices = checkedConvex(std::move(vertices));
    return s;
}

Shape Shape::box(double x, double y, double width, double height) {
    return polygon({{x, y}, {x + width, y}, {x + width, y + height}, {x, y + height}});
}

Shape Shape::circle(double radius, Vec2 center) {
    // Negated so that NaN, which fails every comparison, is refused too.
    if (!(radius > 0) || !std::isfinite(radius))
        throw std::invalid_argument("circle radius must be positive");
    if (!inReach(radius) || !center.inReach()) throw std::invalid_argument("circle out of range");
    Shape s;
    s._kind = Kind::Circle;
    s._radius = radius;
    s._center = center;
    return s;
}

void Shape::scale(double sx, double sy) {
    if (sx == 0 || sy == 0 || !std::isfinite(sx) || !std::isfinite(sy))
        throw std::invalid_argument("shapes cannot be scaled by zero");
    if (_kind == Kind::Circle) {
        Vec2 c{_center.x * sx, _center.y * sy};
        // Factors 4 and 1 turn radius 10 into 20; the absolute value lets mirroring through.
        double r = _radius * std::sqrt(std::abs(sx * sy));
        if (!c.inReach() || !inReach(r) || !(r > 0))
            throw std::invalid_argument("circle scaled out of range");
        _center = c;
        _radius = r;
        return;
    }
    // Works on a copy, since the check may throw. A unit box scaled by 0.2 welds down to two
    // corners and is refused.
    std::vector<Vec2> v = _vertices;
    for (Vec2& p : v) p = {p.x * sx, p.y * sy};
    _vertices = checkedConvex(std::move(v));
}

}  // namespace platform::physics
