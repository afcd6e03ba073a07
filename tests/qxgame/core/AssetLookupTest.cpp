/*
 * Checks how DataCore finds assets by name and how files get into the stores behind it. Lookups
 * ask the other-assets store before the map store, so tests put the same name in both to see which
 * one answers. Loading is asynchronous: a queue reports a ratio through a callback and the tests
 * pump the main thread until it reaches 1. The stores, progress display, error hook and path
 * prefix are static members of DataCore, so each test that uses them opens a DataCoreScope first.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include <pugixml.hpp>

#include "platform/anim/Juggler.hpp"
#include "platform/assets/MainThread.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/display/Stage.hpp"
#include "platform/runtime/Convert.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/core/IProgress.hpp"
#include "qxgame/core/WDAssetsManager.hpp"
#include "support/platform/Support.hpp"
#include "support/qxgame/FakeAssets.hpp"

using namespace qxgame::core;
using platform::assets::AssetStore;

namespace {
// Loads fixture files and returns once the queue has reported 1. The local flag is captured by
// reference, which works because the pump waits for that report before the function returns. With
// a non-null errors pointer, failures are collected there; the listener keeps the pointer, so the
// vector has to live as long as the store can still report.
std::shared_ptr<AssetStore> loaded(const std::vector<std::string>& paths,
                                   std::vector<std::string>* errors = nullptr) {
    auto s = std::make_shared<AssetStore>(std::string(MUDRIK_FIXTURES) + "/assets_lookup");
    if (errors)
        s->addEventListener(AssetStore::IO_ERROR, [errors](platform::runtime::Event& e) {
            errors->push_back(platform::runtime::toString(e.data));
        });
    s->enqueue(paths);
    bool done = false;
    s->loadQueue([&](double r) { done = r >= 1; });
    EXPECT_TRUE(platform::assets::pumpUntil([&] { return done; }));
    return s;
}
}  // namespace

TEST(AssetLookup, OtherStoreFirstThenMapStore) {
    testing_support::TempDir dir;
    testing_support::DataCoreScope scope(dir.path());
    DataCore::otherAssets =
        std::make_shared<StoreSource>(loaded({"data/same.xml", "data/thing.json", "project.xml"}));
    DataCore::mapAssets = std::make_shared<StoreSource>(loaded({"map/same.xml", "map/maponly.xml"}));
    // Both stores hold an XML named "same"; its "from" attribute tells which copy was returned.
    EXPECT_STREQ(DataCore::getXml("same")->document_element().attribute("from").value(), "other");
    EXPECT_TRUE(DataCore::getXml("maponly"));
    EXPECT_FALSE(DataCore::getXml("nothing"));
    EXPECT_EQ(platform::runtime::toString(DataCore::getJSON("thing").get("k")), "1,2");
    EXPECT_TRUE(DataCore::getJSON("nothing").isNull());

    DataCore::setConfig(DataCore::getXml("project"));
    EXPECT_EQ(DataCore::config->getMainMap(), "campsite.tmx");
    EXPECT_EQ(DataCore::config->getLoads(), (std::vector<std::string>{"data/fight.xml", "data/same.xml"}));
    // A document without any elements yields an empty main map name rather than a failure.
    ConfigData empty(std::make_shared<pugi::xml_document>());
    EXPECT_EQ(empty.getMainMap(), "");
}

TEST(AssetLookup, LoadErrorsCloseTheGate) {
    testing_support::TempDir dir;
    testing_support::DataCoreScope scope(dir.path());
    std::string shown;
    DataCore::showErrorText = [&](const std::string& t) { shown = t; };
    // A true result from onProgress means loading has failed. Without an error it is false even at
    // ratio 1; after onDataError it is true at 0.5 as well as at 1.
    EXPECT_FALSE(DataCore::onProgress(1));
    std::vector<std::string> errors;
    auto s = loaded({"data/missing.xml"}, &errors);
    ASSERT_EQ(errors.size(), 1u);
    DataCore::onDataError(errors[0]);
    EXPECT_TRUE(DataCore::onProgress(0.5));
    EXPECT_TRUE(DataCore::onProgress(1));
    EXPECT_NE(shown.find("Load Error:"), std::string::npos);
    EXPECT_NE(shown.find("missing.xml"), std::string::npos);
}

// A progress display, when one is installed, sits on top while a queue loads and leaves a
// little after the queue is done.
TEST(AssetLookup, AProgressDisplayShowsOnTopAndLeavesAfterTheQueue) {
    testing_support::TempDir dir;
    testing_support::DataCoreScope scope(dir.path());
    auto stage = std::make_shared<platform::display::Stage>(978, 550);
    platform::display::Stage::setCurrent(stage);
    // With a child already on the stage, being last in the child list really shows that the
    // display was put on top.
    stage->addChild(std::make_shared<platform::display::Sprite>());
    struct Bar : platform::display::Sprite, IProgress {
        std::vector<double> seen;
        void onPro(double r) override { seen.push_back(r); }
    };
    auto bar = std::make_shared<Bar>();
    DataCore::progress = bar;
    EXPECT_FALSE(DataCore::onProgress(0.5));
    EXPECT_EQ(stage->getChildAt(stage->numChildren() - 1), bar.get());
    DataCore::onProgress(1);
    EXPECT_EQ(bar->seen, (std::vector<double>{0.5, 1}));
    // Reaching 1 does not remove the display at once; it still has its parent until the juggler
    // moves.
    EXPECT_EQ(bar->parent(), stage.get());
    // The delay is in milliseconds and the juggler counts seconds, so it is divided by 1000; the
    // extra 0.01 steps just past the deadline.
    platform::anim::Juggler::shared().advanceTime(DataCore::delay / 1000.0 + 0.01);
    EXPECT_EQ(bar->parent(), nullptr);
    // Shared state is cleared here: the installed display, whatever the juggler still holds, and
    // the current stage before it is disposed.
    DataCore::progress = nullptr;
    platform::anim::Juggler::shared().purge();
    platform::display::Stage::setCurrent(nullptr);
    stage->dispose();
}

// Annotation text is what follows the first "#", so later ones survive, and text without one comes
// back whole. A path name loses both its folders and its extension.
TEST(RUtilsTest, Texts) {
    EXPECT_EQ(RUtils::annotationText("a#b#c"), "b#c");
    EXPECT_EQ(RUtils::annotationText("plain"), "plain");
    EXPECT_EQ(RUtils::getPathName("npc/campfire.xml"), "campfire");
    EXPECT_EQ(RUtils::getPathName("project.xml"), "project");
}

namespace {
// Answers from its own map only and gives null otherwise. An atlas name therefore misses here,
// which is what makes the lookup go on to the atlases.
struct TextureStore : testing_support::FakeAssets {
    std::map<std::string, std::shared_ptr<platform::display::Texture>> textures;
    std::shared_ptr<platform::display::Texture> getTexture(const std::string& name) override {
        auto it = textures.find(name);
        return it == textures.end() ? nullptr : it->second;
    }
};
}  // namespace

// A picture comes from the other-assets store, then the map store, then as the whole picture of
// an atlas of that name.
TEST(AssetLookup, TexturesFallBackToTheWholePictureOfAnAtlas) {
    testing_support::TempDir dir;
    testing_support::DataCoreScope scope(dir.path());
    auto other = std::make_shared<TextureStore>(), map = std::make_shared<TextureStore>();
    DataCore::otherAssets = other;
    DataCore::mapAssets = map;
    using platform::display::Texture;
    // Results are compared by pointer, so two distinct textures under the name "both" reveal which
    // store answered.
    auto a = Texture::fromColor(4, 4, 0xFFFFFFFF), b = Texture::fromColor(5, 5, 0xFFFFFFFF);
    auto sheet = Texture::fromColor(64, 32, 0xFFFFFFFF);
    other->textures["both"] = a;
    map->textures["both"] = b;
    map->textures["maponly"] = b;
    map->atlases["sheet"] = platform::display::TextureAtlas::fromXml(
        sheet,
        R"(<TextureAtlas imagePath="sheet.png"><SubTexture name="part" x="0" y="0" width="8" height="8"/></TextureAtlas>)");
    EXPECT_EQ(DataCore::getTexture("both"), a);
    EXPECT_EQ(DataCore::getTexture("maponly"), b);
    EXPECT_EQ(DataCore::getTexture("sheet"), sheet);
    EXPECT_EQ(DataCore::getTexture("part"), nullptr);  // a sub-texture is no picture of its own
    EXPECT_EQ(DataCore::getTexture("nothing"), nullptr);
    DataCore::mapAssets = nullptr;
}

// Loose files reach the other-assets store through the main manager's filters: a path holding
// "<null>" and a picture whose base name is already loaded are dropped, the web form reads
// ".data" for ".bytes", and every path lands under the asset path prefix. The debug listing keeps
// every path as given.
TEST(AssetLookup, TheMainManagerFiltersTheFilesItQueues) {
    testing_support::TempDir dir;
    testing_support::DataCoreScope scope(dir.path());
    std::filesystem::create_directories(dir / "sub/pics");
    std::filesystem::create_directories(dir / "sub/data");
    std::filesystem::copy_file(std::string(MUDRIK_FIXTURES) + "/display/checker.png",
                               dir / "sub/pics/campfire.png");
    // Each file contains its own relative path, so the text read back later names the file that
    // was really opened. The "<null>" file does exist on disk: if it is absent from the store, the
    // filter dropped it and not a failed read.
    for (auto name :
         {"sub/data/note.txt", "sub/data/<null>.txt", "sub/data/pack.data", "sub/data/pack.bytes"})
        testing_support::writeText(dir / name, name);
    // The destructor clears the prefix even when a failed ASSERT leaves the test early, so it
    // can't leak into other tests.
    struct Prefix {
        Prefix() { DataCore::webAssetsPath = "sub/"; }
        ~Prefix() { DataCore::webAssetsPath.clear(); }
    } prefix;
    auto load = [](WDAssetsManager& m, const std::vector<std::string>& paths,
                   std::vector<std::string>& errors) {
        m.otherAssets()->addEventListener(AssetStore::IO_ERROR, [&errors](platform::runtime::Event& e) {
            errors.push_back(platform::runtime::toString(e.data));
        });
        m.enqueueOtherAssets(paths);
        bool done = false;
        m.loadQueue([&](double r) { done = r >= 1; });
        EXPECT_TRUE(platform::assets::pumpUntil([&] { return done; }));
    };
    using platform::assets::Kind;
    auto text = [](const std::shared_ptr<const std::string>& t) { return t ? *t : std::string("<none>"); };
    {
        WDAssetsManager phone(dir.path(), false);
        std::vector<std::string> errors;
        load(phone, {"pics/campfire.png"}, errors);
        ASSERT_TRUE(phone.otherAssets()->has(Kind::Texture, "campfire"));
        // Kept to show that the second request for the same base name leaves the loaded texture in
        // place.
        auto first = phone.otherAssets()->getTexture("campfire");
        // No elsewhere/campfire.png is created, so queuing it would raise an IO error; an empty
        // error list shows that the path was dropped beforehand.
        load(phone, {"elsewhere/campfire.png", "data/<null>.txt", "data/note.txt", "data/pack.bytes"},
             errors);
        EXPECT_TRUE(errors.empty()) << errors.front();  // the second campfire was never asked for
        EXPECT_EQ(phone.otherAssets()->getTexture("campfire"), first);
        EXPECT_FALSE(phone.otherAssets()->has(Kind::Text, "<null>"));
        EXPECT_EQ(text(phone.otherAssets()->getText("note")), "sub/data/note.txt");
        EXPECT_EQ(text(phone.otherAssets()->getBytes("pack")), "sub/data/pack.bytes");
        EXPECT_EQ(phone.arr,
                  (std::vector<std::string>{"pics/campfire.png", "elsewhere/campfire.png", "data/<null>.txt",
                                            "data/note.txt", "data/pack.bytes"}));
    }
    {
        // In web form the request for pack.bytes opens pack.data, yet the result is still found as
        // bytes under "pack", and the listing shows the path as it was asked for.
        WDAssetsManager web(dir.path(), true);
        std::vector<std::string> errors;
        load(web, {"data/pack.bytes"}, errors);
        EXPECT_TRUE(errors.empty());
        EXPECT_EQ(text(web.otherAssets()->getBytes("pack")), "sub/data/pack.data");
        EXPECT_EQ(web.arr, (std::vector<std::string>{"data/pack.bytes"}));
    }
}
