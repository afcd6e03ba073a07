/*
 * Checks the painter by what ends up on screen: the fixture opens a 100 x 100 offscreen context, a
 * test builds a stage from small known shapes, and draw() renders it and reads the pixels back for
 * comparison at chosen points. Probes sit just inside and just outside an expected edge, so a
 * shift or a wrong scale shows up. The remaining tests manage without the fixture: one counts draw
 * calls with no GL at all, one reads back a screenshot the host wrote, and one carries a texture
 * from one context into the next.
 */
#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <numbers>

#include "platform/display/Image.hpp"
#include "platform/display/Quad.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/TextField.hpp"
#include "platform/display/TextureAtlas.hpp"
#include "platform/render/Painter.hpp"
#include "platform/render/Screenshot.hpp"
#include "platform/runtime/Host.hpp"
#include "support/platform/Support.hpp"

using namespace platform::display;
using platform::render::Painter;
using platform::render::Pixels;

namespace {

// A pixel picture: each character one pixel (r red, g green, b blue, w white, . clear).
std::shared_ptr<Texture> picture(const std::vector<std::string>& rows) {
    // The first row sets the width, so there must be at least one row and all rows must be equally
    // long.
    int w = static_cast<int>(rows[0].size()), h = static_cast<int>(rows.size());
    std::vector<uint8_t> px;
    for (auto& row : rows)
        for (char c : row) {
            uint32_t v = c == 'r'   ? 0xFF0000FF
                         : c == 'g' ? 0x00FF00FF
                         : c == 'b' ? 0x0000FFFF
                         : c == 'w' ? 0xFFFFFFFF
                                    : 0;
            // Colours are 0xRRGGBBAA and go in highest byte first: 'g' is 0x00FF00FF and becomes
            // the bytes 00 FF 00 FF.
            px.insert(px.end(), {uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)});
        }
    return Texture::fromPixels(w, h, std::move(px));
}

// Renders into an offscreen GLES context through the real host.
class Render : public ::testing::Test {
protected:
    void SetUp() override {
        platform::runtime::HostOptions o;
        o.headless = true;
        o.width = 100;
        o.height = 100;
        std::string error;
        // A skip in SetUp also keeps the test body from running, so the tests can rely on an open
        // context.
        if (!host.open(o, error)) GTEST_SKIP() << "no offscreen GL: " << error;
    }
    Pixels draw(Stage& stage) {
        painter.renderStage(stage, host.drawableWidth(), host.drawableHeight());
        glFinish();
        return platform::render::readPixels(0, 0, host.drawableWidth(), host.drawableHeight());
    }
    // Members are destroyed in reverse order, so the painter goes while the host still exists.
    // Keep the host declared first.
    platform::runtime::Host host;
    Painter painter;
};

// Channels within a small tolerance, for blending that rounds.
::testing::AssertionResult near(uint32_t actual, uint32_t expected, int tolerance = 2) {
    // Compares one byte at a time, so a difference in one channel cannot carry into the next: 0x7F
    // against 0x80 is off by 1 and passes.
    for (int s = 0; s < 32; s += 8) {
        int a = (actual >> s) & 0xFF, e = (expected >> s) & 0xFF;
        if (std::abs(a - e) > tolerance)
            return ::testing::AssertionFailure()
                   << std::hex << "0x" << actual << " is not near 0x" << expected;
    }
    return ::testing::AssertionSuccess();
}

}  // namespace

TEST_F(Render, QuadLandsWhereItIsPlaced) {
    Stage stage(100, 100, 0x0000FF);
    auto q = Quad::create(20, 10, 0xFF0000);
    q->setX(30);
    q->setY(40);
    stage.addChild(q);
    Pixels px = draw(stage);
    EXPECT_EQ(px.at(35, 45), 0xFF0000FFu);
    EXPECT_EQ(px.at(30, 40), 0xFF0000FFu);
    // The quad covers x 30 to 49 and y 40 to 49. This is its last pixel, and the next two probes
    // are the first column and row beyond it.
    EXPECT_EQ(px.at(49, 49), 0xFF0000FFu);
    EXPECT_EQ(px.at(50, 45), 0x0000FFFFu);
    EXPECT_EQ(px.at(35, 50), 0x0000FFFFu);
    EXPECT_EQ(px.at(5, 5), 0x0000FFFFu);
    // Filling the background does not count as a draw call.
    EXPECT_EQ(painter.drawCalls(), 1);
}

TEST_F(Render, StageIsScaledIntoTheWindowAndTouchesMapBack) {
    Stage stage(50, 50, 0x000000);  // half the window: everything doubles
    auto q = Quad::create(10, 10, 0x00FF00);
    q->setX(20);
    q->setY(20);
    stage.addChild(q);
    Pixels px = draw(stage);
    // The quad spans 20 to 30 on the stage, so 40 to 60 in the window. The way back halves: window
    // (50, 60) is stage (25, 30).
    EXPECT_EQ(px.at(41, 41), 0x00FF00FFu);
    EXPECT_EQ(px.at(58, 58), 0x00FF00FFu);
    EXPECT_EQ(px.at(61, 61), 0x000000FFu);
    Point p = stage.windowToStage({50, 60});
    EXPECT_DOUBLE_EQ(p.x, 25);
    EXPECT_DOUBLE_EQ(p.y, 30);
}

TEST_F(Render, RotatedImageTurnsItsTexture) {
    Stage stage(100, 100, 0x000000);
    // Left half green, right half red.
    auto img = Image::create(picture({"ggrr", "ggrr"}));
    img->readjustSize(20, 10);
    img->setX(50);
    img->setY(50);
    img->setRotation(std::numbers::pi / 2);  // local (x, y) lands at (50 - y, 50 + x)
    img->setSmoothing("none");
    stage.addChild(img);
    Pixels px = draw(stage);
    // Here y - 50 = 4 is the local x, in the green half that ends at 10. At y = 65 the local x is
    // 15, which is red.
    EXPECT_EQ(px.at(45, 54), 0x00FF00FFu);
    EXPECT_EQ(px.at(45, 65), 0xFF0000FFu);
    EXPECT_EQ(px.at(55, 55), 0x000000FFu);
}

TEST_F(Render, RotatedAtlasRegionsDrawUpright) {
    Stage stage(100, 100, 0x000000);
    // The upright picture "rrgg" over "bbww", stored a quarter clockwise.
    auto atlas = std::make_shared<TextureAtlas>(picture({"br", "br", "wg", "wg"}));
    // The region is given as it lies in the atlas, 2 wide and 4 high. The last argument marks it
    // as turned, so the texture reports the upright size, 4 by 2.
    atlas->addRegion("turned", {0, 0, 2, 4}, std::nullopt, true);
    auto img = Image::create(atlas->getTexture("turned"));
    EXPECT_EQ(img->width(), 4);
    img->readjustSize(40, 20);
    img->setSmoothing("none");
    stage.addChild(img);
    Pixels px = draw(stage);
    EXPECT_EQ(px.at(5, 5), 0xFF0000FFu);
    EXPECT_EQ(px.at(35, 5), 0x00FF00FFu);
    EXPECT_EQ(px.at(5, 15), 0x0000FFFFu);
    EXPECT_EQ(px.at(35, 15), 0xFFFFFFFFu);
}

TEST_F(Render, AlphaAndBlendModes) {
    Stage stage(100, 100, 0x000000);
    for (int i = 0; i < 3; ++i) {
        auto under = Quad::create(20, 20, 0x0000FF);
        under->setX(i * 30);
        stage.addChild(under);
        auto over = Quad::create(20, 20, 0xFF0000);
        over->setX(i * 30);
        stage.addChild(over);
        if (i == 0) over->setAlpha(0.5);
        if (i == 1) over->setBlendMode("add");
        if (i == 2) over->setBlendMode("multiply");
    }
    // A half transparent texture keeps its premultiplied alpha through a half transparent parent.
    auto holder = std::make_shared<Sprite>();
    holder->setAlpha(0.5);
    holder->setY(50);
    // fromColor takes 0xAARRGGBB, unlike the 0xRRGGBBAA of the pixels read back, so this is white
    // at alpha 0x80.
    auto white = Image::create(Texture::fromColor(20, 20, 0x80FFFFFF));
    holder->addChild(white);
    stage.addChild(holder);
    Pixels px = draw(stage);
    // Half red over blue gives 0x80 in both channels, add gives magenta, and multiply gives black
    // since red and blue share no channel. The last probe has alpha 0.5 * 0.5 = 0.25, and 255 *
    // 0.25 is about 0x40 over black.
    EXPECT_TRUE(near(px.at(10, 10), 0x800080FF));
    EXPECT_TRUE(near(px.at(40, 10), 0xFF00FFFF));
    EXPECT_TRUE(near(px.at(70, 10), 0x000000FF));
    EXPECT_TRUE(near(px.at(10, 60), 0x404040FF));
}

TEST_F(Render, NineSliceCornersStayIntactWhenStretched) {
    Stage stage(100, 100, 0x000000);
    auto img = Image::create(picture({"rbr", "bgb", "rbr"}));
    // Only the middle cell stretches both ways. At 90 x 60 it becomes 88 x 58, while a plain
    // stretch would make each corner 30 x 20.
    img->setScale9Grid(Rectangle{1, 1, 1, 1});
    img->setSmoothing("none");
    img->readjustSize(90, 60);
    stage.addChild(img);
    Pixels px = draw(stage);
    EXPECT_EQ(px.at(0, 0), 0xFF0000FFu);
    EXPECT_EQ(px.at(1, 0), 0x0000FFFFu);  // a corner stays one pixel
    EXPECT_EQ(px.at(89, 59), 0xFF0000FFu);
    EXPECT_EQ(px.at(45, 0), 0x0000FFFFu);
    EXPECT_EQ(px.at(0, 30), 0x0000FFFFu);
    EXPECT_EQ(px.at(45, 30), 0x00FF00FFu);
    EXPECT_EQ(px.at(1, 1), 0x00FF00FFu);
}

TEST_F(Render, ClipRectShowsOnlyItsPart) {
    Stage stage(100, 100, 0x000000);
    auto box = std::make_shared<Sprite>();
    box->setX(10);
    box->setY(10);
    box->setClipRect(Rectangle{0, 0, 30, 20});
    box->addChild(Quad::create(80, 80, 0xFFFFFF));
    stage.addChild(box);
    auto after = Quad::create(10, 10, 0xFF0000);  // outside the box: not clipped
    after->setX(80);
    stage.addChild(after);
    Pixels px = draw(stage);
    EXPECT_EQ(px.at(15, 15), 0xFFFFFFFFu);
    // Clip 30 x 20 at (10, 10) shows x 10 to 39 and y 10 to 29, so this is the last visible pixel.
    EXPECT_EQ(px.at(39, 29), 0xFFFFFFFFu);
    EXPECT_EQ(px.at(40, 15), 0x000000FFu);
    EXPECT_EQ(px.at(15, 30), 0x000000FFu);
    EXPECT_EQ(px.at(85, 5), 0xFF0000FFu);
    EXPECT_EQ(box->bounds(), (Rectangle{10, 10, 30, 20}));
    // The child reaches to x = 90, but the clip ends at 40. A point in the hidden part must
    // therefore hit the stage and not the child.
    EXPECT_EQ(stage.hitTest({45, 15}), &stage);
    EXPECT_EQ(stage.hitTest({35, 15}), box->getChildAt(0));
}

TEST_F(Render, ChineseTextIsDrawn) {
    Stage stage(100, 100, 0x000000);
    TextFormat f;
    f.font = "黑体";
    f.size = 24;
    f.color = 0xFFFFFF;
    auto field = TextField::create(100, 50, "你好<font color='#ff0000'>红</font>", f);
    field->setIsHtmlText(true);
    stage.addChild(field);
    Pixels px = draw(stage);
    int white = 0, red = 0;
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 100; ++x) {
            uint32_t c = px.at(x, y);
            // Only nearly pure colours count, which leaves out the blended edges of the glyphs.
            // The limits below are lower bounds because the exact count depends on the glyph
            // shapes.
            if (near(c, 0xFFFFFFFF, 8)) ++white;
            if (near(c, 0xFF0000FF, 8)) ++red;
        }
    EXPECT_GT(white, 40);
    EXPECT_GT(red, 20);
    // Samples one column below the field, which is 50 high, to see that no text spills out of it.
    for (int y = 50; y < 100; ++y) ASSERT_EQ(px.at(50, y), 0x000000FFu);
}

TEST(Painter, BatchesBreakOnTextureAndBlendOnly) {
    Painter painter(false);  // counts without a GL context
    Stage stage(100, 100);
    auto atlas = std::make_shared<TextureAtlas>(Texture::fromColor(8, 8, 0xFFFFFFFF));
    atlas->addRegion("a", {0, 0, 4, 4});
    atlas->addRegion("b", {4, 0, 4, 4});
    auto other = Texture::fromColor(4, 4, 0xFFFFFFFF);
    auto add = [&](std::shared_ptr<DisplayObject> o) { stage.addChild(o); };
    add(Image::create(atlas->getTexture("a")));
    auto nested = std::make_shared<Sprite>();
    nested->addChild(Image::create(atlas->getTexture("b")));
    add(nested);
    painter.renderStage(stage, 100, 100);
    EXPECT_EQ(painter.drawCalls(), 1);  // one atlas, any depth
    add(Quad::create(4, 4));
    add(Image::create(other));
    painter.renderStage(stage, 100, 100);
    // Atlas, plain quad and the other texture make three batches. The count covers the latest
    // renderStage alone, as the later drop to 2 shows.
    EXPECT_EQ(painter.drawCalls(), 3);
    nested->setBlendMode("add");
    painter.renderStage(stage, 100, 100);
    // The add blend cuts the nested image off from its atlas neighbour, so the first batch splits
    // in two.
    EXPECT_EQ(painter.drawCalls(), 4);
    stage.getChildAt(0)->setVisible(false);  // invisible objects cost nothing
    nested->setAlpha(0);
    painter.renderStage(stage, 100, 100);
    EXPECT_EQ(painter.drawCalls(), 2);
}

TEST(Screenshot, HostWritesTheLastDrawnStage) {
    testing_support::TempDir dir;
    platform::runtime::HostOptions o;
    o.headless = true;
    o.width = 64;
    o.height = 32;
    o.frames = 3;
    o.screenshot = dir / "shot.png";
    platform::runtime::Host host;
    std::string error;
    if (!host.open(o, error)) GTEST_SKIP() << "no offscreen GL: " << error;
    Stage stage(64, 32, 0x0000FF);
    auto q = Quad::create(8, 8, 0xFF0000);
    stage.addChild(q);
    Painter painter;
    int frame = 0;
    host.run([&] {
        // Three frames put the quad at x = 0, 8 and 16. It ends up over 16 to 23, so pixel 20 is
        // red and pixel 4 is background again.
        q->setX(8 * frame++);  // the shot shows where the last frame put it
        painter.renderStage(stage, host.drawableWidth(), host.drawableHeight());
    });
    auto shot = Texture::fromFile(dir / "shot.png", &error);
    ASSERT_TRUE(shot) << error;
    EXPECT_EQ(shot->width(), 64);
    EXPECT_EQ(shot->data()->pixel(20, 4), 0xFF0000FFu);
    EXPECT_EQ(shot->data()->pixel(4, 4), 0x0000FFFFu);
}

TEST(ContextLoss, KeptPixelsUploadAgainInANewContext) {
    // Texture and stage are made before the first host and outlive it, so the same objects are
    // drawn in both contexts.
    auto red = Texture::fromColor(4, 4, 0xFFFF0000);
    Stage stage(100, 100, 0x000000);
    auto img = Image::create(red);
    img->readjustSize(20, 20);
    stage.addChild(img);
    platform::runtime::HostOptions o;
    o.headless = true;
    o.width = 100;
    o.height = 100;
    std::string error;
    {
        platform::runtime::Host first;
        if (!first.open(o, error)) GTEST_SKIP() << "no offscreen GL: " << error;
        Painter painter;
        painter.renderStage(stage, 100, 100);
        EXPECT_TRUE(red->data()->uploaded());
    }  // the context dies with its host
    // Clears the uploaded mark that the texture data still carries from the old context, so that
    // the next render uploads the kept pixels again.
    TextureData::contextLostEverywhere();
    EXPECT_FALSE(red->data()->uploaded());
    platform::runtime::Host second;
    // Asserts where the first open could skip: offscreen GL has already worked once, so a failure
    // here is a real one.
    ASSERT_TRUE(second.open(o, error)) << error;
    Painter painter;
    painter.renderStage(stage, 100, 100);
    glFinish();
    Pixels px = platform::render::readPixels(0, 0, 100, 100);
    EXPECT_EQ(px.at(5, 5), 0xFF0000FFu);
    EXPECT_EQ(px.at(50, 50), 0x000000FFu);
}
