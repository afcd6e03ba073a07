/*
 * Computes overlaps, unions, inverses and transformed bounds for the rectangle and matrix types,
 * returning new values and leaving the operands unchanged.
 */
#include "platform/display/Geometry.hpp"

namespace platform::display {

Rectangle Rectangle::intersection(const Rectangle& o) const {
    double l = std::max(x, o.x), t = std::max(y, o.y);
    double r = std::min(right(), o.right()), btm = std::min(bottom(), o.bottom());
    // Touching edges count as no overlap and give the empty rectangle at the origin.
    if (r <= l || btm <= t) return {};
    return {l, t, r - l, btm - t};
}

Rectangle Rectangle::united(const Rectangle& o) const {
    double l = std::min(x, o.x), t = std::min(y, o.y);
    double r = std::max(right(), o.right()), btm = std::max(bottom(), o.bottom());
    return {l, t, r - l, btm - t};
}

Matrix Matrix::inverted() const {
    double det = a * d - b * c;
    // A matrix that flattens the plane, such as a scale of 0, has no inverse; the result maps
    // every point to -tx, -ty and avoids the division by zero.
    if (det == 0) return {0, 0, 0, 0, -tx, -ty};
    double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

Rectangle Matrix::transformRect(double x, double y, double w, double h) const {
    // Rotation or mirroring can make any corner the extreme one, so all four are compared.
    Point p[4] = {transform(x, y), transform(x + w, y), transform(x, y + h), transform(x + w, y + h)};
    double minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (int i = 1; i < 4; ++i) {
        minX = std::min(minX, p[i].x), maxX = std::max(maxX, p[i].x);
        minY = std::min(minY, p[i].y), maxY = std::max(maxY, p[i].y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace platform::display
