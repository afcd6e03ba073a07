/*
 * Exercises the shared state around Game: table conversion, the tip queue, visited maps, dates,
 * start-up, player ids, versions and saved counters. The fixture gives each test a game scope over
 * its own temporary directory, and tests add tables, files or hooks before calling the code that
 * reads them. Start-up is observed by replacing entries in Game::makers before init(), while ids
 * and versions depend on which files exist at the moment of the call. The closing test covers the
 * background sets and the forbidden words.
 */
#include <gtest/gtest.h>

#include "game/data/Game.hpp"
#include "game/data/GameBagData.hpp"
#include "game/data/GameMapData.hpp"
#include "game/data/GameMsgManage.hpp"
#include "game/utils/BGConfig.hpp"
#include "game/utils/DataConversion.hpp"
#include "game/utils/SensitiveWords.hpp"
#include "platform/files/Files.hpp"
#include "platform/runtime/Convert.hpp"
#include "platform/runtime/Json.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/core/GameLinks.hpp"
#include "support/game/GameDoubles.hpp"
#include "support/platform/Support.hpp"

using namespace game::data;
using game::utils::DataConversion;
using platform::runtime::Value;
using qxgame::core::DataCore;

namespace {
struct Hub : ::testing::Test {
    testing_support::TempDir dir;
    testing_support::GameScope game{dir.path()};

    // Writes every attribute as name=value with a space after it, so that empty attributes and
    // their order show up in a comparison.
    std::string attrs(pugi::xml_node n) {
        std::string out;
        for (auto a : n.attributes()) out += std::string(a.name()) + "=" + a.value() + " ";
        return out;
    }
};
}  // namespace

TEST_F(Hub, TablesBecomeTheDocumentsTheBooksQuery) {
    // The test does not convert the props itself; the scope has already made this document, with
    // rows grouped under an element for their kind.
    auto props = DataCore::getXml("propsdata");
    ASSERT_TRUE(props);
    auto material = props->document_element().child("material");
    EXPECT_STREQ(props->document_element().name(), "props");
    EXPECT_STREQ(material.first_child().attribute("id").value(), "1001");
    EXPECT_FALSE(props->document_element().child("consumables"));
    EXPECT_EQ(qxgame::data::GamePropsData::queryAllIn("6001").attribute("name").as_string(),
              std::string("蘑菇"));

    // Only a row whose _id is present but empty is dropped. Row 3002 has no _id at all and stays.
    game.data.assets->addXmlText("menus", R"(<data><item _id="" id="3000"/><item _id="7" id="3001"/>
        <item id="3002"/></data>)");
    DataConversion::conversionMenusData(DataCore::getXml("menus")->document_element());
    std::vector<std::string> ids;
    // The document is fetched again because the converted one is now found under the same name.
    for (auto r : DataCore::getXml("menus")->document_element().children())
        ids.push_back(r.attribute("id").value());
    EXPECT_EQ(ids, (std::vector<std::string>{"3001", "3002"}));

    game.data.assets->addXmlText("tasks", R"(<data>
        <item _id="" id="skip"/>
        <item _id="1" id="611001" title="采蘑菇" publisher="x" target="" reward="6001,10|1002,500" backReward="6001"/>
        </data>)");
    DataConversion::conversionTasksData(DataCore::getXml("tasks")->document_element());
    auto tasks = DataCore::getXml("tasks")->document_element();
    EXPECT_STREQ(tasks.name(), "tasks");
    ASSERT_EQ(std::distance(tasks.children().begin(), tasks.children().end()), 1);
    auto item = tasks.child("item");
    // Columns absent from the source row, such as info and type, still appear as empty attributes.
    EXPECT_EQ(
        attrs(item),
        "_id=1 id=611001 title=采蘑菇 info= publishername= taskType= type= isClear= targetInfo= catchername= "
        "preConditionId= rewardTime= ");
    // Flattens the nested lists into one string, so a single comparison covers their names, order
    // and entries.
    std::string shape;
    for (auto list : item.children()) {
        shape += std::string(list.name()) + ":";
        for (auto p : list.children()) shape += "[" + attrs(p) + "]";
    }
    // "6001,10|1002,500" becomes two entries. A missing count turns into the text undefined, and
    // even the empty target yields one entry with an empty id.
    EXPECT_EQ(shape,
              "target:[id= num=undefined ]reward:[id=6001 num=10 ][id=1002 num=500 ]"
              "backReward:[id=6001 num=undefined ]");
}

TEST_F(Hub, ARepeatedTipMovesToTheEndOfTheQueue) {
    // A separate queue keeps the messages of the game's own queue out of the comparison.
    GameMsgManage q;
    int shown = 0;
    hooks().showTips = [&shown] { ++shown; };
    q.pushMsg("金币不足");
    q.pushMsg("背包已满");
    q.pushMsg("金币不足");
    q.pushMsg("");
    EXPECT_EQ(std::vector<std::string>(q.msgList.begin(), q.msgList.end()),
              (std::vector<std::string>{"背包已满", "金币不足"}));
    // Four pushes show three tips: the repeated one is shown again, while the empty one is
    // ignored.
    EXPECT_EQ(shown, 3);
    EXPECT_EQ(q.getMsg(), "背包已满");
    EXPECT_EQ(q.getMsg(), "金币不足");
    // getMsg() removes what it returns, so a third call finds the queue empty and gives no value.
    EXPECT_EQ(q.getMsg(), std::nullopt);
}

TEST_F(Hub, VisitedMapsNamesAndRegions) {
    game.data.assets->addXmlFile("game/mapnames.xml");
    GameMapData maps;
    EXPECT_FALSE(maps.have("mxd3_1"));
    // The map is entered with a dash, yet have() must find it under either spelling.
    maps.go("mxd3-1");
    EXPECT_TRUE(maps.have("mxd3_1"));
    EXPECT_TRUE(maps.have("mxd3-1"));
    // The visit is saved at once.
    platform::runtime::LocalStore stored(DataCore::saveID, dir.path());
    // A second store opened on the same folder reads what is on disk, where the key keeps its
    // dash.
    EXPECT_EQ(stored.data()["maps"]["mxd3-1"], true);

    EXPECT_EQ(maps.getName("campsite"), "营地");
    EXPECT_EQ(maps.getName("forest1"), "幽暗森林");  // a later line wins
    EXPECT_EQ(maps.getName("nowhere"), std::nullopt);

    std::string map;
    // The hook reads the local variable by reference, so assigning to map is enough to change the
    // current map.
    qxgame::core::links().currentMapName = [&map] { return map; };
    struct Case {
        std::string map, background;
        std::optional<std::string> tag;
    };
    // The map's name decides the tag unless the scene has a background, which wins: pepper3 alone
    // is a cave, but with the glacier background it is glacier. The campsite has no tag.
    for (auto& c : std::vector<Case>{{"pepper3", "", "cave"},
                                     {"house1", "", "cave"},
                                     {"candy2", "", "desert"},
                                     {"grube1", "", "desert"},
                                     {"pepper3", "glacier", "glacier"},
                                     {"campsite", "", std::nullopt}}) {
        map = c.map;
        game.scene.background = c.background;
        EXPECT_EQ(maps.inMapTag(), c.tag) << c.map << " " << c.background;
    }
    map = "mxd3-1";
    EXPECT_EQ(maps.inMapName(), "mxd3_1");
}

TEST_F(Hub, DatesOrderAndEmptyMeansNever) {
    // The earlier date has the larger day, so the order holds only if the month outweighs the day.
    double jan31 = Game::convertDate("2018,1,31"), feb1 = Game::convertDate("2018,2,1");
    EXPECT_LT(jan31, feb1);
    EXPECT_GT(jan31, Game::convertDate(""));
    // An empty or omitted date equals 1 January 1990, which puts "never" before the dates compared
    // here.
    EXPECT_EQ(Game::convertDate(""), Game::convertDate("1990,1,1"));
    EXPECT_EQ(Game::convertDate(), Game::convertDate("1990,1,1"));
    EXPECT_EQ(Game::convertDate("2018,12,31") < Game::convertDate("2019,1,1"), true);
}

TEST_F(Hub, InitMakesTheSingletonsInOrderAndCountsEachStart) {
    std::vector<std::string> order;
    // The replacement makers record when they are called, which makes the order inside init()
    // visible.
    Game::makers.killData = [&order] {
        order.push_back("kill");
        return std::make_shared<KillBook>();
    };
    // The original maker is kept and called by the recording one, so the real task book is still
    // created.
    auto tasks = Game::makers.taskData;
    Game::makers.taskData = [&order, tasks] {
        order.push_back("task");
        return tasks();
    };
    auto menus = Game::makers.menuData;
    Game::makers.menuData = [&order, menus] {
        // The bag and warehouse exist before the recipe book, the equipment after it.
        order.push_back(std::string("menu bag=") + (Game::bagData ? "y" : "n") +
                        " equip=" + (Game::equipData ? "y" : "n"));
        return menus();
    };
    Game::makers.startFileWorker = [&order] { order.push_back("worker"); };
    Game::makers.getShareInviteNum = [&order] { order.push_back("invites"); };
    Game::makers.setBackgroundConfig = [&order](const Value& table) {
        // Reading the fourth forest entry shows that a filled table is handed over, before any
        // book is made.
        order.push_back("bg forest=" + platform::runtime::toString(table.get("forest").at(3).get("name")));
    };
    game.init();
    EXPECT_EQ(order, (std::vector<std::string>{"bg forest=campsite", "kill", "task", "menu bag=y equip=n",
                                               "worker", "invites"}));
    auto firstBag = Game::bagData;
    // The message is pushed so that the empty queue after the second init() proves a reset.
    Game::msgManage->pushMsg("x");
    game.init();
    EXPECT_NE(Game::bagData, firstBag);
    EXPECT_TRUE(Game::msgManage->msgList.empty());
    EXPECT_EQ(Game::openTimes(), 2);
    // Each start reports its running number to the server.
    EXPECT_EQ(game.server->openCounts, (std::vector<int32_t>{1, 2}));
    EXPECT_TRUE(Game::monsterAttrData == nullptr);  // no maker: the field stays empty
}

TEST_F(Hub, IdsAreReadOnceTheFilesExist) {
    auto folder = platform::files::Folders::documents() / "com.tavelmoor.plomvane";
    // A missing file gives -1 or no value, and that result is not remembered: the files written
    // next are picked up.
    EXPECT_EQ(Game::USERID(), -1);
    EXPECT_EQ(Game::UUID(), std::nullopt);
    testing_support::writeText(folder / "userid", "4711");
    testing_support::writeText(folder / "uuid", "ab-12");
    EXPECT_EQ(Game::USERID(), 4711);
    EXPECT_EQ(Game::UUID(), "ab-12");
    testing_support::writeText(folder / "userid", "9");
    testing_support::writeText(folder / "uuid", "other");
    // Once read, the ids are kept, and later changes to the files have no effect.
    EXPECT_EQ(Game::USERID(), 4711);
    EXPECT_EQ(Game::UUID(), "ab-12");

    // Clearing the remembered id forces a new read. Unreadable text gives 0, which differs from
    // the -1 of a missing file.
    Game::_userID.reset();
    testing_support::writeText(folder / "userid", "not a number");
    EXPECT_EQ(Game::USERID(), 0);
}

TEST_F(Hub, VersionsFallBackAndCountersLiveInTheSave) {
    // With no version files present, both calls fall back to the same built-in number.
    EXPECT_EQ(Game::version(), "1017");
    EXPECT_EQ(Game::curAppVersion(), "1017");
    testing_support::writeText(platform::files::Folders::application() / "data/assetsversion.xml", "33");
    EXPECT_EQ(Game::fileversion(), "33");
    testing_support::writeText(platform::files::Folders::applicationStorage() / "data/assetsversion.xml",
                               "34");
    // The copy in application storage takes precedence for fileversion(), while curversion() still
    // reports 33.
    EXPECT_EQ(Game::fileversion(), "34");
    EXPECT_EQ(Game::curversion(), "33");
    // Written by a tool that saves UTF-16 with its mark.
    testing_support::writeText(platform::files::Folders::applicationStorage() / "data/appversion.xml",
                               std::string("\xFF\xFE"
                                           "1\0"
                                           "0\0"
                                           "2\0"
                                           "0\0",
                                           10));
    // The file holds ten bytes: two for the mark and two for each of four digits. The length is
    // passed because the text contains zero bytes, where a plain C string would end. The literal
    // is split so that a digit is not read as part of the escape before it.
    EXPECT_EQ(Game::curAppVersion(), "1020");

    // Called without an argument these functions read the counter, with one they store it under
    // the function's own name.
    Game::gameOverCount(Game::gameOverCount() + 1);
    Game::gqqSkin(3);
    EXPECT_EQ(DataCore::getInt("gameOverCount"), 1);
    EXPECT_EQ(DataCore::getInt("gqqSkin"), 3);
    EXPECT_EQ(Game::GameUserName(), std::nullopt);
}

TEST_F(Hub, BackgroundSetsAndForbiddenWords) {
    // An unknown set gives a null value.
    EXPECT_TRUE(game::utils::BGConfig::get("moon").isNull());
    EXPECT_EQ(platform::runtime::stringifyJson(game::utils::BGConfig::get("desert").at(1)),
              R"({"align":"bottom","name":"desert_bg02","move":100,"moveY":100,"scale":1.2})");
    EXPECT_EQ(game::utils::SensitiveWords::words.size(), 29u);
    // A forbidden word is found inside a longer sentence, not only when it is the whole text.
    EXPECT_TRUE(game::utils::SensitiveWords::isHasStr("我是SB啊"));
    EXPECT_FALSE(game::utils::SensitiveWords::isHasStr("甘丘丘"));
}
