/*
 * Loads bitmap font descriptions, in text and in XML form, through asset stores and checks the
 * fonts that come out of it. A description is queued with its page picture; once the queue has
 * ended, the font is found by base name through a free function and not through the store. The
 * tests therefore unregister what they registered. They also tell apart a description that is an
 * error from one that is merely skipped, and check that glyphs share the pixels of the stored
 * page.
 */
#include <gtest/gtest.h>

#include "platform/assets/AssetStore.hpp"
#include "platform/assets/MainThread.hpp"
#include "platform/display/BitmapFont.hpp"
#include "platform/display/Image.hpp"
#include "support/platform/Support.hpp"

using namespace platform::assets;

TEST(AssetStoreFonts, TextFontDescriptionsRegisterWithTheirPageByBaseName) {
    testing_support::TempDir dir;
    testing_support::writeText(dir / "ui/broken.fnt", "info face=\"broken\"\n");  // no glyphs
    // A well-formed description whose page, none.png, is never queued, unlike broken.fnt, which
    // fails by itself.
    testing_support::writeText(
        dir / "ui/lonely.fnt",
        "info face=\"x\" size=8\ncommon lineHeight=8 base=6\npage id=0 file=\"none.png\"\n"
        "char id=49 x=0 y=0 width=4 height=8 xoffset=0 yoffset=0 xadvance=4\n");
    // Two stores with different roots load side by side, and one wait below serves both.
    auto store = std::make_shared<AssetStore>(MUDRIK_DEMO_ASSETS);
    auto other = std::make_shared<AssetStore>(dir.path());
    std::vector<std::string> errors;
    other->addEventListener(AssetStore::IO_ERROR,
                            [&](platform::runtime::Event& e) { errors.push_back(e.data.asString()); });
    bool done = false, otherDone = false;
    // The description before its picture: the font waits for the queue's end.
    store->enqueue(std::vector<std::string>{"ui/fCount.fnt", "ui/fCount.png"});
    // The flag follows the latest report, so it turns true only with the one that equals 1.
    store->loadQueue([&](double r) { done = r == 1; });
    other->enqueue(std::vector<std::string>{"ui/broken.fnt", "ui/lonely.fnt"});
    other->loadQueue([&](double r) { otherDone = r == 1; });
    ASSERT_TRUE(pumpUntil([&] { return done && otherDone; }));

    auto* font = platform::display::bitmapFont("fCount");
    ASSERT_TRUE(font);
    const auto* seven = font->glyph('7');
    ASSERT_TRUE(seven);
    ASSERT_TRUE(seven->texture);
    // Equal data pointers mean the glyph's texture is a view of the stored page and not a copy of
    // its pixels.
    EXPECT_EQ(seven->texture->data(), store->getTexture("fCount")->data());  // one shared page
    EXPECT_FALSE(store->getXml("fCount"));                                   // not taken for XML

    // lonely.fnt is missing from the errors: a font without its picture is passed over without an
    // IO_ERROR.
    EXPECT_EQ(errors, std::vector<std::string>{"ui/broken.fnt"});
    EXPECT_FALSE(platform::display::bitmapFont("lonely"));  // without its picture: skipped
    // The registry is reached without a store and so is shared by the whole process; a font left
    // in it could be found by a later test.
    platform::display::unregisterBitmapFont("fCount");
}

TEST(AssetStoreFonts, XmlFontDescriptionsRegisterAndDrawLikeTextOnes) {
    testing_support::TempDir dir;
    testing_support::writeText(dir / "ui/page.png",
                               testing_support::readText(MUDRIK_FIXTURES "/display/digits.png"));
    // The numbers are chosen so that each can be told apart later: glyph 49 is '1' and advances by
    // 7, glyph 50 is '2', and the pair is drawn 2 closer.
    testing_support::writeText(dir / "ui/xmlfont.fnt", R"(<?xml version="1.0"?>
<font>
  <info face="xmlfont" size="8"/>
  <common lineHeight="10" base="7" pages="1"/>
  <pages><page id="0" file="page.png"/></pages>
  <chars count="2">
    <char id="49" x="0" y="0" width="6" height="8" xoffset="1" yoffset="2" xadvance="7" page="0"/>
    <char id="50" x="6" y="0" width="6" height="8" xoffset="0" yoffset="2" xadvance="8" page="0"/>
  </chars>
  <kernings count="1"><kerning first="49" second="50" amount="-2"/></kernings>
</font>)");
    // Its only glyph lies on page 1, which makes the whole file an error rather than a font
    // lacking one character.
    testing_support::writeText(dir / "ui/twopages.fnt",
                               "<font><info face=\"t\" size=\"8\"/><pages><page id=\"0\" file=\"page.png\"/>"
                               "<page id=\"1\" file=\"more.png\"/></pages><chars><char id=\"49\" width=\"6\" "
                               "height=\"8\" xadvance=\"7\" page=\"1\"/></chars></font>");
    auto store = std::make_shared<AssetStore>(dir.path());
    std::vector<std::string> errors;
    store->addEventListener(AssetStore::IO_ERROR,
                            [&](platform::runtime::Event& e) { errors.push_back(e.data.asString()); });
    // Has to exist before loading starts, since the message about the second page is traced during
    // the load.
    testing_support::TraceCapture trace;
    bool done = false;
    store->enqueue(std::vector<std::string>{"ui/xmlfont.fnt", "ui/twopages.fnt", "ui/page.png"});
    store->loadQueue([&](double r) { done = r == 1; });
    ASSERT_TRUE(pumpUntil([&] { return done; }));

    EXPECT_EQ(errors, std::vector<std::string>{"ui/twopages.fnt"});
    EXPECT_TRUE(trace.contains("ui/twopages.fnt: char id=49 is on page 1; only page 0 is read"));
    EXPECT_FALSE(store->getXml("xmlfont"));
    auto* font = platform::display::bitmapFont("xmlfont");
    ASSERT_TRUE(font);
    EXPECT_EQ(font->lineHeight(), 10);
    // Kerning is kept on the second glyph of a pair and keyed by the first, so "12" is looked up
    // as '1' within the glyph of '2'.
    EXPECT_EQ(font->glyph('2')->kerning.at('1'), -2);
    // Drawn: one image per glyph from the page, kerning applied.
    auto sprite = font->createSprite(100, 20, "12", 8, 0xFFFFFF, "left", "top", false);
    ASSERT_EQ(sprite->numChildren(), 2);
    // The advance of '1' is 7, the kerning is -2 and the xoffset of '2' is 0, so the second image
    // starts at 5. Drawing at size 8, the font's own size, leaves these numbers unscaled.
    EXPECT_EQ(sprite->getChildAt(1)->x(), 7 - 2);
    EXPECT_EQ(static_cast<platform::display::Image*>(sprite->getChildAt(0))->texture()->data(),
              store->getTexture("page")->data());
    platform::display::unregisterBitmapFont("xmlfont");
}
