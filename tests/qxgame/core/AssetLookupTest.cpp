#include <gtest/gtest.h>

#include "platform/anim/Juggler.hpp"
#include "platform/assets/MainThread.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/display/Stage.hpp"
#include "platform/runtime/Convert.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/core/IProgress.hpp"
#include "support/FakeAssets.hpp"
#include "support/Support.hpp"

using namespace qxgame::core;
using platform::assets::AssetStore;

namespace {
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
    EXPECT_STREQ(DataCore::getXml("same")->document_element().attribute("from").value(), "other");
    EXPECT_TRUE(DataCore::getXml("maponly"));
    EXPECT_FALSE(DataCore::getXml("nothing"));
    EXPECT_EQ(platform::runtime::toString(DataCore::getJSON("thing").get("k")), "1,2");
    EXPECT_TRUE(DataCore::getJSON("nothing").isNull());

    DataCore::setConfig(DataCore::getXml("project"));
    EXPECT_EQ(DataCore::config->getMainMap(), "campsite.tmx");
    EXPECT_EQ(DataCore::config->getLoads(), (std::vector<std::string>{"data/fight.xml", "data/same.xml"}));
    ConfigData empty(std::make_shared<pugi::xml_document>());
    EXPECT_EQ(empty.getMainMap(), "");
}

TEST(AssetLookup, LoadErrorsCloseTheGate) {
    testing_support::TempDir dir;
    testing_support::DataCoreScope scope(dir.path());
    std::string shown;
    DataCore::showErrorText = [&](const std::string& t) { shown = t; };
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
    EXPECT_EQ(bar->parent(), stage.get());
    platform::anim::Juggler::shared().advanceTime(DataCore::delay / 1000.0 + 0.01);
    EXPECT_EQ(bar->parent(), nullptr);
    DataCore::progress = nullptr;
    platform::anim::Juggler::shared().purge();
    platform::display::Stage::setCurrent(nullptr);
    stage->dispose();
}

TEST(RUtilsTest, Texts) {
    EXPECT_EQ(RUtils::annotationText("a#b#c"), "b#c");
    EXPECT_EQ(RUtils::annotationText("plain"), "plain");
    EXPECT_EQ(RUtils::getPathName("npc/campfire.xml"), "campfire");
    EXPECT_EQ(RUtils::getPathName("project.xml"), "project");
}
