/*
 * Runs the region map view against a small bundle made for the tests: which region it opens on,
 * how its spots look, what a tap does, when the world is paused and which lesson appears. The
 * fixture writes and loads the bundle, then points the game's hooks at two of its own strings, so
 * a test chooses the current map by assigning them before it opens a view. Views go in through the
 * scene layer and are found again among the root's children, taps land on a sprite's centre on the
 * stage, and fades, delays and pulses are reached by advancing the demo's clock.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/data/Game.hpp"
#include "game/data/GameHooks.hpp"
#include "game/data/GameMapData.hpp"
#include "game/data/SaveKeys.hpp"
#include "game/view/GameMapView.hpp"
#include "game/view/NoviceBootView.hpp"
#include "game/view/ViewInclude.hpp"
#include "platform/assets/BundleData.hpp"
#include "platform/assets/MainThread.hpp"
#include "platform/display/Touch.hpp"
#include "platform/files/Files.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/core/GameCore.hpp"
#include "qxgame/core/GameLinks.hpp"
#include "qxgame/core/SceneCore.hpp"
#include "qxgame/core/WDAssetsManager.hpp"
#include "qxgame/display/World.hpp"
#include "support/qxgame/DemoViews.hpp"

using namespace game::view;
using game::data::Game;
using platform::runtime::Value;
using qxgame::core::DataCore;
using qxgame::core::SceneCore;
namespace keys = game::data::keys;

namespace {

// Three regions drawn from the demo bundle's picture: the forest with the camp, two maps and a
// switch to the cave; the cave with a map whose name has a dash and a switch back; the volcano.
const char* const ATLAS = R"(<TextureAtlas imagePath="maps.png">
  <SubTexture name="map_bg" x="64" y="0" width="64" height="48"/>
  <SubTexture name="spot" x="12" y="32" width="12" height="12"/>
  <SubTexture name="camp" x="0" y="32" width="12" height="12"/>
  <SubTexture name="img_forest_un" x="24" y="32" width="12" height="12"/>
  <SubTexture name="img_forest_in" x="36" y="32" width="12" height="12"/>
  <SubTexture name="img_cave_un" x="24" y="32" width="12" height="12"/>
  <SubTexture name="img_cave_in" x="36" y="32" width="12" height="12"/>
  <SubTexture name="img_volcano_un" x="24" y="32" width="12" height="12"/>
  <SubTexture name="img_volcano_in" x="36" y="32" width="12" height="12"/>
  <SubTexture name="img_gqq" x="48" y="32" width="16" height="16"/>
</TextureAtlas>
)";

// The key is "spr_" plus the region's tag. In each region the first child is the unnamed
// background and the named ones are spots, whose own first child is the picture that look() reads;
// a changed order or nesting breaks the helpers below.
const char* const REGIONS = R"({"bundle": 1, "sprites": {
  "spr_forest": {"children": [
    {"image": "map_bg", "scaleX": 8, "scaleY": 6},
    {"children": [{"image": "camp"}], "name": "campsite", "x": 90, "y": 190},
    {"children": [{"image": "spot"}], "name": "forest1", "x": 330, "y": 120, "scaleX": 1.5, "scaleY": 1.5},
    {"children": [{"image": "spot"}], "name": "forest2", "x": 400, "y": 200},
    {"children": [{"image": "spot"}], "name": "event_cave", "x": 480, "y": 260}]},
  "spr_cave": {"children": [
    {"image": "map_bg", "scaleX": 8, "scaleY": 6},
    {"children": [{"image": "spot"}], "name": "mxd3_1", "x": 100, "y": 100},
    {"children": [{"image": "spot"}], "name": "event_forest", "x": 20, "y": 20}]},
  "spr_volcano": {"children": [
    {"image": "map_bg", "scaleX": 8, "scaleY": 6},
    {"children": [{"image": "spot"}], "name": "volcano1", "x": 200, "y": 150}]}
}})";

// The fixture bundle loaded as the game's "maps", the map names, a world and the map data,
// with the current map and its background set by each test.
struct RegionMap : ::testing::Test {
    testing_support::DemoViews views;
    testing_support::TempDir dir;
    std::shared_ptr<qxgame::display::World> world = std::make_shared<qxgame::display::World>();
    // The hooks read these through this at each call, so assigning one is enough to change the
    // current map for the next view.
    std::string mapName = "forest1", background = "forest";
    // Member initialisers run before the constructor body, so these copies hold the hooks as they
    // were before the fixture's lambdas replace them.
    game::data::GameHooks savedHooks = game::data::hooks();
    qxgame::core::GameLinks savedLinks = qxgame::core::links();

    RegionMap() {
        namespace fs = std::filesystem;
        fs::create_directories(dir / "maps");
        fs::copy_file(fs::path(MUDRIK_DEMO_ASSETS) / "maps" / "maps.png", dir / "maps" / "maps.png");
        platform::files::writeFileAtomic(dir / "maps" / "maps.xml", ATLAS);
        auto bytes = platform::assets::packBundle(REGIONS, ATLAS);
        // A fatal assertion can't be used in a constructor, so a failed pack is only recorded here
        // and an empty file is written in its place.
        EXPECT_TRUE(bytes);
        platform::files::writeFileAtomic(dir / "maps" / "maps.bytes", bytes.value_or(""));
        auto bundle = std::make_shared<qxgame::core::WDAssetsManager>(dir.path(), false);
        bundle->enqueue("maps", {"maps/maps.bytes", "maps/maps.png", "maps/maps.xml"});
        // The progress callback sets the flag once it reports 1, and pumpUntil keeps the main
        // thread's work going until then, so the bundle is installed only after the wait.
        bool done = false;
        bundle->loadQueue([&](double p) { done = p >= 1; });
        EXPECT_TRUE(platform::assets::pumpUntil([&] { return done; }));
        DataCore::assetsBundle = bundle;
        auto names = std::make_shared<pugi::xml_document>();
        // Each row is a number, the map's name and its title. forest2 has no row, and the third
        // map is written with a dash while its spot in the bundle has an underscore.
        names->load_string("<mapnames>1,campsite,营地\n2,forest1,森林\n3,mxd3-1,熔岩洞\n</mapnames>");
        views.store->addXml("mapnames", names);

        qxgame::core::links().currentMapName = [this] { return mapName; };
        game::data::hooks().worldBackground = [this] { return background; };
        Game::mapData = std::make_shared<game::data::GameMapData>();
        qxgame::core::GameCore::currentWorld(world);
        registerViewClasses();
        // The usual starting point: two explored maps, and both lesson tags marked so that the
        // map's own lesson is already behind the player. The lesson test goes back to "020" alone.
        visited({"campsite", "forest1"});
        markGuides({"020", "021"});
    }
    // The world is detached from the game before it is disposed, and the saved hooks go back
    // because the installed ones capture this fixture and must not outlive it.
    ~RegionMap() override {
        qxgame::core::GameCore::currentWorld(nullptr);
        world->dispose();
        Game::mapData = nullptr;
        DataCore::assetsBundle = nullptr;
        game::data::hooks() = savedHooks;
        qxgame::core::links() = savedLinks;
    }
    // Replaces the whole saved object rather than adding to it, so maps left out of the list
    // become unexplored again.
    static void visited(std::vector<std::string> maps) {
        Value v = Value::object();
        for (auto& m : maps) v.set(m, Value(true));
        keys::maps.set(v);
    }
    static void markGuides(std::vector<std::string> tags) {
        Value v = Value::array();
        for (auto& t : tags) v.arrayRef().push_back(Value(t));
        keys::noviceMarkTag.set(v);
    }
    // An empty tag leaves the view to work out the region from the current map. The returned
    // pointer keeps the view alive after it leaves the scene, which lets a test still ask for its
    // parent or disposed state.
    std::shared_ptr<GameMapView> open(std::string tag = "") {
        auto view = std::make_shared<GameMapView>(tag);
        SceneCore::pushView(view, true);
        return view;
    }
    // Returns a copy holding shared pointers, so a caller can close or remove the views while
    // looping without disturbing the root's own child list.
    template <class T>
    std::vector<std::shared_ptr<T>> onRoot() const {
        std::vector<std::shared_ptr<T>> out;
        for (auto& c : views.root->children())
            if (auto v = std::dynamic_pointer_cast<T>(c)) out.push_back(v);
        return out;
    }
    // Gives null for an unknown name, and most callers dereference the result at once, so the
    // names used must exist in the region that is open.
    static platform::display::Sprite* spot(GameMapView& v, const std::string& name) {
        for (auto& c : v.mapSprite->children())
            if (c->name() == name) return dynamic_cast<platform::display::Sprite*>(c.get());
        return nullptr;
    }
    // Compares texture objects, not pixels: img_forest_un and img_cave_un cover the same rectangle
    // of the picture and differ only by identity. A first child that is no image, or has another
    // texture, gives "?".
    static std::string look(platform::display::Sprite& s) {
        auto* image = dynamic_cast<platform::display::Image*>(s.getChildAt(0));
        auto* maps = DataCore::assetsBundle->getBundle("maps").get();
        for (const char* name : {"spot", "camp", "img_forest_un", "img_cave_un"})
            if (image && image->texture() == maps->getTexture(name)) return name;
        return "?";
    }
    void tap(platform::display::DisplayObject& d) {
        auto r = d.getBounds(views.stage.get());
        views.tap(r.x + r.width / 2, r.y + r.height / 2);
    }
};

}  // namespace

TEST_F(RegionMap, TheRegionOfTheCurrentMap) {
    // With the same background, forest1 opens the forest but volcano1 opens the volcano, so the
    // map's name can outrank the background. The tag is read from a view that was never pushed, so
    // it is settled by the constructor.
    struct Case {
        const char* map;
        const char* background;
        const char* want;
    } cases[] = {{"forest1", "forest", "forest"}, {"volcano1", "forest", "volcano"}, {"house2", "", "cave"}};
    for (auto& c : cases) {
        mapName = c.map;
        background = c.background;
        EXPECT_EQ(GameMapView().tag, c.want) << c.map;
    }
    // A tag passed in is kept as it is, even for a region the bundle has no art for. A region
    // without a title of its own, such as the tower, gets the general word for a map.
    EXPECT_EQ(GameMapView("glacier").tag, "glacier");
    EXPECT_EQ(GameMapView::getMapName("desert"), "荒漠");
    EXPECT_EQ(GameMapView::getMapName("tower"), "地图");
}

TEST_F(RegionMap, TheHerosMapIsMarkedAndUnexploredMapsAreGrey) {
    auto v = open();
    EXPECT_TRUE(world->isPause());
    EXPECT_EQ(v->title->text(), "森林");
    auto* here = spot(*v, "forest1");
    ASSERT_TRUE(here && v->marker && v->hero);
    // The marker copies the spot's scale as well as its place; 1.5 is the scale forest1 has in the
    // bundle.
    EXPECT_EQ(v->marker->x(), here->x());
    EXPECT_EQ(v->marker->y(), here->y());
    EXPECT_EQ(v->marker->scaleX(), 1.5);
    EXPECT_EQ(v->hero->x(), here->x());
    EXPECT_EQ(look(*here), "spot");
    // Only forest2 turns grey. event_cave isn't among the explored maps either, but it is a switch
    // to another region and keeps its own picture.
    EXPECT_EQ(look(*spot(*v, "forest2")), "img_forest_un");
    EXPECT_EQ(look(*spot(*v, "campsite")), "camp");
    EXPECT_EQ(look(*spot(*v, "event_cave")), "spot");
    views.advance(0.7);
    EXPECT_NEAR(v->marker->alpha(), 0.5, 0.05);  // it pulses
}

TEST_F(RegionMap, TheCampAndOtherRegionsKeepTheMarkerOffTheArt) {
    struct Case {
        const char* map;
        // In the first case the current map is in the region shown but is the camp; in the second
        // the region shown has no spot for it. Both park the marker at -60, -60, outside the
        // picture, and create no hero.
        const char* region;
    } cases[] = {{"campsite", "forest"}, {"forest1", "cave"}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.map);
        mapName = c.map;
        auto v = open(c.region);
        ASSERT_TRUE(v->marker);
        EXPECT_EQ(v->marker->x(), -60);
        EXPECT_EQ(v->marker->y(), -60);
        EXPECT_FALSE(v->hero);
        SceneCore::removeView(v, nullptr, true);
    }
}

TEST_F(RegionMap, TappingASpotMovesTheMarkerAndNamesTheMap) {
    auto v = open();
    // An unexplored spot still takes the marker, but the title doesn't give its name away.
    tap(*spot(*v, "forest2"));
    EXPECT_EQ(v->marker->x(), spot(*v, "forest2")->x());
    EXPECT_EQ(v->title->text(), "未探索");
    tap(*spot(*v, "campsite"));
    EXPECT_EQ(v->title->text(), "营地");
    // Opening the map while at the camp parks the marker, yet a tap on the camp does move it
    // there.
    EXPECT_EQ(v->marker->x(), spot(*v, "campsite")->x());
    // The background is 64 by 48 scaled by 8 and 6, so 512 by 288, and its centre at 256, 144 is
    // clear of the forest's spots. The tap therefore reaches the picture and the title must stay.
    tap(*v->mapSprite->getChildAt(0));  // the region's own picture
    EXPECT_EQ(v->title->text(), "营地");

    // A map named with a dash, by its spot named with an underscore: marked and named.
    SceneCore::removeView(v, nullptr, true);
    // The current map and the explored list both use the dash. The background still says forest,
    // so the cave is asked for by tag.
    mapName = "mxd3-1";
    visited({"mxd3-1"});
    v = open("cave");
    auto* dashed = spot(*v, "mxd3_1");
    ASSERT_TRUE(dashed && v->hero);
    EXPECT_EQ(v->marker->x(), dashed->x());
    EXPECT_EQ(look(*dashed), "spot");
    tap(*dashed);
    EXPECT_EQ(v->title->text(), "熔岩洞");
}

TEST_F(RegionMap, ASwitchKeepsTheWorldPausedUntilBack) {
    auto v = open();
    // The old view is detached and disposed within the tap, while the new one is looked for after
    // its fade. The world must stay paused across that handover.
    tap(*spot(*v, "event_cave"));
    EXPECT_FALSE(v->parent());
    EXPECT_TRUE(v->disposed());
    views.advance(1);
    auto maps = onRoot<GameMapView>();
    ASSERT_EQ(maps.size(), 1u);
    EXPECT_EQ(maps[0]->tag, "cave");
    EXPECT_TRUE(world->isPause());
    tap(*spot(*maps[0], "event_forest"));
    views.advance(1);
    maps = onRoot<GameMapView>();
    ASSERT_EQ(maps.size(), 1u);
    EXPECT_EQ(maps[0]->tag, "forest");
    EXPECT_TRUE(world->isPause());

    // Going back resumes the world at once, before the fade has ended. Unlike a switch, it takes
    // the view off the root without disposing it.
    tap(*maps[0]->backBtn);
    EXPECT_FALSE(world->isPause());
    views.advance(1);
    EXPECT_TRUE(onRoot<GameMapView>().empty());
    EXPECT_FALSE(maps[0]->disposed());
    // A second later the lesson after the map, which follows the one on it.
    views.advance(0.2);
    auto guides = onRoot<NoviceBootView>();
    ASSERT_EQ(guides.size(), 1u);
    EXPECT_EQ(guides[0]->noviceTag, "021_2");
}

TEST_F(RegionMap, TheLessonPointsAtTheMarkerAndEndsOnTheCave) {
    markGuides({"020"});
    auto v = open();
    auto guides = onRoot<NoviceBootView>();
    ASSERT_EQ(guides.size(), 1u);
    auto& steps = guides[0]->noviceList;
    ASSERT_EQ(steps.size(), 4u);
    // The marker's place is inside the map sprite, which is centred across the stage, while the
    // steps use stage coordinates. Only x needs the shift: with the marker at 330, 120 the last
    // step lies at left + 222, 230.
    double left = views.stage->stageWidth() / 2 - v->mapSprite->width() / 2;
    double dx[] = {0, 0, 97, -108}, dy[] = {-6, -6, -65, 110};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(steps[i].x, v->marker->x() + left + dx[i]);
        EXPECT_DOUBLE_EQ(steps[i].y, v->marker->y() + dy[i]);
        EXPECT_EQ(steps[i].img, "novice_circle");
        EXPECT_EQ(steps[i].scale, 0.5);
    }
    EXPECT_EQ(*steps[2].text, "未探索区域");
    // Runs the last step's action directly instead of tapping through the lesson; it has the same
    // result as the switch to the cave.
    steps[3].fn();
    views.advance(1.3);  // 0.3 s, then the new map's fade
    EXPECT_TRUE(v->disposed());
    auto maps = onRoot<GameMapView>();
    ASSERT_EQ(maps.size(), 1u);
    EXPECT_EQ(maps[0]->tag, "cave");

    // Without the map button's lesson first, no lesson here.
    SceneCore::removeView(maps[0], nullptr, true);
    // Lessons still on the root would make the final check fail for the wrong reason, so they are
    // closed before the map is opened again.
    for (auto& g : onRoot<NoviceBootView>()) g->close();
    markGuides({});
    open();
    EXPECT_TRUE(onRoot<NoviceBootView>().empty());
}

TEST_F(RegionMap, ARegionWithoutArtIsNamedAndTheWorldGoesOn) {
    // The capture has to exist before the view opens, since the missing sprite is reported during
    // opening.
    testing_support::TraceCapture trace;
    background = "tower";
    auto v = open();
    EXPECT_TRUE(trace.contains("spr_tower"));
    // The world is already running when open() returns, though the view itself leaves the root a
    // moment later.
    EXPECT_FALSE(world->isPause());
    views.advance(0.1);
    EXPECT_FALSE(v->parent());
    EXPECT_TRUE(onRoot<GameMapView>().empty());
}
