#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/Internal.hpp"
#include "platform/physics/Space.hpp"
#include "platform/runtime/Validate.hpp"
#include "support/platform/Support.hpp"

using namespace platform::physics;

namespace {

constexpr double kStep = 1.0 / 60;

std::shared_ptr<Body> boxBody(BodyType type, Vec2 at, double w, double h, Material m = {}) {
    auto b = Body::create(type);
    Shape s = Shape::box(-w / 2, -h / 2, w, h);
    s.material = m;
    b->addShape(s);
    b->setPosition(at);
    return b;
}

void run(Space& space, int steps) {
    for (int i = 0; i < steps; ++i) space.step(kStep, 10, 10);
}

bool touching(const Body& a, const Body& b) {
    for (const Contact& c : a.contacts())
        if (c.body1.get() == &b || c.body2.get() == &b) return true;
    return false;
}

}  // namespace

// The group and mask pairs the world gives its shapes, on real Box2D contacts: terrain 2, default 1,
// role main shape 8, hurt polygon 100, effects 4 with mask -5 (hits terrain) or -7 (does not).
TEST(PhysicsFilter, MeetMatrixHoldsOnBox2DContacts) {
    struct Kind {
        const char* name;
        InteractionFilter f;
    };
    const Kind kinds[] = {{"terrain", {2, -1}}, {"default", {1, -1}},   {"role", {8, -1}},
                          {"hurt", {100, -1}},  {"effectMap", {4, -5}}, {"effect", {4, -7}}};
    // Rows and columns in the order above.
    const bool meets[6][6] = {
        {1, 1, 1, 1, 1, 0}, {1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1},
        {1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 0, 0}, {0, 1, 1, 1, 0, 0},
    };
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j) {
            SCOPED_TRACE(std::string(kinds[i].name) + " with " + kinds[j].name);
            EXPECT_EQ(kinds[i].f.meets(kinds[j].f), meets[i][j]);
            Space space;
            auto a = boxBody(BodyType::Dynamic, {0, 0}, 20, 20);
            auto b = boxBody(BodyType::Dynamic, {12, 0}, 20, 20);
            a->setShapeFilter(0, kinds[i].f);
            b->setShapeFilter(0, kinds[j].f);
            space.add(a);
            space.add(b);
            space.step(kStep, 10, 10);
            EXPECT_EQ(touching(*a, *b), meets[i][j]);
        }
}

TEST(PhysicsFilter, ChangingAFilterInSpaceTakesEffect) {
    Space space;
    auto a = boxBody(BodyType::Dynamic, {0, 0}, 20, 20);
    auto b = boxBody(BodyType::Dynamic, {12, 0}, 20, 20);
    space.add(a);
    space.add(b);
    a->setShapeFilter(0, {4, -7});
    b->setShapeFilter(0, {2, -1});
    space.step(kStep, 10, 10);
    EXPECT_FALSE(touching(*a, *b));
    a->setShapeFilter(0, {4, -5});
    space.step(kStep, 10, 10);
    EXPECT_TRUE(touching(*a, *b));
}

// A body whose contact filter does not meet the other's keeps no contact with it (no collision,
// no begin event, nothing in either contact list) but is still found by queries and rays; the
// shapes' filters still count on their own. Changing the filter, even inside a step, takes effect.
TEST(PhysicsFilter, ContactFiltersDecideWhichPairsHaveContacts) {
    Space space{{0, 1000}};
    auto floor = boxBody(BodyType::Static, {0, 100}, 400, 20);
    auto probe = boxBody(BodyType::Dynamic, {0, 85}, 20, 20);
    auto faller = boxBody(BodyType::Dynamic, {60, 0}, 20, 20);
    floor->setContactFilter({2, -1});
    probe->setContactFilter({1, ~2});
    faller->setContactFilter({1, ~2});
    probe->setGravityScale(0);
    int begins = 0;
    space.setBeginContactListener([&](const std::vector<Contact>&) { ++begins; });
    space.add(floor);
    space.add(probe);
    space.add(faller);
    run(space, 30);
    EXPECT_FALSE(touching(*probe, *floor));
    EXPECT_FALSE(touching(*floor, *probe));
    EXPECT_EQ(begins, 0);
    EXPECT_GT(faller->position().y, 120) << "fell through the floor it keeps no contact with";
    EXPECT_EQ(space.bodiesInBody(*probe).size(), 1u);
    EXPECT_TRUE(space.rayCast({0, 0}, {0, 1}, {}).has_value());

    // Back on, from inside a step: the faller, reset above the floor, lands on it again.
    space.setBeginContactListener([&](const std::vector<Contact>&) {
        ++begins;
        probe->setContactFilter({1, -1});
        probe->setPosition({0, 85});  // wakes it: a sleeping body's contacts do not update
    });
    faller->setContactFilter({1, -1});
    faller->setPosition({60, 0});
    faller->setVelocity({});
    run(space, 60);
    EXPECT_NEAR(faller->position().y, 80, 2);
    EXPECT_TRUE(touching(*probe, *floor));
    EXPECT_GE(begins, 2);
}

// The test build checks the space after every step: a body out of its place fails the step.
TEST(PhysicsSpace, StepsCheckEveryBodyKnowsItsPlace) {
    if (!MUDRIK_VALIDATING) GTEST_SKIP() << "validation is compiled out";
    Space space;
    auto a = boxBody(BodyType::Dynamic, {0, 0}, 20, 20);
    auto b = boxBody(BodyType::Dynamic, {100, 0}, 20, 20);
    space.add(a);
    space.add(b);
    space.step(kStep, 10, 10);
    SpaceAccess::index(*a) = 1;  // as if a removal had moved b without telling it
    try {
        space.step(kStep, 10, 10);
        ADD_FAILURE() << "the step passed";
    } catch (const platform::runtime::ValidationError& e) {
        EXPECT_NE(std::string(e.what()).find("body 0 of the space says it is body 1"), std::string::npos)
            << e.what();
    }
    SpaceAccess::index(*a) = 0;
    EXPECT_NO_THROW(space.step(kStep, 10, 10));
}

TEST(PhysicsBody, FallsAndRestsOnStaticFloor) {
    Space space({0, 5000});
    auto floor = boxBody(BodyType::Static, {0, 525}, 1000, 50);
    auto box = boxBody(BodyType::Dynamic, {0, 0}, 20, 20);
    space.add(floor);
    space.add(box);
    run(space, 120);
    EXPECT_NEAR(box->position().y, 490, 1.0);
    EXPECT_NEAR(box->position().x, 0, 0.01);
    EXPECT_NEAR(box->velocity().y, 0, 1.0);
    EXPECT_TRUE(touching(*box, *floor));
    // Static terrain is never among the simulated bodies.
    for (const auto& b : space.liveBodies()) EXPECT_NE(b.get(), floor.get());
}

// The bodies a step moved follow type changes, freezing and leaving the space.
TEST(PhysicsBody, LiveBodiesFollowTypeAndPlace) {
    Space space({0, 5000});
    auto box = boxBody(BodyType::Dynamic, {0, 0}, 20, 20);
    space.add(box);
    auto live = [&] {
        space.step(kStep, 10, 10);
        auto all = space.liveBodies();
        return all.size() == 1 && all[0] == box;
    };
    EXPECT_TRUE(live());
    box->setType(BodyType::Static);
    EXPECT_FALSE(live());
    box->setType(BodyType::Kinematic);
    EXPECT_TRUE(live());
    box->setType(BodyType::Dynamic);
    box->setMovable(false);
    EXPECT_TRUE(live());
    space.remove(*box);
    EXPECT_FALSE(live());
    space.add(box);
    EXPECT_TRUE(live());
}

TEST(PhysicsBody, GravityScaleZeroKeepsABodyStill) {
    Space space({0, 5000});
    auto box = boxBody(BodyType::Dynamic, {10, 20}, 10, 10);
    box->setGravityScale(0);
    space.add(box);
    run(space, 60);
    EXPECT_EQ(box->position(), (Vec2{10, 20}));
    box->setGravityScale(1);
    run(space, 10);
    EXPECT_GT(box->position().y, 20);
}

TEST(PhysicsBody, VelocitiesArePixelsPerSecond) {
    Space space;
    auto box = boxBody(BodyType::Dynamic, {0, 0}, 10, 10);
    space.add(box);
    box->setVelocity({120, -60});
    run(space, 60);
    EXPECT_NEAR(box->position().x, 120, 0.01);
    EXPECT_NEAR(box->position().y, -60, 0.01);
}

TEST(PhysicsBody, WholePixelPositionsComeBackWhole) {
    Space space;
    auto box = boxBody(BodyType::Dynamic, {101, 37}, 10, 10);
    space.add(box);
    EXPECT_EQ(box->position(), (Vec2{101, 37}));
    box->setPosition({-2399, 799});
    EXPECT_EQ(box->position(), (Vec2{-2399, 799}));
    space.remove(*box);  // leaving keeps the state
    EXPECT_EQ(box->position(), (Vec2{-2399, 799}));
}

// 1/32 m is exact in Box2D's floats and falls halfway between two thousandths of a pixel.
TEST(PhysicsBody, PlacesAndSpeedsComeBackToTheThousandthHalvesAwayFromZero) {
    Space space;
    auto box = boxBody(BodyType::Dynamic, {1.5625, -1.5625}, 10, 10);
    box->setGravityScale(0);
    box->setVelocity({-4.6875, 0.0004});
    space.add(box);
    EXPECT_EQ(box->position(), (Vec2{1.563, -1.563}));
    EXPECT_EQ(box->velocity(), (Vec2{-4.688, 0}));
}

TEST(PhysicsBody, StateSurvivesLeavingAndRejoining) {
    Space space({0, 5000});
    auto box = boxBody(BodyType::Dynamic, {0, 0}, 10, 10);
    box->setFixedRotation(true);
    box->setGravityScale(0);
    box->setVelocity({60, 0});
    space.add(box);
    run(space, 30);
    space.remove(*box);
    EXPECT_EQ(box->space(), nullptr);
    EXPECT_NEAR(box->position().x, 30, 0.01);
    EXPECT_NEAR(box->velocity().x, 60, 0.01);
    Space other;
    other.add(box);
    run(other, 30);
    EXPECT_NEAR(box->position().x, 60, 0.01);
    EXPECT_THROW(space.add(box), std::logic_error);
}

TEST(PhysicsBody, FrozenBodyHoldsPlaceAndCarriesOthers) {
    Space space({0, 5000});
    auto shelf = boxBody(BodyType::Dynamic, {0, 100}, 200, 20);
    auto box = boxBody(BodyType::Dynamic, {0, 0}, 20, 20);
    shelf->setMovable(false);
    space.add(shelf);
    space.add(box);
    shelf->setVelocity({300, 0});  // ignored while frozen
    run(space, 90);
    EXPECT_EQ(shelf->position(), (Vec2{0, 100}));
    EXPECT_NEAR(box->position().y, 80, 1.0);
    shelf->setMovable(true);
    run(space, 10);
    EXPECT_GT(shelf->position().y, 100);
    EXPECT_EQ(shelf->type(), BodyType::Dynamic);
}

TEST(PhysicsBody, BulletsDoNotTunnelThroughThinMovingBodies) {
    enum Mode { Plain, Bullet, WhenFast };
    for (Mode mode : {Plain, Bullet, WhenFast}) {
        SCOPED_TRACE(mode == Plain ? "plain" : mode == Bullet ? "bullet" : "bullet when fast");
        Space space;
        auto wall = boxBody(BodyType::Dynamic, {0, 0}, 4, 200, {0, 0, 0, 50});
        wall->setGravityScale(0);
        auto shot = boxBody(BodyType::Dynamic, {-150, 0}, 10, 10);
        shot->setBullet(mode == Bullet);
        shot->setBulletWhenFast(mode == WhenFast);
        shot->setVelocity({6000, 0});  // 100 px a step: from one side of the wall to the other
        space.add(wall);
        space.add(shot);
        run(space, 3);
        EXPECT_EQ(shot->position().x < 0, mode != Plain);
    }
}

// A body that asks for it is a bullet only in steps it starts fast, gravity of the step counted.
TEST(PhysicsBody, BulletWhenFastFollowsTheSpeed) {
    Space space({0, 5000});
    auto box = boxBody(BodyType::Dynamic, {0, 0}, 10, 10);
    box->setGravityScale(0);
    box->setBulletWhenFast(true);
    space.add(box);
    struct Case {
        Vec2 velocity;
        double gravityScale;
        bool bullet;
    };
    const Case cases[] = {
        {{0, 0}, 0, false},    {{719, 0}, 0, false}, {{721, 0}, 0, true},
        {{0, -720}, 0, false}, {{0, 600}, 0, false}, {{0, 650}, 1, true},  // plus a step of gravity: 733 px/s
        {{0, -2000}, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.velocity.x << "," << c.velocity.y << " gravity " << c.gravityScale);
        box->setGravityScale(c.gravityScale);
        box->setVelocity(c.velocity);
        space.step(kStep, 10, 10);
        EXPECT_EQ(box->bullet(), c.bullet);
    }
    box->setBulletWhenFast(false);
    EXPECT_FALSE(box->bullet());  // back to its own flag
    box->setBullet(true);
    EXPECT_TRUE(box->bullet());
}

// The friction mapping must keep what the world relies on: a foot holds a role on a slope, a
// frictionless trunk slides down a wall, and surface velocity lets a walking body keep its speed.
TEST(PhysicsMaterial, FootHoldsOnSlopeAndFrictionlessSlidesOnWall) {
    Space space({0, 5000});
    auto slope = Body::create(BodyType::Static);
    Shape ground = Shape::polygon({{0, 0}, {400, -200}, {400, 100}, {0, 100}});  // about 27 degrees
    ground.material = {0, 0.8, 1, 1};
    slope->addShape(ground);
    space.add(slope);
    auto foot = Body::create();
    Shape circle = Shape::circle(6, {0, -6});
    circle.material = {0, 1, 1, 1};
    foot->addShape(circle);
    foot->setFixedRotation(true);
    foot->setPosition({200, -98});
    space.add(foot);
    run(space, 30);
    const Vec2 settled = foot->position();
    run(space, 120);
    EXPECT_NEAR(foot->position().x, settled.x, 0.5);
    EXPECT_NEAR(foot->position().y, settled.y, 0.5);

    auto wall = boxBody(BodyType::Static, {-500, 0}, 20, 2000, {0, 0, 2, 1});
    auto trunk = boxBody(BodyType::Dynamic, {-480, -500}, 14, 100, {0, 0, 0, 1});
    trunk->setFixedRotation(true);
    space.add(wall);
    space.add(trunk);
    for (int i = 0; i < 30; ++i) {
        trunk->setVelocity({-120, trunk->velocity().y});  // pressed into the wall
        space.step(kStep, 10, 10);
    }
    EXPECT_TRUE(touching(*trunk, *wall));
    // Free fall over 30 steps, as Box2D integrates it (g dt^2 (1 + 2 + ... + 30)): the wall takes nothing.
    EXPECT_NEAR(trunk->position().y - -500, 5000.0 / 3600 * 465, 1);
}

TEST(PhysicsMaterial, SurfaceVelocityKeepsFrictionFromBraking) {
    Space space({0, 5000});
    auto floor = boxBody(BodyType::Static, {0, 25}, 4000, 50, {0, 0.8, 1, 1});
    space.add(floor);
    auto make = [&](double x) {
        auto b = boxBody(BodyType::Dynamic, {x, -10}, 20, 20, {0, 1, 1, 1});
        b->setFixedRotation(true);
        space.add(b);
        return b;
    };
    auto braked = make(-1000), walker = make(0);
    run(space, 10);
    braked->setVelocity({300, 0});
    walker->setVelocity({300, 0});
    walker->setSurfaceVelocity({300, 0});
    run(space, 20);
    EXPECT_LT(braked->velocity().x, 10);
    EXPECT_NEAR(walker->velocity().x, 300, 3);
}

TEST(PhysicsBody, ScalingShapesAfterCreation) {
    Space space;
    auto b = Body::create(BodyType::Static);
    b->addShape(Shape::box(0, -10, 10, 10));
    b->addShape(Shape::circle(5, {20, 0}));
    space.add(b);
    b->scaleShapes(-2, 3);
    EXPECT_EQ(b->shapes()[0].vertices()[1], (Vec2{-20, -30}));
    EXPECT_EQ(b->shapes()[1].center(), (Vec2{-40, 0}));
    EXPECT_NEAR(b->shapes()[1].radius(), 5 * std::sqrt(6.0), 1e-9);
    // Box2D sees the new extent.
    EXPECT_EQ(space.bodiesUnderPoint({-15, -25}).size(), 1u);
    EXPECT_TRUE(space.bodiesUnderPoint({5, -5}).empty());
    EXPECT_THROW(b->scaleShapes(0, 1), std::invalid_argument);
    EXPECT_EQ(b->shapes()[0].vertices()[1], (Vec2{-20, -30}));  // unchanged by the refused scale
}

TEST(PhysicsShape, RefusesWhatBox2DCannotHold) {
    EXPECT_THROW(Shape::polygon({{0, 0}, {10, 0}}), std::invalid_argument);
    EXPECT_THROW(Shape::polygon({{0, 0}, {10, 0}, {20, 0}}), std::invalid_argument);  // no area
    EXPECT_THROW(Shape::polygon({{0, 0}, {10, 0}, {5, 2}, {10, 10}, {0, 10}}),
                 std::invalid_argument);  // concave
    EXPECT_THROW(Shape::polygon({{0, 0}, {2, 0}, {3, 1}, {4, 2}, {4, 4}, {3, 5}, {2, 6}, {0, 6}, {-1, 3}}),
                 std::invalid_argument);  // nine corners
    EXPECT_THROW(Shape::circle(0), std::invalid_argument);
    // Points, radii and scales that Box2D's floats cannot hold.
    EXPECT_THROW(Shape::polygon({{0, 0}, {1e300, 0}, {0, 10}}), std::invalid_argument);
    EXPECT_THROW(Shape::polygon({{0, 0}, {10, 0}, {0, std::nan("")}}), std::invalid_argument);
    EXPECT_THROW(Shape::circle(1e30), std::invalid_argument);
    EXPECT_THROW(Shape::circle(1, {0, 2e7}), std::invalid_argument);
    EXPECT_THROW(Shape::box(0, 0, 10, 10).scale(1e300, 1), std::invalid_argument);
    EXPECT_THROW(Shape::circle(1).scale(1e300, 1e300), std::invalid_argument);
    // Either winding, and repeated points are welded away.
    EXPECT_EQ(Shape::polygon({{0, 0}, {0, 10}, {10, 10}, {10, 10}, {10, 0}}).vertices().size(), 4u);
}

// What a script or a save hands over that Box2D cannot hold (no number, infinite, far beyond any
// level) leaves the body as it was, in a space or not, with a log line; the space steps on.
TEST(PhysicsBody, OutOfRangeValuesLeaveTheBodyAsItWas) {
    testing_support::TraceCapture trace;
    const double nan = std::nan(""), inf = INFINITY;
    Space space;
    auto inside = boxBody(BodyType::Dynamic, {10, 20}, 10, 10);
    space.add(inside);
    auto outside = boxBody(BodyType::Dynamic, {210, 20}, 10, 10);
    for (auto* b : {inside.get(), outside.get()}) {
        const Vec2 at = b->position();
        b->setVelocity({30, 0});
        for (Vec2 p : {Vec2{1e300, 0}, Vec2{0, nan}, Vec2{-inf, 0}, Vec2{0, kMaxCoordinate * 2}}) {
            b->setPosition(p);
            EXPECT_EQ(b->position(), at);
        }
        for (Vec2 v : {Vec2{inf, 0}, Vec2{nan, 1}, Vec2{0, 1e30}}) {
            b->setVelocity(v);
            EXPECT_EQ(b->velocity(), (Vec2{30, 0}));
        }
        b->setRotation(nan);
        b->setAngularVelocity(inf);
        b->setGravityScale(nan);
        EXPECT_EQ(b->rotation(), 0);
        EXPECT_EQ(b->angularVelocity(), 0);
    }
    space.add(outside);
    run(space, 5);
    EXPECT_NEAR(inside->position().x, 12.5, 0.1);
    EXPECT_NEAR(outside->position().x, 212.5, 0.1);
    EXPECT_NEAR(outside->position().y, 20, 0.1);
    EXPECT_TRUE(trace.contains("physics: position out of range, ignored"));
    EXPECT_TRUE(trace.contains("physics: velocity out of range, ignored"));
    // The bounds themselves are taken.
    inside->setPosition({kMaxCoordinate, -kMaxCoordinate});
    EXPECT_NEAR(inside->position().x, kMaxCoordinate, 1);
    EXPECT_NEAR(inside->position().y, -kMaxCoordinate, 1);
}
