/*
 * Checks how display objects build, cache and tag their physics bodies, and how they query the
 * level around them. Each test makes a world, sets it as the current one and gives its objects a
 * pointer to it; bodies are then made from polygons. Map queries look at level bodies, their
 * collision group and the mode of the attached canvas.
 */
#include <gtest/gtest.h>

#include "qxgame/core/GameCore.hpp"
#include "qxgame/data/CollisionGroup.hpp"
#include "qxgame/display/BodyDisplayObject.hpp"
#include "qxgame/display/World.hpp"

using namespace qxgame::display;
using platform::physics::Vec2;

namespace {
// Marks its bodies as part of the level, which the ground and ray queries look for.
class Level : public BodyDisplayObject {
public:
    bool isLevelBody() const override { return true; }
};

// Stands for a terrain canvas: the queries read only its mode.
class Canvas : public platform::runtime::HostObject {
public:
    std::string mode;
    platform::runtime::Value getField(std::string_view n) override {
        return n == "mode" ? platform::runtime::Value(mode) : platform::runtime::Value();
    }
};

struct BodyDisplay : ::testing::Test {
    std::shared_ptr<World> world = std::make_shared<World>("test");
    BodyDisplay() { qxgame::core::GameCore::currentWorld(world); }
    // The current world is global, so it is cleared to keep later tests from finding this one.
    ~BodyDisplay() override { qxgame::core::GameCore::currentWorld(nullptr); }
    // Sets the world pointer directly, without adding the object to the display tree. That is
    // enough for createBody to find the physics space.
    template <class T = BodyDisplayObject>
    std::shared_ptr<T> inWorld() {
        auto d = std::make_shared<T>();
        d->world = world;
        return d;
    }
};

const std::vector<Vec2> tri{{0, 0}, {10, 0}, {10, 5}};
const std::vector<Vec2> box{{0, 0}, {20, 0}, {20, 20}, {0, 20}};
}  // namespace

TEST_F(BodyDisplay, KeyCacheAndScale) {
    // The key lists the vertices from last to first, so the same triangle in reverse order gets a
    // different key and its own cache entry.
    EXPECT_EQ(BodyDisplayObject::getBodyKey(tri), "10_5_10_0_0_0_");
    EXPECT_NE(BodyDisplayObject::getBodyKey({{10, 5}, {10, 0}, {0, 0}}), BodyDisplayObject::getBodyKey(tri));
    auto d = inWorld();
    // The scale is built into the body: a 20 wide box at scale 2 reaches x = 40. The cached body
    // keeps that width when it is reused at scale 1, because the key comes from the unscaled
    // points.
    d->setScaleX(2);
    d->createBody(box);
    auto a = d->body();
    ASSERT_TRUE(a);
    EXPECT_EQ(a->userData.ref.lock().get(), d.get());
    EXPECT_TRUE(a->userData.noHit);  // no hit wish yet
    d->setScaleX(1);
    d->createBody(tri);
    EXPECT_EQ(a->space(), nullptr);  // switched out of the space, tags cleared
    EXPECT_TRUE(a->userData.ref.expired());
    d->createBody(box);
    EXPECT_EQ(d->body(), a);  // reused as first built
    double maxX = 0;
    for (auto& v : a->shapes()[0].vertices()) maxX = std::max(maxX, v.x);
    EXPECT_EQ(maxX, 40);
    d->createBody({{0, 0}, {1, 1}});  // too few vertices: the body stays
    EXPECT_EQ(d->body(), a);
    d->dispose();
    EXPECT_EQ(a->space(), nullptr);
    EXPECT_TRUE(d->bodyCache.empty());
}

TEST_F(BodyDisplay, WishesBeforeAndAfterTheBody) {
    auto d = inWorld();
    d->isCanHit(true);
    d->isThrough(true);  // nothing to tag yet, nothing remembered
    d->isGravMode(false);
    d->createBody(box);
    EXPECT_FALSE(d->body()->userData.noHit);
    EXPECT_FALSE(d->isThrough());
    EXPECT_EQ(d->body()->gravityScale(), 0);
    d->isGravMode(true);
    EXPECT_EQ(d->body()->gravityScale(), 1);
    // A step of 2 per frame becomes a velocity of 120 at 60 frames per second. A NaN step leaves
    // the velocity as it was.
    d->xMove(2);
    EXPECT_EQ(d->body()->velocity().x, 120);
    d->xMove(std::nan(""));
    EXPECT_EQ(d->body()->velocity().x, 120);

    auto loose = std::make_shared<BodyDisplayObject>();
    // Without a body the step goes straight into x, and a ray reports 8096, its value for hitting
    // nothing.
    loose->xMove(2);
    EXPECT_EQ(loose->x(), 2);
    EXPECT_EQ(loose->ray({1, 0}), 8096);
}

TEST_F(BodyDisplay, SolidGroundAndRay) {
    auto level = inWorld<Level>();
    level->isCanHit(true);
    level->createBody({{100, 0}, {200, 0}, {200, 100}, {100, 100}}, platform::physics::BodyType::Static);
    auto canvas = std::make_shared<Canvas>();
    canvas->mode = "through";
    level->body()->userData.texture = canvas;
    // The ground query needs the shape in the map group, so that the canvas mode alone decides
    // between the next two results.
    level->body()->setShapeFilter(0, {qxgame::data::CollisionGroup::MAP, -1});
    auto probe = inWorld();
    EXPECT_FALSE(probe->hitTestPosAtMap(150, 50));  // a one-way piece is no solid ground
    canvas->mode = "not_penetrate";
    EXPECT_TRUE(probe->hitTestPosAtMap(150, 50));
    EXPECT_FALSE(probe->hitTestPosAtMap(50, 50));

    probe->setX(0);
    probe->setY(50);
    probe->createBody(box);
    // Measured from the probe's position at x = 0 to the wall at x = 100, not from the edge of its
    // own box at 20. The ray to the left meets nothing. Neither query may move the probe's body.
    EXPECT_EQ(probe->ray({1000, 0}), 100);
    EXPECT_EQ(probe->ray({-1000, 0}), 8096);
    EXPECT_EQ(probe->body()->position().x, 0);
}
