/*
 * Pixel tests that draw a scene offscreen, read the frame back and check chosen points. The
 * longest one draws a scene, has the host replace its GL context, draws the untouched scene again
 * and requires both frames to match byte for byte. The others lay an overlay over a finished stage
 * frame and draw a particle system. The host and painter come from the fixture, which skips the
 * test when no offscreen GL can be opened.
 */
#include <gtest/gtest.h>

#include "Offscreen.hpp"
#include "platform/display/Canvas.hpp"
#include "platform/display/FragmentFilter.hpp"
#include "platform/display/Image.hpp"
#include "platform/display/Particles.hpp"
#include "platform/display/Quad.hpp"
#include "platform/display/RenderTexture.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/render/GpuContext.hpp"

using namespace platform::display;
using offscreen::picture;
using platform::render::GpuContext;
using Gpu = offscreen::Render;

TEST_F(Gpu, SceneDrawsTheSameAfterTheContextIsMadeAnew) {
    Stage stage(100, 100, 0x102030);
    auto img = Image::create(picture({"rg", "bw"}));
    img->setSmoothing("none");
    img->readjustSize(40, 40);
    stage.addChild(img);
    // A render texture whose owner draws it again when it is lost.
    auto rt = RenderTexture::create(30, 30);
    auto art = std::make_shared<Sprite>();
    art->addChild(Quad::create(15, 30, 0xFFFF00));
    int redrawn = 0;
    // Works on the test's locals by reference, so it may run only while they live. The counter
    // reaches 2 through one direct call here and one call made to restore the lost texture.
    auto paint = [&] {
        rt->draw(*art);
        ++redrawn;
    };
    paint();
    rt->setRestore(paint);
    auto shown = Image::create(rt->texture());
    shown->setX(50);
    stage.addChild(shown);
    // A masked image and a filtered canvas: stencils and filter targets come back too.
    auto masked = Image::create(Texture::fromColor(40, 40, 0xFF00FFFF));
    masked->setY(50);
    masked->setMask(Quad::create(20, 40));
    stage.addChild(masked);
    auto canvas = Canvas::create();
    canvas->drawCircle(75, 75, 15);
    auto filter = std::make_shared<ColorMatrixFilter>();
    filter->adjustBrightness(-0.5f);
    canvas->setFilter(filter);
    stage.addChild(canvas);

    std::vector<bool> creations;
    // Added after the fixture opened its context, so the list holds the re-creation alone,
    // reported with first = false.
    int id = GpuContext::addCreatedListener([&](bool first) { creations.push_back(first); });
    auto before = draw(stage);
    std::string error;
    ASSERT_TRUE(host.recreateContext(error)) << error;
    auto after = draw(stage);
    GpuContext::removeListener(id);
    EXPECT_EQ(creations, std::vector<bool>{false});
    EXPECT_EQ(redrawn, 2);
    EXPECT_EQ(before.at(55, 5), 0xFFFF00FFu);  // the scene is what it should be
    // The mask is 20 wide, so x = 30 of the 40 wide image is cut away and the background shows.
    EXPECT_EQ(before.at(30, 60), 0x102030FFu);
    // Brightness -0.5 turns 255 into 127.5, which may round either way, hence the tolerance.
    EXPECT_TRUE(offscreen::near(before.at(75, 75), 0x808080FF));
    EXPECT_EQ(after.rgba, before.rgba);
}

TEST_F(Gpu, OverlayDrawsInWindowPixelsOverWhateverIsThere) {
    Stage stage(50, 50, 0x0000FF);  // scaled twice into the window
    draw(stage);
    Sprite overlay;
    auto cover = Quad::create(100, 20, 0xFFFFFF);
    cover->setY(80);
    overlay.addChild(cover);
    // The cover spans window rows 80 to 99. Measured in units of the 50 high stage it would lie
    // out of sight.
    painter->renderOverlay(overlay, host.drawableWidth(), host.drawableHeight());
    glFinish();
    auto px = platform::render::readPixels(0, 0, 100, 100);
    EXPECT_EQ(px.at(50, 90), 0xFFFFFFFFu);
    EXPECT_EQ(px.at(50, 50), 0x0000FFFFu);  // the stage's last frame stays under it
    // Without a stage frame in between, the overlay keeps drawing.
    cover->setY(0);
    painter->renderOverlay(overlay, host.drawableWidth(), host.drawableHeight());
    glFinish();
    px = platform::render::readPixels(0, 0, 100, 100);
    EXPECT_EQ(px.at(50, 10), 0xFFFFFFFFu);
}

TEST_F(Gpu, ParticlesShowAroundTheirEmitter) {
    Stage stage(100, 100, 0x000000);
    auto ps = ParticleSystem::fromXml(
        "<particleEmitterConfig><maxParticles value='20'/><particleLifeSpan value='5'/>"
        "<startParticleSize value='8'/><finishParticleSize value='8'/><sourcePosition x='50' y='50'/>"
        "<finishColor red='1' green='1' blue='1' alpha='1'/></particleEmitterConfig>",
        Texture::fromColor(4, 4, 0xFFFFFFFF));
    ps->start();
    // One second in 60 steps, well within the 5 second life span, so no particle has expired
    // before the draw.
    for (int i = 0; i < 60; ++i) ps->advanceTime(1.0 / 60);
    stage.addChild(ps);
    auto px = draw(stage);
    EXPECT_EQ(painter->drawCalls(), 1);
    EXPECT_EQ(px.at(50, 50), 0xFFFFFFFFu);  // still, at the emitter: they pile up there
    // Particles of size 8 centred on x = 50 reach only to 54, so 60 stays background.
    EXPECT_EQ(px.at(60, 50), 0x000000FFu);
}
