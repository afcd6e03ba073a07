// Ear clipping into triangles, then merging neighbours back together while the union stays convex and
// within Box2D's vertex limit (Hertel and Mehlhorn's scheme): few pieces, no Steiner points.
#include "platform/physics/Decompose.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <unordered_map>

#include "platform/physics/Shape.hpp"

namespace platform::physics {

namespace {

constexpr double kWeld = 0.25;  // px; matches Shape's
// Caps the cost of the convexity test in the merge, which walks every corner of a candidate.
constexpr size_t kMaxMergedPoints =
    4 * static_cast<size_t>(kMaxPolygonVertices);  // corners of a piece, straight ones too

// Twice the signed area of triangle abc, positive for a counter-clockwise turn: (0,0), (4,0),
// (0,3) gives 12.
double orient(Vec2 a, Vec2 b, Vec2 c) {
    return (b - a).cross(c - a);
}

// True when the turn at b is a straight line (or a spike folding back on itself).
bool collinear(Vec2 a, Vec2 b, Vec2 c) {
    Vec2 e1 = b - a, e2 = c - b;
    // The cross product is both lengths times the sine of the turn, so this bounds the sine and
    // works alike at any size. An edge of zero length counts as straight.
    return std::abs(e1.cross(e2)) <= 1e-9 * e1.length() * e2.length();
}

// The value eps is compared with orient(), so it is an area, not a distance.
bool segmentsTouch(Vec2 p1, Vec2 p2, Vec2 q1, Vec2 q2, double eps) {
    auto side = [eps](double v) { return v > eps ? 1 : (v < -eps ? -1 : 0); };
    int d1 = side(orient(q1, q2, p1)), d2 = side(orient(q1, q2, p2));
    int d3 = side(orient(p1, p2, q1)), d4 = side(orient(p1, p2, q2));
    // Each segment's ends lie strictly on either side of the other: a true crossing.
    if (d1 * d2 < 0 && d3 * d4 < 0) return true;
    auto within = [](Vec2 a, Vec2 b, Vec2 p) {
        return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
               p.y <= std::max(a.y, b.y);
    };
    // An end lying on the other segment's line touches if it is also within that segment's box.
    // For (0,0)-(4,0) and (2,0)-(2,3), d3 is 0 and (2,0) lies within the first: they touch.
    return (d1 == 0 && within(q1, q2, p1)) || (d2 == 0 && within(q1, q2, p2)) ||
           (d3 == 0 && within(p1, p2, q1)) || (d4 == 0 && within(p1, p2, q2));
}

// Welds neighbouring points closer than kWeld, including a last point that repeats the first, then
// drops straight corners. Dropping one changes the turn at its neighbours, so passes repeat until
// one finds nothing.
std::vector<Vec2> cleaned(std::span<const Vec2> in) {
    std::vector<Vec2> v;
    for (const Vec2& p : in)
        if (v.empty() || (p - v.back()).length() >= kWeld) v.push_back(p);
    while (v.size() > 1 && (v.front() - v.back()).length() < kWeld) v.pop_back();
    for (bool again = true; again && v.size() >= 3;) {
        again = false;
        for (size_t i = 0; i < v.size() && v.size() >= 3; ++i) {
            size_t n = v.size();
            if (collinear(v[(i + n - 1) % n], v[i], v[(i + 1) % n])) {
                v.erase(v.begin() + static_cast<std::ptrdiff_t>(i));
                again = true;
                // Looks again at the point that slid into this place. At 0 the index wraps round
                // and the loop's ++i brings it back to 0.
                --i;
            }
        }
    }
    return v;
}

}  // namespace

// Gives either pieces and an empty error, or an error and no pieces. The pieces wind the same way
// as the outline.
ConvexPieces decomposeConvex(std::span<const Vec2> outline) {
    ConvexPieces out;
    if (outline.size() > kMaxOutlineVertices) {
        out.error = "outline has " + std::to_string(outline.size()) + " points, more than " +
                    std::to_string(kMaxOutlineVertices);
        return out;
    }
    // A NaN makes every comparison false, so it would slip through the checks below.
    for (const Vec2& p : outline)
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
            out.error = "outline has a point that is not a finite number";
            return out;
        }
    std::vector<Vec2> v = cleaned(outline);
    const size_t n = v.size();
    if (n < 3) {
        out.error = "outline is degenerate: fewer than three points off one line";
        return out;
    }
    double area2 = 0, extent = 0;
    for (size_t i = 0; i < n; ++i) {
        area2 += v[i].cross(v[(i + 1) % n]);
        extent = std::max({extent, std::abs(v[i].x - v[0].x), std::abs(v[i].y - v[0].y)});
    }
    // Tolerance for orient(), which grows with the square of the size: an outline 1000 px across
    // gets 0.001.
    const double eps = 1e-9 * extent * extent;
    // The sum is twice the area, so the limit is 0.01 square px.
    if (std::abs(area2) < 0.02) {
        out.error = "outline is degenerate: it encloses no area";
        return out;
    }
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 1; j < n; ++j) {
            if (j == i + 1 || (i == 0 && j == n - 1)) continue;  // neighbours share a corner
            if (segmentsTouch(v[i], v[(i + 1) % n], v[j], v[(j + 1) % n], eps)) {
                // The edge numbers count the cleaned points, which may be fewer than the caller's.
                out.error = "outline crosses or touches itself (edges " + std::to_string(i) + " and " +
                            std::to_string(j) + ")";
                return out;
            }
        }
    const bool reversed = area2 < 0;
    if (reversed) std::reverse(v.begin(), v.end());  // work counter-clockwise (positive area)

    // Ear clipping over a linked ring. Only reflex corners can lie inside an ear, so only they are
    // tested; a corner's ear flag is redone when its neighbours change. Flags can go stale when a
    // blocker turns convex: a full recount then runs before giving up. O(n * reflex corners).
    std::vector<uint32_t> prev(n), next(n);
    for (uint32_t i = 0; i < n; ++i) prev[i] = static_cast<uint32_t>((i + n - 1) % n), next[i] = (i + 1) % n;
    std::vector<char> reflex(n), ear(n);
    std::vector<uint32_t> reflexCorners;
    // A straight corner counts as reflex, so that it is not cut off as an ear without area.
    auto isReflex = [&](uint32_t i) { return orient(v[prev[i]], v[i], v[next[i]]) <= eps; };
    auto isEar = [&](uint32_t b) {
        if (reflex[b]) return false;
        uint32_t a = prev[b], c = next[b];
        for (uint32_t p : reflexCorners) {
            if (!reflex[p] || p == a || p == c) continue;
            // A corner on the ear's rim, within eps, blocks it too.
            if (orient(v[a], v[b], v[p]) >= -eps && orient(v[b], v[c], v[p]) >= -eps &&
                orient(v[c], v[a], v[p]) >= -eps)
                return false;
        }
        return true;
    };
    // All reflex corners must be known before the first ear test, hence two loops.
    for (uint32_t i = 0; i < n; ++i)
        if ((reflex[i] = isReflex(i))) reflexCorners.push_back(i);
    for (uint32_t i = 0; i < n; ++i) ear[i] = isEar(i);
    std::vector<std::vector<uint32_t>> pieces;
    uint32_t cur = 0;
    bool recounted = false;
    // Each cut takes one corner off the ring: 5 points give two ears and the last triangle, 3
    // pieces in all.
    for (size_t left = n; left > 3;) {
        uint32_t b = cur;
        for (size_t k = 0; k < left && !ear[b]; ++k) b = next[b];
        if (!ear[b]) {
            if (recounted) {
                out.error = "outline could not be split into convex pieces";
                return out;
            }
            // The search has gone once round and b is back at its start. Giving up takes a second
            // failure with no cut in between.
            for (size_t k = 0; k < left; ++k, b = next[b]) ear[b] = isEar(b);
            recounted = true;
            continue;
        }
        recounted = false;
        uint32_t a = prev[b], c = next[b];
        pieces.push_back({a, b, c});
        next[a] = c, prev[c] = a;
        // Entries stay in reflexCorners; a cleared flag is what makes isEar() pass over them.
        ear[b] = reflex[b] = false;
        --left;
        for (uint32_t x : {a, c}) {
            bool r = isReflex(x);
            if (r && !reflex[x]) reflexCorners.push_back(x);
            reflex[x] = r;
        }
        // Both corners' reflex flags must be renewed before either ear test, since isEar() reads
        // them.
        ear[a] = isEar(a);
        ear[c] = isEar(c);
        cur = c;
    }
    pieces.push_back({cur, next[cur], next[next[cur]]});

    // Merge across shared edges while the union stays convex and small enough.
    auto edgeKey = [](uint32_t a, uint32_t b) { return (uint64_t(a) << 32) | b; };
    std::unordered_map<uint64_t, size_t> edgeOwner;
    for (size_t p = 0; p < pieces.size(); ++p)
        for (size_t i = 0; i < pieces[p].size(); ++i)
            edgeOwner[edgeKey(pieces[p][i], pieces[p][(i + 1) % pieces[p].size()])] = p;
    // Counts the true corners, leaving out straight ones, and clears convex at any clockwise turn.
    auto corners = [&](const std::vector<uint32_t>& poly, bool& convex) {
        size_t count = 0;
        convex = true;
        for (size_t i = 0; i < poly.size(); ++i) {
            Vec2 a = v[poly[(i + poly.size() - 1) % poly.size()]], b = v[poly[i]],
                 c = v[poly[(i + 1) % poly.size()]];
            if (collinear(a, b, c)) continue;
            if (orient(a, b, c) < -eps) convex = false;
            ++count;
        }
        return count;
    };
    std::vector<bool> alive(pieces.size(), true);
    for (bool changed = true; changed;) {
        changed = false;
        for (size_t p = 0; p < pieces.size(); ++p) {
            if (!alive[p]) continue;
            for (size_t i = 0; i < pieces[p].size(); ++i) {
                const auto& P = pieces[p];
                uint32_t u = P[i], w = P[(i + 1) % P.size()];
                auto it = edgeOwner.find(edgeKey(w, u));
                if (it == edgeOwner.end() || it->second == p || !alive[it->second]) continue;
                size_t q = it->second;
                const auto& Q = pieces[q];
                size_t j = std::find(Q.begin(), Q.end(), w) - Q.begin();
                std::vector<uint32_t> merged;
                // With P = {0,1,2} and Q = {0,2,3}, the common edge is u = 2, w = 0. P gives 0, 1,
                // 2 and Q adds 3: {0,1,2,3}.
                for (size_t k = 0; k < P.size(); ++k) merged.push_back(P[(i + 1 + k) % P.size()]);  // w .. u
                for (size_t k = 2; k < Q.size(); ++k)
                    merged.push_back(Q[(j + k) % Q.size()]);  // after u .. before w
                // Straight-through corners do not count toward Box2D's limit but cost every later
                // test of the piece: a long flat side would make merging cubic.
                if (merged.size() > kMaxMergedPoints) continue;
                bool convex = false;
                if (corners(merged, convex) > static_cast<size_t>(kMaxPolygonVertices) || !convex) continue;
                edgeOwner.erase(edgeKey(u, w));
                edgeOwner.erase(edgeKey(w, u));
                // Edges that came from Q now belong to p; otherwise they would lead to a retired
                // piece and block further merging.
                for (size_t k = 0; k < merged.size(); ++k) {
                    auto e = edgeOwner.find(edgeKey(merged[k], merged[(k + 1) % merged.size()]));
                    if (e != edgeOwner.end()) e->second = p;
                }
                pieces[p] = std::move(merged);
                alive[q] = false;
                changed = true;
                // Wraps to 0 at the loop's ++i. This ends, because every merge retires a piece.
                i = static_cast<size_t>(-1);  // look at the grown piece's edges again
            }
        }
    }

    for (size_t p = 0; p < pieces.size(); ++p) {
        if (!alive[p]) continue;
        std::vector<Vec2> piece;
        const auto& P = pieces[p];
        for (size_t i = 0; i < P.size(); ++i) {
            Vec2 a = v[P[(i + P.size() - 1) % P.size()]], b = v[P[i]], c = v[P[(i + 1) % P.size()]];
            // Corners gone straight by merging are left out here; until now their edges were
            // needed to find neighbours.
            if (!collinear(a, b, c)) piece.push_back(b);
        }
        if (reversed) std::reverse(piece.begin(), piece.end());
        // Built only for the checks its constructor makes. One refused part fails the whole
        // outline, so the caller does not get a shape with a hole.
        try {
            (void)Shape::polygon(piece);
        } catch (const std::invalid_argument&) {
            out.pieces.clear();
            out.error = "outline has a part too thin to hold a shape";
            return out;
        }
        out.pieces.push_back(std::move(piece));
    }
    return out;
}

}  // namespace platform::physics
