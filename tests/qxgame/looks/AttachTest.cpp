/*
 * Checks how looks reach pictures by two routes: an effect's data object, whose blendMode string
 * picks a style for its display, and a container, which hands a style class down to the images
 * inside it. Both tests read the style back from the image and identify it by dynamic_cast.
 */
#include <gtest/gtest.h>

#include "platform/display/Image.hpp"
#include "qxgame/display/EffectDisplay.hpp"
#include "qxgame/display/style/Styles.hpp"
#include "support/qxgame/RoleWorld.hpp"

using namespace qxgame::display;
using namespace qxgame::style;
using platform::runtime::Value;

TEST(LooksAttach, EffectDataNamesItsStyle) {
    testing_support::RoleWorld w;
    registerEffectClasses();
    w.addAtlas(
        "look",
        "<TextureAtlas imagePath=\"look.png\"><SubTexture name=\"look0\" x=\"0\" y=\"0\" width=\"100\" "
        "height=\"20\"/></TextureAtlas>",
        100, 20);
    struct Case {
        const char* look;
        Value addColor, intensity;
        const char* kind;
        uint32_t color;
        double strength;
    } cases[] = {
        {"changeColor", Value(0xFF8000), Value(2), "colour", 0xFF8000, 2},
        {"changeColor2", Value(0x00FF00), Value(), "colour2", 0x00FF00, 1},
        {"white", Value(), Value(), "white", 0, 0},
        {"black", Value(), Value(), "black", 0, 0},
    };
    for (auto& c : cases) {
        Value data = Value::object({{"blendMode", Value(c.look)}});
        // An undefined value leaves its key out altogether, so the changeColor2 row also covers
        // the strength of 1 used when no intensity is given.
        if (!c.addColor.isUndefined()) data.set("addColor", c.addColor);
        if (!c.intensity.isUndefined()) data.set("intensityValue", c.intensity);
        EffectDisplay fx("look", data);
        ASSERT_TRUE(fx.display()) << c.look;
        // May be null when no style was attached; the casts then all fail and kind becomes "none",
        // so the row fails without a crash.
        auto* s = fx.display()->style().get();
        std::string kind = dynamic_cast<ColorStyle*>(s)    ? "colour"
                           : dynamic_cast<Color2Style*>(s) ? "colour2"
                           : dynamic_cast<WhiteStyle*>(s)  ? "white"
                           : dynamic_cast<BlackStyle*>(s)  ? "black"
                                                           : "none";
        EXPECT_EQ(kind, c.kind) << c.look;
        auto params = s ? s->params() : std::array<float, 4>{};
        // Colour 0 marks the rows whose parameters are not compared.
        if (c.color) {
            // The fourth parameter is the strength, tripled for ColorStyle alone: intensity 2
            // gives 6, while changeColor2 keeps 1.
            auto [r, g, b] = splitColor(c.color);
            EXPECT_EQ(params,
                      (std::array<float, 4>{r, g, b, float(kind == "colour" ? 3 * c.strength : c.strength)}))
                << c.look;
        }
        fx.dispose();
    }
}

TEST(LooksAttach, ContainerStylesTheImagesInsideIt) {
    auto outer = std::make_shared<DisplayObjectContainer>();
    auto inner = std::make_shared<DisplayObjectContainer>();
    auto texture = platform::display::Texture::fromColor(4, 4, 0xFFFFFFFF);
    auto a = platform::display::Image::create(texture);
    auto b = platform::display::Image::create(texture);
    outer->addChild(a);
    outer->addChild(inner);
    inner->addChild(b);
    // Set after the children are in place, and as a class instead of an instance, so that a and
    // the nested b can each get their own object.
    outer->style(DisplayObjectContainer::styleClass<GreyStyle>());
    EXPECT_TRUE(dynamic_cast<GreyStyle*>(a->style().get()));
    EXPECT_TRUE(dynamic_cast<GreyStyle*>(b->style().get()));
    EXPECT_NE(a->style(), b->style());  // each image its own
}
