// Signed distance between bodies, worked out in pixels and doubles from our own shapes: Box2D's
// distance query stops at zero for overlapping shapes, and callers need the depth too.
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "platform/physics/Shape.hpp"
#include "platform/physics/Space.hpp"

namespace platform::physics {

namespace {

// A shape in world pixels; no heap, since the one-way rule measures pairs on every step.
struct Placed {
    struct Ring {
        std::array<Vec2, kMaxPolygonVertices> p;
        size_t n = 0;
        size_t size() const { return n; }
        const Vec2& operator[](size_t i) const { return p[i]; }
        const Vec2* begin() const { return p.data(); }
        const Vec2* end() const { return p.data() + n; }
    };
    bool circle = false;
    Vec2 center;
    double radius = 0;
    Ring v;  // counter-clockwise in a y-up sense: outward normals are (e.y, -e.x)
};

Placed place(const Shape& s, Vec2 pos, double angle) {
    const double c = std::cos(angle), sn = std::sin(angle);
    auto xf = [&](Vec2 p) { return Vec2{pos.x + c * p.x - sn * p.y, pos.y + sn * p.x + c * p.y}; };
    Placed out;
    if (s.kind() == Shape::Kind::Circle) {
        out.circle = true;
        out.center = xf(s.center());
        out.radius = s.radius();
        return out;
    }
    for (const Vec2& p : s.vertices()) out.v.p[out.v.n++] = xf(p);
    double area2 = 0;
    for (size_t i = 0; i < out.v.size(); ++i) area2 += out.v[i].cross(out.v[(i + 1) % out.v.size()]);
    if (area2 < 0) std::reverse(out.v.p.begin(), out.v.p.begin() + static_cast<std::ptrdiff_t>(out.v.n));
    return out;
}

Vec2 outward(Vec2 a, Vec2 b) {
    Vec2 e = b - a;
    double l = e.length();
    return l > 0 ? Vec2{e.y / l, -e.x / l} : Vec2{};
}

Vec2 closestOnSegment(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 e = b - a;
    double l2 = e.dot(e);
    double t = l2 > 0 ? std::clamp((p - a).dot(e) / l2, 0.0, 1.0) : 0.0;
    return a + e * t;
}

// The deepest separating axis among p's edge normals: the largest, over p's edges, of the smallest
// signed distance of q's vertices to that edge. Also the vertex of q and its foot on the edge.
struct Axis {
    double sep = -std::numeric_limits<double>::infinity();
    Vec2 onP, onQ;
};
Axis bestAxis(const Placed& p, const Placed& q) {
    Axis best;
    const size_t n = p.v.size();
    for (size_t i = 0; i < n; ++i) {
        Vec2 a = p.v[i], nrm = outward(a, p.v[(i + 1) % n]);
        double lo = std::numeric_limits<double>::infinity();
        Vec2 deepest;
        for (const Vec2& w : q.v) {
            double d = (w - a).dot(nrm);
            if (d < lo) lo = d, deepest = w;
        }
        if (lo > best.sep) best = {lo, deepest - nrm * lo, deepest};
    }
    return best;
}

BodyDistance polygons(const Placed& a, const Placed& b) {
    Axis ab = bestAxis(a, b), ba = bestAxis(b, a);
    if (ab.sep <= 0 && ba.sep <= 0) {
        // Overlapping: for convex polygons the shortest way out runs along one of the edge normals.
        if (ab.sep >= ba.sep) return {ab.sep, ab.onP, ab.onQ};
        return {ba.sep, ba.onQ, ba.onP};
    }
    BodyDistance best{std::numeric_limits<double>::infinity(), {}, {}};
    auto scan = [&](const Placed& from, const Placed& to, bool fromIsA) {
        for (const Vec2& p : from.v)
            for (size_t i = 0; i < to.v.size(); ++i) {
                Vec2 c = closestOnSegment(p, to.v[i], to.v[(i + 1) % to.v.size()]);
                double d = (p - c).length();
                if (d < best.distance) best = fromIsA ? BodyDistance{d, p, c} : BodyDistance{d, c, p};
            }
    };
    scan(a, b, true);
    scan(b, a, false);
    return best;
}

BodyDistance circlePolygon(const Placed& c, const Placed& p) {
    const size_t n = p.v.size();
    bool inside = true;
    double shallowest = std::numeric_limits<double>::infinity();
    Vec2 foot, best;
    double bestD = std::numeric_limits<double>::infinity();
    for (size_t i = 0; i < n; ++i) {
        Vec2 a = p.v[i], b = p.v[(i + 1) % n], nrm = outward(a, b);
        double d = (c.center - a).dot(nrm);
        if (d > 0) inside = false;
        if (-d < shallowest) shallowest = -d, foot = c.center - nrm * d;
        Vec2 q = closestOnSegment(c.center, a, b);
        double l = (c.center - q).length();
        if (l < bestD) bestD = l, best = q;
    }
    if (inside) {
        Vec2 dir = foot - c.center;
        double l = dir.length();
        Vec2 onCircle = l > 0 ? c.center - dir * (c.radius / l) : c.center;
        return {-(shallowest + c.radius), onCircle, foot};
    }
    Vec2 dir = best - c.center;
    return {bestD - c.radius, c.center + dir * (c.radius / bestD), best};
}

BodyDistance shapes(const Placed& a, const Placed& b) {
    if (a.circle && b.circle) {
        Vec2 d = b.center - a.center;
        double l = d.length();
        Vec2 u = l > 0 ? d * (1 / l) : Vec2{1, 0};
        return {l - a.radius - b.radius, a.center + u * a.radius, b.center - u * b.radius};
    }
    if (a.circle) return circlePolygon(a, b);
    if (b.circle) {
        BodyDistance r = circlePolygon(b, a);
        return {r.distance, r.point2, r.point1};
    }
    return polygons(a, b);
}

}  // namespace

BodyDistance distance(const Body& a, const Body& b) {
    BodyDistance best{std::numeric_limits<double>::infinity(), {}, {}};
    const Vec2 pa = a.position(), pb = b.position();
    const double ra = a.rotation(), rb = b.rotation();
    for (const Shape& s : a.shapes()) {
        const Placed pa1 = place(s, pa, ra);
        for (const Shape& t : b.shapes()) {
            BodyDistance d = shapes(pa1, place(t, pb, rb));
            if (d.distance < best.distance) best = d;
        }
    }
    return best;
}

}  // namespace platform::physics
