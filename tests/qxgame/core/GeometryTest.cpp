/*
 * Checks geometry helpers against small figures worked out by hand: the winding and starting point
 * of outlines, the distance to a segment, points read from text, and the reshaping of textured
 * quads. One test also covers emptying a dynamic object in place. Each test builds its own input.
 */
#include <gtest/gtest.h>

#include "qxgame/utils/PointUtils.hpp"

using namespace qxgame::utils;
using P = std::vector<Point>;

TEST(Geometry, ClockwiseAndLeftmostStart) {
    P cw{{0, 0}, {100, 0}, {100, 50}, {0, 50}};
    EXPECT_EQ(PointUtils::getClockwisePoints(cw), cw);
    P ccw{{0, 0}, {0, 50}, {100, 50}, {100, 0}};
    // The wrong winding is undone by reversing the whole list, so the former last point comes
    // first.
    EXPECT_EQ(PointUtils::getClockwisePoints(ccw), (P{{100, 0}, {100, 50}, {0, 50}, {0, 0}}));
    // Points on one line enclose no area, so there is no winding to correct.
    P line{{0, 0}, {5, 0}, {10, 0}};
    EXPECT_EQ(PointUtils::getClockwisePoints(line), line);
    // The list is rotated, not sorted: the leftmost point comes first and the others follow in
    // their cyclic order.
    EXPECT_EQ(PointUtils::getMinXPoints({{5, 0}, {0, 3}, {10, 0}}), (P{{0, 3}, {10, 0}, {5, 0}}));
    EXPECT_EQ(PointUtils::getMinXPoints({{0, 1}, {3, 3}, {0, 9}}), (P{{0, 1}, {3, 3}, {0, 9}}));
    EXPECT_EQ(PointUtils::getMinXPoint({{0, 1}, {0, 9}}), (Point{0, 1}));  // the earlier of equals
    EXPECT_EQ(PointUtils::getMaxYPoint({{0, 1}, {3, 9}, {4, 9}}), (Point{3, 9}));
}

TEST(Geometry, DistanceToSegment) {
    EXPECT_EQ(PointUtils::pointToLine({0, 0}, {10, 0}, {5, 0}), 0);
    // Beyond the end of the segment the distance runs to the end point: sides 3 and 4 give 5.
    EXPECT_DOUBLE_EQ(PointUtils::pointToLine({0, 0}, {10, 0}, {13, 4}), 5);
    EXPECT_DOUBLE_EQ(PointUtils::pointToLine({0, 0}, {10, 0}, {5, 3}), 3);
    EXPECT_DOUBLE_EQ(PointUtils::pointToLine({2, 2}, {2, 2}, {5, 6}), 5);
}

TEST(Geometry, PointListText) {
    auto v = PhysicsUtils::parsingPoint("0,0 100,0 100,50");
    ASSERT_EQ(v.size(), 3u);
    EXPECT_EQ(v[2].x, 100);
    EXPECT_EQ(v[2].y, 50);
    // Fractions are cut towards zero, so -2.9 becomes -2, and text that is no number counts as 0.
    auto cut = PhysicsUtils::parsingPoint("1.7,-2.9 a,b 7");
    EXPECT_EQ(cut[0].x, 1);
    EXPECT_EQ(cut[0].y, -2);
    EXPECT_EQ(cut[1].x, 0);
    EXPECT_EQ(cut[2].y, 0);  // no comma: y is 0
    auto empty = PhysicsUtils::parsingPoint("");
    ASSERT_EQ(empty.size(), 1u);
    EXPECT_EQ(empty[0].x, 0);

    auto o = platform::runtime::Value::object({{"a", 1}});
    MemoryUtils::clearObject(o);
    EXPECT_EQ(o.objectRef().size(), 0u);
    o.set("b", 2);  // still usable
    MemoryUtils::clearObject(platform::runtime::Value::null());
}

#include "qxgame/utils/VertexUtils.hpp"

TEST(Geometry, QuadWidthShowsThePrefixOfTheTexture) {
    auto q = platform::display::Mesh::createQuad(100, 20);
    // The right edge moves to 30 and its texture coordinate to 30 / 100 = 0.3, so the picture is
    // cropped and not squeezed.
    VertexUtils::setWidth(*q, 30, 0);
    EXPECT_DOUBLE_EQ(q->vertexPosition(1).x, 30);
    EXPECT_DOUBLE_EQ(q->vertexPosition(3).x, 30);
    EXPECT_NEAR(q->texCoords(1).x, 0.3, 1e-6);  // vertex data is single precision
    EXPECT_NEAR(q->texCoords(3).x, 0.3, 1e-6);

    auto r = platform::display::Mesh::createQuad(100, 20);
    r->setX(10);
    auto c = VertexUtils::getVertexRectPos(*r);  // a strip of 100 along the x axis, 20 thick
    EXPECT_NEAR(c[0].x, 10, 1e-9);
    EXPECT_NEAR(c[0].y, -10, 1e-9);
    EXPECT_NEAR(c[1].x, 110, 1e-9);
    EXPECT_NEAR(c[3].y, 10, 1e-9);

    auto a = platform::display::Mesh::createQuad(100, 20);
    auto b = platform::display::Mesh::createQuad(100, 20);
    b->setX(150);
    // The checks add b's own x to its vertices, so they hold whether join moves the mesh or its
    // corners.
    VertexUtils::join(*a, *b);
    EXPECT_NEAR(b->vertexPosition(0).x + b->x(), 99, 1e-9);  // one pixel back from a's right edge
    EXPECT_NEAR(b->vertexPosition(2).x + b->x(), 99, 1e-9);
}
