#pragma once
// Points, rectangles and 2D affine matrices in stage pixels (y grows downward).
#include <algorithm>
#include <cmath>

namespace platform::display {

struct Point {
    double x = 0, y = 0;
    bool operator==(const Point&) const = default;
};

struct Rectangle {
    double x = 0, y = 0, width = 0, height = 0;
    double left() const { return x; }
    double top() const { return y; }
    double right() const { return x + width; }
    double bottom() const { return y + height; }
    bool isEmpty() const { return width <= 0 || height <= 0; }
    bool contains(double px, double py) const {
        return px >= x && py >= y && px < x + width && py < y + height;
    }
    // Shared area only; rectangles that merely touch do not intersect.
    bool intersects(const Rectangle& o) const {
        return o.x < right() && x < o.right() && o.y < bottom() && y < o.bottom();
    }
    Rectangle intersection(const Rectangle& o) const;
    Rectangle united(const Rectangle& o) const;
    bool operator==(const Rectangle&) const = default;
};

// x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Matrix identity() { return {}; }
    Point transform(double x, double y) const { return {a * x + c * y + tx, b * x + d * y + ty}; }
    Point transform(Point p) const { return transform(p.x, p.y); }
    // this, then m.
    Matrix concat(const Matrix& m) const {
        return {a * m.a + b * m.c, a * m.b + b * m.d,          c * m.a + d * m.c,
                c * m.b + d * m.d, tx * m.a + ty * m.c + m.tx, tx * m.b + ty * m.d + m.ty};
    }
    Matrix inverted() const;
    // Bounds of the rectangle (x, y, w, h) after this transform.
    Rectangle transformRect(double x, double y, double w, double h) const;
    bool operator==(const Matrix&) const = default;
};

}  // namespace platform::display
