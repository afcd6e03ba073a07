/*
 * Checks where a rectangle packer puts boxes under three rules, and how an atlas splitter spreads
 * the entries of one large picture over several pages. The packer is driven directly and its
 * public lists are compared. The splitter gets a painted picture with an XML description and is
 * then asked by name, by page and by pixel until it is disposed.
 */
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "platform/display/Texture.hpp"
#include "qxgame/utils/MaxRectsBinPack.hpp"
#include "qxgame/utils/SuperTextureAtlas.hpp"

using namespace qxgame::utils;

TEST(MaxRects, PlacementsAndFreeListsByHeuristic) {
    MaxRectsBinPack bl(2048, 2048);
    EXPECT_EQ(bl.insert(100, 50, MaxRectsBinPack::BOTTOMLEFTRULE), (PackRect{0, 0, 100, 50}));
    // The free areas overlap and each is as large as it can be: below the box 2048 - 50 = 1998
    // rows remain, right of it 2048 - 100 = 1948 columns.
    EXPECT_EQ(bl.freeRectangles, (std::vector<PackRect>{{0, 50, 2048, 1998}, {100, 0, 1948, 2048}}));
    EXPECT_EQ(bl.insert(100, 50, MaxRectsBinPack::BOTTOMLEFTRULE), (PackRect{100, 0, 100, 50}));

    MaxRectsBinPack cp(2048, 2048);
    cp.insert(100, 50, MaxRectsBinPack::CONTACTPOINTRULE);
    // Both spots beside the first box touch 100 + 50 = 150 units of edge, so this pins which one
    // wins a tie.
    EXPECT_EQ(cp.insert(100, 50, MaxRectsBinPack::CONTACTPOINTRULE), (PackRect{0, 50, 100, 50}));

    MaxRectsBinPack ss(2048, 2048);
    ss.insert(100, 50, MaxRectsBinPack::BESTSHORTSIDEFIT);
    // The smaller leftover side is 1948 below the first box but 2048 - 100 - 100 = 1848 to its
    // right, so the right wins.
    EXPECT_EQ(ss.insert(100, 50, MaxRectsBinPack::BESTSHORTSIDEFIT), (PackRect{100, 0, 100, 50}));

    auto freeBefore = bl.freeRectangles;
    // A box that fits nowhere gives the empty rectangle and must leave both lists as they were.
    EXPECT_EQ(bl.insert(3000, 10, MaxRectsBinPack::BOTTOMLEFTRULE), PackRect{});
    EXPECT_EQ(bl.freeRectangles, freeBefore);
    EXPECT_EQ(bl.usedRectangles.size(), 2u);

    EXPECT_THROW(MaxRectsBinPack(1000, 1024), std::invalid_argument);
    EXPECT_NO_THROW(MaxRectsBinPack(1, 0));
}

TEST(SuperTextureAtlasTest, SpillsOntoSmallerPagesAndKeepsPixels) {
    // Entries of 1500 and 1000 cannot share the 2048 page; zero-sized entries are dropped.
    const int W = 2500, H = 1500;
    std::vector<uint8_t> px(static_cast<size_t>(W) * H * 4, 0);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            uint8_t* p = &px[(static_cast<size_t>(y) * W + x) * 4];
            p[0] = x < 1500 ? 255 : 0;
            p[2] = x >= 1500 ? 255 : 0;
            p[3] = 255;
        }
    platform::display::TextureData src(W, H, px);
    pugi::xml_document doc;
    doc.load_string(R"(<TextureAtlas>
        <SubTexture name="a_red" x="0" y="0" width="1500" height="1500" extra="kept"/>
        <SubTexture name="zero" x="0" y="0" width="0" height="5"/>
        <SubTexture name="zero2" x="0" y="0" width="5" height="0"/>
        <SubTexture name="b_blue" x="1500" y="0" width="1000" height="1000" rotated="true"/>
        <SubTexture name="b_small" x="1500" y="0" width="16" height="16"/>
    </TextureAtlas>)");
    SuperTextureAtlas atlas(src, doc.document_element());
    ASSERT_EQ(atlas.pageCount(), 2u);
    EXPECT_TRUE(atlas.getTexture("a_red"));
    EXPECT_TRUE(atlas.getTexture("b_blue"));
    EXPECT_FALSE(atlas.getTexture("zero"));
    EXPECT_FALSE(atlas.getTexture("nothing"));
    EXPECT_TRUE(atlas.getRotation("b_blue"));
    EXPECT_FALSE(atlas.getRotation("b_small"));
    EXPECT_EQ(atlas.getNames("b_"), (std::vector<std::string>{"b_blue", "b_small"}));  // all on page two
    // pages() leaves out the first page, so index 0 is the second one.
    auto region = atlas.pages()[0]->getRegion("b_small");
    ASSERT_TRUE(region);
    auto& page = *atlas.pages()[0]->texture()->data();
    // The shift drops the lowest byte and leaves pure blue, as painted from column 1500 on.
    EXPECT_EQ(page.pixel(static_cast<int>(region->x) + 1, static_cast<int>(region->y) + 1) >> 8, 0x0000FFu);
    EXPECT_EQ(atlas.firstPage()->attribute("a_red", "extra"), "kept");
    EXPECT_EQ(atlas.textureType(), "bgra");

    atlas.dispose();
    EXPECT_EQ(atlas.pageCount(), 0u);
    EXPECT_FALSE(atlas.getTexture("a_red"));
    EXPECT_FALSE(atlas.getTexture("b_blue"));
    EXPECT_TRUE(atlas.getNames().empty());
}
