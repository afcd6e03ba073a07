/*
 * Tests particle systems built from emitter XML, and the Perlin noise generator. The particle
 * tests parse a configuration, start a system, step it at 60 frames a second and look at the
 * number of living particles or at the bounds of a single one. The noise tests compare whole pixel
 * buffers, which works because the same seed and options give the same bytes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "platform/anim/Juggler.hpp"
#include "platform/display/Particles.hpp"
#include "platform/display/Perlin.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/Texture.hpp"
#include "platform/render/Painter.hpp"
#include "support/platform/Support.hpp"

using namespace platform::display;

namespace {

std::string burst() {
    return testing_support::readText(MUDRIK_FIXTURES "/display2/burst.pex");
}

// Rounds the number of frames, so a product that lands just under a whole number does not lose
// one: 1.6 s gives 96 steps.
void run(ParticleSystem& ps, double seconds) {
    for (int i = 0; i < static_cast<int>(std::lround(seconds * 60)); ++i) ps.advanceTime(1.0 / 60);
}

// One particle that lives long, for following a path.
std::shared_ptr<ParticleSystem> single(const std::string& body) {
    // With a single slot and a life of 100 s, the same particle is there through the whole run and
    // no second one widens the bounds.
    std::string xml = "<particleEmitterConfig><maxParticles value='1'/><particleLifeSpan value='100'/>" +
                      body + "</particleEmitterConfig>";
    auto ps = ParticleSystem::fromXml(xml, Texture::fromColor(4, 4, 0xFFFFFFFF));
    ps->start();
    return ps;
}

}  // namespace

TEST(Particles, ReadsTheEmitterFile) {
    std::string error;
    auto config = ParticleConfig::parse(burst(), &error);
    ASSERT_TRUE(config) << error;
    EXPECT_EQ(config->maxParticles, 50);
    EXPECT_EQ(config->textureName, "texture.png");
    EXPECT_DOUBLE_EQ(config->sourceX, 50);
    EXPECT_DOUBLE_EQ(config->angle, 270);
    EXPECT_DOUBLE_EQ(config->gravityY, 20);
    EXPECT_DOUBLE_EQ(config->startColor.g, 0.5);
    EXPECT_DOUBLE_EQ(config->finishColor.a, 0);
    EXPECT_DOUBLE_EQ(config->finishSize, 4);
    EXPECT_DOUBLE_EQ(config->lifespanVariance, 0.5);
    auto ps = std::make_shared<ParticleSystem>(config, Texture::fromColor(4, 4, 0xFFFFFFFF));
    EXPECT_EQ(ps->blendMode(), "add");  // source alpha over one, for premultiplied colours
    EXPECT_DOUBLE_EQ(ps->emitterX(), 50);

    // Well-formed XML with a different root element is refused just like broken XML.
    EXPECT_FALSE(ParticleConfig::parse("<emitter/>", &error));
    EXPECT_FALSE(ParticleConfig::parse("<particleEmitterConfig", &error));
    EXPECT_FALSE(error.empty());
}

TEST(Particles, EmitWhileRunningAndDieOutAfterStop) {
    auto ps = ParticleSystem::fromXml(burst(), Texture::fromColor(4, 4, 0xFFFFFFFF));
    // A fixed seed makes the random spread of the particles repeatable.
    ps->random().seed_(7);
    run(*ps, 1);
    EXPECT_EQ(ps->numParticles(), 0);  // not started
    ps->start();
    run(*ps, 1);
    // 50 particles over a life of 2 s: 25 a second, none dead yet (the shortest lives 1.5 s).
    EXPECT_NEAR(ps->numParticles(), 25, 1);
    run(*ps, 5);
    // maxParticles is the ceiling. At 25 births a second and a mean life of 2 s the count settles
    // near 50, and 40 leaves room for the variance.
    EXPECT_LE(ps->numParticles(), 50);
    EXPECT_GE(ps->numParticles(), 40);
    ps->stop();
    EXPECT_FALSE(ps->isEmitting());
    run(*ps, 1);
    EXPECT_GT(ps->numParticles(), 0);  // the living play out
    // That makes 2.6 s since the stop, past the longest life of 2 + 0.5 s.
    run(*ps, 1.6);
    EXPECT_EQ(ps->numParticles(), 0);

    ps->start(0.5);  // a timed burst stops by itself
    run(*ps, 0.6);
    EXPECT_FALSE(ps->isEmitting());
    // Half a second at 25 a second comes to 12.5 births.
    EXPECT_NEAR(ps->numParticles(), 12, 1);
    // Passing true also clears the living particles at once.
    ps->stop(true);
    EXPECT_EQ(ps->numParticles(), 0);
}

TEST(Particles, GravityAndRadialPaths) {
    auto falling = single("<gravity x='0' y='100'/><speed value='10'/><angle value='0'/>");
    run(*falling, 1);
    // With one particle alive, the centre of the bounds is its position.
    Rectangle b = falling->getBounds(falling.get());
    EXPECT_NEAR(b.x + b.width / 2, 10, 0.5);   // speed along x
    EXPECT_NEAR(b.y + b.height / 2, 50, 1.5);  // half g t squared

    // Radius 20 shrinking to 10 over the life, a quarter turn a second around the emitter.
    auto circling = single(
        "<emitterType value='1'/><maxRadius value='20'/><minRadius value='20'/><rotatePerSecond value='90'/>"
        "<angle value='0'/><sourcePosition x='100' y='100'/>");
    run(*circling, 1);
    b = circling->getBounds(circling.get());
    // About 90 degrees (the first frame is partly spent before the birth): above the emitter.
    EXPECT_NEAR(b.x + b.width / 2, 100, 1);
    EXPECT_NEAR(b.y + b.height / 2, 80, 0.5);
}

TEST(Particles, DrawAsOneBatchAndLeaveTheJugglerWhenDisposed) {
    auto ps = ParticleSystem::fromXml(burst(), Texture::fromColor(4, 4, 0xFFFFFFFF));
    platform::anim::Juggler juggler;
    juggler.add(ps);
    ps->start();
    for (int i = 0; i < 60; ++i) juggler.advanceTime(1.0 / 60);
    EXPECT_GT(ps->numParticles(), 0);
    Stage stage(100, 100);
    stage.addChild(ps);
    platform::render::Painter painter(false);
    painter.renderStage(stage, 100, 100);
    EXPECT_EQ(painter.drawCalls(), 1);
    ps->dispose();
    EXPECT_EQ(ps->numParticles(), 0);
}

TEST(Perlin, SeededStitchedAndPerChannel) {
    PerlinOptions o;
    o.baseX = 16, o.baseY = 8, o.seed = 3, o.octaves = 2, o.stitch = true;
    auto a = perlinNoise(64, 32, o), b = perlinNoise(64, 32, o);
    EXPECT_EQ(a, b);
    o.seed = 4;
    EXPECT_NE(perlinNoise(64, 32, o), a);
    o.seed = 3;

    // Pixels take four bytes each in rows of 64, and channel 3 is alpha.
    auto at = [&](const std::vector<uint8_t>& px, int x, int y, int ch) {
        return static_cast<int>(px[(static_cast<size_t>(y) * 64 + x) * 4 + ch]);
    };
    // Stitched: the step across the seam is no larger than steps inside the picture.
    double seam = 0, inside = 0, channelsDiffer = 0;
    for (int y = 0; y < 32; ++y) {
        // Adds up, over the 32 rows, the jump from the last column to the first, where two copies
        // laid side by side would meet. The pair in the middle is the yardstick, and the extra 32
        // in the check allows one level a row in case the middle is very smooth.
        seam += std::abs(at(a, 63, y, 0) - at(a, 0, y, 0));
        inside += std::abs(at(a, 31, y, 0) - at(a, 32, y, 0));
        channelsDiffer += std::abs(at(a, 10, y, 0) - at(a, 10, y, 1));
        EXPECT_EQ(at(a, 10, y, 3), 255);
    }
    EXPECT_LT(seam, 3 * inside + 32);
    // More than one level a row on average shows that red and green carry different noise.
    EXPECT_GT(channelsDiffer, 32);

    o.grey = true;
    auto g = perlinNoise(64, 32, o);
    int spread = 0;
    // Grey mode must put the same value into all three colours; the spread is measured from the
    // middle level, 128.
    for (size_t i = 0; i < g.size(); i += 4) {
        ASSERT_EQ(g[i], g[i + 1]);
        ASSERT_EQ(g[i], g[i + 2]);
        spread = std::max(spread, std::abs(g[i] - 128));
    }
    EXPECT_GT(spread, 30);  // noise, not a flat grey

    // A colour that is switched off stays at zero instead of carrying noise.
    o.grey = false, o.fractal = false, o.green = o.blue = false;
    auto t = perlinNoise(64, 32, o);
    EXPECT_EQ(at(t, 5, 5, 1), 0);
    auto tex = perlinNoiseTexture(512, 512, PerlinOptions{});
    EXPECT_EQ(tex->width(), 512);
    EXPECT_EQ(tex->data()->pixel(100, 100) & 0xFF, 0xFFu);
}

// Counts far out of range are bounded before they become whole numbers.
TEST(Particles, OutlandishCountsAreBounded) {
    auto config = ParticleConfig::parse(
        R"(<particleEmitterConfig><maxParticles value="1e300"/><emitterType value="-1e300"/>)"
        R"(<blendFuncSource value="nan"/></particleEmitterConfig>)");
    // In C++, converting a double that does not fit an int is undefined, so 1e300 has to become
    // 16384 and -1e300 the smallest int while still doubles. nan fails every ordered comparison,
    // so limits alone may not catch it; here it ends as 1.
    ASSERT_TRUE(config);
    EXPECT_EQ(config->maxParticles, 16384);
    EXPECT_EQ(config->emitterType, std::numeric_limits<int>::min());
    EXPECT_EQ(config->blendSource, 1);
}
