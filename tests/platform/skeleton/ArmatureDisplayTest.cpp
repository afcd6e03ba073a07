#include "platform/skeleton/ArmatureDisplay.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/anim/Juggler.hpp"
#include "platform/display/Image.hpp"
#include "platform/skeleton/SkeletonFactory.hpp"
#include "support/platform/Support.hpp"

using namespace platform::skeleton;
using platform::display::DisplayObject;
using platform::display::Image;
using platform::display::Point;
using platform::display::Texture;

namespace {

Json fixture(const std::string& name) {
    std::ifstream in(std::string(MUDRIK_FIXTURES) + "/skeleton/" + name);
    return Json::parse(in);
}

struct StickDisplay : ::testing::Test {
    SkeletonFactory factory;
    std::shared_ptr<Texture> picture = Texture::fromColor(64, 32, 0xFFFFFFFF);
    void SetUp() override {
        factory.parseSkeletonData(fixture("stick_ske.json"));
        factory.parseTextureAtlasData(fixture("stick_tex.json"), picture);
    }
    static Point at(const DisplayObject& child, const DisplayObject& space, Point local) {
        return child.getTransformationMatrix(&space).transform(local);
    }
    static void expectNear(Point got, Point want) {
        EXPECT_NEAR(got.x, want.x, 1e-9);
        EXPECT_NEAR(got.y, want.y, 1e-9);
    }
};

}  // namespace

TEST_F(StickDisplay, SlotImagesInDrawOrderWherePoseSaysTheyAre) {
    auto d = factory.buildArmatureDisplay("stick");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->name(), "stick");
    ASSERT_EQ(d->numChildren(), 3);  // body, then the hand's two pictures
    auto* body = dynamic_cast<Image*>(d->getChildAt(0));
    auto* open = dynamic_cast<Image*>(d->getChildAt(1));
    auto* fist = dynamic_cast<Image*>(d->getChildAt(2));
    ASSERT_TRUE(body && open && fist);
    EXPECT_EQ(open->name(), "hand");
    EXPECT_TRUE(body->visible());
    EXPECT_TRUE(open->visible());
    EXPECT_FALSE(fist->visible());

    // The body's centre sits 10 above the root along the root's turned y axis.
    expectNear(at(*body, *d, {8, 16}), {110, 50});
    // The open hand pivots on its left middle, and points where the turned arm points.
    expectNear(at(*open, *d, {0, 4}), {100, 75});
    expectNear(at(*open, *d, {8, 4}), {100, 83});
    EXPECT_DOUBLE_EQ(open->alpha(), 0.5);
    EXPECT_EQ(fist->texture()->width(), 10);  // trimmed: pivots on the untrimmed frame
    EXPECT_DOUBLE_EQ(fist->pivotX(), 5);
    // Bounds hold what is shown: the hidden fist, never placed, does not stretch them.
    auto bounds = d->getBounds(d.get());
    EXPECT_NEAR(bounds.x, 94, 1e-9);
    EXPECT_NEAR(bounds.y, 42, 1e-9);
    EXPECT_NEAR(bounds.bottom(), 83, 1e-9);

    d->animation().play("wave");
    d->advanceTime(0.5);
    EXPECT_FALSE(open->visible());
    EXPECT_TRUE(fist->visible());
    expectNear(at(*fist, *d, {5, 6}), {112, 70});  // the root moved 12 to the right

    d->animation().play("punch");
    d->advanceTime(1);
    EXPECT_DOUBLE_EQ(fist->alpha(), 0);
    EXPECT_EQ(fist->color(), 0x80FFFFu);
}

TEST_F(StickDisplay, NestedArmaturesAndBorrowedSkins) {
    auto holder = factory.buildArmatureDisplay("holder");
    ASSERT_EQ(holder->numChildren(), 1);
    auto* inner = dynamic_cast<ArmatureDisplay*>(holder->getChildAt(0));
    ASSERT_TRUE(inner);
    auto* fist = inner->getChildAt(2);
    EXPECT_FALSE(fist->visible());
    holder->advanceTime(0.5);  // the inner armature runs its default action with its holder
    EXPECT_TRUE(fist->visible());

    auto gold = factory.buildArmatureDisplay("stick", "stick_gold");
    ASSERT_EQ(gold->numChildren(), 2);
    auto* hand = dynamic_cast<Image*>(gold->getChildAt(1));
    EXPECT_EQ(hand->texture(), factory.getTextureAtlas("stick")->getTexture("hand_gold"));
}

TEST_F(StickDisplay, TexturesLiveAsLongAsArmaturesDrawThem) {
    std::weak_ptr<platform::display::TextureData> pixels = picture->data();
    picture.reset();
    auto d = factory.buildArmatureDisplay("stick");
    factory.removeTextureAtlasData("stick");
    factory.removeSkeletonData("stick");
    EXPECT_FALSE(pixels.expired());
    d->advanceTime(0.1);
    EXPECT_TRUE(dynamic_cast<Image*>(d->getChildAt(0))->texture());
    d->dispose();
    d.reset();
    EXPECT_TRUE(pixels.expired());

    // Built again without its atlas: the pictures are missing, and the log says which.
    testing_support::TraceCapture log;
    factory.parseSkeletonData(fixture("stick_ske.json"));
    auto bare = factory.buildArmatureDisplay("stick");
    EXPECT_EQ(bare->numChildren(), 0);
    EXPECT_TRUE(log.contains("no texture hand_open"));
}

TEST_F(StickDisplay, AdvancesOnlyWhenToldOrOnTheJuggler) {
    platform::anim::Juggler juggler;
    auto d = factory.buildArmatureDisplay("stick");
    d->animation().play("wave");
    auto* fist = d->getChildAt(2);
    juggler.advanceTime(0.5);
    EXPECT_FALSE(fist->visible());
    juggler.add(d);
    juggler.advanceTime(0.5);
    EXPECT_TRUE(fist->visible());
    d->dispose();  // takes it off the juggler
    EXPECT_FALSE(juggler.contains(d.get()));
    juggler.advanceTime(0.5);
    EXPECT_TRUE(d->disposed());
}
