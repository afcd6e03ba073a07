/*
 * Checks the demo's XML tables through the code that reads them. A test puts the raw documents it
 * needs into the asset map under their names, converts them where a book expects the converted
 * form, and then queries the books. The props come first, in the fixture's constructor, because
 * the id checks look them up. Tests that use the live singletons call registerGameBooks() and then
 * init(), after their tables are in place. The last test needs no game at all and compares the
 * data folder with the project file.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "game/data/Game.hpp"
#include "game/data/GameBagData.hpp"
#include "game/data/GameMenuData.hpp"
#include "game/data/GameTaskData.hpp"
#include "game/data/MonsterAttrData.hpp"
#include "game/data/MonsterDropData.hpp"
#include "game/utils/DataConversion.hpp"
#include "platform/runtime/Convert.hpp"
#include "platform/runtime/Json.hpp"
#include "platform/runtime/Random.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/data/GamePropsData.hpp"
#include "support/game/GameDoubles.hpp"
#include "support/platform/Support.hpp"

using namespace game::data;
using platform::runtime::toInt32;
using platform::runtime::toString;
using qxgame::core::DataCore;

namespace {
// The temporary directory is declared before the game scope because the scope takes its path when
// it is constructed.
struct DemoBooks : ::testing::Test {
    testing_support::TempDir dir;
    testing_support::GameScope game{dir.path()};
    void load(const std::string& name) {
        auto doc = std::make_shared<pugi::xml_document>();
        std::string path = std::string(MUDRIK_DEMO_ASSETS) + "/data/" + name + ".xml";
        // A failed ASSERT only leaves load(), not the calling test, so a missing table is reported
        // here and later lookups of it may fail as well.
        ASSERT_TRUE(doc->load_file(path.c_str())) << path;
        game.data.assets->xml[name] = doc;
    }
    // The demo's props table stands in for the fixture one, so every id below must be a demo prop.
    DemoBooks() {
        load("props");
        game::utils::DataConversion::conversionPropsData(DataCore::getXml("props")->document_element());
    }
    // The lookup result counts as true only when a row with this id was found.
    static bool isProp(const std::string& id) { return qxgame::data::GamePropsData::queryAllIn(id); }
};
}  // namespace

TEST_F(DemoBooks, TheForestTofuHasAttributesAndDrops) {
    load("monsterAttr");
    load("monsterDrop");
    MonsterAttrData attrs;
    // The last argument matters: the name is read from a call that passes true, the hit points
    // from one that leaves it out.
    Value named = attrs.matchData("forest1", "tofu1", "tofu1", true);
    EXPECT_EQ(toString(named.get("gameName")), "甜豆腐");
    EXPECT_GT(toInt32(attrs.matchData("forest1", "tofu1", "tofu1").get("hp")), 0);

    MonsterDropData drops;
    bool dropped = false;
    // Drops are random, so one roll may well give nothing. Twenty fixed seeds keep the run
    // repeatable, and a single drop among them is enough for the test.
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        platform::runtime::Random::seed(seed);
        for (auto& [id, n] : drops.matchData("forest1", "tofu1", "tofu1")) {
            EXPECT_TRUE(isProp(id)) << id;
            EXPECT_GT(n, 0) << id;
            dropped = true;
        }
    }
    EXPECT_TRUE(dropped);
    // Rolls can miss a rare entry, so the whole drop table is also walked without chance.
    for (auto& row : drops.allDropData)
        for (auto& p : row.prop) EXPECT_TRUE(isProp(p.id)) << p.id;
}

TEST_F(DemoBooks, TwoTofuMakeTofuSoup) {
    for (const char* t : {"menus", "foodEffect", "menuAttr"}) load(t);
    // Conversion builds the nested stuff and produce values read below out of the flat menu rows.
    game::utils::DataConversion::conversionMenusData(DataCore::getXml("menus")->document_element());
    Value recipe = GameMenuData::queryAt("3001");
    ASSERT_FALSE(recipe.isNull());
    // The size is asserted before at(0) is used, so a recipe without ingredients stops the test
    // here.
    ASSERT_EQ(recipe.get("stuff").arrayRef().size(), 1u);
    EXPECT_EQ(toString(recipe.get("stuff").at(0).get("id")), "6001");
    EXPECT_EQ(toInt32(recipe.get("stuff").at(0).get("num")), 2);
    EXPECT_EQ(toString(recipe.get("produce").get("id")), "4001");
    EXPECT_EQ(toString(recipe.get("produce").get("effectInfo")), "恢复100%生命值");
    // Recipes, food effects and menu attributes are all keyed by prop ids, so a row in one of the
    // three tables without a matching prop fails.
    for (auto* doc : {"menus", "foodEffect", "menuAttr"})
        for (auto row : DataCore::getXml(doc)->document_element().children("item"))
            EXPECT_TRUE(isProp(row.attribute("id").value())) << doc << " " << row.attribute("id").value();
    // init() builds the singletons from the registered makers and leaves a field empty when it has
    // no maker, so registration has to come first.
    registerGameBooks();
    game.init();
    EXPECT_TRUE(Game::menuData->add("3001", false, false));
    auto& book = dynamic_cast<GameMenuData&>(*Game::menuData);
    EXPECT_EQ(toInt32(book.getCurMenuAttr().get("hpmax")), 70);
}

// A recipe whose ingredient nothing hands out could never be cooked in play.
TEST_F(DemoBooks, EveryRecipeIngredientDropsOrIsSoldOrFound) {
    // The menus stay unconverted in this test, because the check below reads the flat stuff_id_1
    // to stuff_id_4 columns.
    for (const char* t : {"menus", "monsterDrop", "treasureChest", "materialStore", "commodity", "sign_list"})
        load(t);
    std::set<std::string> handedOut;
    MonsterDropData drops;
    for (auto& row : drops.allDropData)
        for (auto& p : row.prop) handedOut.insert(p.id);
    for (auto row : DataCore::getXml("treasureChest")->document_element().children("item")) {
        std::string reward = row.attribute("reward").value();
        // A reward is a list such as "6001,10|1002,500". The first pass finds the bar at 7 and
        // stores "6001"; the next starts at 8, stores "1002" and, with no bar left, ends at the
        // string's size. The id runs up to the next comma, so an entry needs its count.
        for (size_t at = 0; at < reward.size();) {
            size_t end = std::min(reward.find('|', at), reward.size());
            handedOut.insert(reward.substr(at, reward.find(',', at) - at));
            at = end + 1;
        }
    }
    for (const char* store : {"materialStore", "commodity", "sign_list"})
        for (auto row : DataCore::getXml(store)->document_element().children("item"))
            handedOut.insert(row.attribute("propId").value());
    for (auto row : DataCore::getXml("menus")->document_element().children("item"))
        for (int i = 1; i <= 4; ++i) {
            std::string id = row.attribute(("stuff_id_" + std::to_string(i)).c_str()).value();
            // A recipe may use fewer than four ingredients; unused slots read as empty and are
            // skipped.
            if (!id.empty()) {
                EXPECT_TRUE(handedOut.count(id)) << row.attribute("id").value() << " needs " << id;
            }
        }
}

TEST_F(DemoBooks, TheCampsiteAsksForThreeTofu) {
    load("tasks");
    game::utils::DataConversion::conversionTasksData(DataCore::getXml("tasks")->document_element());
    registerGameBooks();
    game.init();
    auto& book = dynamic_cast<GameTaskData&>(*Game::taskData);
    // Comparing the whole JSON text also proves that no other place on this map has a task.
    EXPECT_EQ(platform::runtime::toJson(book.getCurWorldTask("campsite")).dump(),
              R"({"campsite_house":"canReceive"})");
    ASSERT_TRUE(book.add("611001"));
    // The task is accepted before the kills are added, and the third tofu turns its state from
    // canReceive into submit.
    Game::killData->add("tofu1", 3);
    EXPECT_EQ(platform::runtime::toJson(book.getCurWorldTask("campsite")).dump(),
              R"({"campsite_house":"submit"})");
    // Completing pays the 100 gold and takes the house off the map's task list, which leaves an
    // empty object.
    EXPECT_TRUE(book.complete("611001"));
    EXPECT_EQ(Game::bagData->goldNum(), 100);
    EXPECT_EQ(platform::runtime::toJson(book.getCurWorldTask("campsite")).dump(), "{}");
}

TEST(DemoProject, PreloadsEveryGameTable) {
    pugi::xml_document project;
    std::string root = MUDRIK_DEMO_ASSETS;
    ASSERT_TRUE(project.load_file((root + "/project.xml").c_str()));
    std::set<std::string> listed;
    for (auto f : project.document_element().children("file")) listed.insert(f.attribute("path").value());
    // The check runs one way: an XML file lying directly in data must be listed, while a listed
    // path without a file goes unnoticed here.
    for (auto& entry : std::filesystem::directory_iterator(root + "/data"))
        if (entry.path().extension() == ".xml") {
            EXPECT_TRUE(listed.count("data/" + entry.path().filename().string())) << entry.path();
        }
}
