/*
 * Checks the terrain, scenery, actor and physics drawing code of a level, from bare geometry up to
 * a running world. The geometry tests call the MapSkin and Map functions directly with short point
 * lists. The fixture tests write a small map as XML, register it under a name, let a World load
 * it, then read the resulting bodies, canvases and display lists. Frames are stepped by hand on a
 * manual clock, so fades and step counts are exact. Several settings are process-wide statics, so
 * they must be set before the level is built and put back afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/display/Image.hpp"
#include "platform/display/Quad.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/Texture.hpp"
#include "platform/display/TextureAtlas.hpp"
#include "platform/runtime/ClassRegistry.hpp"
#include "platform/runtime/Convert.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/core/GameCore.hpp"
#include "qxgame/data/MonsterRefresh.hpp"
#include "qxgame/data/RoleAttributeData.hpp"
#include "qxgame/debug/Debug.hpp"
#include "qxgame/display/Actor.hpp"
#include "qxgame/display/BaseRole.hpp"
#include "qxgame/display/EffectDisplay.hpp"
#include "qxgame/display/PhysicsDebugDraw.hpp"
#include "qxgame/display/World.hpp"
#include "qxgame/tmx/Map.hpp"
#include "qxgame/tmx/MapSkin.hpp"
#include "qxgame/tmx/SceneryTable.hpp"
#include "qxgame/utils/MapAssestManage.hpp"
#include "support/platform/Support.hpp"
#include "support/qxgame/DemoCore.hpp"
#include "support/qxgame/FakeAssets.hpp"
#include "support/qxgame/RoleWorld.hpp"

using namespace qxgame::tmx;
using platform::display::Rectangle;
using qxgame::display::PhysicsDebugDraw;

namespace {

// Runs the two stages a level's skin goes through: skinPath picks the upper part of a closed
// outline, and strips turns that path into quads. The offset is zero and no clip is given, so the
// quads come back in the outline's own coordinates.
std::vector<SkinQuad> skinOf(const std::vector<Point>& outline, bool caps = true) {
    std::vector<SkinQuad> out;
    MapSkin::strips(MapSkin::skinPath(outline, true, true), {0, 0}, caps, out);
    return out;
}

double deg(double d) {
    return d * M_PI / 180;
}

// The count is asserted first because the loop indexes both lists by the same i. A failed ASSERT
// leaves just this helper, not the calling test, so a table of cases goes on to its next row. The
// tolerance absorbs rounding from hypot and atan2.
void expectQuads(const std::vector<SkinQuad>& got, const std::vector<SkinQuad>& want,
                 const std::string& what) {
    ASSERT_EQ(got.size(), want.size()) << what;
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].kind, want[i].kind) << what << " #" << i;
        EXPECT_NEAR(got[i].x, want[i].x, 1e-9) << what << " #" << i;
        EXPECT_NEAR(got[i].y, want[i].y, 1e-9) << what << " #" << i;
        EXPECT_NEAR(got[i].width, want[i].width, 1e-9) << what << " #" << i;
        EXPECT_NEAR(got[i].rotation, want[i].rotation, 1e-9) << what << " #" << i;
    }
}

}  // namespace

TEST(MapSkin, StripsRunAlongTheUpperOutline) {
    // Y grows downwards, so climbing 40 px over 400 px gives a negative angle, about -0.1 radians.
    const double slope = std::atan2(-40, 400);
    // Each strip is written as kind, start x, start y, length, rotation. A cap has length 0, sits
    // on the point between two strips and takes the rotation of the strip that ends there: the cap
    // at (900, 700) is level, while the one at (1300, 660) is tilted by the slope.
    struct Case {
        const char* what;
        std::vector<Point> outline;
        std::vector<SkinQuad> strips;
    } cases[] = {
        {"rectangle, clockwise", {{0, 0}, {100, 0}, {100, 50}, {0, 50}}, {{SkinQuad::Strip, 0, 0, 100, 0}}},
        {"rectangle, other winding",
         {{0, 0}, {0, 50}, {100, 50}, {100, 0}},
         {{SkinQuad::Strip, 0, 0, 100, 0}}},
        {"stepped: only the upper step",
         {{0, -30}, {50, -30}, {50, 0}, {100, 0}, {100, 50}, {0, 50}},
         {{SkinQuad::Strip, 0, -30, 50, 0}}},
        {"floor with a rise, begun at its lower left corner",
         {{0, 800}, {0, 700}, {900, 700}, {1300, 660}, {2400, 660}, {2400, 800}},
         {{SkinQuad::Strip, 0, 700, 900, 0},
          {SkinQuad::Cap, 900, 700, 0, 0},
          {SkinQuad::Strip, 900, 700, std::hypot(400, 40), slope},
          {SkinQuad::Cap, 1300, 660, 0, slope},
          {SkinQuad::Strip, 1300, 660, 1100, 0}}},
        // The winding is judged by the first turn after the leftmost point: here it bends up,
        // so the outline is taken the wrong way round and its top shrinks to one point.
        {"the same floor begun at its upper left corner",
         {{0, 700}, {900, 700}, {1300, 660}, {2400, 660}, {2400, 800}, {0, 800}},
         {}},
    };
    for (auto& c : cases) expectQuads(skinOf(c.outline), c.strips, c.what);
}

TEST(MapSkin, SteepVerticalAndLeftwardSegmentsStayBareAndCapsSkipTheLastPoint) {
    // Six segments, of which three are skinned. The vertical, leftward and 84 degree ones give
    // neither a strip nor a cap at their end. The final strip ends on the path's last point, so it
    // has no cap either.
    std::vector<Point> path = {{0, 0},      {100, 0},    {100, -100},  // vertical
                               {200, -100}, {150, -100},               // leftwards
                               {160, -200},                            // 84 degrees
                               {300, -190}};
    std::vector<SkinQuad> out;
    // The offset is added to each start point: (100, -100) becomes (110, -80), and (160, -200)
    // becomes (170, -180). Lengths and angles are not affected by it.
    MapSkin::strips(path, {10, 20}, true, out);
    const double last = std::atan2(10, 140);
    expectQuads(out,
                {{SkinQuad::Strip, 10, 20, 100, 0},
                 {SkinQuad::Cap, 110, 20, 0, 0},
                 {SkinQuad::Strip, 110, -80, 100, 0},
                 {SkinQuad::Cap, 210, -80, 0, 0},
                 {SkinQuad::Strip, 170, -180, std::hypot(140, 10), last}},
                "mixed path");

    // Brackets the steepness limit of 80 degrees from both sides, for rising and falling segments
    // alike. A path of two points has no inner point, so a cap can't blur the count: one quad
    // means the segment was skinned, none means it was left bare.
    for (double angle : {79.0, 81.0, -79.0, -81.0}) {
        out.clear();
        MapSkin::strips({{0, 0}, {100 * std::cos(deg(angle)), 100 * std::sin(deg(angle))}}, {0, 0}, true,
                        out);
        EXPECT_EQ(out.size(), std::fabs(angle) < 80 ? 1u : 0u) << angle;
    }
    out.clear();
    // With caps on, the inner point (50, 0) would add a third quad.
    MapSkin::strips({{0, 0}, {50, 0}, {100, 0}}, {0, 0}, false, out);  // a style without caps
    EXPECT_EQ(out.size(), 2u);
}

TEST(MapSkin, JoinedTilesCutTheLastTileOfASegment) {
    std::vector<SkinQuad> out;
    // The 100 px segment takes three whole 32 px tiles, which end at 96, and a fourth cut to 4 px.
    // The vertical drop gets no tile, and the next segment starts afresh at its own first point
    // with a single tile cut to 30 px instead of carrying on the earlier rhythm.
    MapSkin::tiles({{0, 0}, {100, 0}, {100, 50}, {130, 50}}, {5, 0}, 32, out);
    expectQuads(out,
                {{SkinQuad::Tile, 5, 0, 32, 0},
                 {SkinQuad::Tile, 37, 0, 32, 0},
                 {SkinQuad::Tile, 69, 0, 32, 0},
                 {SkinQuad::Tile, 101, 0, 4, 0},
                 {SkinQuad::Tile, 105, 50, 30, 0}},
                "tiles");
}

// A ground piece far wider than the level is skinned only over the level (and a texture's width
// past it), in the same places its uncut skin would have.
TEST(MapSkin, SkinsAreClippedToTheLevel) {
    SkinClip clip{-32, 132, 32};
    std::vector<SkinQuad> out;
    // Tiling starts at -1e7, which is exactly 312500 tiles left of zero, so the uncut grid has a
    // tile at -32. The clipped one must land on that same grid: -32, 0, 32, 64, 96 and 128.
    MapSkin::tiles({{-1e7, 0}, {1e7, 0}}, {0, 0}, 32, out, clip);
    ASSERT_EQ(out.size(), 6u);  // tiles from -32 to 128, the last reaching past 132
    EXPECT_DOUBLE_EQ(out.front().x, -32);
    EXPECT_DOUBLE_EQ(out.back().x, 128);
    out.clear();
    // Both strips are shortened to the clip: the first runs from -32 to 50 and the second from 50
    // to 132, each 82 px long. The cap at x 50 lies inside the clip and is kept.
    MapSkin::strips({{-1e7, 0}, {50, 0}, {1e7, 0}}, {0, 0}, true, out, clip);
    expectQuads(
        out,
        {{SkinQuad::Strip, -32, 0, 82, 0}, {SkinQuad::Cap, 50, 0, 0, 0}, {SkinQuad::Strip, 50, 0, 82, 0}},
        "strips");
    out.clear();
    MapSkin::strips({{200, 0}, {300, 10}}, {0, 0}, true, out, clip);  // wholly outside
    EXPECT_TRUE(out.empty());
}

TEST(MapSkin, LinesMergeIntoChains) {
    Point A{0, 0}, B{10, 0}, C{20, 5}, D{30, 5}, E{50, 0}, F{60, 0};
    using Chains = std::vector<std::vector<Point>>;
    // The rows differ in the order the segments arrive in. A late segment may have to join two
    // chains already begun, or be put in front of one. A closed loop stays an open list that names
    // its joint twice, here C at both ends, and segments that share no end point stay separate
    // chains.
    struct Case {
        const char* what;
        Chains segments, chains;
    } cases[] = {
        {"bridged in the middle", {{A, B}, {C, D}, {B, C}}, {{A, B, C, D}}},
        {"given backwards", {{C, D}, {B, C}, {A, B}}, {{A, B, C, D}}},
        {"closed", {{A, B}, {B, C}, {C, A}}, {{C, A, B, C}}},
        {"apart", {{A, B}, {E, F}, {B, C}}, {{A, B, C}, {E, F}}},
    };
    for (auto& c : cases) {
        Chains got = Map::getLines(c.segments);
        ASSERT_EQ(got.size(), c.chains.size()) << c.what;
        for (size_t i = 0; i < got.size(); ++i) {
            ASSERT_EQ(got[i].size(), c.chains[i].size()) << c.what;
            for (size_t k = 0; k < got[i].size(); ++k) {
                // Compared exactly, since merging should hand the given points through without
                // computing new ones.
                EXPECT_EQ(got[i][k].x, c.chains[i][k].x) << c.what;
                EXPECT_EQ(got[i][k].y, c.chains[i][k].y) << c.what;
            }
        }
    }
}

namespace {

// An atlas on a 128 x 64 picture: two ground strips (the first in name order wins), a cap and
// two fills.
const char* kAtlas = R"(<TextureAtlas imagePath="ground.png">
  <SubTexture name="dipi_b" x="0" y="16" width="32" height="16"/>
  <SubTexture name="dipi_a" x="0" y="0" width="32" height="16"/>
  <SubTexture name="bian" x="32" y="0" width="8" height="8"/>
  <SubTexture name="wenli" x="64" y="0" width="32" height="32"/>
  <SubTexture name="wenli_stone" x="96" y="0" width="16" height="16"/>
</TextureAtlas>)";

// Writes one map object as XML. The points are relative to x and y. An empty mode leaves the
// property out altogether, which is a different case from a mode with an unknown name. Nothing is
// escaped here, so extra must already be valid XML.
std::string object(int id, int x, int y, const std::string& mode, const std::string& points,
                   const std::string& extra = "") {
    std::string props = mode.empty() ? "" : "<property name=\"mode\" value=\"" + mode + "\"/>";
    return "<object id=\"" + std::to_string(id) + "\" x=\"" + std::to_string(x) + "\" y=\"" +
           std::to_string(y) + "\"><properties>" + props + extra + "</properties><polygon points=\"" +
           points + "\"/></object>";
}

// A box 100 px wide and 20 px high, listed from its upper left corner. Its skin is a single 100 px
// strip, which takes four 32 px tiles and hence 16 vertices; many counts below rest on this.
const std::string kBox = "0,0 100,0 100,20 0,20";

// Sets up a stage, stores and clock for one level. Member order matters: the scope is given the
// temporary directory's path, so dir is declared before scope, and the members go in reverse order
// after the destructor body has run.
struct TerrainFixture : ::testing::Test {
    testing_support::ManualClockScope clock;
    testing_support::TempDir dir;
    testing_support::DataCoreScope scope{dir.path()};
    std::shared_ptr<testing_support::PictureAssets> pictures =
        std::make_shared<testing_support::PictureAssets>();
    testing_support::TraceCapture trace;
    std::shared_ptr<platform::display::Stage> stage = std::make_shared<platform::display::Stage>(978, 550);
    std::shared_ptr<qxgame::display::World> world;
    // Not owned: it points into the world's level, is null until a test sets it, and is good for
    // as long as that world keeps its map.
    Map* map = nullptr;

    TerrainFixture() {
        platform::display::Stage::setCurrent(stage);
        qxgame::core::DataCore::mapAssets = pictures;
        // The key is the last part of the root's texture attribute: a level with texture
        // "tiles/ground" finds its pictures under "ground".
        pictures->atlases["ground"] = platform::display::TextureAtlas::fromXml(
            platform::display::Texture::fromColor(128, 64, 0xFFFFFFFF), kAtlas);
    }
    // The world is no longer current before it is torn down, and it is removed and disposed while
    // the stage and the picture store are still in place. The drawing type is a static, so it is
    // reset here lest one test's choice reach the next. A test that made no world skips the middle
    // part.
    ~TerrainFixture() override {
        qxgame::core::GameCore::currentWorld(nullptr);
        if (world) {
            world->removeFromParent();
            world->dispose();
        }
        qxgame::core::DataCore::mapAssets = nullptr;
        Map::drawType = Map::A_DRAW;
        stage->dispose();
        platform::display::Stage::setCurrent(nullptr);
    }
    // A world on a 1280 x 640 level of the object layers given; the root carries `rootAttributes`.
    void build(const std::string& layers, const std::string& rootAttributes = "texture=\"tiles/ground\"") {
        // 40 by 20 tiles of 32 px give the 1280 x 640 level. The text has to be stored before the
        // World is made, because the World loads its map by that name while it is being
        // constructed. Passing an empty rootAttributes gives a level without a texture attribute.
        scope.assets->addXmlText("t", "<map width=\"40\" height=\"20\" tilewidth=\"32\" tileheight=\"32\" " +
                                          rootAttributes + ">" + layers + "</map>");
        world = std::make_shared<qxgame::display::World>("t");
        qxgame::core::GameCore::currentWorld(world);
        stage->addChild(world);
        map = world->map().get();
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) {
            // The clock moves before the event goes out, so code that measures elapsed time sees
            // one sixtieth of a second in each frame.
            clock.advance(1.0 / 60);
            platform::runtime::Event e("enterFrame");
            world->onFrameUpdate(&e);
        }
    }
    // Returns a reference, so a missing name throws and fails the test with the layer's name
    // instead of handing back null.
    MapLayer& layer(const std::string& name) {
        for (auto& l : map->mapLayers())
            if (l->name() == name) return *l;
        throw std::runtime_error("no layer " + name);
    }
    // Pieces are numbered as in terrainBodies. The body holds its canvas weakly, so the reference
    // stays good only while the level keeps the canvas; a canvas of another type makes the cast
    // throw.
    MapCanvas& canvas(size_t piece) {
        return dynamic_cast<MapCanvas&>(*map->terrainBodies()[piece]->userData.texture.lock());
    }
};

}  // namespace

TEST_F(TerrainFixture, ModesDecideShowingCollidingOneWayAndGround) {
    // The last four columns are independent: a piece can be hidden yet solid, or drawn yet absent
    // from the physics space. An empty mode and an unknown one behave alike. Only not_penetrate
    // counts as ground for the position test.
    struct Row {
        std::string mode;
        bool shown, inSpace, through, ground;
    } rows[] = {
        {"not_penetrate", true, true, false, true},
        {"", true, true, false, false},
        {"something_else", true, true, false, false},
        {"visible_stes", true, true, true, false},
        {"not_visible_stes", false, true, true, false},
        {"not_visible_not_penetrate", false, true, false, false},
        {"dynamic_visible", true, true, true, false},
        {"not_hit", true, false, false, false},
    };
    std::string objects;
    // Boxes are 100 px wide and start every 150 px from x 20, leaving 50 px between neighbours, so
    // a probe into one can't touch the next. The eighth ends at 1170, still within the level.
    for (int i = 0; i < static_cast<int>(std::size(rows)); ++i)
        objects += object(i + 1, 20 + 150 * i, 300, rows[i].mode, kBox);
    build("<objectgroup name=\"hit_layer\">" + objects + "</objectgroup>", "");
    ASSERT_EQ(map->terrainBodies().size(), std::size(rows) + 2);  // the two walls come last
    for (size_t k = 0; k < std::size(rows); ++k) {
        auto& r = rows[k];
        auto& body = *map->terrainBodies()[k];
        EXPECT_EQ(canvas(k).visible(), r.shown) << r.mode;
        EXPECT_EQ(body.space() != nullptr, r.inSpace) << r.mode;
        EXPECT_EQ(body.userData.isThrough, r.through) << r.mode;
        // Probes the middle of box k: 50 px in from its left edge and 10 px below its top at y
        // 300.
        EXPECT_EQ(map->hitTestPosAtMap(70 + 150 * k, 310) != nullptr, r.ground) << r.mode;
    }
    // Only dynamic_visible makes a canvas that can fade; visible_stes is shown and one-way too but
    // stays static.
    EXPECT_EQ(map->dynamicCanvases().size(), 1u);
    EXPECT_EQ(MapSpriteMode::getColor("visible_stes"), 0x0000FFu);
    EXPECT_EQ(MapSpriteMode::getColor("dynamic_visible"), 0xFFFFFFu);
}

TEST_F(TerrainFixture, BrokenOutlinesAreSkippedWithALogLine) {
    // The first outline crosses itself at (50, 50) and the second has no area. Both come before
    // the good box, so the test also shows that a refused object doesn't stop the ones after it.
    build("<objectgroup name=\"hit_layer\">" + object(1, 0, 300, "", "0,0 100,100 100,0 0,100") +  // bow tie
          object(2, 0, 300, "", "0,0 50,0 100,0") +                                                // a line
          object(3, 200, 300, "", kBox) + "</objectgroup>");
    EXPECT_EQ(map->terrainBodies().size(), 3u);  // the box and the walls
    int logged = 0;
    for (auto& l : trace.lines())
        if (l.find("地形无法建立") != std::string::npos) {
            ++logged;
            // The counter is raised first, so the first matching line must name object 1 and the
            // second object 2.
            EXPECT_NE(l.find("hit_layer 对象 " + std::to_string(logged)), std::string::npos) << l;
            // The suffix is eight characters, all ASCII, so counting bytes from the end is exact
            // even though the message before it is multi-byte text.
            EXPECT_EQ(l.substr(l.size() - 8), " (t.tmx)") << l;  // the map file too
        }
    EXPECT_EQ(logged, 2);
    // Only the box has a skin: one strip of 100 px at four vertices per 32 px tile.
    EXPECT_EQ(layer("hit_layer")._skin->numVertices(), 16);
}

TEST_F(TerrainFixture, StyleSkinsAndFillsThePieces) {
    // Five pieces, each with its own treatment: an ordinary one, a hidden one, one whose draw_mode
    // is none, a fading one, and one in a second layer that names its own fill and gives its upper
    // lines as escaped JSON.
    build("<objectgroup name=\"hit_layer\">" + object(1, 40, 300, "not_penetrate", kBox) +
              object(2, 300, 200, "not_visible_stes", kBox) +
              object(3, 500, 200, "", kBox, "<property name=\"draw_mode\" value=\"none\"/>") +
              object(4, 700, 200, "dynamic_visible", kBox) +
              "</objectgroup><objectgroup name=\"stones\"><properties><property name=\"wenli\" "
              "value=\"wenli_stone\"/></properties>" +
              object(5, 900, 100, "not_penetrate", "0,0 50,0 60,10 100,10 100,30 0,30",
                     "<property name=\"lines\" "
                     "value=\"[[{&quot;x&quot;:0,&quot;y&quot;:0},{&quot;x&quot;:50,&quot;y&quot;:0}],"
                     "[{&quot;x&quot;:60,&quot;y&quot;:10},{&quot;x&quot;:100,&quot;y&quot;:10}]]\"/>") +
              "</objectgroup>",
          "texture=\"tiles/ground\" textureOffsetX=\"3\" textureOffsetY=\"-2\"");
    ASSERT_TRUE(map->mapStyle());
    EXPECT_EQ(map->mapStyle()->name(), "ground");
    auto& atlas = *pictures->atlases["ground"];
    EXPECT_EQ(map->mapStyle()->landTexture, atlas.getTexture("dipi_a"));

    auto& hit = layer("hit_layer");
    // The strips of pieces 1, 2 (hidden, yet skinned) and 4; piece 3 draws none.
    EXPECT_EQ(hit._skin->numVertices(), 3 * 16);
    // Taken in the layer's coordinates. The left edge is piece 1 at x 40 plus the texture offset
    // of 3.
    Rectangle skin = hit._skin->getBounds(&hit);
    EXPECT_DOUBLE_EQ(skin.x, 43);
    // The highest pieces have their top at 200. The texture offset lifts the strip by 2, and a
    // strip 16 px high reaches half its height, 8 px, above the line it follows. The box strips
    // have no caps that could widen these bounds.
    EXPECT_DOUBLE_EQ(skin.y, 200 - 2 - 8);
    // Piece 4 is the rightmost: its top runs from 700 to 800, moved by the same offset of 3.
    EXPECT_DOUBLE_EQ(skin.right(), 800 + 3);

    // One fill under the static canvases, its tiles on the level's grid.
    ASSERT_TRUE(hit.fill());
    // The layer's static canvases are the stencil of the shared fill, so the texture shows only
    // where a static piece is drawn.
    EXPECT_EQ(hit.fill()->mask(), hit._spr);
    EXPECT_EQ(hit.fill()->texture(), atlas.getTexture("wenli"));
    EXPECT_EQ(hit.getChildIndex(hit.fill().get()), 1);  // behind everything but the fading piece's fill
    Rectangle area = hit._spr->getBounds(&hit);
    EXPECT_DOUBLE_EQ(hit.fill()->x(), area.x);
    EXPECT_DOUBLE_EQ(hit.fill()->quadWidth(), area.width);
    ASSERT_TRUE(hit.fill()->tileGrid());
    // The fill starts wherever the canvases do, so its grid must be shifted back onto multiples of
    // 32. For example, a fill at x 40 needs a grid offset such as -8 or 24. Without this the
    // pattern would move with the leftmost piece.
    EXPECT_DOUBLE_EQ(std::fmod(hit.fill()->x() + hit.fill()->tileGrid()->x, 32), 0);

    // A fading piece has a fill of its own, masked by its own canvas and not by the shared one.
    // This lets its picture change alpha while the rest of the layer stays opaque.
    auto& fading = canvas(3);
    ASSERT_TRUE(fading.image);
    EXPECT_EQ(fading.image->mask().get(), &fading);
    EXPECT_EQ(hit.getChildIndex(fading.image.get()), 0);

    // The layer's own fill, and the given lines instead of the outline: two strips, no caps
    // between them since each chain ends there.
    auto& stones = layer("stones");
    ASSERT_TRUE(stones.fill());
    EXPECT_EQ(stones.fill()->texture(), atlas.getTexture("wenli_stone"));
    // The given lines are 50 px and 40 px long, two tiles each, hence 8 vertices apiece. Had the
    // outline been used, the 45 degree slope between them would have been skinned as well and
    // raised the count.
    EXPECT_EQ(stones._skin->numVertices(), 2 * 8);
}

TEST_F(TerrainFixture, WithoutItsAtlasTheTerrainStaysBlack) {
    build("<objectgroup name=\"hit_layer\">" + object(1, 40, 300, "", kBox) + "</objectgroup>",
          "texture=\"tiles/missing\"");
    // A missing atlas is logged and the level is still built, so its collisions work without
    // pictures.
    EXPECT_TRUE(trace.contains("Map Style 样式缺失纹理"));
    auto& hit = layer("hit_layer");
    EXPECT_EQ(hit._skin->numVertices(), 0);
    EXPECT_FALSE(hit.fill());
    EXPECT_TRUE(canvas(0).visible());
    // A mask is a stencil and isn't drawn itself. With no fill to cut out, the canvas must stay an
    // ordinary display object or the ground would vanish.
    EXPECT_FALSE(hit._spr->isMask());
}

TEST_F(TerrainFixture, JoinedTilesOverlapByOnePixel) {
    // Must be set before build, since the skin is made while the level loads. The fixture's
    // destructor puts the default back.
    Map::drawType = Map::JOIN_DRAW;
    build("<objectgroup name=\"hit_layer\">" + object(1, 0, 300, "", kBox) + "</objectgroup>");
    auto& skin = *layer("hit_layer")._skin;
    EXPECT_EQ(skin.numVertices(), 4 * 4);  // 32 + 32 + 32 + 4
    Rectangle b = skin.getBounds(&layer("hit_layer"));
    EXPECT_DOUBLE_EQ(b.x, 0);
    EXPECT_NEAR(b.right(), 100, 1e-9);
}

namespace {
// A hero of one 40 x 80 box body standing on its feet.
class BoxHero : public qxgame::display::BaseRole {
public:
    BoxHero() {
        isCanHit(true);
        isGravMode(true);
    }
    // The origin is between the feet, with the body reaching up to y -80, so the role's y is the
    // height of what he stands on. The constructor doesn't build the body; a test must call this
    // itself.
    void build() { createBody({{-20, -80}, {20, -80}, {20, 0}, {-20, 0}}); }
};
}  // namespace

// The floor's top is at 600 across the whole level, and the fading ledge spans x 300 to 500 at
// height 400. The hero starts 10 px above the ledge and drops onto it, so a few of the first steps
// pass before he touches it.
TEST_F(TerrainFixture, FadingPieceFadesWhileTheHeroStandsOnIt) {
    build("<objectgroup name=\"hit_layer\">" + object(1, 0, 600, "not_penetrate", "0,0 1280,0 1280,40 0,40") +
          object(2, 300, 400, "dynamic_visible", "0,0 200,0 200,20 0,20") + "</objectgroup>");
    auto hero = std::make_shared<BoxHero>();
    hero->world = world;
    hero->setX(400);
    hero->setY(390);
    world->addRole(hero);
    hero->build();
    world->role(hero);
    auto& piece = *map->dynamicCanvases().at(0);
    steps(5);
    EXPECT_LT(piece.alpha(), 1);
    steps(10);
    // Exactly 0, and exactly 1 further down: the fade has to stop at its ends however many more
    // steps follow. The fill must match the canvas, since it is a separate display object.
    EXPECT_DOUBLE_EQ(piece.alpha(), 0);
    ASSERT_TRUE(piece.image);
    EXPECT_DOUBLE_EQ(piece.image->alpha(), 0);
    EXPECT_NEAR(hero->y(), 400, 2);  // it still carries him

    // Moves the physics body, not the display object, to a spot just above the floor and well
    // clear of the ledge's x range.
    hero->body()->setPosition({900, 590});
    steps(4);
    // The band from 0.19 to 0.41 leaves room for the fade back to begin a step sooner or later. At
    // a tenth per step that admits 0.2, 0.3 and 0.4.
    EXPECT_NEAR(piece.alpha(), 0.3, 0.11);
    steps(10);
    EXPECT_DOUBLE_EQ(piece.alpha(), 1);
    EXPECT_DOUBLE_EQ(piece.image->alpha(), 1);
}

namespace {
// The class attribute is the key under which the scenery table is looked up. One sprite carries a
// file extension and the others don't, so name matching is tested both ways.
const char* kDecoAtlas = R"(<TextureAtlas imagePath="deco.png" class="test.scenery.Deco">
  <SubTexture name="lamp.png" x="0" y="0" width="16" height="32"/>
  <SubTexture name="rock" x="16" y="0" width="24" height="12"/>
  <SubTexture name="tile" x="40" y="0" width="10" height="10"/>
</TextureAtlas>)";

// Makes JSON fit for an XML attribute by replacing its double quotes. Nothing else is escaped, so
// the JSON passed in must not contain an ampersand or a less-than sign.
std::string quoted(std::string json) {
    std::string out;
    for (char c : json) out += c == '"' ? std::string("&quot;") : std::string(1, c);
    return out;
}

// The rotation is in degrees, unlike the radians of the display objects. Text in more comes last
// and may repeat a key: the tile entry gives scaleX again as 3, and the test expects that later
// value to win over 1.
std::string entry(const std::string& name, int x, const std::string& more = "") {
    return R"({"target":"deco","name":")" + name + R"(","x":)" + std::to_string(x) +
           R"(,"y":50,"scaleX":1,"scaleY":1,"rotation":90)" + more + "}";
}

// Adds a scenery atlas and its table to the terrain fixture. The base constructor has run by then,
// so the picture store exists. The table is global and is removed in the destructor, which runs
// before the base tears the world down.
struct SceneryFixture : TerrainFixture {
    SceneryFixture() {
        qxgame::display::registerActorClasses();
        // The two entries cover both outcomes: a class that registerActorClasses has made known,
        // and a name that the registry can't resolve.
        SceneryTable::add("test.scenery.Deco", {{"lamp", "qxgame.display.Actor"}, {"rock", "no.such.Class"}});
        scope.assets->addXmlText("deco", kDecoAtlas);
        pictures->atlases["deco"] = platform::display::TextureAtlas::fromXml(
            platform::display::Texture::fromColor(64, 32, 0xFFFFFFFF), kDecoAtlas);
    }
    ~SceneryFixture() override { SceneryTable::remove("test.scenery.Deco"); }
    // The root has a type but no texture attribute, so the ground has no style and only the
    // scenery loads pictures.
    void buildWith(const std::string& extendJson) {
        build("<properties><property name=\"extend\" value=\"" + quoted(extendJson) +
                  "\"/></properties><objectgroup name=\"hit_layer\">" + object(1, 0, 600, "", kBox) +
                  "</objectgroup>",
              "type=\"peace\"");
    }
};
}  // namespace

TEST_F(SceneryFixture, TablesMakeActorsAndEverythingElseImages) {
    buildWith(R"({"scenerySprites":[)" + entry("lamp.png", 10) + "," + entry("rock", 20) + "," +
              entry("tile", 30, R"(,"pingpu":true,"scaleX":3,"scaleY":2)") + "," + entry("gone", 40) + "," +
              R"({"target":"nowhere","name":"x","x":0,"y":0,"scaleX":1,"scaleY":1,"rotation":0}],)" +
              R"("scenerySpritesBottom":[)" + entry("rock", 60) + "]}");
    auto* top = map->topLayer().get();
    // Five entries yield three children. The atlas has no sprite called "gone" and there is no
    // atlas called "nowhere"; both are dropped and their neighbours are still placed.
    ASSERT_EQ(top->numChildren(), 3);
    auto* lamp = dynamic_cast<qxgame::display::Actor*>(top->getChildAt(0));
    ASSERT_TRUE(lamp) << "the table's class for the sprite without its extension";
    EXPECT_EQ(lamp->frame(), 0);  // "lamp.png" is first in the atlas's name order
    EXPECT_FALSE(lamp->playing());
    EXPECT_NEAR(lamp->rotation(), M_PI / 2, 1e-12);
    // Plain images don't join the actor list, so only the lamp is in it.
    ASSERT_EQ(map->getNpcs().size(), 1u);
    EXPECT_EQ(map->getNpcs()[0].get(), lamp);

    // A field naming no registered class leaves a plain image.
    auto* rock = dynamic_cast<platform::display::Image*>(top->getChildAt(1));
    ASSERT_TRUE(rock);
    EXPECT_DOUBLE_EQ(rock->x(), 20);
    auto* tile = dynamic_cast<platform::display::Image*>(top->getChildAt(2));
    ASSERT_TRUE(tile);
    // A pingpu entry turns its scale into size: 10 px times 3 and times 2 gives 30 by 20, while
    // the scale itself stays 1 and the texture repeats over a tile grid.
    EXPECT_DOUBLE_EQ(tile->quadWidth(), 30);  // three tiles wide, not one stretched
    EXPECT_DOUBLE_EQ(tile->quadHeight(), 20);
    EXPECT_DOUBLE_EQ(tile->scaleX(), 1);
    EXPECT_TRUE(tile->tileGrid());

    EXPECT_EQ(map->bottomLayer()->numChildren(), 1);
}

TEST_F(SceneryFixture, VersionedLayersStackFromFrontToBack) {
    buildWith(R"({"version":1,"layers":[{"type":"scenery","id":"front"},{"type":"npc","id":"_npcLayer"},)"
              R"({"type":"scenery","id":"back"},{"type":"map","id":"_mapLayer"}],)"
              R"("front":[)" +
              entry("lamp.png", 10) + R"(],"back":[)" + entry("rock", 20) + "]}");
    // A missing layer is reported by name and gives -1, so the remaining order checks still run.
    auto index = [&](const char* name) {
        auto* c = map->getChildByName(name);
        EXPECT_TRUE(c) << name;
        return c ? map->getChildIndex(c) : -1;
    };
    // The JSON lists layers from front to back, while a display list draws its lowest index first.
    // The order is therefore reversed: the map layer, written last, ends up at 0, and "front"
    // comes above "_npcLayer".
    EXPECT_EQ(index("hit_layer"), 0);
    EXPECT_LT(index("hit_layer"), index("back"));
    EXPECT_LT(index("back"), index("_npcLayer"));
    EXPECT_LT(index("_npcLayer"), index("front"));
    EXPECT_LT(index("front"), map->getChildIndex(map->bottomLayer().get()));
    auto* front = dynamic_cast<platform::display::DisplayObjectContainer*>(map->getChildByName("front"));
    ASSERT_EQ(front->numChildren(), 1);
    auto* lamp = dynamic_cast<qxgame::display::Actor*>(front->getChildAt(0));
    ASSERT_TRUE(lamp);
    EXPECT_TRUE(lamp->isInited);  // it joined the level with its layer
}

namespace {
// The other-assets store with atlases, as the bundle of loose files has them.
class AtlasAssets : public testing_support::FakeAssets {
public:
    std::map<std::string, std::shared_ptr<platform::display::TextureAtlas>> atlases;
    // An unknown name gives null, not an error, and the caller must check for it.
    std::shared_ptr<platform::display::TextureAtlas> getTextureAtlas(const std::string& name) override {
        auto it = atlases.find(name);
        return it == atlases.end() ? nullptr : it->second;
    }
};
}  // namespace

TEST_F(TerrainFixture, TalkMarkerStandsInFrontOfTheLevelWhenItsAtlasIsLoaded) {
    const char* xml =
        R"(<TextureAtlas imagePath="message.png"><SubTexture name="m_0" x="0" y="0" width="8" height="8"/>)"
        R"(<SubTexture name="m_1" x="8" y="0" width="8" height="8"/></TextureAtlas>)";
    // Swaps in a store that can serve atlases. It takes over the documents already registered, and
    // must be in place before the World is made, because the marker is added while the level
    // loads.
    auto other = std::make_shared<AtlasAssets>();
    other->xml = scope.assets->xml;
    other->addXmlText("message", xml);
    other->atlases["message"] = platform::display::TextureAtlas::fromXml(
        platform::display::Texture::fromColor(16, 8, 0xFFFFFFFF), xml);
    qxgame::core::DataCore::otherAssets = other;
    other->addXmlText("t", "<map width=\"40\" height=\"20\" tilewidth=\"32\" tileheight=\"32\"/>");
    world = std::make_shared<qxgame::display::World>("t");
    stage->addChild(world);
    map = world->map().get();
    // The last child is drawn on top of the rest of the level. The marker begins hidden and isn't
    // listed among the NPCs.
    auto* marker = dynamic_cast<qxgame::display::Actor*>(map->getChildAt(map->numChildren() - 1));
    ASSERT_TRUE(marker);
    EXPECT_EQ(marker->targetName(), "message");
    EXPECT_FALSE(marker->visible());
    EXPECT_TRUE(map->getNpcs().empty());
    // The fixture's own store goes back before teardown, so later code doesn't see this test's
    // store.
    qxgame::core::DataCore::otherAssets = scope.assets;
}

TEST_F(TerrainFixture, PhysicsDebugDrawingFollowsTheWorldOnTop) {
    // The flag is on while the World is constructed, which is when it makes its drawer, and on
    // again for the steps that refresh the drawing. It is a static, so it is switched off before
    // the checks.
    qxgame::debug::Debug::IS_DRAW_DEBUG_PHYSICS = true;
    build("<objectgroup name=\"hit_layer\">" + object(1, 0, 600, "", kBox) + "</objectgroup>");
    qxgame::debug::Debug::IS_DRAW_DEBUG_PHYSICS = false;
    auto drawer = world->debugDraw();
    ASSERT_TRUE(drawer);
    EXPECT_EQ(drawer->width(), 1280);
    qxgame::debug::Debug::IS_DRAW_DEBUG_PHYSICS = true;
    world->setScaleX(1.5);
    world->setX(-100);
    steps(1);
    // This quad lands above the drawing on the stage. The next step has to bring the drawing back
    // to the top, which the child index check confirms.
    stage->addChild(platform::display::Quad::create(10, 10));
    steps(1);
    qxgame::debug::Debug::IS_DRAW_DEBUG_PHYSICS = false;
    auto& shown = *drawer->display();
    EXPECT_EQ(stage->getChildIndex(&shown), stage->numChildren() - 1);
    EXPECT_FALSE(shown.empty());
    // Only scaleX was set on the world, so the drawing must use that one factor for both axes.
    EXPECT_DOUBLE_EQ(shown.scaleY(), 1.5);
    // The drawing's margin lands on the world's origin.
    EXPECT_DOUBLE_EQ(shown.x() + PhysicsDebugDraw::MARGIN * 1.5, world->x());
    world->removeFromParent();
    // The drawing hangs on the stage, not inside the world, so disposing the world must take it
    // off. The local drawer pointer keeps it alive for this check. The fixture still holds the
    // world and repeats both calls, so they have to bear being called twice.
    world->dispose();
    EXPECT_FALSE(shown.parent());
}

TEST_F(TerrainFixture, ALevelDroppedWithoutTeardownFreesItsFadingPieces) {
    auto doc = std::make_shared<pugi::xml_document>();
    std::string text =
        "<map width=\"40\" height=\"20\" tilewidth=\"32\" tileheight=\"32\" texture=\"tiles/ground\">"
        "<objectgroup name=\"hit_layer\">" +
        object(1, 0, 300, "dynamic_visible", kBox) + "</objectgroup></map>";
    ASSERT_TRUE(doc->load_string(text.c_str()));
    world = std::make_shared<qxgame::display::World>("t");
    // Watches the piece without owning it, so it can tell whether the level's end really released
    // it. The level is made directly and leaves scope with no dispose call.
    std::weak_ptr<MapCanvas> piece;
    {
        auto level = std::make_shared<Map>(doc, world);
        ASSERT_EQ(level->dynamicCanvases().size(), 1u);
        piece = level->dynamicCanvases()[0];
        // The canvas holds the fill and the fill's mask is the canvas. If both links owned their
        // target they would keep each other alive after the level is gone. Without a fill there
        // would be no such pair and the test would show nothing.
        ASSERT_TRUE(piece.lock()->image);
    }
    EXPECT_TRUE(piece.expired());
}

// Numbers no real level holds are the level's error or skip the one object, with a log line.
TEST_F(TerrainFixture, OutlandishNumbersAreRefusedWithALogLine) {
    // Two million pixels wide, yet still accepted: this piece is cut down when drawn, whereas the
    // coordinates of 1e300 below are refused outright.
    const std::string wide = "-1000000,0 1000000,0 1000000,20 -1000000,20";
    build(
        "<properties><property name=\"extend\" value=\"{&quot;events&quot;: [{&quot;instanceName&quot;: "
        "&quot;far&quot;, &quot;x&quot;: 1e300, &quot;y&quot;: 0}]}\"/></properties>"
        "<objectgroup name=\"hit_layer\"><object id=\"1\" x=\"1e300\" y=\"0\"><polygon points=\"" +
        kBox + "\"/></object>" + object(2, 0, 300, "", wide) + "</objectgroup>");
    EXPECT_TRUE(trace.contains("地形超出范围：hit_layer 对象 1"));
    EXPECT_TRUE(trace.contains("地图对象超出范围：events far x=1e+300"));
    EXPECT_EQ(map->terrainBodies().size(), 3u);  // the wide piece and the walls
    // Its skin and fill cover the 1280 px level and a margin, not two million pixels.
    double reach = 1280 + 2 * SkinClip::kMargin;
    // Four vertices per tile over the clipped width. The two extra tiles allow for a cut tile at
    // either end.
    EXPECT_LE(layer("hit_layer")._skin->numVertices(), 4 * static_cast<int>(reach / 32 + 2));
    ASSERT_TRUE(layer("hit_layer").fill());
    EXPECT_LE(layer("hit_layer").fill()->width(), reach);
}

TEST_F(TerrainFixture, AMapWithoutSizeIsUnreadable) {
    auto doc = std::make_shared<pugi::xml_document>();
    std::string text =
        "<map width=\"40\" height=\"0\" tilewidth=\"32\" tileheight=\"32\">"
        "<objectgroup name=\"hit_layer\">" +
        object(1, 0, 0, "", kBox) + "</objectgroup></map>";
    ASSERT_TRUE(doc->load_string(text.c_str()));
    world = std::make_shared<qxgame::display::World>("t");
    auto level = std::make_shared<Map>(doc, world);
    // 40 tiles of 32 px by none. The constructor reports this and returns instead of throwing, and
    // leaves the level without any bodies, not even the two walls.
    EXPECT_TRUE(trace.contains("the map is 1280 x 0 px"));
    EXPECT_TRUE(level->terrainBodies().empty());
}

namespace {
// Counts its frames so that a test can tell whether an actor was stepped once, twice or not at
// all. The base step still runs first.
class Walker : public qxgame::display::Actor {
public:
    using Actor::Actor;
    int steps = 0;
    void onFrame() override {
        Actor::onFrame();
        ++steps;
    }
};
}  // namespace

// The unlayered shape's NPCs join the built-in NPC layer and the actor list and are stepped once
// a step; removeActor takes one out and disposes it at once, and leaves the list alone for an
// actor that is not on it.
TEST_F(SceneryFixture, OldShapeNpcsStepOnceAndLeaveThroughRemoveActor) {
    // The name matches the class attribute of the sheet below, which is how an NPC entry called
    // "walker" comes to be made as this class. The first argument becomes the actor's target name.
    platform::runtime::ClassRegistry::global().add("test.Walker", [](platform::runtime::Args a) {
        return std::static_pointer_cast<platform::runtime::HostObject>(
            std::make_shared<Walker>(platform::runtime::toString(platform::runtime::arg(a, 0))));
    });
    const char* sheet = R"(<TextureAtlas imagePath="walker.png" class="test.Walker">
  <SubTexture name="walker0" x="0" y="0" width="16" height="32"/></TextureAtlas>)";
    scope.assets->addXmlText("walker", sheet);
    pictures->atlases["walker"] = platform::display::TextureAtlas::fromXml(
        platform::display::Texture::fromColor(16, 32, 0xFFFFFFFF), sheet);
    buildWith(R"({"npc":[{"name":"walker","x":100,"y":500,"scaleX":1,"scaleY":1},)"
              R"({"name":"walker","x":200,"y":500,"scaleX":1,"scaleY":1}]})");
    ASSERT_EQ(map->getNpcs().size(), 2u);
    // These pointers share ownership, so the removed actor can still be inspected after the level
    // has let go of it.
    auto a = std::dynamic_pointer_cast<Walker>(map->getNpcs()[0]);
    auto b = std::dynamic_pointer_cast<Walker>(map->getNpcs()[1]);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->parent(), map->npcSprite().get());
    steps(3);
    // An actor is both in the display tree and on the actor list; being stepped from both would
    // give 6.
    EXPECT_EQ(a->steps, 3);

    map->removeActor(*a);
    EXPECT_EQ(map->getNpcs().size(), 1u);
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_TRUE(a->disposed());
    steps(2);
    EXPECT_EQ(a->steps, 3);
    // Three steps before the removal and two after it, so taking one actor out doesn't disturb the
    // stepping of the other.
    EXPECT_EQ(b->steps, 5);

    Walker stray("walker");
    map->removeActor(stray);
    EXPECT_EQ(map->getNpcs().size(), 1u);
    EXPECT_FALSE(stray.disposed());
}

// The level numbers its effects from 1 as they join, and the world finds them by that number.
TEST_F(TerrainFixture, EffectsAreNumberedFromOne) {
    const char* fx =
        R"(<TextureAtlas imagePath="fx.png"><SubTexture name="fx0" x="0" y="0" width="8" height="8"/></TextureAtlas>)";
    scope.assets->addXmlText("fx", fx);
    pictures->atlases["fx"] =
        platform::display::TextureAtlas::fromXml(platform::display::Texture::fromColor(8, 8, 0xFFFFFFFF), fx);
    build("<objectgroup name=\"hit_layer\">" + object(1, 0, 600, "", kBox) + "</objectgroup>");
    auto first = std::make_shared<qxgame::display::EffectDisplay>("fx");
    auto second = std::make_shared<qxgame::display::EffectDisplay>("fx");
    // Added to the world but passed on to the level's role layer, as the parent check below shows.
    // The number is given at this point.
    world->addChild(first);
    world->addChild(second);
    EXPECT_EQ(first->pid, 1);
    EXPECT_EQ(second->pid, 2);
    EXPECT_EQ(first->parent(), map->roleLayer().get());
    EXPECT_EQ(world->getEffectFormPid(2), second);
    EXPECT_EQ(world->getEffectFormPid(3), nullptr);
}

// An entry that names a fighting role becomes a monster only in an adventure, without noChange
// and once its respawn countdown has run out; it starts at the kept level's experience (lv 5
// gives 4200), with full health, its index as id and its instance name. Everything else
// becomes an NPC actor.
TEST(MonsterPlacement, EntriesBecomeMonstersOnlyWhereTheRulesAllow) {
    testing_support::DemoCore demo;
    ASSERT_TRUE(demo.started());
    ASSERT_TRUE(demo.enter("forest1.tmx", std::string("forest1_start"), {"gqq1"}));
    using qxgame::core::DataCore;
    // A null lv means the attribute is absent, not empty. Absent and level 1 both give no
    // experience. The last row has a level too, so it is the type alone that keeps its entries
    // from becoming monsters.
    struct Case {
        const char* map;
        const char* type;
        const char* lv;
        int exp;
        bool monsters;
    } cases[] = {{"mp_nolv", "adventure", nullptr, 0, true},
                 {"mp_lv1", "adventure", "1", 0, true},
                 {"mp_lv5", "adventure", "5", 4200, true},
                 {"mp_peace", "peace", "5", 0, false}};
    // Three entries of the same role, one per rule: m0 meets them all, m1 is held back by
    // noChange, and m2 by the countdown started below.
    const std::string npcs =
        R"({"npc":[{"name":"tofu1","instanceName":"m0","x":600.7,"y":690,"scaleX":-1,"scaleY":1},)"
        R"({"name":"tofu1","instanceName":"m1","x":700,"y":690,"scaleX":1,"scaleY":1,"noChange":true},)"
        R"({"name":"tofu1","instanceName":"m2","x":900,"y":690,"scaleX":1,"scaleY":1}]})";
    for (auto& c : cases) {
        SCOPED_TRACE(c.map);
        auto doc = std::make_shared<pugi::xml_document>();
        // A deep copy, so the edits below leave the demo's own forest1 document as it was for the
        // next row.
        doc->reset(*DataCore::assetsMap->assets->getXml("forest1"));
        auto root = doc->document_element();
        root.attribute("type").set_value(c.type);
        // Removed first so that each row starts without it, then added only if the row has a
        // level.
        root.remove_attribute("lv");
        if (c.lv) root.append_attribute("lv") = c.lv;
        // Puts the three entries in place of the map's own. In pugixml a lookup that finds nothing
        // gives an empty handle and setting it does nothing, so forest1 must already have an
        // extend property.
        root.child("properties")
            .find_child_by_attribute("property", "name", "extend")
            .attribute("value")
            .set_value(npcs.c_str());
        DataCore::assetsMap->assets->addXml(c.map, doc);
        // The key joins the role name, the map name and the entry's index, here 2 for m2. It must
        // be added before the world is created, as the entries are placed then. Each row has its
        // own map name, so countdowns don't carry over.
        qxgame::data::MonsterRefresh::singleton().add(std::string("tofu1_") + c.map + "_2", 60);

        demo.core()->createWorld(c.map, std::nullopt, std::vector<std::string>{"gqq1"});
        auto w = qxgame::core::GameCore::currentWorld();
        // Makes sure the world just read is this row's and not the one left by an earlier row.
        ASSERT_EQ(w->targetName(), c.map);
        std::vector<std::shared_ptr<qxgame::display::BaseRole>> monsters;
        // The role list holds the hero as well, so he is left out of the count.
        for (auto& r : w->getRoleList())
            if (r != w->role()) monsters.push_back(r);
        std::vector<std::string> actors;
        for (auto& a : w->map()->getNpcs())
            actors.push_back(platform::runtime::toString(a->rootData.get("instanceName")));
        if (!c.monsters) {
            EXPECT_TRUE(monsters.empty());
            // All three are actors, in the order of their entries. The pending countdown of m2
            // doesn't hold it back here, since it applies only to monsters.
            EXPECT_EQ(actors, (std::vector<std::string>{"m0", "m1", "m2"}));
            continue;
        }
        EXPECT_EQ(actors, std::vector<std::string>{"m1"});
        ASSERT_EQ(monsters.size(), 1u);  // m2 waits for its countdown
        auto& m = *monsters[0];
        EXPECT_EQ(m.name(), "m0");
        // The id is the entry's index in the list, starting at 0, the same number that ends the
        // countdown key.
        EXPECT_EQ(m.id, 0);
        // The entry says 600.7; the fraction is dropped, where rounding would give 601.
        EXPECT_DOUBLE_EQ(m.x(), 600);
        EXPECT_LT(m.scaleX(), 0);
        EXPECT_EQ(m.attribute->exp(), c.exp);
        EXPECT_EQ(m.hp(), m.attribute->hpmax());
        EXPECT_EQ(m.parent(), w->map()->roleLayer().get());
    }
}
