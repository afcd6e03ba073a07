/*
 * Loads packed bundles through a BundleManager and builds display objects from them by link name.
 * writeBundle makes a picture, an atlas XML and a data file packed by the external tool; a test
 * then queues the three, starts loadQueue and pumps until its Recorder has seen 1. After that,
 * createSprite, createImage and createS9Image are checked against the description. Further tests
 * cover what is refused while loading, the hook for loose files, movie timing and the bundle in
 * the demo assets.
 */
#include "platform/assets/BundleManager.hpp"

#include <gtest/gtest.h>

#include <numbers>

#include "platform/assets/MainThread.hpp"
#include "platform/render/Screenshot.hpp"
#include "support/platform/Support.hpp"

using namespace platform::assets;
using platform::display::Image;
using platform::display::Sprite;
using testing_support::TempDir;
using testing_support::writeText;

namespace {

// "missing_from_atlas" has no entry in ATLAS, so only four of the five children can be built. The
// nine-slice "board" draws from a texture of another name, "panel", and the movie gives no fps of
// its own.
const char* DESCRIPTION = R"({
  "bundle": 1,
  "sprites": {
    "tree": {"children": [
      {"image": "trunk", "name": "trunk", "x": 5, "y": 40, "rotation": 90},
      {"sprite": "leaves", "name": "top", "scaleX": 2},
      {"scale9": "board", "name": "sign", "width": 30, "height": 12},
      {"movie": "bird", "name": "bird"},
      {"image": "missing_from_atlas", "name": "lost"}
    ]},
    "leaves": {"children": [{"image": "leaf", "name": "leaf"}]}
  },
  "scale9": {"board": {"texture": "panel", "grid": [2, 2, 4, 4]}},
  "movies": {"bird": {"frames": ["bird_1", "bird_2"]}}
})";

// "rock" is not mentioned in the description; it is there to be made directly with createImage.
const char* ATLAS = R"(<TextureAtlas imagePath="maps.png">
  <SubTexture name="trunk" x="0" y="0" width="4" height="10"/>
  <SubTexture name="leaf" x="4" y="0" width="6" height="6"/>
  <SubTexture name="panel" x="0" y="10" width="8" height="8"/>
  <SubTexture name="bird_1" x="8" y="10" width="3" height="3"/>
  <SubTexture name="bird_2" x="11" y="10" width="3" height="3"/>
  <SubTexture name="rock" x="10" y="0" width="5" height="5"/>
</TextureAtlas>)";

// Writes the "maps" bundle into dir, packing its data file with the tool. The atlas lacks
// one sub-texture the description names, as an atlas re-exported without it would.
void writeBundle(const std::filesystem::path& dir) {
    platform::render::Pixels px;
    px.width = px.height = 16;
    // 16 by 16 pixels of 4 bytes each, all opaque white; the tests look at sizes and identity, not
    // colours.
    px.rgba.assign(16 * 16 * 4, 0xFF);
    std::filesystem::create_directories(dir / "maps");
    ASSERT_TRUE(platform::render::writePng(dir / "maps/maps.png", px));
    writeText(dir / "maps/maps.xml", ATLAS);
    writeText(dir / "src/maps.json", DESCRIPTION);
    // The tool is found relative to the main binary, so both have to be built into the same tree.
    auto tool = std::filesystem::path(MUDRIK_BINARY).parent_path() / "tools/bundle-pack/bundle-pack";
    // The command names only the description and the output, no atlas, so the absent sub-texture
    // does not stop the packing.
    std::string cmd =
        tool.string() + " " + (dir / "src/maps.json").string() + " " + (dir / "maps/maps.bytes").string();
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
}

const std::vector<std::string> MAPS{"maps/maps.bytes", "maps/maps.png", "maps/maps.xml"};

struct Recorder {
    std::vector<double> ratios;
    // The returned function captures this, so a Recorder must outlive the loading it was handed
    // to.
    BundleManager::Progress fn() {
        return [this](double r) { ratios.push_back(r); };
    }
    bool done() const { return !ratios.empty() && ratios.back() == 1; }
};

}  // namespace

TEST(BundleManager, LoadsAPackedBundleAndBuildsSpritesByLinkName) {
    TempDir dir;
    writeBundle(dir.path());
    writeText(dir / "data/props.xml", "<props/>");
    BundleManager m(dir.path());
    // The 12 is the frame rate for movies that state none; it comes back as bird->fps() below.
    ASSERT_TRUE(m.enqueue("maps", MAPS, 12));
    m.enqueueOtherAssets({"data/props.xml"});
    Recorder rec;
    m.loadQueue(rec.fn());
    EXPECT_TRUE(m.isLoading());
    ASSERT_TRUE(pumpUntil([&] { return rec.done(); }));
    EXPECT_FALSE(m.isLoading());
    for (size_t i = 1; i < rec.ratios.size(); ++i) EXPECT_GT(rec.ratios[i], rec.ratios[i - 1]);
    // The loose files are the last entry, loaded into the other-assets store.
    EXPECT_TRUE(m.otherAssets()->getXml("props"));

    auto bundle = m.getBundle("maps");
    ASSERT_TRUE(bundle);
    auto tree = m.createSprite("tree");
    ASSERT_TRUE(tree);
    ASSERT_EQ(tree->numChildren(), 4);  // the child whose picture is missing is left out

    auto* trunk = dynamic_cast<Image*>(tree->getChildByName("trunk"));
    ASSERT_TRUE(trunk);
    EXPECT_EQ(trunk->texture(), bundle->getTexture("trunk"));
    EXPECT_EQ(trunk->x(), 5);
    // The description gives degrees and the display object holds radians: 90 becomes pi / 2.
    EXPECT_NEAR(trunk->rotation(), std::numbers::pi / 2, 1e-9);

    auto* top = dynamic_cast<Sprite*>(tree->getChildByName("top"));
    ASSERT_TRUE(top);
    EXPECT_EQ(top->scaleX(), 2);
    auto* leaf = dynamic_cast<Image*>(top->getChildByName("leaf"));
    ASSERT_TRUE(leaf);
    EXPECT_EQ(leaf->texture(), bundle->getTexture("leaf"));

    auto* sign = dynamic_cast<Image*>(tree->getChildByName("sign"));
    ASSERT_TRUE(sign);
    // The link name "board" has been resolved to its texture, "panel".
    EXPECT_EQ(sign->texture(), bundle->getTexture("panel"));
    ASSERT_TRUE(sign->scale9Grid());
    EXPECT_EQ(sign->scale9Grid()->width, 4);
    // The panel is 8 wide in the atlas, yet the width becomes 30 with the scale still at 1: the
    // size goes to the grid, which stretches the middle, and not into scaleX.
    EXPECT_EQ(sign->width(), 30);
    EXPECT_EQ(sign->scaleX(), 1);

    auto* bird = dynamic_cast<MovieClip*>(tree->getChildByName("bird"));
    ASSERT_TRUE(bird);
    EXPECT_EQ(bird->numFrames(), 2);
    EXPECT_EQ(bird->fps(), 12);  // the bundle's rate, as queued

    // Every sprite built is a new tree.
    EXPECT_NE(m.createSprite("tree"), tree);
    ASSERT_TRUE(m.createImage("rock"));
    EXPECT_EQ(m.createImage("rock")->width(), 5);
    ASSERT_TRUE(m.createS9Image("board"));
    EXPECT_FALSE(m.createSprite("nothing"));
    EXPECT_FALSE(m.createImage("nothing"));
    // "trunk" exists as a picture but not as a nine-slice, and link names are not looked up across
    // kinds.
    EXPECT_FALSE(m.createS9Image("trunk"));
}

TEST(BundleManager, RefusesDuplicatesAndQueuesWhileLoading) {
    TempDir dir;
    writeBundle(dir.path());
    BundleManager m(dir.path());
    // With nothing queued the report comes from within loadQueue, so no pump is needed.
    Recorder empty;
    m.loadQueue(empty.fn());
    EXPECT_EQ(empty.ratios, std::vector<double>{1});  // nothing queued

    EXPECT_TRUE(m.enqueue("maps", MAPS));
    EXPECT_FALSE(m.enqueue("maps", MAPS));  // queued already
    Recorder first;
    m.loadQueue(first.fn());
    EXPECT_FALSE(m.enqueue("other", {"x.bytes"}));  // everything is refused while loading
    // A loadQueue call made during loading is dropped and not postponed: this recorder is still
    // empty after the first queue has ended.
    Recorder refused;
    m.loadQueue(refused.fn());
    ASSERT_TRUE(pumpUntil([&] { return first.done(); }));
    EXPECT_TRUE(refused.ratios.empty());
    EXPECT_FALSE(m.enqueue("maps", MAPS));  // loaded already

    // A bundle whose data file is missing loads nothing, and the queue still ends.
    EXPECT_TRUE(m.enqueue("broken", {"broken/broken.bytes", "maps/maps.png", "maps/maps.xml"}));
    Recorder second;
    m.loadQueue(second.fn());
    ASSERT_TRUE(pumpUntil([&] { return second.done(); }));
    // The picture and the atlas of "broken" do exist, but without the data file no partial bundle
    // is kept, and the earlier one stays.
    EXPECT_FALSE(m.getBundle("broken"));
    EXPECT_EQ(m.bundleNames(), std::vector<std::string>{"maps"});
}

TEST(BundleManager, TheBusyFlagMayBeClearedAndLooseFilesPassThroughEnqueue) {
    // Overrides enqueue to show that loose files pass through it under the name LOOSE_FILES, where
    // a subclass can change the list before it is loaded.
    struct Dropping : BundleManager {
        using BundleManager::BundleManager;
        std::vector<std::string> seen;
        bool enqueue(const std::string& name, std::vector<std::string> resources, int fps) override {
            if (name == LOOSE_FILES) {
                // Copied before the erase, so seen keeps the full list as it arrived.
                seen = resources;
                std::erase(resources, "data/dropped.xml");
            }
            return BundleManager::enqueue(name, std::move(resources), fps);
        }
    };
    TempDir dir;
    writeText(dir / "data/kept.xml", "<k/>");
    writeText(dir / "data/dropped.xml", "<d/>");
    writeText(dir / "data/later.xml", "<l/>");
    Dropping m(dir.path());
    m.enqueueOtherAssets({"data/kept.xml", "data/dropped.xml"});
    Recorder first, second;
    m.loadQueue(first.fn());
    // Checked before any pump, so the override must have run by the time loadQueue returns.
    EXPECT_EQ(m.seen, (std::vector<std::string>{"data/kept.xml", "data/dropped.xml"}));
    // Cleared from outside, the flag lets the next queue start before the first has ended.
    m.setLoading(false);
    m.enqueueOtherAssets({"data/later.xml"});
    m.loadQueue(second.fn());
    // Both queues have to end, each reporting to its own recorder, although they overlap.
    ASSERT_TRUE(pumpUntil([&] { return first.done() && second.done(); }));
    EXPECT_FALSE(m.isLoading());
    EXPECT_TRUE(m.otherAssets()->getXml("kept"));
    EXPECT_TRUE(m.otherAssets()->getXml("later"));
    EXPECT_FALSE(m.otherAssets()->getXml("dropped"));
}

TEST(MovieClip, StepsThroughItsFramesAtItsRate) {
    auto a = platform::display::Texture::fromColor(2, 2, 0xFFFF0000);
    auto b = platform::display::Texture::fromColor(2, 2, 0xFF00FF00);
    auto c = platform::display::Texture::fromColor(2, 2, 0xFF0000FF);
    MovieClip loop({a, b, c}, 10);
    // At 10 frames a second each frame lasts 0.1 s, so this reaches exactly the second one. The
    // next step brings the total to 0.35 s, which is frame 3 of a three-frame loop and so frame 0
    // again.
    loop.advanceTime(0.1);
    EXPECT_EQ(loop.currentFrame(), 1);
    EXPECT_EQ(loop.texture(), b);
    loop.advanceTime(0.25);  // 0.35 s wraps past the third frame
    EXPECT_EQ(loop.currentFrame(), 0);
    loop.stop();
    // A stopped clip ignores the time passed to it.
    loop.advanceTime(0.1);
    EXPECT_EQ(loop.currentFrame(), 0);

    MovieClip once({a, b, c}, 10, false);
    // One second would be ten frames; without looping the clip holds its last frame, index 2, and
    // counts as complete.
    once.advanceTime(1);
    EXPECT_EQ(once.currentFrame(), 2);
    EXPECT_TRUE(once.isComplete());
    EXPECT_FALSE(loop.isComplete());
}

TEST(BundleManager, TheDemoShipsTheMapsBundle) {
    BundleManager m(MUDRIK_DEMO_ASSETS);
    ASSERT_TRUE(m.enqueue("maps", MAPS));
    Recorder rec;
    m.loadQueue(rec.fn());
    ASSERT_TRUE(pumpUntil([&] { return rec.done(); }));
    ASSERT_TRUE(m.getBundle("maps"));
    // What speech bubbles and the region map build from it.
    EXPECT_TRUE(m.createS9Image("s9_message"));
    EXPECT_TRUE(m.createS9Image("s9_namespr"));
    auto forest = m.createSprite("spr_forest");
    ASSERT_TRUE(forest);
    // Each spot has to be a sprite of its own whose first child is a picture, which a plain image
    // placed under that name would not satisfy.
    for (const char* spot : {"campsite", "forest1"}) {
        auto* s = dynamic_cast<Sprite*>(forest->getChildByName(spot));
        ASSERT_TRUE(s) << spot;
        EXPECT_TRUE(dynamic_cast<Image*>(s->getChildAt(0))) << spot;
    }
    for (const char* image : {"img_forest_in", "img_forest_un", "img_gqq"})
        EXPECT_TRUE(m.createImage(image)) << image;
}
