#include <gtest/gtest.h>

#include "platform/physics/Space.hpp"

using namespace platform::physics;

namespace {

constexpr double kStep = 1.0 / 60;

std::shared_ptr<Body> boxBody(BodyType type, Vec2 at, double w, double h) {
    auto b = Body::create(type);
    b->addShape(Shape::box(-w / 2, -h / 2, w, h));
    b->setPosition(at);
    b->setFixedRotation(true);
    return b;
}

// The normal of a pre-contact, turned to point from the other body toward `mover`.
Vec2 towards(const PreContact& c, const Body& mover) {
    return &c.second == &mover ? c.normal : -c.normal;
}

struct OneWay : ::testing::Test {
    Space space{{0, 5000}};
    std::shared_ptr<Body> platform = boxBody(BodyType::Static, {0, 300}, 200, 20);  // top at y 290
    std::shared_ptr<Body> mover;
    int asked = 0, begun = 0;

    void SetUp() override { space.add(platform); }
    void place(Vec2 at, Vec2 velocity) {
        mover = boxBody(BodyType::Dynamic, at, 20, 20);
        mover->setVelocity(velocity);
        space.add(mover);
    }
    void run(int steps) {
        for (int i = 0; i < steps; ++i) space.step(kStep, 10, 10);
    }
};

}  // namespace

TEST_F(OneWay, BodyJumpsUpThroughAndLandsOnIt) {
    space.setPreContactListener({[&](const PreContact& c) {
        ++asked;
        // From below (the normal points down at the mover): let it through while it overlaps.
        return towards(c, *mover).y > 0 ? PreContactOutcome::Ignore : PreContactOutcome::AcceptThisStep;
    }});
    place({0, 400}, {0, -1500});
    double highest = 400;
    for (int i = 0; i < 120; ++i) {
        space.step(kStep, 10, 10);
        highest = std::min(highest, mover->position().y);
    }
    EXPECT_LT(highest, 250);                     // it rose clear above the top
    EXPECT_NEAR(mover->position().y, 280, 1.0);  // and came to rest on it
    EXPECT_NEAR(mover->velocity().y, 0, 1.0);
    EXPECT_GT(asked, 1);
}

TEST_F(OneWay, SideContactStaysIgnoredWhileTouching) {
    space.setGravity({});
    space.setPreContactListener({[&](const PreContact& c) {
        ++asked;
        return std::abs(towards(c, *mover).x) > 0.95 ? PreContactOutcome::Ignore
                                                     : PreContactOutcome::AcceptThisStep;
    }});
    place({-130, 300}, {600, 0});
    run(10);  // in from the left side, and well inside
    EXPECT_EQ(asked, 1);
    ASSERT_FALSE(mover->contacts().empty());
    EXPECT_TRUE(mover->contacts()[0].ignored);
    mover->setVelocity({0, -300});  // now it would meet the top from below: still not asked
    run(3);
    EXPECT_EQ(asked, 1);
    mover->setVelocity({0, -1200});
    run(20);  // out over the top and clear of it
    EXPECT_TRUE(mover->contacts().empty());
    mover->setPosition({0, 250});
    mover->setVelocity({0, 600});
    run(20);  // meets it anew from above
    EXPECT_GT(asked, 1);
    EXPECT_NEAR(mover->position().y, 280, 1.0);
}

TEST_F(OneWay, LastingAnswersAreNotAskedAgain) {
    struct Case {
        PreContactOutcome answer;
        bool askedEveryStep;
    };
    for (Case c : {Case{PreContactOutcome::Accept, false}, Case{PreContactOutcome::AcceptThisStep, true},
                   Case{PreContactOutcome::Ignore, false}}) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        Space s({0, 0});
        auto floor = boxBody(BodyType::Static, {0, 0}, 200, 20);
        auto box = boxBody(BodyType::Dynamic, {0, -15}, 20, 20);  // overlapping the floor by 5 px
        box->setGravityScale(0);
        s.add(floor);
        s.add(box);
        int n = 0;
        s.setPreContactListener({[&](const PreContact&) {
            ++n;
            return c.answer;
        }});
        for (int i = 0; i < 10; ++i) s.step(kStep, 10, 10);
        EXPECT_EQ(n, c.askedEveryStep ? 10 : 1);
    }
}

// A lasting answer belongs to its pair: the floor's other contacts are still asked, and a pair
// that parted (here by a removal) is asked afresh when it meets again.
TEST_F(OneWay, LastingAnswersStayWithTheirPair) {
    Space s({0, 0});
    auto floor = boxBody(BodyType::Static, {0, 0}, 400, 20);
    auto kept = boxBody(BodyType::Dynamic, {-100, -15}, 20, 20);
    auto asked = boxBody(BodyType::Dynamic, {100, -15}, 20, 20);
    for (auto& b : {floor, kept, asked}) {
        b->setGravityScale(0);
        s.add(b);
    }
    int keptAsked = 0, askedAsked = 0;
    s.setPreContactListener({[&](const PreContact& c) {
        if (&c.first == kept.get() || &c.second == kept.get()) {
            ++keptAsked;
            return PreContactOutcome::Ignore;
        }
        ++askedAsked;
        return PreContactOutcome::AcceptThisStep;
    }});
    auto run = [&](int steps) {
        for (int i = 0; i < steps; ++i) s.step(kStep, 10, 10);
    };
    run(10);
    EXPECT_EQ(keptAsked, 1);
    EXPECT_EQ(askedAsked, 10);
    s.remove(*kept);
    run(2);
    s.add(kept);
    run(5);
    EXPECT_EQ(keptAsked, 2);
    EXPECT_EQ(askedAsked, 17);
}

TEST_F(OneWay, BeginContactComesOnceAlsoForIgnoredPairs) {
    space.setPreContactListener({[&](const PreContact&) { return PreContactOutcome::Ignore; }});
    std::vector<Contact> seen;
    space.setBeginContactListener([&](const std::vector<Contact>& cs) {
        ++begun;
        seen = cs;
    });
    place({0, 200}, {0, 0});
    run(60);  // falls through the platform and on
    EXPECT_GT(mover->position().y, 400);
    EXPECT_EQ(begun, 1);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(seen[0].ignored);
    EXPECT_TRUE((seen[0].body1 == mover && seen[0].body2 == platform) ||
                (seen[0].body1 == platform && seen[0].body2 == mover));
}

TEST_F(OneWay, ListenerOrderDecidesTheSwappedFlag) {
    int calls = 0;
    space.setPreContactListener({[&](const PreContact& c) {
                                     ++calls;
                                     EXPECT_EQ(&c.body1, platform.get());
                                     EXPECT_EQ(c.swapped, &c.first != platform.get());
                                     EXPECT_EQ(&c.body1 == &c.first, !c.swapped);
                                     return PreContactOutcome::AcceptThisStep;
                                 },
                                 [&](const Body& b) { return &b == platform.get(); }});
    place({0, 270}, {});
    run(5);
    EXPECT_GT(calls, 0);
}

TEST_F(OneWay, ChangesAskedForInsideTheStepWaitUntilItEnds) {
    space.setGravity({});
    auto bystander = boxBody(BodyType::Dynamic, {500, 0}, 10, 10);
    space.add(bystander);
    auto newcomer = boxBody(BodyType::Dynamic, {-500, 0}, 10, 10);
    place({0, 285}, {});  // overlapping the platform's top
    space.setPreContactListener({[&](const PreContact&) {
        EXPECT_TRUE(space.stepping());
        mover->setVelocity({60, 0});
        EXPECT_EQ(mover->velocity(), (Vec2{0, 0}));  // not yet
        space.remove(*bystander);
        EXPECT_EQ(bystander->space(), &space);
        space.add(newcomer);
        return PreContactOutcome::Ignore;
    }});
    space.step(kStep, 10, 10);
    EXPECT_FALSE(space.stepping());
    EXPECT_EQ(mover->velocity(), (Vec2{60, 0}));
    EXPECT_EQ(bystander->space(), nullptr);
    EXPECT_EQ(newcomer->space(), &space);
    EXPECT_EQ(space.bodies().size(), 3u);
    space.step(kStep, 10, 10);
    EXPECT_EQ(space.bodiesUnderPoint({-500, 0}).size(), 1u);
}

TEST_F(OneWay, BeginListenerMayRemoveTheOnlyOwnedBodies) {
    place({0, 200}, {0, 600});
    std::weak_ptr<Body> weak = mover;
    mover.reset();  // only the space owns it now
    space.setBeginContactListener([&](const std::vector<Contact>& cs) {
        for (const Contact& c : cs) space.remove(c.body1 == platform ? *c.body2 : *c.body1);
    });
    run(30);
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(space.bodies().size(), 1u);
}

TEST_F(OneWay, ListenerErrorsSurfaceAfterTheStep) {
    place({0, 285}, {});
    space.setPreContactListener(
        {[&](const PreContact&) -> PreContactOutcome { throw std::runtime_error("boom"); }});
    EXPECT_THROW(space.step(kStep, 10, 10), std::runtime_error);
    EXPECT_FALSE(space.stepping());
    // The failed answer was not remembered: the pair, still touching, is asked again.
    space.setPreContactListener({[&](const PreContact&) {
        ++asked;
        return PreContactOutcome::AcceptThisStep;
    }});
    space.step(kStep, 10, 10);
    EXPECT_EQ(asked, 1);
    space.setPreContactListener({});
    space.setBeginContactListener([&](const std::vector<Contact>&) { space.step(kStep, 1, 1); });
    mover->setPosition({0, 0});
    space.step(kStep, 10, 10);
    mover->setPosition({0, 285});
    EXPECT_THROW(space.step(kStep, 10, 10), std::logic_error);  // no step inside a step
    space.setBeginContactListener({});
    space.step(kStep, 10, 10);  // Box2D is not left locked
}

TEST(PhysicsSpace, DestroyedSpaceLeavesBodiesIntact) {
    auto b = boxBody(BodyType::Dynamic, {0, 0}, 10, 10);
    {
        Space space({0, 5000});
        space.add(b);
        for (int i = 0; i < 30; ++i) space.step(kStep, 10, 10);
    }
    EXPECT_EQ(b->space(), nullptr);
    EXPECT_GT(b->position().y, 100);
    EXPECT_TRUE(b->contacts().empty());
}

TEST(PhysicsSpace, SensorsAreAskedOnceAndPushNothing) {
    Space space;
    auto zone = Body::create(BodyType::Kinematic);
    Shape s = Shape::box(-50, -50, 100, 100);
    s.sensor = true;
    zone->addShape(s);
    auto box = boxBody(BodyType::Dynamic, {-70, 0}, 20, 20);
    box->setVelocity({300, 0});
    space.add(zone);
    space.add(box);
    std::vector<Interaction> kinds;
    int begun = 0;
    space.setPreContactListener({[&](const PreContact& c) {
        kinds.push_back(c.kind);
        return PreContactOutcome::AcceptThisStep;
    }});
    space.setBeginContactListener([&](const std::vector<Contact>& cs) {
        ++begun;
        EXPECT_EQ(cs[0].kind, Interaction::Sensor);
    });
    for (int i = 0; i < 20; ++i) space.step(kStep, 10, 10);
    EXPECT_EQ(kinds, std::vector{Interaction::Sensor});
    EXPECT_EQ(begun, 1);
    EXPECT_NEAR(box->position().x, 30, 0.01);  // straight through
    EXPECT_EQ(zone->position(), (Vec2{0, 0}));
}

// The kept lists behind ContactsOf: one per nesting level, and a copy the loop may change the
// space under (ASan sees a loop that walked Box2D's own list as the bodies go).
TEST(PhysicsSpace, KeptContactListsNestAndSurviveRemovals) {
    Space space({0, 5000});
    auto floor = boxBody(BodyType::Static, {0, 100}, 400, 20);
    space.add(floor);
    std::vector<std::shared_ptr<Body>> boxes;
    for (double x : {-100.0, 0.0, 100.0}) {
        boxes.push_back(boxBody(BodyType::Dynamic, {x, 80}, 20, 20));
        space.add(boxes.back());
    }
    for (int i = 0; i < 10; ++i) space.step(kStep, 10, 10);
    ASSERT_EQ(floor->contacts().size(), 3u);

    size_t outer = 0, inner = 0;
    {
        ContactsOf list(*floor);
        for (auto& c : list) {
            ++outer;
            auto& box = c.body1 == floor ? c.body2 : c.body1;
            for (auto& d : ContactsOf(*box)) inner += d.body1 == floor || d.body2 == floor;
            EXPECT_EQ(std::distance(list.begin(), list.end()), 3);  // the inner list was another
            space.remove(*box);                                     // the outer loop goes on over its copy
        }
    }
    EXPECT_EQ(outer, 3u);
    EXPECT_EQ(inner, 3u);
    EXPECT_TRUE(floor->contacts().empty());
    EXPECT_TRUE(ContactsOf(*floor).empty());
    // The lists let the bodies go once their loop ends.
    std::weak_ptr<Body> gone = boxes[0];
    boxes.clear();
    EXPECT_TRUE(gone.expired());
}
