#pragma once
#include <vector>

#include "platform/physics/Types.hpp"

namespace platform::physics {

// Box2D's limit on the vertices of one polygon shape.
inline constexpr int kMaxPolygonVertices = 8;

// One shape of a body, in body-local pixels. Build it, set its material, filter and sensor flag, then
// hand it to Body::addShape; a body's shapes are changed through the body from then on.
class Shape {
public:
    enum class Kind : uint8_t { Circle, Polygon };

    // A convex polygon of 3 to 8 distinct vertices in either winding; anything else throws
    // std::invalid_argument (split concave outlines with decomposeConvex first).
    static Shape polygon(std::vector<Vec2> vertices);
    // The rectangle whose top-left corner is (x, y).
    static Shape box(double x, double y, double width, double height);
    static Shape circle(double radius, Vec2 center = {});

    Kind kind() const { return _kind; }
    const std::vector<Vec2>& vertices() const { return _vertices; }  // polygons
    Vec2 center() const { return _center; }                          // circles
    double radius() const { return _radius; }                        // circles

    // Scales about the body's origin. A circle's radius takes the geometric mean of |sx| and |sy|.
    // A zero factor, or one that collapses the polygon, throws std::invalid_argument.
    void scale(double sx, double sy);

    Material material;
    InteractionFilter filter;
    bool sensor = false;

private:
    Shape() = default;
    Kind _kind = Kind::Polygon;
    std::vector<Vec2> _vertices;
    Vec2 _center;
    double _radius = 0;
};

}  // namespace platform::physics
