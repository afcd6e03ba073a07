/*
 * Steps fog holes by hand, frame by frame, and checks the numbers they reach and the pixels they
 * produce. A FogSystem hands out a hole tied to a display object; the hole eases its scale and
 * alpha and takes its position from that object, while the system's update steps its holes and
 * prepares the mask laid over the scene. The asset source in DataCore is shared state and has to
 * be replaced before a hole is made, because the hole's picture comes from it.
 */
#include <gtest/gtest.h>

#include "platform/display/Quad.hpp"
#include "platform/render/Offscreen.hpp"
#include "platform/runtime/Random.hpp"
#include "qxgame/display/FogSprite.hpp"
#include "qxgame/display/FogSystem.hpp"
#include "support/platform/Support.hpp"
#include "support/qxgame/FakeAssets.hpp"

using namespace qxgame::display;

namespace {

struct FogAssets : testing_support::FakeAssets {
    std::shared_ptr<platform::display::Texture> fog =
        platform::display::Texture::fromColor(20, 20, 0xFFFFFFFF);
    std::shared_ptr<platform::display::Texture> getTexture(const std::string& name) override {
        return name == "fog" ? fog : nullptr;
    }
};

// The directory is declared ahead of the scope that uses its path, so it also outlives that scope.
// The fixed seed makes random draws repeat from run to run.
struct Fog : ::testing::Test {
    testing_support::TempDir dir;
    testing_support::DataCoreScope scope{dir.path()};
    std::shared_ptr<FogAssets> assets = std::make_shared<FogAssets>();
    std::shared_ptr<DisplayObjectContainer> lamp = std::make_shared<DisplayObjectContainer>();
    Fog() {
        qxgame::core::DataCore::otherAssets = assets;
        platform::runtime::Random::seed(3);
        lamp->setX(100);
        lamp->setY(200);
    }
};

TEST_F(Fog, AHoleGrowsFadesInFollowsAndFadesOutWhereItIs) {
    FogSystem system;
    auto hole = system.addFog(lamp, 2, 3);
    EXPECT_EQ(lamp->getFogSprite(), hole);
    EXPECT_EQ(hole->ref(), lamp);
    EXPECT_EQ(hole->parent(), system.fogLayer().get());
    EXPECT_DOUBLE_EQ(hole->scaleX(), 0);
    EXPECT_DOUBLE_EQ(hole->x(), 100);
    ASSERT_EQ(hole->numChildren(), 1);
    auto* picture = hole->getChildAt(0);
    EXPECT_EQ(picture->blendMode(), "screen");
    EXPECT_DOUBLE_EQ(picture->pivotX(), 10);  // centred

    // Starting at alpha 0 makes the later figure exact: 0.8 x 0.05 = 0.04, then 0.04 + 0.76 x 0.05
    // = 0.078. The offset gives y = 200 - 50 = 150.
    hole->setAlpha(0);
    hole->setPXY(0, -50);
    hole->onFrame();
    // One frame covers about a tenth of the way to the target, 2 x 0.1 and 3 x 0.1, and the band
    // above leaves room for a small surplus.
    EXPECT_GE(hole->scaleX(), 0.2);
    EXPECT_LT(hole->scaleX(), 0.21);
    EXPECT_GE(hole->scaleY(), 0.3);
    EXPECT_LT(hole->scaleY(), 0.31);
    EXPECT_NEAR(hole->alpha(), 0.04 + 0.76 * 0.05, 1e-12);  // two eased moves toward 0.8
    EXPECT_DOUBLE_EQ(hole->x(), 100);
    EXPECT_DOUBLE_EQ(hole->y(), 150);
    for (int i = 0; i < 300; ++i) hole->onFrame();
    EXPECT_GE(hole->scaleX(), 2 - 1e-3);
    EXPECT_LT(hole->scaleX(), 2.1);
    EXPECT_NEAR(hole->alpha(), 0.8, 1e-3);

    hole->close();
    // Moving the lamp after close() tells a frozen hole from one that still follows.
    lamp->setX(400);
    double a = hole->alpha();
    hole->onFrame();
    EXPECT_NEAR(hole->alpha(), a * 0.95 * 0.95, 1e-12);
    EXPECT_DOUBLE_EQ(hole->x(), 100);  // a closed hole stays
    hole->show();
    hole->onFrame();
    EXPECT_DOUBLE_EQ(hole->x(), 400);
    EXPECT_GT(hole->alpha(), a * 0.95 * 0.95);
}

TEST_F(Fog, TheOverlayStepsItsHolesDarknessAndDisposal) {
    FogSystem system;
    EXPECT_EQ(system.renderTexture()->width(), 1624);
    EXPECT_EQ(system.renderTexture()->height(), 1024);
    auto hole = system.addFog(lamp, 1, 1);
    // Alpha set on the system lands in darkness, and its display alpha stays 1.
    system.setAlpha(0.5);
    EXPECT_DOUBLE_EQ(system.darkness, 0.5);
    EXPECT_DOUBLE_EQ(system.alpha(), 1);
    system.setX(30);
    system.setY(-20);
    system.update();
    EXPECT_GT(hole->scaleX(), 0);
    EXPECT_EQ(system.blendMode(), "mask");
    // The layer shifts against the overlay, 30 + (-30) = 0, so the holes keep their place in the
    // parent's coordinates.
    EXPECT_DOUBLE_EQ(system.fogLayer()->x(), -30);
    EXPECT_DOUBLE_EQ(system.fogLayer()->y(), 20);
    system.dispose();
    EXPECT_FALSE(system.renderTexture());
    system.update();  // nothing left to draw into
    system.dispose();
}

using FogPixels = offscreen::Render;

TEST_F(FogPixels, TheSceneIsDarkOutsideTheHolesAndLitInside) {
    testing_support::TempDir dir;
    testing_support::DataCoreScope scope{dir.path()};
    auto assets = std::make_shared<FogAssets>();
    qxgame::core::DataCore::otherAssets = assets;
    platform::display::Stage stage(100, 100, 0x000000);
    stage.addChild(platform::display::Quad::create(100, 100, 0xFFFFFF));
    auto fog = FogSystem::create();
    stage.addChild(fog);
    auto lamp = std::make_shared<DisplayObjectContainer>();
    lamp->setX(50);
    lamp->setY(50);
    auto hole = fog->addFog(lamp, 1, 1);
    hole->maxAlpha = 1;
    for (int i = 0; i < 200; ++i) fog->update();
    auto px = draw(stage);
    // At scale 1 the 20 x 20 picture centred on (50, 50) reaches from about 40 to 60, so (5, 5)
    // stays dark. Pixels are packed red first, hence the shift by 24.
    uint32_t outside = px.at(5, 5), inside = px.at(50, 50);
    EXPECT_TRUE(offscreen::near(outside, 0x1A1A1AFF, 3)) << std::hex << outside;  // 10 % of white
    EXPECT_GT((inside >> 24) & 0xFF, 0xF0u) << std::hex << inside;
    fog->dispose();
}

}  // namespace
