#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "platform/physics/Decompose.hpp"
#include "platform/physics/Shape.hpp"

using namespace platform::physics;

namespace {

double signedArea(const std::vector<Vec2>& v) {
    double a = 0;
    for (size_t i = 0; i < v.size(); ++i) a += v[i].cross(v[(i + 1) % v.size()]);
    return a / 2;
}

bool insidePolygon(const std::vector<Vec2>& v, Vec2 p) {
    bool in = false;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++)
        if ((v[i].y > p.y) != (v[j].y > p.y) &&
            p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
            in = !in;
    return in;
}

// Every piece is a shape Box2D takes, keeps the outline's winding and its corners; together the pieces
// tile the outline: sample points inside it lie in exactly one piece, outside it in none.
void expectTiling(const std::vector<Vec2>& outline, const ConvexPieces& r) {
    ASSERT_TRUE(r.ok()) << r.error;
    ASSERT_FALSE(r.pieces.empty());
    double sum = 0;
    for (const auto& piece : r.pieces) {
        EXPECT_LE(piece.size(), 8u);
        EXPECT_NO_THROW(Shape::polygon(piece));
        EXPECT_GT(signedArea(piece) * signedArea(outline), 0);
        for (const Vec2& p : piece) EXPECT_NE(std::find(outline.begin(), outline.end(), p), outline.end());
        sum += std::abs(signedArea(piece));
    }
    EXPECT_NEAR(sum, std::abs(signedArea(outline)), 1e-6);
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    for (const Vec2& p : outline)
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    for (double x = x0 + 0.37; x < x1; x += (x1 - x0) / 41)
        for (double y = y0 + 0.61; y < y1; y += (y1 - y0) / 43) {
            int holders = 0;
            for (const auto& piece : r.pieces) holders += insidePolygon(piece, {x, y});
            EXPECT_EQ(holders, insidePolygon(outline, {x, y}) ? 1 : 0) << "at " << x << ", " << y;
        }
}

std::vector<Vec2> reversed(std::vector<Vec2> v) {
    std::reverse(v.begin(), v.end());
    return v;
}

}  // namespace

TEST(PhysicsDecompose, SimpleOutlinesInEitherWinding) {
    const double pi = std::acos(-1.0);
    std::vector<Vec2> star;  // 20 corners, every other one pulled in
    for (int i = 0; i < 20; ++i) {
        double r = i % 2 ? 40 : 100, a = 2 * pi * i / 20;
        star.push_back({std::round(r * std::cos(a)), std::round(r * std::sin(a))});
    }
    std::vector<Vec2> circle12;
    for (int i = 0; i < 12; ++i)
        circle12.push_back({100 * std::cos(2 * pi * i / 12), 100 * std::sin(2 * pi * i / 12)});
    std::vector<Vec2> comb{{0, 0}, {0, -50}};  // terrain with teeth on top
    for (int t = 0; t < 8; ++t) {
        double x = t * 40;
        comb.insert(comb.end(), {{x + 10, -50}, {x + 10, -80}, {x + 30, -80}, {x + 30, -50}, {x + 40, -50}});
    }
    comb.push_back({320, 0});
    const struct {
        const char* what;
        std::vector<Vec2> outline;
        size_t maxPieces;
    } cases[] = {
        {"square", {{0, 0}, {100, 0}, {100, 50}, {0, 50}}, 1},
        {"L shape", {{0, 0}, {100, 0}, {100, 30}, {30, 30}, {30, 100}, {0, 100}}, 2},
        {"20-corner star", star, 14},  // 18 triangles before merging
        {"convex 12-gon, over Box2D's limit", circle12, 2},
        {"comb", comb, 20},
        {"slope with a dent",
         {{0, 0}, {200, -100}, {250, -60}, {300, -100}, {400, 0}, {400, 50}, {0, 50}},
         3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& outline : {c.outline, reversed(c.outline)}) {
            ConvexPieces r = decomposeConvex(outline);
            expectTiling(outline, r);
            EXPECT_LE(r.pieces.size(), c.maxPieces);
        }
    }
}

// Star-shaped outlines (simple by construction) with many corners at fractional coordinates, some
// nearly on a line with their neighbours: numerical trouble would show as a refusal or a bad tiling.
TEST(PhysicsDecompose, RandomStarShapedOutlines) {
    std::mt19937 rng(20261226);
    std::uniform_real_distribution<double> radius(20, 400), jitter(-0.01, 0.01);
    const double pi = std::acos(-1.0);
    for (int k = 0; k < 20; ++k) {
        const int n = 5 + k * 6;
        std::vector<Vec2> outline;
        double r = radius(rng);
        for (int i = 0; i < n; ++i) {
            if (k % 3 != 0 || i % 4 == 0) r = radius(rng);  // every third outline has runs of equal radii
            double a = 2 * pi * (i + 0.5 + jitter(rng)) / n;
            outline.push_back({1000 + r * std::cos(a), 500 + r * std::sin(a)});
        }
        SCOPED_TRACE("outline " + std::to_string(k) + " of " + std::to_string(n) + " corners");
        expectTiling(outline, decomposeConvex(outline));
    }
}

TEST(PhysicsDecompose, CleansRepeatedAndCollinearPoints) {
    // A closing point equal to the first, a repeated corner and a midpoint on an edge.
    std::vector<Vec2> outline{{0, 0}, {50, 0}, {100, 0}, {100, 50}, {100, 50}, {0, 50}, {0, 0}};
    ConvexPieces r = decomposeConvex(outline);
    ASSERT_TRUE(r.ok()) << r.error;
    ASSERT_EQ(r.pieces.size(), 1u);
    EXPECT_EQ(r.pieces[0].size(), 4u);
}

TEST(PhysicsDecompose, RefusesOutlinesThatAreNotSimplePolygons) {
    const struct {
        const char* what;
        std::vector<Vec2> outline;
    } cases[] = {
        {"nothing", {}},
        {"two points", {{0, 0}, {10, 10}}},
        {"all on one line", {{0, 0}, {10, 0}, {20, 0}, {5, 0}}},
        {"one point repeated", {{3, 3}, {3, 3}, {3, 3}}},
        {"bow tie", {{0, 0}, {100, 100}, {100, 0}, {0, 100}}},
        {"corner touching an edge", {{0, 0}, {100, 0}, {100, 100}, {50, 0}, {0, 100}}},
        {"figure eight through one point", {{0, 0}, {50, 50}, {100, 0}, {100, 100}, {50, 50}, {0, 100}}},
        {"not a number", {{0, 0}, {NAN, 0}, {10, 10}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ConvexPieces r = decomposeConvex(c.outline);
        EXPECT_FALSE(r.ok());
        EXPECT_FALSE(r.error.empty());
        EXPECT_TRUE(r.pieces.empty());
    }
}

// Long outlines stay affordable: a comb of many teeth splits in time at most quadratic in its
// points (the benchmark measures it), and one past the cap is refused at once.
TEST(PhysicsDecompose, LongOutlinesUpToTheCap) {
    auto comb = [](int teeth) {
        std::vector<Vec2> v{{0, 0}, {0, -50}};
        for (int t = 0; t < teeth; ++t) {
            double x = t * 40;
            v.insert(v.end(), {{x + 10, -50}, {x + 10, -80}, {x + 30, -80}, {x + 30, -50}, {x + 40, -50}});
        }
        v.push_back({teeth * 40.0, 0});
        return v;
    };
    auto fits = comb(static_cast<int>(kMaxOutlineVertices / 5) - 1);
    ASSERT_LE(fits.size(), kMaxOutlineVertices);
    expectTiling(fits, decomposeConvex(fits));
    auto tooLong = comb(2000);
    ConvexPieces r = decomposeConvex(tooLong);
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.error.find("more than 4096"), std::string::npos) << r.error;
}
