/*
 * Loads maps together with the roles they need from a fixture folder, and checks what ends up in
 * the asset store, which callbacks run and what a release takes away. Loads finish on the main
 * thread, so a test starts one, pumps until a callback or an alert arrives, and only then looks.
 * MapAssestManage drives the load, and its roles member keeps the list of files a role refers to.
 * One separate test covers the repair of paths inside a map document.
 */
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "platform/assets/MainThread.hpp"
#include "platform/runtime/Convert.hpp"
#include "platform/runtime/Json.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/data/GameFightData.hpp"
#include "qxgame/tmx/TMXData.hpp"
#include "qxgame/utils/AlertUtils.hpp"
#include "qxgame/utils/MapAssestManage.hpp"
#include "support/platform/Support.hpp"
#include "support/qxgame/FakeAssets.hpp"

using namespace qxgame;
using platform::assets::AssetStore;
using platform::assets::Kind;

namespace {
// Members are built in order: the folder before the scope that uses its path, the store before the
// map loader that shares it. In the constructor, fight.xml is registered before initData so that
// the data is there to be read.
struct Loaders : ::testing::Test {
    testing_support::TempDir dir;
    testing_support::DataCoreScope scope{dir.path()};
    std::shared_ptr<AssetStore> store =
        std::make_shared<AssetStore>(std::string(MUDRIK_FIXTURES) + "/loaders");
    std::shared_ptr<utils::MapAssestManage> maps = std::make_shared<utils::MapAssestManage>(store);
    std::vector<int> completions;
    std::vector<double> progress;
    Loaders() {
        scope.assets->addXmlFile("loaders/data/fight.xml");
        scope.initData();
        DataCore_mapAssets();
        maps->addEventListener("load_number", [this](platform::runtime::Event& e) {
            progress.push_back(platform::runtime::toNumber(e.data));
        });
    }
    void DataCore_mapAssets() { core::DataCore::mapAssets = std::make_shared<core::StoreSource>(store); }
    // The callback records its argument in the fixture, so it must not outlive the fixture.
    std::function<void(int)> done() {
        return [this](int v) { completions.push_back(v); };
    }
    // Waits for at least n completions, not exactly n, so a test that forbids surplus ones has to
    // check the list itself. A timeout fails the test but does not end it.
    void waitFor(size_t n) {
        EXPECT_TRUE(platform::assets::pumpUntil([&] { return completions.size() >= n; }));
    }
};
}  // namespace

TEST_F(Loaders, MapFilesThenRolesThenOneCompletion) {
    std::vector<std::string> party{"gqq1"};
    maps->loadMap("tmx/forest.tmx", done(), &party);
    waitFor(1);
    // One more round of pumping gives a second completion the chance to show before the list is
    // compared.
    platform::assets::pump();
    EXPECT_EQ(completions, (std::vector<int>{0}));
    // The list mixes XML and JSON files, so either kind is accepted for a name.
    for (auto name : {"forest", "campfire", "tree", "durian_ske", "durian_tex"})
        EXPECT_TRUE(store->has(Kind::Xml, name) || store->has(Kind::Json, name)) << name;
    EXPECT_TRUE(store->has(Kind::Text, "note"));
    EXPECT_TRUE(store->has(Kind::Xml, "hit"));      // the role's effect atlas
    EXPECT_TRUE(store->has(Kind::Xml, "ai_tofu"));  // and its AI
    // The fighting NPC came as a role, not as an atlas: its description is held.
    EXPECT_TRUE(maps->roles->getXmlData("tofu1"));
    EXPECT_EQ(maps->roles->referenceList("tofu1")->size(), 3u);  // the doubled sprites entry once
    ASSERT_FALSE(progress.empty());
    EXPECT_DOUBLE_EQ(progress.back(), 1.0);
    for (size_t i = 1; i < progress.size(); ++i) EXPECT_LE(progress[i - 1], progress[i]);
    // A class that is not registered falls back to the sprite default; no description and no
    // skeleton gives nothing.
    utils::RoleAssestManage::defalutSpriteRoleClass = "test.Sprite";
    EXPECT_EQ(maps->roles->getClass("gqq1"), std::optional<std::string>("test.Sprite"));
    EXPECT_FALSE(maps->roles->getClass("nobody"));
}

TEST_F(Loaders, SecondRequestWaitsAndOnlyTheFirstCallbackRuns) {
    std::vector<int> second;
    maps->loadMap("tmx/empty.tmx", done());
    // The first load has not been pumped yet, so this request joins it: its files are in the store
    // before the first callback is heard, and its own callback is dropped.
    maps->loadMap("tmx/forest.tmx", [&](int v) { second.push_back(v); });
    waitFor(1);
    EXPECT_TRUE(store->has(Kind::Xml, "forest"));
    EXPECT_TRUE(store->has(Kind::Xml, "campfire"));
    platform::assets::pump();
    EXPECT_EQ(completions.size(), 1u);
    EXPECT_TRUE(second.empty());
}

TEST_F(Loaders, MissingMapAlertsAndNeverCompletes) {
    std::vector<std::string> alerts;
    // The recorder refers to the local list, so the static presenter has to be cleared again
    // before this test ends.
    utils::AlertUtils::presenter = [&](const std::string& m, const std::string& t) {
        alerts.push_back(t + ":" + m);
    };
    maps->loadMap("tmx/nothere.tmx", done());
    EXPECT_TRUE(platform::assets::pumpUntil([&] { return !alerts.empty(); }));
    EXPECT_EQ(alerts, (std::vector<std::string>{"错误:地图不存在"}));
    EXPECT_TRUE(completions.empty());
    EXPECT_FALSE(maps->isLoading());
    utils::AlertUtils::presenter = nullptr;
}

TEST_F(Loaders, ReleasesRolesNoLongerNeeded) {
    std::vector<std::string> party{"gqq1"};
    maps->loadMap("tmx/forest.tmx", done(), &party);
    waitFor(1);
    ASSERT_TRUE(maps->roles->hasReference("tofu1"));
    // The argument names the roles to keep. tofu1 came with the map and is not in the party, so it
    // goes along with its effect atlas.
    maps->roles->clear(party);
    EXPECT_FALSE(maps->roles->hasReference("tofu1"));
    EXPECT_FALSE(store->has(Kind::Xml, "hit"));
    EXPECT_TRUE(maps->roles->hasReference("gqq1"));
    EXPECT_TRUE(maps->roles->getXmlData("tofu1"));  // the description itself stays
}

TEST(TMXDataTest, RepairTurnsBackslashesInPaths) {
    pugi::xml_document doc;
    doc.load_string(
        R"(<map><properties><property name="extend" value='{"npc":[{"path":"npc\\a.xml","name":"x\\y"}]}'/></properties></map>)");
    auto value = [](const pugi::xml_document& d) {
        return std::string(
            d.document_element().child("properties").child("property").attribute("value").value());
    };
    // Copied as text beforehand, so that a repair made in place would show in the last check.
    std::string before = value(doc);
    auto fixed = tmx::TMXData::repair(doc);
    auto j = platform::runtime::Json::parse(value(*fixed));
    EXPECT_EQ(j["npc"][0]["path"], "npc/a.xml");
    EXPECT_EQ(j["npc"][0]["name"], "x\\y");  // only "path" values change
    EXPECT_EQ(value(doc), before);           // the loaded document stays as it was
}

TEST_F(Loaders, MissingRoleDescriptionIsSkippedAndTheLoadCompletes) {
    // The second name has no description: it is skipped without holding back the completion, which
    // still reports 0.
    std::vector<std::string> roles{"gqq1", "nobody"};
    maps->loadMap("tmx/empty.tmx", done(), &roles);
    waitFor(1);
    EXPECT_EQ(completions, (std::vector<int>{0}));
    EXPECT_TRUE(maps->roles->getXmlData("gqq1"));
    EXPECT_FALSE(maps->roles->getXmlData("nobody"));
}

// A skeletal role released between two loads keeps its parsed skeleton, so the second load
// queues only its "_ske.json" among its own files.
TEST_F(Loaders, AParsedSkeletonQueuesOnlyItsSkeletonFileAgain) {
    std::vector<std::string> party{"melon1"};
    maps->loadMap("tmx/empty.tmx", done(), &party);
    waitFor(1);
    ASSERT_TRUE(core::DataCore::hasDragon("melon"));
    ASSERT_TRUE(store->has(Kind::Texture, "melon_tex"));
    std::vector<std::string> all{"role/dragon/melon_ske.json", "role/dragon/melon_tex.json",
                                 "role/dragon/melon_tex.png"};
    ASSERT_TRUE(maps->roles->referenceList("melon1"));
    EXPECT_EQ(*maps->roles->referenceList("melon1"), all);
    // An empty list of roles to keep releases melon1 too.
    maps->roles->clear({});
    EXPECT_FALSE(maps->roles->hasReference("melon1"));
    EXPECT_FALSE(store->has(Kind::Texture, "melon_tex"));
    maps->loadMap("tmx/empty.tmx", done(), &party);
    // The first completion is still in the list, so the second load is the one that makes it two.
    waitFor(2);
    ASSERT_TRUE(maps->roles->referenceList("melon1"));
    EXPECT_EQ(*maps->roles->referenceList("melon1"), std::vector<std::string>{all[0]});
    EXPECT_TRUE(core::DataCore::hasDragon("melon"));
}
