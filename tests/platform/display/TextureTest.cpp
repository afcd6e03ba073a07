/*
 * Checks the way from picture bytes to drawn rectangles: files and raw pixels become premultiplied
 * textures, an atlas cuts named regions out of one texture, and an Image splits its texture into
 * pieces that pair a target rectangle with a source rectangle. Pixels are read back from the
 * texture's data and pieces are compared as numbers, so nothing has to be drawn. The PNG tests
 * write their own files with PngWriter into a temporary directory and load them through
 * Texture::fromFile, good ones for their exact pixels and broken ones for their error text.
 */
#include <gtest/gtest.h>

#include "platform/display/Image.hpp"
#include "platform/display/PngWriter.hpp"
#include "platform/display/TextureAtlas.hpp"
#include "support/platform/Support.hpp"

using namespace platform::display;

namespace {

// The entries are out of name order on purpose of the sorting check, and differ in kind: walk_02
// is trimmed, with a 4 x 2 region inside a 6 x 6 frame, idle is stored rotated, and walk_10
// carries an attribute that is read back as plain text.
const char* atlasXml = R"(<?xml version="1.0" encoding="utf-8"?>
<TextureAtlas imagePath="sheet.png" px="3" startFrame="1">
  <SubTexture name="walk_10" x="0" y="0" width="4" height="4" hitPoint="0,0 4,0 4,4"/>
  <SubTexture name="walk_02" x="4" y="0" width="4" height="2" frameX="-1" frameY="-2" frameWidth="6" frameHeight="6"/>
  <SubTexture name="idle" x="0" y="4" width="2" height="4" rotated="true"/>
  <SubTexture name="walk_01" x="8" y="0" width="4" height="4"/>
</TextureAtlas>)";

// A 12 x 8 picture whose pixel (x, y) has red x * 20 and green y * 30.
std::shared_ptr<Texture> gradient() {
    // The largest values are 11 * 20 = 220 and 7 * 30 = 210, so both fit a byte and no two pixels
    // are alike. Alpha is 255, which keeps premultiplication from changing them.
    std::vector<uint8_t> px(12 * 8 * 4);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 12; ++x) {
            uint8_t* p = &px[(y * 12 + x) * 4];
            p[0] = x * 20, p[1] = y * 30, p[2] = 0, p[3] = 255;
        }
    return Texture::fromPixels(12, 8, std::move(px));
}

}  // namespace

TEST(TextureAtlas, ParsesRegionsFramesRotationAndKeepsExtraAttributes) {
    std::string error;
    auto atlas = TextureAtlas::fromXml(gradient(), atlasXml, &error);
    ASSERT_TRUE(atlas) << error;
    EXPECT_EQ(atlas->imagePath(), "sheet.png");
    // The file lists walk_10, walk_02, walk_01, so this order can only come from sorting by name.
    EXPECT_EQ(atlas->getNames("walk_"), (std::vector<std::string>{"walk_01", "walk_02", "walk_10"}));
    EXPECT_EQ(atlas->getNames().front(), "idle");
    EXPECT_TRUE(atlas->getNames("run").empty());
    EXPECT_EQ(atlas->getTextures("walk").size(), 3u);
    EXPECT_EQ(atlas->getTexture("nope"), nullptr);
    // Comparing the shared pointers asks for the same texture object on both calls, not merely an
    // equal one.
    EXPECT_EQ(atlas->getTexture("walk_01"), atlas->getTexture("walk_01"));

    EXPECT_EQ(atlas->rootAttribute("px"), "3");
    EXPECT_EQ(atlas->rootAttribute("startFrame"), "1");
    EXPECT_EQ(atlas->rootAttribute("missing"), "");
    EXPECT_EQ(atlas->attribute("walk_10", "hitPoint"), "0,0 4,0 4,4");

    auto trimmed = atlas->getTexture("walk_02");
    EXPECT_EQ(trimmed->width(), 6);  // the frame's size
    EXPECT_EQ(trimmed->regionWidth(), 4);
    // Negative frame offsets place the region inside its frame: -1, -2 means 1 pixel in from the
    // left and 2 down from the top.
    EXPECT_EQ(atlas->getFrame("walk_02"), (Rectangle{-1, -2, 6, 6}));
    EXPECT_FALSE(atlas->getFrame("walk_01"));
    EXPECT_EQ(atlas->getRegion("walk_01"), (Rectangle{8, 0, 4, 4}));

    // A quarter-turned region: its sides swap and its upright top-left is the stored top-right.
    auto idle = atlas->getTexture("idle");
    EXPECT_TRUE(atlas->getRotation("idle"));
    EXPECT_EQ(idle->width(), 4);
    EXPECT_EQ(idle->height(), 2);
    // Using the pixel's centre instead of its corner keeps the mapped point inside one pixel, so
    // that the int conversion below cannot land on a neighbour after the turn.
    Point p = idle->toData().transform(0.5, 0.5);  // centre of the upright top-left pixel
    // The region is stored at (0, 4), 2 wide and 4 high, so its stored top-right pixel is (1, 4),
    // with red 20 and green 120. The shift drops blue and alpha from 0xRRGGBBAA and leaves red
    // above green.
    EXPECT_EQ(idle->data()->pixel(int(p.x), int(p.y)) >> 16, (1u * 20 << 8) | 4 * 30);

    EXPECT_FALSE(TextureAtlas::fromXml(nullptr, "<nope/>", &error));
    EXPECT_FALSE(TextureAtlas::fromXml(nullptr, "<TextureAtlas", &error));
    EXPECT_FALSE(error.empty());
}

TEST(Texture, FilesAndPixelsArePremultipliedAndKeepTheirSize) {
    std::vector<uint8_t> px = {255, 0, 0, 128, 0, 255, 0, 255};
    auto t = Texture::fromPixels(2, 1, px);
    // Half-transparent red shows the premultiplication: 255 * 128 / 255 = 128, so red ends up
    // equal to alpha, 0x80.
    EXPECT_EQ(t->data()->pixel(0, 0), 0x80000080u);
    EXPECT_EQ(t->data()->pixel(1, 0), 0x00FF00FFu);
    EXPECT_FALSE(t->data()->uploaded());
    // A 3 x 3 picture needs 36 bytes and px holds 8.
    EXPECT_THROW(Texture::fromPixels(3, 3, px), std::invalid_argument);

    std::string error;
    auto png = Texture::fromFile(MUDRIK_FIXTURES "/display/checker.png", &error);
    ASSERT_TRUE(png) << error;
    EXPECT_EQ(png->width(), 4);
    EXPECT_EQ(png->height(), 2);
    EXPECT_EQ(png->data()->pixel(0, 0), 0xFF0000FFu);
    EXPECT_EQ(png->data()->pixel(1, 0), 0x00000000u);  // transparent stays black once premultiplied
    EXPECT_FALSE(Texture::fromFile(MUDRIK_FIXTURES "/display/missing.png", &error));
    EXPECT_NE(error.find("missing.png"), std::string::npos);
}

TEST(Image, NineSliceKeepsCornersAndTilesRepeat) {
    auto img = Image::create(Texture::fromColor(30, 30, 0xFFFFFFFF));
    img->setScale9Grid(Rectangle{10, 10, 10, 10});
    img->readjustSize(100, 50);
    std::vector<Image::Piece> pieces;
    img->pieces(pieces);
    ASSERT_EQ(pieces.size(), 9u);
    // Pieces run row by row, so 0 is the top-left corner, 4 the middle and 8 the bottom-right
    // corner. The middle gets what the corners leave: 100 - 20 = 80 by 50 - 20 = 30.
    EXPECT_EQ(pieces[0].pos, (Rectangle{0, 0, 10, 10}));  // corner at its own size
    EXPECT_EQ(pieces[0].tex, (Rectangle{0, 0, 10, 10}));
    EXPECT_EQ(pieces[4].pos, (Rectangle{10, 10, 80, 30}));  // middle stretches
    EXPECT_EQ(pieces[8].pos, (Rectangle{90, 40, 10, 10}));
    EXPECT_EQ(pieces[8].tex, (Rectangle{20, 20, 10, 10}));
    // Smaller than its corners: they shrink together and the middle goes.
    img->readjustSize(10, 30);
    pieces.clear();
    img->pieces(pieces);
    // Two 10 pixel corners need 20 but the width is 10, so they are halved to 5 and the middle
    // column vanishes: 2 columns by 3 rows. The height of 30 still has room for all three rows at
    // full size.
    EXPECT_EQ(pieces.size(), 6u);
    EXPECT_EQ(pieces[0].pos, (Rectangle{0, 0, 5, 10}));
    // Widened through its scale, as layouts and labels do: the corners keep their size outside.
    img->readjustSize(30, 30);
    // Here the scale becomes 120 / 30 = 4 while the pieces stay in local units. A corner therefore
    // has to be 2.5 wide locally to appear 10 wide outside, which is why the checks multiply by
    // scaleX.
    img->setWidth(120);
    pieces.clear();
    img->pieces(pieces);
    ASSERT_EQ(pieces.size(), 9u);
    EXPECT_DOUBLE_EQ(pieces[0].pos.width * img->scaleX(), 10);
    EXPECT_DOUBLE_EQ(pieces[8].pos.right() * img->scaleX(), 120);
    EXPECT_EQ(pieces[8].tex, (Rectangle{20, 20, 10, 10}));
    // The scale has to go back to 1 before the tile checks, which expect pieces in unscaled sizes.
    img->setScale(1);

    img->setScale9Grid(std::nullopt);
    // The zero width and height stand for the texture's own 30 x 30, and the offset moves the
    // tiles 10 to the left. The first tile spans -10 to 20 and is cut at 0, so it shows texels 10
    // to 30; the second fills 20 to 50 whole.
    img->setTileGrid(Rectangle{-10, 0, 0, 0});
    img->readjustSize(50, 30);
    pieces.clear();
    img->pieces(pieces);
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0].pos, (Rectangle{0, 0, 20, 30}));
    EXPECT_EQ(pieces[0].tex, (Rectangle{10, 0, 20, 30}));
    EXPECT_EQ(pieces[1].pos, (Rectangle{20, 0, 30, 30}));
    EXPECT_THROW(img->setSmoothing("blurry"), std::invalid_argument);
}

TEST(Image, TrimmedTextureDrawsInsideItsFrame) {
    auto atlas = TextureAtlas::fromXml(gradient(), atlasXml);
    auto img = Image::create(atlas->getTexture("walk_02"));
    EXPECT_EQ(img->width(), 6);
    EXPECT_EQ(img->height(), 6);
    img->readjustSize(12, 12);
    std::vector<Image::Piece> pieces;
    img->pieces(pieces);
    ASSERT_EQ(pieces.size(), 1u);
    // Doubling the 6 x 6 frame to 12 x 12 doubles the rest with it: the region's offset 1, 2
    // becomes 2, 4 and its size 4 x 2 becomes 8 x 4.
    EXPECT_EQ(pieces[0].pos, (Rectangle{2, 4, 8, 4}));
}

namespace {
// Turns straight 0xRRGGBBAA into the form that textures hold, rounding to the nearest value. For
// 0x14141480 each colour is (20 * 128 + 127) / 255 = 10, giving 0x0A0A0A80. With alpha 0 every
// colour becomes 0, so the colours written under a transparent pixel in the tables below do not
// affect the result.
uint32_t premultiplied(uint32_t rgba) {
    uint32_t a = rgba & 0xFF;
    if (a == 255) return rgba;
    uint32_t out = a;
    for (int shift = 8; shift <= 24; shift += 8) out |= ((((rgba >> shift) & 0xFF) * a + 127) / 255) << shift;
    return out;
}
}  // namespace

TEST(Texture, PngsOfEveryColourTypeDecodeToTheirPixels) {
    using testing_support::PngSpec;
    const int G = PNG_COLOR_TYPE_GRAY, GA = PNG_COLOR_TYPE_GRAY_ALPHA, RGB = PNG_COLOR_TYPE_RGB,
              RGBA = PNG_COLOR_TYPE_RGBA, P = PNG_COLOR_TYPE_PALETTE;
    struct Case {
        const char* name;
        PngSpec png;
        std::vector<uint32_t> pixels;  // 3 x 2, straight 0xRRGGBBAA
    };
    // Grey pictures are keyed by the first value and RGB pictures by the other three, so the
    // unused ones stay 0.
    auto key = [](uint16_t grey, uint16_t r = 0, uint16_t g = 0, uint16_t b = 0) {
        png_color_16 k{};
        k.gray = grey, k.red = r, k.green = g, k.blue = b;
        return k;
    };
    const std::vector<png_color> palette = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {9, 8, 7}};
    // Low depths are stretched to the full range: the 4-bit grey 5 becomes 5 * 17 = 0x55, while
    // its key is still given as 5. 16-bit samples keep their high byte, so 0x80FF becomes 0x80. In
    // the 16-bit RGB case the reds 0x0102 and 0x01FF both shrink to 0x01, and only the first may
    // turn transparent, so the key has to be matched before the low byte is dropped. A palette
    // alpha list shorter than the palette leaves the remaining entries opaque.
    Case cases[] = {
        {"grey 8",
         PngSpec(3, 2, G, 8, {0, 128, 255, 7, 64, 200}),
         {0x000000FF, 0x808080FF, 0xFFFFFFFF, 0x070707FF, 0x404040FF, 0xC8C8C8FF}},
        {"grey 8, colour key",
         PngSpec(3, 2, G, 8, {0, 128, 255, 7, 64, 128}).keyed(key(128)),
         {0x000000FF, 0x80808000, 0xFFFFFFFF, 0x070707FF, 0x404040FF, 0x80808000}},
        {"grey 1",
         PngSpec(3, 2, G, 1, {0, 1, 0, 1, 1, 0}),
         {0x000000FF, 0xFFFFFFFF, 0x000000FF, 0xFFFFFFFF, 0xFFFFFFFF, 0x000000FF}},
        {"grey 4, colour key",
         PngSpec(3, 2, G, 4, {0, 5, 15, 1, 2, 3}).keyed(key(5)),
         {0x000000FF, 0x55555500, 0xFFFFFFFF, 0x111111FF, 0x222222FF, 0x333333FF}},
        {"grey and alpha 8",
         PngSpec(3, 2, GA, 8, {10, 255, 20, 128, 30, 0, 40, 1, 50, 254, 60, 255}),
         {0x0A0A0AFF, 0x14141480, 0x1E1E1E00, 0x28282801, 0x323232FE, 0x3C3C3CFF}},
        {"grey 16",
         PngSpec(3, 2, G, 16, {0x1234, 0xFFFF, 0x0000, 0x80FF, 0x00FF, 0xABCD}),
         {0x121212FF, 0xFFFFFFFF, 0x000000FF, 0x808080FF, 0x000000FF, 0xABABABFF}},
        {"grey and alpha 16",
         PngSpec(3, 2, GA, 16,
                 {0x1234, 0xFFFF, 0x5678, 0x8000, 0x9ABC, 0x0000, 0, 0xFFFF, 0xFFFF, 0x7FFF, 1, 2}),
         {0x121212FF, 0x56565680, 0x9A9A9A00, 0x000000FF, 0xFFFFFF7F, 0x00000000}},
        {"RGB 8, colour key",
         PngSpec(3, 2, RGB, 8, {1, 2, 3, 4, 5, 6, 200, 100, 50, 1, 2, 4, 255, 255, 255, 1, 2, 3})
             .keyed(key(0, 1, 2, 3)),
         {0x01020300, 0x040506FF, 0xC86432FF, 0x010204FF, 0xFFFFFFFF, 0x01020300}},
        {"RGB 16, colour key on all 16 bits",
         PngSpec(3, 2, RGB, 16,
                 {0x0102, 0x0304, 0x0506, 0x01FF, 0x0304, 0x0506, 0xFFFF, 0, 0, 0, 0xFFFF, 0, 0, 0, 0xFFFF,
                  0x0102, 0x0304, 0x0506})
             .keyed(key(0, 0x0102, 0x0304, 0x0506)),
         {0x01030500, 0x010305FF, 0xFF0000FF, 0x00FF00FF, 0x0000FFFF, 0x01030500}},
        {"RGBA 8",
         PngSpec(3, 2, RGBA, 8,
                 {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 9, 8, 7, 6, 1, 1, 1, 1, 200, 100, 50, 255}),
         {0xFF0000FF, 0x00FF0080, 0x0000FF00, 0x09080706, 0x01010101, 0xC86432FF}},
        {"RGBA 16",
         PngSpec(3, 2, RGBA, 16, {0xFFFF, 0,     0,      0xFFFF, 0,      0xFF00, 0,      0x80FF,
                                  0,      0,     0xFFFF, 0,      0x0900, 0x0800, 0x0700, 0x0600,
                                  0x100,  0x100, 0x100,  0x100,  0xC800, 0x6400, 0x3200, 0xFFFF}),
         {0xFF0000FF, 0x00FF0080, 0x0000FF00, 0x09080706, 0x01010101, 0xC86432FF}},
        {"palette 8",
         PngSpec(3, 2, P, 8, {0, 1, 2, 3, 2, 1}).withPalette(palette),
         {0xFF0000FF, 0x00FF00FF, 0x0000FFFF, 0x090807FF, 0x0000FFFF, 0x00FF00FF}},
        {"palette 2 with alpha",
         PngSpec(3, 2, P, 2, {0, 1, 2, 3, 2, 1}).withPalette(palette, {255, 0, 128}),
         {0xFF0000FF, 0x00FF0000, 0x0000FF80, 0x090807FF, 0x0000FF80, 0x00FF0000}},
        {"RGBA 8 interlaced",
         PngSpec(3, 2, RGBA, 8,
                 {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 9, 8, 7, 6, 1, 1, 1, 1, 200, 100, 50, 255})
             .interlace(),
         {0xFF0000FF, 0x00FF0080, 0x0000FF00, 0x09080706, 0x01010101, 0xC86432FF}},
        {"palette 4 interlaced",
         PngSpec(3, 2, P, 4, {3, 2, 1, 0, 1, 2}).withPalette(palette).interlace(),
         {0x090807FF, 0x0000FFFF, 0x00FF00FF, 0xFF0000FF, 0x00FF00FF, 0x0000FFFF}},
    };
    testing_support::TempDir dir;
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::writeText(dir / "p.png", testing_support::writePng(c.png));
        std::string error;
        auto t = Texture::fromFile(dir / "p.png", &error);
        // A failed load must end the test here, because the lines below dereference t.
        ASSERT_TRUE(t) << error;
        ASSERT_EQ(t->width(), 3);
        ASSERT_EQ(t->height(), 2);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(t->data()->pixel(i % 3, i / 3), premultiplied(c.pixels[i])) << "pixel " << i;
    }
}

TEST(Texture, BrokenOrOversizedPngsAreRefusedAtOnceNamingTheFile) {
    using namespace testing_support;
    // Explicit lengths matter for the byte strings in this test: a string built from a bare
    // literal ends at its first zero byte, which would cut the header fields below.
    const std::string signature("\x89PNG\r\n\x1a\n", 8);
    auto header = [&](uint32_t w, uint32_t h) {
        return signature +
               pngChunk("IHDR", pngBigEndian(w) + pngBigEndian(h) + std::string("\x08\x06\0\0\0", 5));
    };
    std::string good = writePng(PngSpec(1, 1, PNG_COLOR_TYPE_RGBA, 8, {1, 2, 3, 4}));
    // 33 bytes are the 8 byte signature plus the IHDR chunk: 4 length, 4 type, 13 data and 4 CRC.
    // Splitting there lets a case put a chunk of its own between a valid header and the valid
    // rest.
    std::string afterHeader = good.substr(0, 33), rest = good.substr(33);
    struct Case {
        const char* name;
        std::string bytes, reason;
    };
    // Each case spoils one stage of reading. Both 65535 x 65535 pictures lack the pixels they
    // announce, yet the size limit must be the reason given. Cutting 20 bytes removes the 12 byte
    // IEND chunk and the last 8 bytes of the one before it. Keeping 29 header bytes drops just the
    // CRC, so the XXXX takes its place.
    Case cases[] = {
        {"65535 x 65535 in 69 bytes",
         header(65535, 65535) + pngChunk("IDAT", std::string("\x78\x9c\x03\0\0\0\0\x01", 8)) +
             pngChunk("IEND", ""),
         "the picture is 65535 x 65535 pixels, over the texture limit of 8192"},
        {"one side over the limit", header(8193, 1) + pngChunk("IEND", ""), "over the texture limit of 8192"},
        {"an ancillary chunk of 2 GB", afterHeader + pngChunk("zTXt", "k\0\0x", 0x7FFFFFF0) + rest,
         "broken PNG: the file ends inside a chunk"},
        {"a chunk length past 31 bits", afterHeader + pngChunk("tEXt", "k\0v", 0x80000000u) + rest,
         "broken PNG"},
        {"cut in the pixels", good.substr(0, good.size() - 20), "broken PNG"},
        {"a broken header checksum", header(1, 1).substr(0, 29) + "XXXX" + rest, "broken PNG"},
        {"not a picture", "hello", ""},
        {"a JPEG frame of 65535 x 65535",
         std::string("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00"
                     "\xFF\xC0\x00\x11\x08\xFF\xFF\xFF\xFF\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01\xFF\xD9",
                     41),
         "the picture is 65535 x 65535 pixels, over the texture limit of 8192"},
    };
    TempDir dir;
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeText(dir / "bad.png", c.bytes);
        std::string error;
        EXPECT_FALSE(Texture::fromFile(dir / "bad.png", &error));
        // rfind with position 0 matches only at the start, so the message must begin with this
        // prefix and the full path.
        EXPECT_EQ(error.rfind("cannot read picture " + (dir / "bad.png").string() + ": ", 0), 0u) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    // Text and profile chunks are skipped unread, however large they claim to inflate.
    std::string text = pngChunk("zTXt", "k\0\0" + std::string(5000, 'x')) +
                       pngChunk("iCCP", "p\0\0" + std::string(100, 'y'));
    writeText(dir / "texts.png", afterHeader + text + rest);
    std::string error;
    auto t = Texture::fromFile(dir / "texts.png", &error);
    ASSERT_TRUE(t) << error;
    // At alpha 4 the colours 1, 2 and 3 all round down to 0, so the expected pixel is 0x00000004.
    EXPECT_EQ(t->data()->pixel(0, 0), premultiplied(0x01020304));
}
