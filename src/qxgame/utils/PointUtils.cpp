/*
 * Orders outline points, picks extreme points, measures the distance from a point to a segment and
 * turns point lists or text into physics vectors. The leftmost point is the common anchor: both
 * the winding test and the reordering start from it. Input lists are left unchanged and results
 * are returned as new values.
 */
#include "qxgame/utils/PointUtils.hpp"

#include <cmath>

#include "platform/runtime/Convert.hpp"

namespace qxgame::utils {

static size_t minXIndex(const std::vector<Point>& p) {
    size_t k = 0;
    for (size_t i = 1; i < p.size(); ++i)
        if (p[i].x < p[k].x) k = i;
    return k;
}

// The sign of the cross product of the two edges following the leftmost point decides the order.
// (0,0), (10,0), (10,10) gives 100 and is kept; the reverse order gives -100 and is turned round.
// Values from -1 up keep the order, so nearly straight corners change nothing.
std::vector<Point> PointUtils::getClockwisePoints(const std::vector<Point>& o) {
    if (o.size() < 3) return o;
    size_t l = minXIndex(o);
    const Point& L = o[l];
    const Point& P1 = o[(l + 1) % o.size()];
    const Point& P2 = o[(l + 2) % o.size()];
    double e1x = P1.x - L.x, e1y = P1.y - L.y, e2x = P2.x - P1.x, e2y = P2.y - P1.y;
    double c = e1x * e2y - e1y * e2x;
    if (c < -1) return {o.rbegin(), o.rend()};
    return o;
}

// Rotates the list without changing its cyclic order: with four points and the leftmost at index 2
// the result is 2, 3, 0, 1.
std::vector<Point> PointUtils::getMinXPoints(const std::vector<Point>& p) {
    if (p.empty()) return p;
    size_t k = minXIndex(p);
    if (k == 0) return p;
    std::vector<Point> out;
    out.reserve(p.size());
    for (size_t i = 0; i < p.size(); ++i) out.push_back(p[(k + i) % p.size()]);
    return out;
}

template <class Better>
static Point pick(const std::vector<Point>& p, Better better) {
    // The list must not be empty, since front() is read unconditionally. On ties the first point
    // wins.
    Point best = p.front();
    for (auto& q : p)
        if (better(q, best)) best = q;
    return best;
}

Point PointUtils::getMinXPoint(const std::vector<Point>& p) {
    return pick(p, [](auto& a, auto& b) { return a.x < b.x; });
}
Point PointUtils::getMaxXPoint(const std::vector<Point>& p) {
    return pick(p, [](auto& a, auto& b) { return a.x > b.x; });
}
Point PointUtils::getMinYPoint(const std::vector<Point>& p) {
    return pick(p, [](auto& a, auto& b) { return a.y < b.y; });
}
Point PointUtils::getMaxYPoint(const std::vector<Point>& p) {
    return pick(p, [](auto& a, auto& b) { return a.y > b.y; });
}

double PointUtils::pointToLine(Point a, Point b, Point p) {
    auto d = [](Point u, Point v) { return std::hypot(u.x - v.x, u.y - v.y); };
    double ab = d(a, b), ap = d(a, p), bp = d(b, p);
    if (bp + ap == ab) return 0;
    // An angle of 90 degrees or more at an end makes that end the nearest point. This also catches
    // a equal to b, so the division by ab below is not reached with zero.
    if (bp * bp >= ab * ab + ap * ap) return ap;
    if (ap * ap >= ab * ab + bp * bp) return bp;
    // Heron's formula gives the triangle's area, and twice the area over the base is the height:
    // sides 10, 13, 13 give s = 18, area 60 and distance 12.
    double s = (ab + ap + bp) / 2;
    return 2 * std::sqrt(s * (s - ab) * (s - ap) * (s - bp)) / ab;
}

std::vector<platform::physics::Vec2> PointUtils::conversionVec2(const std::vector<Point>& p) {
    std::vector<platform::physics::Vec2> out;
    out.reserve(p.size());
    for (auto& q : p) out.push_back({q.x, q.y});
    return out;
}

// "1.7,-2.9 3" gives (1,-2) and (3,0): a missing y is 0, and anything after a second comma is
// ignored. Each space ends a piece, so empty text still yields one point.
std::vector<platform::physics::Vec2> PhysicsUtils::parsingPoint(const std::string& text) {
    using platform::runtime::doubleToInt32;
    using platform::runtime::stringToNumber;
    auto coord = [](const std::string& s) {
        double n = stringToNumber(s);
        return std::isnan(n) ? 0.0 : static_cast<double>(doubleToInt32(n));
    };
    std::vector<platform::physics::Vec2> out;
    size_t start = 0;
    while (true) {
        size_t end = text.find(' ', start);
        std::string piece = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        size_t comma = piece.find(',');
        double x = coord(piece.substr(0, comma));
        double y = 0;
        if (comma != std::string::npos) {
            size_t comma2 = piece.find(',', comma + 1);
            y = coord(piece.substr(comma + 1,
                                   comma2 == std::string::npos ? std::string::npos : comma2 - comma - 1));
        }
        out.push_back({x, y});
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return out;
}

}  // namespace qxgame::utils
