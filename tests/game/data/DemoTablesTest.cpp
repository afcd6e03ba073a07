/*
 * Loads the demo's props, equipment, title and map name tables into a game scope and checks that
 * they fit together. The raw rows are compared first, with the props converted beforehand because
 * the other checks look ids up in them. Only then does the game start, so that the bag, map and
 * equipment singletons answer from the same tables.
 */
#include <gtest/gtest.h>

#include <map>

#include "game/data/Game.hpp"
#include "game/data/GameBagData.hpp"
#include "game/data/GameEquipData.hpp"
#include "game/data/GameMapData.hpp"
#include "game/utils/DataConversion.hpp"
#include "qxgame/core/DataCore.hpp"
#include "support/game/GameDoubles.hpp"
#include "support/platform/Support.hpp"

using namespace game::data;
using qxgame::core::DataCore;

// The bundled tables must stay loadable and agree with each other.
TEST(DemoTables, PropsEquipmentTitlesAndMapNamesAgree) {
    testing_support::TempDir dir;
    testing_support::GameScope game{dir.path()};
    // The ASSERT returns from the lambda alone, so the test carries on after a table that failed
    // to load.
    auto load = [&game](const std::string& name) {
        auto doc = std::make_shared<pugi::xml_document>();
        std::string path = std::string(MUDRIK_DEMO_ASSETS) + "/data/" + name + ".xml";
        ASSERT_TRUE(doc->load_file(path.c_str())) << path;
        game.data.assets->xml[name] = doc;
    };
    for (const char* t : {"props", "equipData", "titleDemand", "mapnames"}) load(t);
    game::utils::DataConversion::conversionPropsData(DataCore::getXml("props")->document_element());

    // One or two sample ids stand for each type; for example 5001 has to be a prop of type 5.
    std::map<std::string, std::string> types = {{"1001", "1"}, {"1002", "1"}, {"2001", "2"}, {"3001", "3"},
                                                {"4001", "4"}, {"5001", "5"}, {"6001", "6"}};
    for (auto& [id, type] : types)
        EXPECT_EQ(std::string(qxgame::data::GamePropsData::queryAllIn(id).attribute("type").value()), type)
            << id;
    // For this id only its presence matters, not its type.
    EXPECT_TRUE(qxgame::data::GamePropsData::queryAllIn("9001"));

    for (auto row : DataCore::getXml("equipData")->document_element().children("item")) {
        std::string type =
            qxgame::data::GamePropsData::queryAllIn(row.attribute("id").value()).attribute("type").value();
        // Equipment has to be a prop of type 2 or 5. An id missing from the props gives an empty
        // type and fails too.
        EXPECT_TRUE(type == "2" || type == "5") << row.attribute("id").value();
    }
    int last = 0;
    for (auto row : DataCore::getXml("titleDemand")->document_element().children("item")) {
        // Demands must rise strictly from above zero: 10 followed by 10 fails, and so does a first
        // row without a demand, which reads as 0.
        EXPECT_GT(row.attribute("demand").as_int(), last);
        last = row.attribute("demand").as_int();
    }

    game.init();
    EXPECT_EQ(Game::mapData->getName("campsite"), "营地");
    // Any name will do for the forest; the check is only that the optional holds one.
    EXPECT_TRUE(Game::mapData->getName("forest1"));
    EXPECT_TRUE(Game::bagData->addProp("2001"));
    EXPECT_TRUE(Game::bagData->addProp("6001", 3));
    EXPECT_EQ(Game::equipData->getEquipAttr("2001").attack, 25);
}
