/*
 * Places rectangles in a bin by tracking maximal free rectangles, which may overlap one another.
 * An insert lets find score every free rectangle under the chosen rule, then split cuts the placed
 * area out of each free rectangle it touches, and prune drops free rectangles lying inside others.
 * Both public lists are the working state: usedRectangles also feeds the contact score, so
 * changing either from outside changes later placements.
 */
#include "qxgame/utils/MaxRectsBinPack.hpp"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace qxgame::utils {

// Accepts 0 and 1 too; negative sizes skip the loop and fail the last test. 12 goes to 6, then 3,
// which is odd, so it is refused.
static bool powerOfTwo(int32_t n) {
    if (n == 0 || n == 1) return true;
    while (n >= 2) {
        if (n % 2) return false;
        n /= 2;
    }
    return n == 1;
}

MaxRectsBinPack::MaxRectsBinPack(int32_t w, int32_t h, bool rotations)
    : binWidth(w), binHeight(h), allowRotations(rotations) {
    if (!powerOfTwo(w) || !powerOfTwo(h)) throw std::invalid_argument("Must be 2,4,8,16,32,...512,1024,...");
    freeRectangles.push_back({0, 0, w, h});
}

static int32_t overlap(int32_t a1, int32_t a2, int32_t b1, int32_t b2) {
    if (a2 < b1 || b2 < a1) return 0;
    return std::min(a2, b2) - std::max(a1, b1);
}

// Sums the edge lengths touching the bin border or a used neighbour. A 16 by 8 rectangle at the
// origin of an empty 64 by 64 bin scores 8 + 16 = 24.
int64_t MaxRectsBinPack::contactScore(int32_t x, int32_t y, int32_t w, int32_t h) const {
    int64_t s = 0;
    if (x == 0 || x + w == binWidth) s += h;
    if (y == 0 || y + h == binHeight) s += w;
    for (auto& u : usedRectangles) {
        if (u.x == x + w || u.right() == x) s += overlap(u.y, u.bottom(), y, y + h);
        if (u.y == y + h || u.bottom() == y) s += overlap(u.x, u.right(), x, x + w);
    }
    return s;
}

PackRect MaxRectsBinPack::find(int32_t w, int32_t h, int method) const {
    PackRect best{};
    const int64_t MAX = std::numeric_limits<int32_t>::max();
    // The contact rule looks for the highest score and starts at -1 so that a score of 0 can still
    // win; the other rules look for the lowest.
    int64_t best1 = method == CONTACTPOINTRULE ? -1 : MAX, best2 = MAX;
    auto consider = [&](const PackRect& f, int32_t cw, int32_t ch) {
        if (f.width < cw || f.height < ch) return;
        int64_t lw = f.width - cw, lh = f.height - ch;
        int64_t shortS = std::min(lw, lh), longS = std::max(lw, lh);
        int64_t s1, s2;
        switch (method) {
            case BESTSHORTSIDEFIT:
                s1 = shortS, s2 = longS;
                break;
            case BESTLONGSIDEFIT:
                s1 = longS, s2 = shortS;
                break;
            case BESTAREAFIT:
                s1 = static_cast<int64_t>(f.width) * f.height - static_cast<int64_t>(cw) * ch, s2 = shortS;
                break;
            case BOTTOMLEFTRULE:
                s1 = f.y + ch, s2 = f.x;
                break;
            default: {
                int64_t c = contactScore(f.x, f.y, cw, ch);
                if (c > best1) {
                    best1 = c;
                    best = {f.x, f.y, cw, ch};
                }
                return;
            }
        }
        // s2 only breaks ties of s1. Strict comparisons keep the earlier candidate on a full tie,
        // so the unturned form wins over the turned one.
        if (s1 < best1 || (s1 == best1 && s2 < best2)) {
            best1 = s1;
            best2 = s2;
            best = {f.x, f.y, cw, ch};
        }
    };
    for (auto& f : freeRectangles) {
        consider(f, w, h);
        if (allowRotations) consider(f, h, w);
    }
    return best;
}

PackRect MaxRectsBinPack::insert(int32_t w, int32_t h, int method) {
    PackRect r = find(w, h, method);
    // Zero height is the sign that nothing fitted; both lists are still untouched here.
    if (r.height == 0) return r;
    size_t n = freeRectangles.size();
    // n covers only the entries present before the loop, because split appends pieces that already
    // avoid r. Erasing shifts the rest down, hence both decrements; at index 0 the unsigned wrap
    // is undone by ++i.
    for (size_t i = 0; i < n; ++i) {
        if (split(freeRectangles[i], r)) {
            freeRectangles.erase(freeRectangles.begin() + static_cast<std::ptrdiff_t>(i));
            --i;
            --n;
        }
    }
    prune();
    usedRectangles.push_back(r);
    return r;
}

// Leaves up to four strips, each spanning the full width or height of f. Placing 16 by 8 at the
// origin of a 64 by 64 area leaves {0, 8, 64, 56} and {16, 0, 48, 64}. Rectangles that merely
// share an edge do not count as overlapping.
bool MaxRectsBinPack::split(const PackRect& fRef, const PackRect& u) {
    PackRect f = fRef;  // the list grows below; keep our own copy
    if (u.x >= f.right() || u.right() <= f.x || u.y >= f.bottom() || u.bottom() <= f.y) return false;
    if (u.x < f.right() && u.right() > f.x) {
        if (u.y > f.y && u.y < f.bottom()) freeRectangles.push_back({f.x, f.y, f.width, u.y - f.y});
        if (u.bottom() < f.bottom())
            freeRectangles.push_back({f.x, u.bottom(), f.width, f.bottom() - u.bottom()});
    }
    if (u.y < f.bottom() && u.bottom() > f.y) {
        if (u.x > f.x && u.x < f.right()) freeRectangles.push_back({f.x, f.y, u.x - f.x, f.height});
        if (u.right() < f.right())
            freeRectangles.push_back({u.right(), f.y, f.right() - u.right(), f.height});
    }
    return true;
}

static bool inside(const PackRect& a, const PackRect& b) {
    return a.x >= b.x && a.y >= b.y && a.right() <= b.right() && a.bottom() <= b.bottom();
}

void MaxRectsBinPack::prune() {
    auto& fr = freeRectangles;
    for (size_t i = 0; i < fr.size(); ++i) {
        for (size_t j = i + 1; j < fr.size(); ++j) {
            // Of two equal rectangles the earlier goes and the later stays, so the area is never
            // lost. The inner loop must stop, as entry i is gone.
            if (inside(fr[i], fr[j])) {
                fr.erase(fr.begin() + static_cast<std::ptrdiff_t>(i));
                --i;
                break;
            }
            if (inside(fr[j], fr[i])) {
                fr.erase(fr.begin() + static_cast<std::ptrdiff_t>(j));
                --j;
            }
        }
    }
}

}  // namespace qxgame::utils
