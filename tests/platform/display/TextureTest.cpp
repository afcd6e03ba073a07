#include <gtest/gtest.h>

#include "platform/display/Image.hpp"
#include "platform/display/TextureAtlas.hpp"
#include "support/Support.hpp"

using namespace platform::display;

namespace {

const char* atlasXml = R"(<?xml version="1.0" encoding="utf-8"?>
<TextureAtlas imagePath="sheet.png" px="3" startFrame="1">
  <SubTexture name="walk_10" x="0" y="0" width="4" height="4" hitPoint="0,0 4,0 4,4"/>
  <SubTexture name="walk_02" x="4" y="0" width="4" height="2" frameX="-1" frameY="-2" frameWidth="6" frameHeight="6"/>
  <SubTexture name="idle" x="0" y="4" width="2" height="4" rotated="true"/>
  <SubTexture name="walk_01" x="8" y="0" width="4" height="4"/>
</TextureAtlas>)";

// A 12 x 8 picture whose pixel (x, y) has red x * 20 and green y * 30.
std::shared_ptr<Texture> gradient() {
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
    EXPECT_EQ(atlas->getNames("walk_"), (std::vector<std::string>{"walk_01", "walk_02", "walk_10"}));
    EXPECT_EQ(atlas->getNames().front(), "idle");
    EXPECT_TRUE(atlas->getNames("run").empty());
    EXPECT_EQ(atlas->getTextures("walk").size(), 3u);
    EXPECT_EQ(atlas->getTexture("nope"), nullptr);
    EXPECT_EQ(atlas->getTexture("walk_01"), atlas->getTexture("walk_01"));

    EXPECT_EQ(atlas->rootAttribute("px"), "3");
    EXPECT_EQ(atlas->rootAttribute("startFrame"), "1");
    EXPECT_EQ(atlas->rootAttribute("missing"), "");
    EXPECT_EQ(atlas->attribute("walk_10", "hitPoint"), "0,0 4,0 4,4");

    auto trimmed = atlas->getTexture("walk_02");
    EXPECT_EQ(trimmed->width(), 6);  // the frame's size
    EXPECT_EQ(trimmed->regionWidth(), 4);
    EXPECT_EQ(atlas->getFrame("walk_02"), (Rectangle{-1, -2, 6, 6}));
    EXPECT_FALSE(atlas->getFrame("walk_01"));
    EXPECT_EQ(atlas->getRegion("walk_01"), (Rectangle{8, 0, 4, 4}));

    // A quarter-turned region: its sides swap and its upright top-left is the stored top-right.
    auto idle = atlas->getTexture("idle");
    EXPECT_TRUE(atlas->getRotation("idle"));
    EXPECT_EQ(idle->width(), 4);
    EXPECT_EQ(idle->height(), 2);
    Point p = idle->toData().transform(0.5, 0.5);  // centre of the upright top-left pixel
    EXPECT_EQ(idle->data()->pixel(int(p.x), int(p.y)) >> 16, (1u * 20 << 8) | 4 * 30);

    EXPECT_FALSE(TextureAtlas::fromXml(nullptr, "<nope/>", &error));
    EXPECT_FALSE(TextureAtlas::fromXml(nullptr, "<TextureAtlas", &error));
    EXPECT_FALSE(error.empty());
}

TEST(Texture, FilesAndPixelsArePremultipliedAndKeepTheirSize) {
    std::vector<uint8_t> px = {255, 0, 0, 128, 0, 255, 0, 255};
    auto t = Texture::fromPixels(2, 1, px);
    EXPECT_EQ(t->data()->pixel(0, 0), 0x80000080u);
    EXPECT_EQ(t->data()->pixel(1, 0), 0x00FF00FFu);
    EXPECT_FALSE(t->data()->uploaded());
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
    EXPECT_EQ(pieces[0].pos, (Rectangle{0, 0, 10, 10}));  // corner at its own size
    EXPECT_EQ(pieces[0].tex, (Rectangle{0, 0, 10, 10}));
    EXPECT_EQ(pieces[4].pos, (Rectangle{10, 10, 80, 30}));  // middle stretches
    EXPECT_EQ(pieces[8].pos, (Rectangle{90, 40, 10, 10}));
    EXPECT_EQ(pieces[8].tex, (Rectangle{20, 20, 10, 10}));
    // Smaller than its corners: they shrink together and the middle goes.
    img->readjustSize(10, 30);
    pieces.clear();
    img->pieces(pieces);
    EXPECT_EQ(pieces.size(), 6u);
    EXPECT_EQ(pieces[0].pos, (Rectangle{0, 0, 5, 10}));
    // Widened through its scale, as layouts and labels do: the corners keep their size outside.
    img->readjustSize(30, 30);
    img->setWidth(120);
    pieces.clear();
    img->pieces(pieces);
    ASSERT_EQ(pieces.size(), 9u);
    EXPECT_DOUBLE_EQ(pieces[0].pos.width * img->scaleX(), 10);
    EXPECT_DOUBLE_EQ(pieces[8].pos.right() * img->scaleX(), 120);
    EXPECT_EQ(pieces[8].tex, (Rectangle{20, 20, 10, 10}));
    img->setScale(1);

    img->setScale9Grid(std::nullopt);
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
    EXPECT_EQ(pieces[0].pos, (Rectangle{2, 4, 8, 4}));
}
