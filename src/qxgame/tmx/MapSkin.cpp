/*
 * Turns terrain outlines and loose segments into placed quads. skinPath orders an outline and may
 * cut it to its upper side, while getLines chains segments into paths. strips and tiles then walk
 * a path, drop segments by their angle, cut the rest to the clip and append to the caller's list,
 * so nothing is kept between calls.
 */
#include "qxgame/tmx/MapSkin.hpp"

#include <cmath>

#include "qxgame/utils/PointUtils.hpp"

namespace qxgame::tmx {

static bool same(const Point& a, const Point& b) {
    return a.x == b.x && a.y == b.y;
}

static bool drawable(double angle) {
    return std::fabs(angle) < MapSkin::MAX_ANGLE * M_PI / 180.0;
}

// Starts at the smallest y (the first one on a tie) and widens both ways while x strictly grows
// from left to right. (0,5) (2,0) (6,0) (8,5) (4,9) gives the first four points. The scan does not
// wrap round the list's end, hence the need to begin at the leftmost point.
std::vector<Point> MapSkin::getTopRoundPoints(const std::vector<Point>& p) {
    if (p.empty()) return {};
    size_t t = 0;
    for (size_t i = 1; i < p.size(); ++i)
        if (p[i].y < p[t].y) t = i;
    size_t first = t, last = t;
    while (first > 0 && p[first - 1].x < p[first].x) --first;
    while (last + 1 < p.size() && p[last + 1].x > p[last].x) ++last;
    return {p.begin() + static_cast<std::ptrdiff_t>(first),
            p.begin() + static_cast<std::ptrdiff_t>(last) + 1};
}

std::vector<std::vector<Point>> MapSkin::getLines(const std::vector<std::vector<Point>>& segments) {
    std::vector<std::vector<Point>> chains;
    for (auto& seg : segments) {
        if (seg.size() < 2) continue;
        const Point a = seg[0], b = seg[1];
        std::ptrdiff_t joined = -1;
        for (std::ptrdiff_t i = 0; i < static_cast<std::ptrdiff_t>(chains.size()); ++i) {
            auto& chain = chains[i];
            // Testing the front first, and the back only otherwise, closes a loop once: chain A B
            // C with segment C-A becomes C A B C.
            if (same(chain.front(), b)) {
                if (joined < 0) {
                    chain.insert(chain.begin(), a);
                    joined = i;
                } else {
                    // The segment bridges two chains: the one it joined goes in front of this one.
                    std::vector<Point> merged = chains[joined];
                    merged.pop_back();
                    merged.insert(merged.end(), chain.begin(), chain.end());
                    chain = std::move(merged);
                    chains.erase(chains.begin() + joined);
                    // The erase moved this chain one slot down, so the index follows it. With
                    // chains A-B and C-D, segment B-C first makes A B C, then A B C D in slot 0.
                    if (joined < i) --i;
                    joined = i;
                }
            } else if (same(chain.back(), a)) {
                // When the segment already went to the front of another chain, that chain begins
                // with this one's last point; the shared point is dropped once before the two are
                // put together.
                if (joined < 0) {
                    chain.push_back(b);
                    joined = i;
                } else {
                    std::vector<Point> merged = chain;
                    merged.pop_back();
                    merged.insert(merged.end(), chains[joined].begin(), chains[joined].end());
                    chains[joined] = std::move(merged);
                    chains.erase(chains.begin() + i);
                    if (i < joined) --joined;
                    --i;
                }
            }
        }
        if (joined < 0) chains.push_back(seg);
    }
    return chains;
}

std::vector<Point> MapSkin::skinPath(const std::vector<Point>& points, bool clockwise, bool reduce) {
    std::vector<Point> path =
        utils::PointUtils::getMinXPoints(clockwise ? utils::PointUtils::getClockwisePoints(points) : points);
    return reduce ? getTopRoundPoints(path) : path;
}

// The part [from, to] (pixels along the segment a->b, of length len) that lies within the
// clip, its start moved back to a whole period; false when nothing does.
static bool clipped(Point a, Point b, double len, const SkinClip& clip, double& from, double& to) {
    from = 0, to = len;
    double dx = b.x - a.x;
    if (dx == 0) return a.x >= clip.minX && a.x <= clip.maxX;
    // Clip edges as fractions of the segment. From x 0 to 1000 along a level segment, a clip of
    // 250 to 600 gives 250 and 600; a period of 100 then moves the start back to 200, which keeps
    // the texture in step with the uncut strip.
    double t0 = (clip.minX - a.x) / dx, t1 = (clip.maxX - a.x) / dx;
    if (t0 > t1) std::swap(t0, t1);
    from = std::max(0.0, t0) * len;
    to = std::min(1.0, t1) * len;
    if (!(from < to)) return false;
    if (clip.period > 0) from = std::floor(from / clip.period) * clip.period;
    return true;
}

void MapSkin::strips(const std::vector<Point>& path, Point o, bool caps, std::vector<SkinQuad>& out,
                     const SkinClip& clip) {
    for (size_t i = 0; i + 1 < path.size(); ++i) {
        Point p{o.x + path[i].x, o.y + path[i].y};
        Point q{o.x + path[i + 1].x, o.y + path[i + 1].y};
        double angle = std::atan2(q.y - p.y, q.x - p.x);
        if (!drawable(angle)) continue;
        double len = std::hypot(q.x - p.x, q.y - p.y), from, to;
        if (!clipped(p, q, len, clip, from, to)) continue;
        double c = std::cos(angle), s = std::sin(angle);
        out.push_back({SkinQuad::Strip, p.x + from * c, p.y + from * s, to - from, angle});
        // The end equals len exactly only when the clip did not cut it, so a shortened strip gets
        // no cap in mid-segment.
        if (caps && i + 2 < path.size() && to == len) out.push_back({SkinQuad::Cap, q.x, q.y, 0, angle});
    }
}

void MapSkin::tiles(const std::vector<Point>& path, Point o, double w, std::vector<SkinQuad>& out,
                    const SkinClip& clip) {
    // The width is a divisor below.
    if (w <= 0) return;
    for (size_t i = 0; i + 1 < path.size(); ++i) {
        Point p{o.x + path[i].x, o.y + path[i].y};
        Point q{o.x + path[i + 1].x, o.y + path[i + 1].y};
        double angle = std::atan2(q.y - p.y, q.x - p.x);
        if (!drawable(angle)) continue;
        double len = std::hypot(q.x - p.x, q.y - p.y), from, to;
        if (!clipped(p, q, len, clip, from, to)) continue;
        double c = std::cos(angle), s = std::sin(angle);
        // Tiles are counted from the segment's start, not from the cut, so they keep their places
        // under any clip. A length of 250 with width 100 gives tiles 0, 1 and 2, the last one 50
        // wide; a cut starting at 130 begins with tile 1.
        auto first = static_cast<int64_t>(std::floor(from / w)),
             last = static_cast<int64_t>(std::ceil(to / w));
        for (int64_t k = first; k < last; ++k)
            out.push_back(
                {SkinQuad::Tile, p.x + k * w * c, p.y + k * w * s, std::min(w, len - k * w), angle});
    }
}

}  // namespace qxgame::tmx
