/*
 * Draws small scenes offscreen and reads pixels back to pin what mesh styles and fragment filters
 * compute. The formula table puts a style on a one-texel image and draws it into a cleared
 * RenderTexture, so the pixel read is the formula's result alone. The other tests draw a Stage
 * over black, where batches can be counted and the edges of a filtered object show. Expected
 * pixels are 0xRRGGBBAA, while quad and style colours are 0xRRGGBB.
 */
#include <gtest/gtest.h>

#include "Offscreen.hpp"
#include "platform/display/FragmentFilter.hpp"
#include "platform/display/Image.hpp"
#include "platform/display/MeshStyle.hpp"
#include "platform/display/Quad.hpp"
#include "platform/display/RenderTexture.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/render/Program.hpp"

using namespace platform::display;
using offscreen::near;
using Gpu = offscreen::Render;

namespace {

// The looks the game's styles are written as: per-pixel formulas over the premultiplied
// sample t, the vertex colour v (vColor) and the style's parameters (vParams).
struct Look : MeshStyle {
    // The pointer is kept and the text is not copied, so it must outlive the style. The looks
    // below are string literals, which live as long as the program.
    const char* body;
    std::array<float, 4> values{};
    explicit Look(const char* b, std::array<float, 4> p = {}) : body(b), values(p) {}
    const char* fragmentSource() const override { return body; }
    std::array<float, 4> params() const override { return values; }
};

// The mean of the three channels with the sample's own alpha. vColor is not read, so the image's
// alpha changes nothing: red gives 1/3, or 0x55, at alpha 0.5 as well.
const char* grey = R"(void main() {
    vec4 t = texture2D(uTexture, vTexCoord);
    float m = (t.r + t.g + t.b) / 3.0;
    gl_FragColor = vec4(m, m, m, t.a);
})";
// Drops a sample whose channels are all below 0.25, and halves only the alpha of the rest. 0x33 is
// 0.2 and vanishes; 0x4D is 0.302, so red stays 0x4D while alpha falls to 0x80.
const char* black = R"(void main() {
    vec4 t = texture2D(uTexture, vTexCoord);
    float k = (t.r >= 0.25 || t.g >= 0.25 || t.b >= 0.25) ? 1.0 : 0.0;
    gl_FragColor = vec4(t.rgb * k, t.a * k * 0.5);
})";
// Scales colour and alpha together by one minus the mean, so white fades out entirely and opaque
// black passes unchanged.
const char* white = R"(void main() {
    vec4 t = texture2D(uTexture, vTexCoord);
    gl_FragColor = t * (1.0 - (t.r + t.g + t.b) / 3.0);
})";
// The limit is exclusive and falls between the two test texels: 0xF5 is 0.961 and passes as it is,
// 0xF2 is 0.949 and becomes 242 * 0.75 = 0xB6 with alpha 242 * 0.25 = 0x3D.
const char* alphaLook = R"(void main() {
    vec4 t = texture2D(uTexture, vTexCoord);
    gl_FragColor = t.a > 0.95 ? t : vec4(0.75 * t.rgb, 0.25 * t.a);
})";
// The parameter colour is straight, so it is multiplied by the sample's alpha to keep the output
// premultiplied.
const char* oneColor = R"(void main() {
    vec4 t = texture2D(uTexture, vTexCoord);
    gl_FragColor = vec4(vParams.rgb * t.a, t.a);
})";
// With w at 3, l is the mean of the channels; 6 halves it. Alpha takes l squared, so white at 6
// gives half the colour, 0x804000, but a quarter of the alpha, 0x40.
const char* color = R"(void main() {
    vec4 t = texture2D(uTexture, vTexCoord);
    float l = (t.r + t.g + t.b) / vParams.w;
    gl_FragColor = vec4(vParams.rgb * l * vColor.rgb, l * l * vColor.a);
})";
// Alpha is zero while the colour is not, which under premultiplied blending adds light and covers
// nothing. White at intensity 2 doubles 0xFF8000, and the target clamps it to 0xFFFF00.
const char* color2 = R"(void main() {
    vec4 t = texture2D(uTexture, vTexCoord);
    float m = (t.r + t.g + t.b) / 3.0;
    gl_FragColor = vec4(vParams.w * m * vParams.rgb * vColor.rgb, 0.0);
})";

// Channels are scaled to 0..1, and w travels in the fourth slot, where color reads it as a divisor
// and color2 as a factor.
std::array<float, 4> rgb(uint32_t c, float w) {
    return {((c >> 16) & 0xFF) / 255.0f, ((c >> 8) & 0xFF) / 255.0f, (c & 0xFF) / 255.0f, w};
}

// One premultiplied texel, 0xRRGGBBAA.
std::shared_ptr<Texture> texel(uint32_t rgba) {
    return Texture::fromPixels(
        1, 1, {uint8_t(rgba >> 24), uint8_t(rgba >> 16), uint8_t(rgba >> 8), uint8_t(rgba)}, true);
}

}  // namespace

TEST_F(Gpu, StylesComputeTheirLooksFormulas) {
    struct Case {
        const char* name;
        const char* body;
        std::array<float, 4> params;
        uint32_t texel;
        double alpha;
        uint32_t expected;  // premultiplied, over a clear target
    };
    // The colour of grey, traced: 0x80 is 0.502, so l is 0.502, the colour 0xFF8000 becomes
    // 0x804000 and alpha is 0.252, or 0x40.
    const Case cases[] = {
        {"grey of red", grey, {}, 0xFF0000FF, 1, 0x555555FF},
        {"grey of clear", grey, {}, 0x00000000, 1, 0x00000000},
        {"grey ignores alpha", grey, {}, 0xFF0000FF, 0.5, 0x555555FF},
        {"black of dark", black, {}, 0x333333FF, 1, 0x00000000},
        {"black of 0.3 red", black, {}, 0x4D0000FF, 1, 0x4D000080},
        {"white of white", white, {}, 0xFFFFFFFF, 1, 0x00000000},
        {"white of black", white, {}, 0x000000FF, 1, 0x000000FF},
        {"alpha above 0.95", alphaLook, {}, 0xF5F5F5F5, 1, 0xF5F5F5F5},
        {"alpha at 0.95", alphaLook, {}, 0xF2F2F2F2, 1, 0xB6B6B63D},
        {"one colour", oneColor, rgb(0x3F4A65, 0), 0x808080FF, 1, 0x3F4A65FF},
        {"colour of white", color, rgb(0xFF8000, 3), 0xFFFFFFFF, 1, 0xFF8000FF},
        {"colour of grey", color, rgb(0xFF8000, 3), 0x808080FF, 1, 0x80400040},
        {"colour, intensity 2", color, rgb(0xFF8000, 6), 0xFFFFFFFF, 1, 0x80400040},
        {"colour at half alpha", color, rgb(0xFF8000, 3), 0xFFFFFFFF, 0.5, 0x80400080},
        {"colour2 of white, intensity 2", color2, rgb(0xFF8000, 2), 0xFFFFFFFF, 1, 0xFFFF0000},
        {"colour2 of black", color2, rgb(0xFF8000, 2), 0x000000FF, 1, 0x00000000},
    };
    auto rt = RenderTexture::create(4, 4);
    for (auto& c : cases) {
        auto img = Image::create(texel(c.texel));
        img->readjustSize(4, 4);
        img->setAlpha(c.alpha);
        img->setStyle(std::make_shared<Look>(c.body, c.params));
        // The target is shared by the cases, so without this a look with partial alpha would blend
        // over the result before it.
        rt->clear();
        rt->draw(*img);
        EXPECT_TRUE(near(rt->readPixels().at(1, 1), c.expected)) << c.name;
    }
}

TEST_F(Gpu, OneStyleWithManyParametersIsOneDrawCall) {
    Stage stage(100, 100, 0x000000);
    const uint32_t colors[] = {0xFF0000, 0x00FF00, 0x0000FF};
    // One texture for all four images, so that a change of texture cannot split a batch. The name
    // hides the shader text of the same name inside this test.
    auto white = texel(0xFFFFFFFF);
    for (int i = 0; i < 3; ++i) {
        auto img = Image::create(white);
        img->readjustSize(10, 10);
        img->setX(i * 20);
        img->setStyle(std::make_shared<Look>(oneColor, rgb(colors[i], 0)));
        stage.addChild(img);
    }
    auto plain = Image::create(white);  // the standard program: a batch of its own
    plain->setX(70);
    plain->readjustSize(10, 10);
    stage.addChild(plain);
    auto px = draw(stage);
    // Three Look objects with the same source but different parameters make one call, and the
    // plain image makes the second.
    EXPECT_EQ(painter->drawCalls(), 2);
    EXPECT_EQ(px.at(5, 5), 0xFF0000FFu);
    EXPECT_EQ(px.at(25, 5), 0x00FF00FFu);
    EXPECT_EQ(px.at(45, 5), 0x0000FFFFu);
    EXPECT_EQ(px.at(75, 5), 0xFFFFFFFFu);
}

namespace {

// Two passes that only give green when they run in order: swap red and green, then keep
// the channels the constant lets through.
struct SwapThenKeep : FragmentFilter {
    int numPasses() const override { return 2; }
    const char* fragmentSource(int pass) const override {
        // The quad's red (1,0,0,1) becomes green here, and the second pass keeps it. In the other
        // order the red would be zeroed first and nothing but black would be left. Only the last
        // pass multiplies by vColor.a, so the object's alpha is applied once.
        return pass == 0 ? "void main() { gl_FragColor = texture2D(uTexture, vTexCoord).grba; }"
                         : R"(uniform vec4 uKeep;
void main() { gl_FragColor = texture2D(uTexture, vTexCoord) * uKeep * vColor.a; })";
    }
    void prepare(int pass, platform::render::Program* p, Textures&) override {
        ++prepared[pass];
        // The count above is raised even when there is no program; the uniform needs one, and only
        // the second pass declares it.
        if (p && pass == 1) p->setVec4("uKeep", 0, 1, 1, 1);
    }
    int prepared[2] = {0, 0};
};

}  // namespace

TEST_F(Gpu, FiltersRunTheirPassesInOrderWhereTheObjectIs) {
    Stage stage(100, 100, 0x000000);
    auto box = std::make_shared<Sprite>();
    box->addChild(Quad::create(10, 10, 0xFF0000));
    box->setX(20);
    box->setY(30);
    box->setScale(2);
    auto filter = std::make_shared<SwapThenKeep>();
    box->setFilter(filter);
    stage.addChild(box);
    auto px = draw(stage);
    // Ten units at scale 2 from (20, 30) cover x 20 to 40 and y 30 to 50, so the first two points
    // lie inside and the next two just past the right and bottom edges.
    EXPECT_EQ(px.at(25, 35), 0x00FF00FFu);
    EXPECT_EQ(px.at(39, 49), 0x00FF00FFu);
    EXPECT_EQ(px.at(41, 35), 0x000000FFu);
    EXPECT_EQ(px.at(25, 51), 0x000000FFu);
    EXPECT_EQ(filter->prepared[0], 1);
    EXPECT_EQ(filter->prepared[1], 1);
    box->setAlpha(0.5);  // the object's alpha applies to the output
    px = draw(stage);
    EXPECT_TRUE(near(px.at(30, 40), 0x008000FF));
}

TEST_F(Gpu, ColorMatrixBrightnessLightensStraightColours) {
    Stage stage(100, 100, 0x000000);
    auto q = Quad::create(20, 20, 0x404040);
    auto filter = std::make_shared<ColorMatrixFilter>();
    filter->adjustBrightness(0.5f);
    q->setFilter(filter);
    stage.addChild(q);
    auto clear = Image::create(Texture::fromColor(20, 20, 0x00000000));  // clear stays clear
    clear->setX(50);
    clear->setFilter(filter);
    stage.addChild(clear);
    auto px = draw(stage);
    // 0x40 is 64, and half of 255 added to it gives 191.5, or 0xC0.
    EXPECT_TRUE(near(px.at(10, 10), 0xC0C0C0FF));
    EXPECT_EQ(px.at(60, 10), 0x000000FFu);
    // Both objects still hold this filter, so the next draw shows the change without setting it
    // again.
    filter->reset();
    px = draw(stage);
    EXPECT_TRUE(near(px.at(10, 10), 0x404040FF));
}
