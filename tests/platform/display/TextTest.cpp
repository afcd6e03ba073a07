#include <gtest/gtest.h>

#include <map>

#include "platform/display/BitmapFont.hpp"
#include "platform/display/Html.hpp"
#include "platform/display/Image.hpp"
#include "platform/display/TextField.hpp"
#include "support/platform/Support.hpp"

using namespace platform::display;

TEST(Html, FontTagsColourAndSizeTheirText) {
    struct Case {
        const char* html;
        std::vector<TextRun> runs;
    };
    const uint32_t W = 0xFFFFFF;
    Case cases[] = {
        {"plain\ntext", {{"plain\ntext", W, 18}}},
        {"a<font color='#05fbef'>b</font>c", {{"a", W, 18}, {"b", 0x05FBEF, 18}, {"c", W, 18}}},
        {"<font size=\"24\" color=\"#ff0000\">big</font>", {{"big", 0xFF0000, 24}}},
        {"<FONT size='30'>x<font color='#00ff00'>y</font>z</FONT>",
         {{"x", W, 30}, {"y", 0x00FF00, 30}, {"z", W, 30}}},
        {"<font>same</font>", {{"same", W, 18}}},
        {"1 &lt; 2 &amp;&amp; a<b", {{"1 < 2 && a<b", W, 18}}},
        {"<b>bold?</b>", {{"<b>bold?</b>", W, 18}}},
        {"<font color='#123'>open", {{"open", 0x123, 18}}},
        {"</font>stray", {{"stray", W, 18}}},
        {"<font color='nope' size='-3'>odd</font>", {{"odd", W, 18}}},
    };
    for (auto& c : cases) EXPECT_EQ(parseHtml(c.html, W, 18), c.runs) << c.html;
}

TEST(BitmapFont, ParsesTheTextFormatAndPlacesOneImagePerGlyph) {
    std::string error;
    auto font = BitmapFont::fromFile(MUDRIK_FIXTURES "/display/digits.fnt", &error);
    ASSERT_TRUE(font) << error;
    EXPECT_EQ(font->name(), "digits");
    EXPECT_EQ(font->size(), 8);
    EXPECT_EQ(font->lineHeight(), 10);
    EXPECT_EQ(font->pageFile(), "digits.png");
    ASSERT_TRUE(font->glyph('2'));
    EXPECT_EQ(font->glyph('2')->kerning.at('1'), -2);
    EXPECT_EQ(font->glyph('1')->region, (Rectangle{0, 0, 6, 8}));

    // At twice the drawn size, left and top aligned: kerning pulls the 2 in by 2 * 2.
    auto sprite = font->createSprite(100, 40, "12", 16, 0xFF0000, "left", "top");
    ASSERT_EQ(sprite->numChildren(), 2);
    auto* one = static_cast<Image*>(sprite->getChildAt(0));
    auto* two = static_cast<Image*>(sprite->getChildAt(1));
    EXPECT_EQ(one->x(), 2);
    EXPECT_EQ(one->y(), 4);
    EXPECT_EQ(one->scaleX(), 2);
    EXPECT_EQ(one->color(), 0xFF0000u);
    EXPECT_EQ(two->x(), (8 - 2 + 0) * 2);
    EXPECT_EQ(two->name(), "2");

    // Centred in the box; a blank is advance only; too long a line wraps at the blank.
    sprite = font->createSprite(40, 40, "1 2", 8, 0xFFFFFF, "center", "center", false);
    ASSERT_EQ(sprite->numChildren(), 2);
    EXPECT_EQ(sprite->getChildAt(0)->x(), (40 - 20) / 2 + 1);
    sprite = font->createSprite(12, 40, "1 2", 8, 0xFFFFFF, "left", "top", false);
    EXPECT_EQ(sprite->getChildAt(1)->x(), 0);
    EXPECT_EQ(sprite->getChildAt(1)->y(), 10 + 1);
    // autoScale shrinks the text until it fits.
    sprite = font->createSprite(16, 10, "1212", 8, 0xFFFFFF, "left", "top", true);
    EXPECT_LT(sprite->getChildAt(0)->scaleX(), 1);
    EXPECT_LE(sprite->getBounds(sprite.get()).right(), 16);

    EXPECT_FALSE(BitmapFont::parse("info face=x\n", nullptr, &error));
}

namespace {
// Two drawn glyphs "a" and "b" (10 px) and a blank of 6 px that is advance only.
std::shared_ptr<BitmapFont> wrapFont() {
    std::string error;
    auto font = BitmapFont::parse(
        "info face=\"w\" size=10\ncommon lineHeight=10 base=8\npage id=0 file=\"w.png\"\n"
        "char id=97 x=0 y=0 width=10 height=10 xoffset=0 yoffset=0 xadvance=10\n"
        "char id=98 x=0 y=0 width=10 height=10 xoffset=0 yoffset=0 xadvance=10\n"
        "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=6\n",
        Texture::fromColor(10, 10, 0xFFFFFFFF), &error);
    EXPECT_TRUE(font) << error;
    return font;
}

// The drawn glyphs line by line (by their y), each line with its left edge.
std::vector<std::string> drawnLines(const Sprite& sprite) {
    std::map<double, std::string> byY;
    for (int i = 0; i < sprite.numChildren(); ++i) {
        auto* img = sprite.getChildAt(i);
        auto& line = byY[img->y()];
        if (line.empty()) line = std::to_string(static_cast<int>(img->x())) + ":";
        line += img->name();
    }
    std::vector<std::string> out;
    for (auto& [y, line] : byY) out.push_back(line);
    return out;
}
}  // namespace

TEST(BitmapFont, WrapsAtBlanksAndInsideWordsThatDoNotFit) {
    auto font = wrapFont();
    ASSERT_TRUE(font);
    struct Case {
        const char* text;
        double width;
        std::vector<std::string> lines;
    };
    Case cases[] = {
        {"aa b", 25, {"0:aa", "0:b"}},                     // the blank itself overflows
        {"aa b", 26, {"0:aa", "0:b"}},                     // the word after the blank does
        {"aabb", 25, {"0:aa", "0:bb"}},                    // no blank at all
        {"a bbbb a", 25, {"0:a", "0:bb", "0:bb", "0:a"}},  // a word longer than the box
        {"ab ab ab", 40, {"0:ab", "0:ab", "0:ab"}},
        {"ab\nb a", 100, {"0:ab", "0:ba"}},
        {" a", 100, {"6:a"}},   // a leading blank is kept
        {"ab ", 20, {"0:ab"}},  // a trailing one is dropped
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto sprite = font->createSprite(c.width, 200, c.text, 10, 0xFFFFFF, "left", "top", false);
        EXPECT_EQ(drawnLines(*sprite), c.lines);
    }
    // Blanks past the edge add no empty line: "ab  " at the bottom of the box is one line high.
    auto bottom = font->createSprite(20, 40, "ab  ", 10, 0xFFFFFF, "left", "bottom", false);
    ASSERT_EQ(bottom->numChildren(), 2);
    EXPECT_EQ(bottom->getChildAt(0)->y(), 30);
    // autoScale shrinks "aa b" (36 px on one line) until it fits a box one line high.
    auto sprite = font->createSprite(25, 10, "aa b", 10, 0xFFFFFF, "left", "top", true);
    ASSERT_EQ(sprite->numChildren(), 3);
    EXPECT_DOUBLE_EQ(sprite->getChildAt(0)->scaleX(), 0.6);
    EXPECT_EQ(drawnLines(*sprite).size(), 1u);
    EXPECT_LE(sprite->getBounds(sprite.get()).right(), 25);
}

TEST(BitmapFont, GlyphAndKerningIdsOutsideTheCharacterCodesAreTheFilesError) {
    const std::string a = "char id=97 x=0 y=0 width=4 height=4 xadvance=4\n";
    struct Case {
        std::string line, error;
    };
    Case cases[] = {
        {"char id=1e30 xadvance=4\n", "char id=1e30 is not a character code"},
        {"char id=-1 xadvance=4\n", "char id=-1 is not a character code"},
        {a + "kerning first=1e30 second=97 amount=-1\n", "kerning first=1e30 is not a character code"},
        {a + "kerning first=97 second=-1e30 amount=-1\n", "kerning second=-1e30 is not a character code"},
    };
    for (auto& c : cases) {
        std::string error;
        EXPECT_FALSE(BitmapFont::parse("info face=x size=4\n" + c.line, nullptr, &error)) << c.line;
        EXPECT_EQ(error, c.error);
    }
    // The file's name leads the reason.
    testing_support::TempDir dir;
    testing_support::writeText(dir / "bad.fnt", "char id=1e30\n");
    std::string error;
    EXPECT_FALSE(BitmapFont::fromFile(dir / "bad.fnt", &error));
    EXPECT_EQ(error, (dir / "bad.fnt").string() + ": char id=1e30 is not a character code");
}

TEST(TextField, LaysOutTrueTypeTextWithoutAContext) {
    TextFormat f;
    f.font = "黑体";
    f.size = 20;
    f.color = 0xFFFFFF;
    auto field = TextField::create(200, 100, "你好", f);
    Rectangle one = field->textBounds();
    EXPECT_GT(one.width, 20);
    EXPECT_LT(one.width, 60);
    EXPECT_NEAR(one.x + one.width / 2, 100, 1);  // centred
    EXPECT_EQ(field->bounds(), (Rectangle{0, 0, 200, 100}));

    // Wrapping: forty characters cannot fit on one line of 200 pixels.
    std::string many;
    for (int i = 0; i < 40; ++i) many += "字";
    field->setText(many);
    Rectangle wrapped = field->textBounds();
    EXPECT_LE(wrapped.width, 196);
    EXPECT_GT(wrapped.height, one.height * 3);

    // Auto size follows the text; a field set wider keeps its scale.
    field->setText("Verdana text");
    field->setAutoSize("bothDirections");
    EXPECT_NEAR(field->width(), field->textBounds().width + 4, 1);
    field->setAutoSize("none");
    field->setWidth(300);
    EXPECT_EQ(field->scaleX(), 1);
    EXPECT_EQ(field->width(), 300);
    EXPECT_EQ(field->hitTest({299, 5}), field.get());
    EXPECT_EQ(field->hitTest({301, 5}), nullptr);
    EXPECT_THROW(field->setAutoSize("sideways"), std::invalid_argument);
}

TEST(TextField, BitmapFontNamesDrawThroughGlyphImages) {
    auto font = BitmapFont::fromFile(MUDRIK_FIXTURES "/display/digits.fnt");
    ASSERT_TRUE(font);
    registerBitmapFont(font, "number_font_font");
    TextFormat f;
    f.font = "number_font_font";
    f.size = 8;
    auto field = TextField::create(100, 64, "21", f);
    Rectangle r = field->textBounds();
    EXPECT_EQ(r.width, 8 + 1 + 6);  // no kerning pair for 2 then 1
    EXPECT_EQ(r.x, (100 - 16) / 2);
    unregisterBitmapFont("number_font_font");
}
