/*
 * Checks the mesh styles and filters twice: first as plain functions on the CPU, where an effect's
 * apply turns a texel into a colour that is compared with worked numbers, then on the GPU, where
 * drawn pixels are compared with the same apply. The worked numbers anchor the reference and the
 * reference anchors the shader programs, so a changed formula has to change in both places.
 * Colours are premultiplied floats from 0 to 1 in the CPU part and are packed as 0xRRGGBBAA when
 * they meet read-back pixels.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/display/BitmapFont.hpp"
#include "platform/display/Image.hpp"
#include "platform/display/Quad.hpp"
#include "platform/display/RenderTexture.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/render/Offscreen.hpp"
#include "platform/runtime/Clock.hpp"
#include "qxgame/display/NumberFeedback.hpp"
#include "qxgame/display/style/Filters.hpp"
#include "qxgame/display/style/Styles.hpp"

using namespace qxgame::style;
using namespace qxgame::filters;
using platform::display::Image;
using platform::display::RenderTexture;
using platform::display::Texture;
using LooksGpu = offscreen::Render;

namespace {

Rgba rgba(uint32_t c) {
    return {(c >> 24) / 255.0f, ((c >> 16) & 0xFF) / 255.0f, ((c >> 8) & 0xFF) / 255.0f, (c & 0xFF) / 255.0f};
}
uint32_t bytes(Rgba c) {
    // Clamping has to come first: a channel above 1 would round to more than 255 and spill into
    // the channel packed next to it. Rounding is to the nearest, so 0.5 becomes 128.
    c = saturate(c);
    auto b = [](float x) { return uint32_t(std::lround(x * 255)); };
    return b(c.r) << 24 | b(c.g) << 16 | b(c.b) << 8 | b(c.a);
}
::testing::AssertionResult near(Rgba actual, Rgba expected) {
    Rgba a = saturate(actual);
    float d[4] = {a.r - expected.r, a.g - expected.g, a.b - expected.b, a.a - expected.a};
    // The condition is written as a negated less-than so that a NaN, for which the comparison is
    // false, fails as well. The tolerance is about half a byte step, 1 / 510.
    for (float x : d)
        if (!(std::fabs(x) < 0.002f))
            return ::testing::AssertionFailure()
                   << "(" << a.r << ", " << a.g << ", " << a.b << ", " << a.a << ") is not (" << expected.r
                   << ", " << expected.g << ", " << expected.b << ", " << expected.a << ")";
    return ::testing::AssertionSuccess();
}

const Rgba WHITE{1, 1, 1, 1};
const Rgba OPAQUE{1, 1, 1, 1};  // the vertex colour of an untinted, unfaded image

}  // namespace

TEST(Looks, StylesMatchTheirWorkedExamples) {
    GreyStyle grey;
    BlackStyle black;
    WhiteStyle white;
    AlphaStyle alpha;
    OneColorStyle one(0x3F4A65);
    ColorStyle color(0xFF8000, 1), color2x(0xFF8000, 2);
    Color2Style light(0xFF8000, 2);
    const float third = 1.0f / 3;
    struct Case {
        const char* name;
        const MeshEffect& effect;
        Rgba t, v, expected;
    };
    // Some rows show the rule behind them. Black keeps a texel when its brightest channel reaches
    // 0.25: three channels of 0.2 go, a lone 0.3 stays at half alpha. Alpha at 0.95 keeps 0.75 of
    // the colour, 0.8 to 0.6, and 0.25 of the alpha. The colour style takes k = (r + g + b) / (3 *
    // intensity): mid grey gives 1.5 / 3 = 0.5, which halves the colour and leaves an alpha of
    // 0.25. Colour2 of white at intensity 2 goes past 1 and is clamped.
    const Case cases[] = {
        {"grey of red", grey.effect(), {1, 0, 0, 1}, OPAQUE, {third, third, third, 1}},
        {"grey of clear", grey.effect(), {0, 0, 0, 0}, OPAQUE, {0, 0, 0, 0}},
        {"grey ignores fading",
         grey.effect(),
         {1, 0, 0, 1},
         {0.2f, 0.2f, 0.2f, 0.2f},
         {third, third, third, 1}},
        {"black of dark", black.effect(), {0.2f, 0.2f, 0.2f, 1}, OPAQUE, {0, 0, 0, 0}},
        {"black of 0.3 red", black.effect(), {0.3f, 0, 0, 1}, OPAQUE, {0.3f, 0, 0, 0.5f}},
        {"black at the threshold", black.effect(), {0, 0, 0.25f, 1}, OPAQUE, {0, 0, 0.25f, 0.5f}},
        {"white of white", white.effect(), WHITE, OPAQUE, {0, 0, 0, 0}},
        {"white of black", white.effect(), {0, 0, 0, 1}, OPAQUE, {0, 0, 0, 1}},
        {"white of grey", white.effect(), {0.5f, 0.5f, 0.5f, 1}, OPAQUE, {0.25f, 0.25f, 0.25f, 0.5f}},
        {"alpha 0.96 stays", alpha.effect(), {0.5f, 0.5f, 0.5f, 0.96f}, OPAQUE, {0.5f, 0.5f, 0.5f, 0.96f}},
        {"alpha 0.95 fades", alpha.effect(), {0.8f, 0.4f, 0, 0.95f}, OPAQUE, {0.6f, 0.3f, 0, 0.2375f}},
        {"one colour",
         one.effect(),
         {0.1f, 0.2f, 0.3f, 0.5f},
         OPAQUE,
         {0x3F / 510.0f, 0x4A / 510.0f, 0x65 / 510.0f, 0.5f}},
        {"colour of white", color.effect(), WHITE, OPAQUE, {1, 0x80 / 255.0f, 0, 1}},
        {"colour of mid grey",
         color.effect(),
         {0.5f, 0.5f, 0.5f, 1},
         OPAQUE,
         {0.5f, 0x80 / 510.0f, 0, 0.25f}},
        {"colour, intensity 2", color2x.effect(), WHITE, OPAQUE, {0.5f, 0x80 / 510.0f, 0, 0.25f}},
        {"colour takes the vertex colour",
         color.effect(),
         WHITE,
         {0.5f, 0.5f, 0.5f, 0.5f},
         {0.5f, 0x80 / 510.0f, 0, 0.5f}},
        {"colour2 of white, intensity 2", light.effect(), WHITE, OPAQUE, {1, 1, 0, 0}},
        {"colour2 of black", light.effect(), {0, 0, 0, 1}, OPAQUE, {0, 0, 0, 0}},
    };
    for (auto& c : cases) EXPECT_TRUE(near(c.effect.apply(c.t, c.v), c.expected)) << c.name;
}

TEST(Looks, ColourParametersShowAtTheNextDrawAndCopyOnlyWithinTheirClass) {
    ColorStyle color;
    // The fourth number is three times the intensity, the divisor for the sum of the three
    // channels: 3 for the default 1, 6 for 2 below.
    EXPECT_EQ(color.params(), (std::array<float, 4>{0, 0, 0, 3}));  // the defaults
    color.addColor = 0x0000FF;
    color.intensity = 2;
    EXPECT_EQ(color.params(), (std::array<float, 4>{0, 0, 1, 6}));

    // An intensity of 0 (or below) would divide by zero: it draws at the floor instead.
    color.intensity = 0;
    Rgba black = color.effect().apply({0, 0, 0, 1}, OPAQUE);
    Rgba white = color.effect().apply(WHITE, OPAQUE);
    EXPECT_TRUE(near(black, {0, 0, 0, 0}));
    EXPECT_TRUE(near(white, {0, 0, 1, 1}));  // full colour, after clamping
    color.intensity = -3;
    EXPECT_GT(color.params()[3], 0);
    EXPECT_EQ(color.intensity, -3);  // the parameter itself is kept as given

    ColorStyle copy;
    copy.copyFrom(color);
    EXPECT_EQ(copy.addColor, 0x0000FFu);
    Color2Style other(0x123456, 5);
    // Color2Style has fields of the same names, yet as another class it is ignored: the copy keeps
    // what it took from the ColorStyle, with the raw -3 and not the floored value.
    copy.copyFrom(other);
    EXPECT_EQ(copy.addColor, 0x0000FFu);
    EXPECT_EQ(copy.intensity, -3);
}

TEST(Looks, FiltersMatchTheirWorkedExamples) {
    // Erasing yields black with an alpha that falls as the texel gets brighter: mid grey leaves
    // 0.25, and a clear texel is covered as fully as a black one.
    EraseEffect erase;
    EXPECT_TRUE(near(erase.apply(WHITE), {0, 0, 0, 0}));
    EXPECT_TRUE(near(erase.apply({0, 0, 0, 1}), {0, 0, 0, 1}));
    EXPECT_TRUE(near(erase.apply({0, 0, 0, 0}), {0, 0, 0, 1}));
    EXPECT_TRUE(near(erase.apply({0.5f, 0.5f, 0.5f, 1}), {0, 0, 0, 0.25f}));

    // Left of u = 0.5 red at a quarter, right of it green at a quarter.
    Sampler halves = [](float u, float) { return u < 0.5f ? Rgba{0.25f, 0, 0, 1} : Rgba{0, 0.25f, 0, 1}; };
    // The golden light comes out at four times the quarter-strength input, with alpha 0 so that
    // blending adds it to what lies behind. On the seam red and green share it, 0.5 each.
    GoldenBodyEffect golden;
    EXPECT_TRUE(near(golden.apply(halves, 0.2f, 0.5f), {1, 0, 0, 0}));
    EXPECT_TRUE(near(golden.apply(halves, 0.5f, 0.5f), {0.5f, 0.5f, 0, 0}));  // straddles the seam
    EXPECT_TRUE(near(golden.apply(halves, 0.8f, 0.5f), {0, 1, 0, 0}));
}

TEST(Looks, WavesScrollTheirNoiseAndWrapTheOffset) {
    // Noise whose green is full everywhere: every lookup moves down by 0.05.
    std::vector<uint8_t> full(WavesEffect::NOISE_SIZE * WavesEffect::NOISE_SIZE * 4, 255);
    WavesEffect waves(full, 512, 512, 0.3);
    Sampler top = [](float, float v) { return v < 0.5f ? Rgba{1, 0, 0, 1} : Rgba{0, 0, 1, 1}; };
    Sampler noise = [](float, float) { return Rgba{0, 1, 0, 1}; };
    // Moving down by 0.05 reads 0.35, 0.52 and 1.02 for the three rows; the last wraps to 0.02.
    EXPECT_TRUE(near(waves.apply(top, noise, 0.5f, 0.3f), {1, 0, 0, 1}));
    EXPECT_TRUE(near(waves.apply(top, noise, 0.5f, 0.47f), {0, 0, 1, 1}));  // pulled from below the seam
    EXPECT_TRUE(near(waves.apply(top, noise, 0.5f, 0.97f), {1, 0, 0, 1}));  // wrapped to the top

    Textures bound;
    // Each prepare moves the offset by the speed of 0.3 and adds one binding to the list, so four
    // calls give 1.2 and four entries.
    for (int i = 0; i < 4; ++i) waves.prepare(nullptr, bound);
    EXPECT_NEAR(waves.offset(), 0.2, 1e-9);  // 1.2 wrapped
    ASSERT_EQ(bound.size(), 4u);
    EXPECT_EQ(bound[0].first, bound[3].first);  // uploaded once, from the first draw on
    EXPECT_TRUE(bound[0].second);
    ASSERT_TRUE(waves.waves3dTexture());
    EXPECT_EQ(waves.waves3dTexture()->width(), 512);
}

TEST(Looks, WavesMakeOpaqueColouredNoiseThatDiffersBetweenFilters) {
    // Both filters are made at the same frozen time, so noise that hung on the clock alone would
    // come out equal.
    platform::runtime::setClock(std::make_shared<platform::runtime::ManualClock>(12.345));
    WavesFilter a(132, 132), b(132, 132);
    EXPECT_FALSE(a.hasEffect());  // made on first use
    const auto& na = a.effect().noise();
    const auto& nb = b.effect().noise();
    // The manual clock is taken out before the first ASSERT, which could leave the test early, but
    // after both noises have been made.
    platform::runtime::setClock(nullptr);
    ASSERT_EQ(na.size(), 512u * 512 * 4);
    bool coloured = false;
    for (size_t i = 0; i < na.size(); i += 4) {
        ASSERT_EQ(na[i + 3], 255);
        coloured = coloured || na[i] != na[i + 1] || na[i + 1] != na[i + 2];
    }
    EXPECT_TRUE(coloured);
    EXPECT_NE(na, nb);
    EXPECT_DOUBLE_EQ(a.effect().speed(), 0.005);
}

// On the GPU: each program against its reference, over a clear target.
TEST_F(LooksGpu, StyleProgramsDrawTheirReferenceLooks) {
    GreyStyle grey;
    BlackStyle black;
    WhiteStyle white;
    AlphaStyle alpha;
    OneColorStyle one(0x3F4A65);
    ColorStyle color(0xFF8000, 1);
    Color2Style light(0xFF8000, 2);
    struct Case {
        const char* name;
        const platform::display::MeshStyle& style;
        const MeshEffect& effect;
    };
    const Case cases[] = {
        {"grey", grey, grey.effect()},      {"black", black, black.effect()},
        {"white", white, white.effect()},   {"alpha", alpha, alpha.effect()},
        {"one colour", one, one.effect()},  {"colour", color, color.effect()},
        {"colour2", light, light.effect()},
    };
    // The texels lie on both sides of the style limits: 0x33 is 0.2, under the 0.25 of black, and
    // 0x4D is 0.302, over it; 0xF2 is 0.949, where the alpha style fades.
    const uint32_t texels[] = {0xFF0000FF, 0x808080FF, 0x33333380, 0x4D0000FF, 0xF2F2F2F2, 0x00000000};
    const double alphas[] = {1, 0.5};
    auto rt = RenderTexture::create(4, 4);
    for (auto& c : cases)
        for (uint32_t texel : texels)
            for (double a : alphas) {
                auto img = Image::create(Texture::fromPixels(
                    1, 1, {uint8_t(texel >> 24), uint8_t(texel >> 16), uint8_t(texel >> 8), uint8_t(texel)},
                    true));
                img->readjustSize(4, 4);
                img->setAlpha(a);
                // The image shares the style: the test keeps it.
                img->setStyle(std::shared_ptr<platform::display::MeshStyle>(
                    const_cast<platform::display::MeshStyle*>(&c.style), [](auto*) {}));
                // The target is reused for all 84 draws, so it is cleared before each; otherwise
                // translucent results would pile up.
                rt->clear();
                rt->draw(*img);
                float v = static_cast<float>(a);
                uint32_t want = bytes(c.effect.apply(rgba(texel), {v, v, v, v}));
                EXPECT_TRUE(offscreen::near(rt->readPixels().at(1, 1), want, 3))
                    << c.name << " of " << std::hex << texel << " at alpha " << a;
            }
}

namespace {

// Waves over a noise whose green is full: a steady pull from 0.05 further down.
struct SteadyWaves : WavesFilter {
protected:
    // Replaces the random noise, whose pull the CPU reference could not predict, and keeps the
    // filter's own base size and speed.
    std::unique_ptr<WavesEffect> makeEffect() const override {
        std::vector<uint8_t> full(WavesEffect::NOISE_SIZE * WavesEffect::NOISE_SIZE * 4, 255);
        return std::make_unique<WavesEffect>(std::move(full), baseX, baseY, speed);
    }
};

// Two quads side by side (or one above the other) of 40 x 80 each, at (10, 10).
std::shared_ptr<platform::display::Sprite> halves(uint32_t first, uint32_t second, bool stacked) {
    auto s = std::make_shared<platform::display::Sprite>();
    auto a = platform::display::Quad::create(stacked ? 80 : 40, stacked ? 40 : 80, first);
    auto b = platform::display::Quad::create(stacked ? 80 : 40, stacked ? 40 : 80, second);
    (stacked ? b->setY(40) : b->setX(40));
    s->addChild(a);
    s->addChild(b);
    s->setX(10);
    s->setY(10);
    return s;
}

Sampler sampler(uint32_t first, uint32_t second, bool stacked) {
    // Captures by value, because the returned sampler is used after these parameters are gone. The
    // shift makes room for an opaque alpha: 0x400000 becomes 0x400000FF.
    return [=](float u, float v) {
        float k = stacked ? v : u;
        Rgba c = rgba((k < 0.5f ? first : second) << 8 | 0xFF);
        return c;
    };
}

}  // namespace

TEST_F(LooksGpu, FilterProgramsDrawTheirReferenceLooks) {
    using platform::display::Stage;
    // Pixel x of the stage to u of the filter texture (80 wide from x = 10), at pixel centres.
    auto u = [](int x) { return (x - 10 + 0.5f) / 80; };
    for (bool stacked : {false, true}) {
        Stage stage(100, 100, 0x000000);
        auto obj = halves(0x400000, 0x004000, stacked);
        obj->setFilter(std::make_shared<GoldenBodyFilter>());
        stage.addChild(obj);
        auto px = draw(stage);
        GoldenBodyEffect ref;
        // 49 and 50 are the pixels on either side of the seam, at 0.494 and 0.506 of the filter
        // texture; 20 and 70 lie well inside one quad.
        for (int k : {20, 49, 50, 70}) {
            int x = stacked ? 50 : k, y = stacked ? k : 50;
            Rgba o = ref.apply(sampler(0x400000, 0x004000, stacked), u(x), u(y));
            o.a = 1;  // the light lands on the opaque black stage
            EXPECT_TRUE(offscreen::near(px.at(x, y), bytes(o), 3)) << "golden at " << x << ", " << y;
        }
    }
    {
        Stage stage(100, 100, 0x0000FF);
        auto obj = std::make_shared<platform::display::Sprite>();
        obj->addChild(platform::display::Quad::create(20, 20, 0xFFFFFF));
        auto dark = platform::display::Quad::create(20, 20, 0x000000);
        dark->setX(60);
        obj->addChild(dark);  // between the two lies nothing: clear
        obj->setFilter(std::make_shared<EraseFilter>());
        stage.addChild(obj);
        auto px = draw(stage);
        // Alpha 0 lets the blue stage through, alpha 1 covers it with black.
        EXPECT_EQ(px.at(10, 10), 0x0000FFFFu);  // white: a hole
        EXPECT_EQ(px.at(40, 10), 0x000000FFu);  // clear: veiled
        EXPECT_EQ(px.at(70, 10), 0x000000FFu);  // black: veiled
    }
    {
        Stage stage(100, 100, 0x000000);
        auto obj = halves(0xFF0000, 0x0000FF, true);
        auto waves = std::make_shared<SteadyWaves>();
        obj->setFilter(waves);
        stage.addChild(obj);
        auto px = draw(stage);
        // Matches the full noise of SteadyWaves. As it is the same everywhere, the scrolling
        // offset does not change the result, and the reference may be taken after the draw.
        Sampler noise = [](float, float) { return Rgba{1, 1, 1, 1}; };
        for (int y : {20, 45, 47, 60, 88}) {
            Rgba o = waves->effect().apply(sampler(0xFF0000, 0x0000FF, true), noise, 0.5f, u(y));
            EXPECT_TRUE(offscreen::near(px.at(50, y), bytes(o), 3)) << "waves at " << y;
        }
        // Row 47 is at 37.5 / 80 = 0.469 and reads 0.519, past the middle; row 88 is at 0.981 and
        // reads 1.031, which wraps to 0.031.
        EXPECT_EQ(px.at(50, 47), 0x0000FFFFu);  // pulled up over the seam at 50
        EXPECT_EQ(px.at(50, 88), 0xFF0000FFu);  // the bottom wraps to the top
        EXPECT_GT(waves->effect().offset(), 0);
    }
}

TEST_F(LooksGpu, GreyNumbersStayOpaqueWhileTheirFeedbackFades) {
    auto font = platform::display::BitmapFont::fromFile(std::string(MUDRIK_DEMO_ASSETS) + "/ui/fCount.fnt");
    ASSERT_TRUE(font);
    platform::display::registerBitmapFont(font, "fCount");
    platform::display::Stage stage(100, 100, 0x000000);
    auto mine = std::make_shared<qxgame::display::NumberFeedback>(8, "self");
    auto theirs = std::make_shared<qxgame::display::NumberFeedback>(8, "enemy");
    mine->setX(25), theirs->setX(75);
    mine->setY(50), theirs->setY(50);
    stage.addChild(mine);
    stage.addChild(theirs);
    mine->setAlpha(0.3);
    theirs->setAlpha(0.3);
    auto px = draw(stage);
    platform::display::unregisterBitmapFont("fCount");
    // The brightest ink of each number.
    auto brightest = [&](int x0) {
        // Glyph edges are blended and so darker, hence the maximum. The windows run from 5 to 45
        // and from 55 to 95, so neither sees the other number.
        int best = 0;
        for (int y = 30; y < 70; ++y)
            for (int x = x0 - 20; x < x0 + 20; ++x) best = std::max(best, int(px.at(x, y) >> 24));
        return best;
    };
    EXPECT_NEAR(brightest(25), 0.3 * 255, 3);  // faded with its display
    EXPECT_EQ(brightest(75), 255);             // grey ignores the fading
}
