/*
 * Checks the questions that can be asked of a space without stepping it (ray casts, bodies under a
 * point, bodies overlapping a body), the signed distance between two bodies, and the debug scene
 * after a simulated fall. The query tests share a fixture with one static rectangle, so every
 * expected value follows from its edges in world pixels, with y growing downward. The distance
 * cases need no space at all.
 */
#include <gtest/gtest.h>

#include "platform/physics/Space.hpp"

using namespace platform::physics;

namespace {

// The box is centred on the body's origin, so `at` is its middle: 40 x 40 at (150, 100) spans y 80
// to 120. The angle is in radians.
std::shared_ptr<Body> boxBody(BodyType type, Vec2 at, double w, double h, double angle = 0) {
    auto b = Body::create(type);
    b->addShape(Shape::box(-w / 2, -h / 2, w, h));
    b->setPosition(at);
    b->setRotation(angle);
    return b;
}

// One static terrain piece, 200 x 100, from (100, 200) to (300, 300), in the terrain group.
struct OnePiece : ::testing::Test {
    Space space;
    std::shared_ptr<Body> piece = Body::create(BodyType::Static);
    void SetUp() override {
        // Unlike boxBody, this box starts at the body's origin, so the position set below is its
        // top left corner.
        Shape s = Shape::box(0, 0, 200, 100);
        s.filter = {2, -1};
        piece->addShape(s);
        piece->setPosition({100, 200});
        space.add(piece);
    }
};

}  // namespace

TEST_F(OnePiece, RayCastFindsTheNearestMatchingShape) {
    struct Case {
        const char* what;
        Vec2 origin, direction;
        InteractionFilter filter;
        double distance;  // < 0: no hit
    };
    // Both filters must agree. With {8, 2} the ray's mask holds the terrain's group 2, and the
    // terrain's mask -1 holds group 8. Mask 4 shares no bit with group 2, and group 0 shares no
    // bit with any mask, so those rays pass through. The diagonal ray meets the corner at (100,
    // 200), 100 right and 100 down from its origin.
    const Case cases[] = {
        {"straight down onto the top", {150, 0}, {0, 1}, {8, 2}, 200},
        {"direction length does not matter", {150, 0}, {0, 37}, {8, 2}, 200},
        {"from the left onto the side", {0, 250}, {1, 0}, {8, 2}, 100},
        {"diagonally", {0, 100}, {1, 1}, {8, 2}, 100 * std::sqrt(2.0)},
        {"pointing away", {150, 0}, {0, -1}, {8, 2}, -1},
        {"missing beside it", {50, 0}, {0, 1}, {8, 2}, -1},
        {"from inside: outer surfaces only", {150, 250}, {0, 1}, {8, 2}, -1},
        {"a mask without the terrain bit", {150, 0}, {0, 1}, {8, 4}, -1},
        {"a group the terrain's mask refuses", {150, 0}, {0, 1}, {0, 2}, -1},
        {"no direction", {150, 0}, {0, 0}, {8, 2}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto hit = space.rayCast(c.origin, c.direction, c.filter);
        if (c.distance < 0) {
            EXPECT_FALSE(hit.has_value());
            continue;
        }
        ASSERT_TRUE(hit.has_value());
        EXPECT_NEAR(hit->distance, c.distance, 0.01);
        EXPECT_EQ(hit->body, piece);
    }
}

TEST_F(OnePiece, RayCastTakesTheNearerOfTwo) {
    auto nearer = boxBody(BodyType::Static, {150, 100}, 40, 40);  // top at 80
    // Gives the box the terrain's group too, so the ray's mask accepts both bodies and distance
    // alone decides: 80 against 200.
    nearer->setShapeFilter(0, {2, -1});
    space.add(nearer);
    auto hit = space.rayCast({150, 0}, {0, 1}, {8, 2});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->body, nearer);
    EXPECT_NEAR(hit->distance, 80, 0.01);
    EXPECT_NEAR(hit->point.y, 80, 0.01);
    // The normal points out of the surface, back toward the ray's origin.
    EXPECT_NEAR(hit->normal.y, -1, 1e-6);
}

// The points lie one pixel inside or outside the edges x 100 and 300, y 200 and 300.
TEST_F(OnePiece, PointQuery) {
    EXPECT_EQ(space.bodiesUnderPoint({150, 250}), std::vector{piece});
    EXPECT_EQ(space.bodiesUnderPoint({299, 201}), std::vector{piece});
    EXPECT_TRUE(space.bodiesUnderPoint({99, 250}).empty());
    EXPECT_TRUE(space.bodiesUnderPoint({150, 301}).empty());
}

TEST_F(OnePiece, BodiesInBodyAlsoForABodyOutsideTheSpace) {
    // A foot probe that never joins the space.
    auto probe = Body::create();
    // The origin is the middle of the probe's bottom edge. At y 205 it covers 195 to 205 and dips
    // 5 into the piece; at y 180 it ends 20 above it.
    probe->addShape(Shape::box(-5, -10, 10, 10));
    probe->setPosition({150, 205});
    EXPECT_EQ(space.bodiesInBody(*probe), std::vector{piece});
    probe->setPosition({150, 180});
    EXPECT_TRUE(space.bodiesInBody(*probe).empty());
    // A body in the space does not find itself.
    auto inside = boxBody(BodyType::Dynamic, {150, 250}, 10, 10);
    space.add(inside);
    EXPECT_EQ(space.bodiesInBody(*inside), std::vector{piece});
    // A shape wholly inside another counts as overlapping, whichever of the two is asked.
    EXPECT_EQ(space.bodiesInBody(*piece), std::vector{inside});
}

TEST(PhysicsDistance, SignedDistanceOfBoxesAndCircles) {
    auto circle = [](Vec2 at, double r) {
        auto b = Body::create();
        b->addShape(Shape::circle(r));
        b->setPosition(at);
        return b;
    };
    struct Case {
        const char* what;
        std::shared_ptr<Body> a, b;
        double distance;
    };
    const double pi = std::acos(-1.0);
    // A negative distance is the depth of the overlap. The sunk box has its bottom at -48 + 10 =
    // -38, 12 below the floor's top at -50. Corner to corner leaves gaps of 3 and 4, so 5. The
    // circle inside the box is 10 from the nearest side and needs its radius of 5 more to get out,
    // so -15.
    const Case cases[] = {
        {"boxes 30 apart", boxBody(BodyType::Static, {0, 0}, 100, 100),
         boxBody(BodyType::Static, {130, 0}, 100, 100), 30},
        {"boxes overlapping by 20", boxBody(BodyType::Static, {0, 0}, 100, 100),
         boxBody(BodyType::Static, {80, 0}, 100, 100), -20},
        {"a box sunk 12 into a floor", boxBody(BodyType::Static, {0, 0}, 1000, 100),
         boxBody(BodyType::Static, {300, -48}, 20, 20), -12},
        {"boxes touching", boxBody(BodyType::Static, {0, 0}, 100, 100),
         boxBody(BodyType::Static, {0, 100}, 100, 100), 0},
        {"corner to corner", boxBody(BodyType::Static, {0, 0}, 10, 10),
         boxBody(BodyType::Static, {13, 14}, 10, 10), 5},
        {"a turned box", boxBody(BodyType::Static, {0, 0}, 10, 10, pi / 4),
         boxBody(BodyType::Static, {5 * std::sqrt(2.0) + 10, 0}, 20, 20), 0},
        {"circles apart", circle({0, 0}, 5), circle({20, 0}, 5), 10},
        {"circles overlapping", circle({0, 0}, 5), circle({8, 0}, 5), -2},
        {"circle beside a box", circle({0, 0}, 5), boxBody(BodyType::Static, {20, 0}, 10, 10), 10},
        {"circle dipping into a box", circle({0, 0}, 5), boxBody(BodyType::Static, {8, 0}, 10, 10), -2},
        {"circle centred inside a box", boxBody(BodyType::Static, {0, 0}, 100, 100), circle({0, 40}, 5), -15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BodyDistance d = distance(*c.a, *c.b);
        EXPECT_NEAR(d.distance, c.distance, 1e-6);
        EXPECT_NEAR(distance(*c.b, *c.a).distance, c.distance, 1e-6);
        // The points bridge the gap (or the overlap) between the two bodies.
        EXPECT_NEAR((d.point2 - d.point1).length(), std::abs(c.distance), 1e-6);
    }
    // A body without shapes has no surface to measure to, so it is infinitely far from everything.
    auto empty = Body::create();
    EXPECT_TRUE(std::isinf(distance(*empty, *circle({0, 0}, 1)).distance));
}

TEST(PhysicsDebug, SceneListsShapesInWorldPixelsAndContacts) {
    Space space({0, 5000});
    auto floor = boxBody(BodyType::Static, {0, 25}, 400, 50);
    auto ball = Body::create();
    // The offset puts the circle's lowest point at the body's origin, so the ball starts just
    // touching the floor's top at y 0.
    ball->addShape(Shape::circle(10, {0, -10}));
    ball->setPosition({30, 0});
    space.add(floor);
    space.add(ball);
    for (int i = 0; i < 30; ++i) space.step(1.0 / 60, 10, 10);
    DebugScene scene = space.debugScene();
    ASSERT_EQ(scene.shapes.size(), 2u);
    const DebugShape& f = scene.shapes[0];
    EXPECT_EQ(f.kind, Shape::Kind::Polygon);
    EXPECT_EQ(f.type, BodyType::Static);
    // Corners run from the top left through the top right, so index 2 is the bottom right: local
    // (200, 25) moved by the body's (0, 25).
    EXPECT_EQ(f.vertices[2], (Vec2{200, 50}));
    const DebugShape& c = scene.shapes[1];
    EXPECT_EQ(c.kind, Shape::Kind::Circle);
    EXPECT_NEAR(c.center.x, 30, 0.5);
    EXPECT_NEAR(c.center.y, -10, 1.0);
    EXPECT_DOUBLE_EQ(c.radius, 10);
    ASSERT_FALSE(scene.contacts.empty());
    EXPECT_NEAR(scene.contacts[0].point.y, 0, 1.0);
    // Only the axis is checked, since the sign depends on which body comes first in the contact.
    EXPECT_NEAR(std::abs(scene.contacts[0].normal.y), 1, 1e-3);
}
