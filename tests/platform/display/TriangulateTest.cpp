/*
 * Checks triangulate by area: the triangles it returns, as index triples into the outline, must
 * add up to the area of the outline itself. Their number is checked too, since overlaps and gaps
 * could cancel out in the sum.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/display/Canvas.hpp"

using namespace platform::display;

namespace {

double area(const std::vector<Point>& p) {
    double a = 0;
    // Shoelace sum; the modulo joins the last point to the first, and abs below makes the winding
    // irrelevant.
    for (size_t i = 0; i < p.size(); ++i)
        a += p[i].x * p[(i + 1) % p.size()].y - p[(i + 1) % p.size()].x * p[i].y;
    return std::abs(a) / 2;
}

}  // namespace

TEST(Triangulate, CoversTheOutlineExactlyWhateverItsWinding) {
    struct Case {
        const char* name;
        std::vector<Point> points;
        size_t triangles;
    };
    // An outline of n distinct points gives n - 2 triangles, so the comb's 12 give 10; the
    // repeated point adds none.
    const std::vector<Case> cases = {
        {"square", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 2},
        {"square, other winding", {{0, 10}, {10, 10}, {10, 0}, {0, 0}}, 2},
        {"L", {{0, 0}, {2, 0}, {2, 6}, {6, 6}, {6, 8}, {0, 8}}, 4},
        {"comb",
         {{0, 0}, {9, 0}, {9, 5}, {7, 5}, {7, 2}, {5, 2}, {5, 5}, {3, 5}, {3, 2}, {1, 2}, {1, 5}, {0, 5}},
         10},
        {"collinear point", {{0, 0}, {5, 0}, {10, 0}, {10, 10}}, 2},
        {"repeated point", {{0, 0}, {10, 0}, {10, 0}, {10, 10}, {0, 10}}, 2},
    };
    for (auto& c : cases) {
        auto idx = triangulate(c.points);
        ASSERT_EQ(idx.size() % 3, 0u) << c.name;
        EXPECT_EQ(idx.size() / 3, c.triangles) << c.name;
        double sum = 0;
        for (size_t t = 0; t < idx.size(); t += 3)
            sum += area({c.points[idx[t]], c.points[idx[t + 1]], c.points[idx[t + 2]]});
        EXPECT_NEAR(sum, area(c.points), 1e-9) << c.name;
    }
    EXPECT_TRUE(triangulate({{0, 0}, {1, 1}}).empty());
    EXPECT_TRUE(triangulate({{0, 0}, {1, 1}, {2, 2}}).empty());
}
