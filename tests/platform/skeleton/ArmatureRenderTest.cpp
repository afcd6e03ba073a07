/*
 * Renders armatures built from the stick fixture and checks them at two levels: how many draw
 * calls the painter needs, and which colours come back from an offscreen GL surface. The atlas
 * picture is painted in flat colours, so a pixel's colour tells which region was drawn there. The
 * pixel test opens a headless host before it creates its painter, and is skipped when the host
 * can't open.
 */
#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <fstream>

#include "platform/display/Stage.hpp"
#include "platform/render/Painter.hpp"
#include "platform/render/Screenshot.hpp"
#include "platform/runtime/Host.hpp"
#include "platform/skeleton/SkeletonFactory.hpp"

using namespace platform::skeleton;
using platform::display::Stage;
using platform::display::Texture;
using platform::render::Painter;

namespace {

Json fixture(const std::string& name) {
    std::ifstream in(std::string(MUDRIK_FIXTURES) + "/skeleton/" + name);
    return Json::parse(in);
}

// The stick's atlas picture with each region in its own colour: body red, open hand green,
// fist blue, gold hand white.
std::shared_ptr<Texture> stickPicture() {
    std::vector<uint8_t> px(64 * 32 * 4, 0);
    auto fill = [&](int x0, int w, int h, uint32_t rgba) {
        for (int y = 0; y < h; ++y)
            for (int x = x0; x < x0 + w; ++x) {
                uint8_t* p = &px[(y * 64 + x) * 4];
                // Colours are written as 0xRRGGBBAA and each shift is cut to its low byte, so
                // 0x00FF00FF is stored as 0, 255, 0, 255.
                p[0] = rgba >> 24, p[1] = rgba >> 16, p[2] = rgba >> 8, p[3] = rgba;
            }
    };
    fill(0, 16, 32, 0xFF0000FF);
    fill(16, 8, 8, 0x00FF00FF);
    fill(24, 8, 8, 0x0000FFFF);
    fill(32, 8, 8, 0xFFFFFFFF);
    return Texture::fromPixels(64, 32, std::move(px));
}

struct StickStage : ::testing::Test {
    SkeletonFactory factory;
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(100, 100, 0x000000);
    void SetUp() override {
        factory.parseSkeletonData(fixture("stick_ske.json"));
        factory.parseTextureAtlasData(fixture("stick_tex.json"), stickPicture());
    }
};

}  // namespace

TEST_F(StickStage, OneAtlasDrawsInOneCallUntilABlendModeBreaksIt) {
    Painter painter(false);
    auto stick = factory.buildArmatureDisplay("stick");
    auto holder = factory.buildArmatureDisplay("holder");
    stage->addChild(stick);
    stage->addChild(holder);
    painter.renderStage(*stage, 100, 100);
    EXPECT_EQ(painter.drawCalls(), 1);  // nested armatures included

    Json ske = fixture("stick_ske.json");
    ske["armature"][0]["slot"][0]["blendMode"] = "add";
    // Parsing again affects the stick built next, while the two already on the stage keep normal
    // blending. If their bodies were added too, the count below would be 6 and not 3.
    factory.parseSkeletonData(ske);
    stage->addChild(factory.buildArmatureDisplay("stick"));
    painter.renderStage(*stage, 100, 100);
    EXPECT_EQ(painter.drawCalls(), 3);  // the added body sits between two normal batches
}

TEST_F(StickStage, DrawsWhereTheSetupPoseSays) {
    platform::runtime::HostOptions o;
    o.headless = true;
    o.width = 100;
    o.height = 100;
    platform::runtime::Host host;
    std::string error;
    if (!host.open(o, error)) GTEST_SKIP() << "no offscreen GL: " << error;
    Painter painter;

    auto stick = factory.buildArmatureDisplay("stick");
    stick->setX(-60);  // the root then stands at (40, 50)
    stage->addChild(stick);
    painter.renderStage(*stage, host.drawableWidth(), host.drawableHeight());
    glFinish();
    auto px = platform::render::readPixels(0, 0, host.drawableWidth(), host.drawableHeight());

    // The body, 16 x 32 turned a quarter, lies across (50, 50): x 34..66, y 42..58.
    EXPECT_EQ(px.at(50, 50), 0xFF0000FFu);
    // This point is one pixel inside the body's corner at (34, 42); the next two lie two pixels
    // past its lower and right edges and show the black stage.
    EXPECT_EQ(px.at(35, 43), 0xFF0000FFu);
    EXPECT_EQ(px.at(50, 60), 0x000000FFu);
    EXPECT_EQ(px.at(68, 50), 0x000000FFu);
    // The open hand hangs from (40, 75) down to y 83, at half alpha.
    uint32_t hand = px.at(40, 79);
    // Green 255 at alpha 0.5 over black gives 127.5, and the tolerance of 3 leaves room for
    // rounding.
    EXPECT_NEAR(static_cast<int>(hand >> 16 & 0xFF), 128, 3);
    EXPECT_EQ(hand >> 24, 0u);
    EXPECT_EQ(px.at(40, 86), 0x000000FFu);
    EXPECT_EQ(painter.drawCalls(), 1);
}
