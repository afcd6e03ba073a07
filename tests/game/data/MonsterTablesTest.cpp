#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "game/data/Game.hpp"
#include "game/data/KillCountData.hpp"
#include "game/data/MonsterAttrData.hpp"
#include "game/data/MonsterDropData.hpp"
#include "platform/runtime/Convert.hpp"
#include "platform/runtime/Random.hpp"
#include "qxgame/core/DataCore.hpp"
#include "support/game/GameDoubles.hpp"
#include "support/platform/Support.hpp"

using namespace game::data;
using platform::runtime::Random;
using platform::runtime::toInt32;
using platform::runtime::toNumber;
using platform::runtime::toString;
using qxgame::core::DataCore;

namespace {
struct MonsterTables : ::testing::Test {
    testing_support::TempDir dir;
    testing_support::GameScope game{dir.path()};
    MonsterTables() {
        game.data.assets->addXmlText("monsterAttr", R"(<data>
  <item _id="1" gamename="牛奶怪" map="bramble,forest2" name="milkmonster" tagName="" hp="100" power="4"/>
  <item _id="2" gamename="精英牛奶怪" map="bramble" name="milkmonster" tagName="JY_milkmonster" hp="500"/>
  <item _id="3" gamename="甜豆腐" map="" name="tofu1" tagName="" power="3" hp="40"/>
  <item _id="4" gamename="精英葡萄" map="cave" name="grape" tagName="JY_grape" hp="300"/>
  <item _id="5" gamename="茄瓜怪" map="eggplant2，" name="eggplant" tagName="" hp="900"/>
  <item _id="6" gamename="面条王" map="noodle1" name="noodle1" tagName="boss_noodle1" hp="2000" speed="2.5"
        resurrectionTime="0" gold="12"/>
</data>)");
    }
};
}  // namespace

TEST_F(MonsterTables, AttributeRowsWinByPriorityThenTableOrder) {
    MonsterAttrData table;
    ASSERT_EQ(table.allAttrData.size(), 6u);
    struct Case {
        std::string map, instance, role;
        std::string gameName;  // "" for no match
        int priority, hp;      // hp -1: empty attribute record
    };
    std::vector<Case> cases = {
        {"bramble", "JY_milkmonster", "milkmonster", "精英牛奶怪", 2,
         500},                                                           // the elite beats the ordinary row
        {"bramble", "milkmonster", "milkmonster", "牛奶怪", 1, 100},     // equal points: the earlier row
        {"forest2", "JY_milkmonster", "milkmonster", "牛奶怪", 1, 100},  // the elite row is not for forest2
        {"cave", "grape", "grape", "精英葡萄", 1, 300},                  // only a tagged row covers the map
        {"cave", "JY_grape", "bat", "精英葡萄", 1, 300},                 // the placement alone matches
        {"eggplant2", "eggplant", "eggplant", "", 0, -1},                // full-width comma: another name
        {"forest1", "tofu1", "tofu1", "甜豆腐", 1, -1},                  // any map: a name, no attributes
        {"forest1", "JY_milkmonster", "milkmonster", "", 0, -1},
        {"noodle1", "boss_noodle1", "noodle1", "面条王", 2, 2000},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.map + " " + c.instance + " " + c.role);
        Value named = table.matchData(c.map, c.instance, c.role, true);
        Value attr = table.matchData(c.map, c.instance, c.role);
        if (c.gameName.empty()) {
            EXPECT_EQ(named.objectRef().size(), 0u);
        } else {
            EXPECT_EQ(toString(named.get("gameName")), c.gameName);
            EXPECT_EQ(toInt32(named.get("priority")), c.priority);
        }
        if (c.hp < 0) {
            EXPECT_EQ(attr.objectRef().size(), 0u);
        } else {
            EXPECT_EQ(toInt32(attr.get("hp")), c.hp);
        }
    }
    // Nine numbers under their names, 0 for missing columns, fractions kept for the caller.
    Value boss = table.matchData("noodle1", "boss_noodle1", "noodle1");
    std::vector<std::string> names;
    for (auto& e : boss.objectRef().entries()) names.push_back(e.first);
    EXPECT_EQ(names, (std::vector<std::string>{"power", "hp", "crit", "critHurt", "speed", "jump", "beatBack",
                                               "resurrectionTime", "gold"}));
    EXPECT_EQ(toNumber(boss.get("speed")), 2.5);
    EXPECT_EQ(toNumber(boss.get("crit")), 0);
    EXPECT_EQ(toNumber(boss.get("gold")), 12);
    // What a caller changes does not reach the table.
    boss.set("hp", 1);
    EXPECT_EQ(toInt32(table.matchData("noodle1", "boss_noodle1", "noodle1").get("hp")), 2000);
}

TEST_F(MonsterTables, MissingDocumentsGiveEmptyTables) {
    game.data.assets->xml.erase("monsterAttr");
    EXPECT_TRUE(MonsterAttrData().allAttrData.empty());
    EXPECT_EQ(MonsterAttrData().matchData("forest1", "tofu1", "tofu1", true).objectRef().size(), 0u);
    EXPECT_TRUE(MonsterDropData().matchData("forest1", "tofu1", "tofu1").empty());
}

namespace {
struct Drops : MonsterTables {
    Drops() {
        game.data.assets->addXmlText("monsterDrop", R"(<data>
  <item _id="1" map="forest1" name="tofu1" tagName="" diamond_chance="100" diamond_min="1" diamond_max="3"
        gold_chance="0" gold_min="5" gold_max="9" prop="6001,100,1,3||6002,0,1,1|6003,100,2,2"/>
  <item _id="2" map="forest1" name="tofu1" tagName="JY_tofu" diamond_chance="100" diamond_min="0" diamond_max="0"
        gold_chance="100" gold_min="10" gold_max="20" prop="6004,1,1,1"/>
  <item _id="3" map="" name="grape" tagName="" gold_chance="50" gold_min="1" gold_max="2" prop=""/>
</data>)");
    }
    static std::string text(const MonsterDropData::Drops& d) {
        std::string out;
        for (auto& [id, n] : d) out += id + ":" + std::to_string(n) + " ";
        return out;
    }
};
}  // namespace

TEST_F(Drops, RowsAreReadWithTheirDropLists) {
    MonsterDropData table;
    ASSERT_EQ(table.allDropData.size(), 3u);
    auto& row = table.allDropData[0];
    ASSERT_EQ(row.prop.size(), 3u);  // the empty piece is skipped
    EXPECT_EQ(row.prop[0].id, "6001");
    EXPECT_EQ(row.prop[0].chance, 100);
    EXPECT_EQ(row.prop[0].maxNum, 3);
    EXPECT_EQ(row.prop[2].minNum, 2);
    EXPECT_TRUE(table.allDropData[2].prop.empty());
    EXPECT_TRUE(table.allDropData[2].key.map.empty());
}

TEST_F(Drops, CountRangesChancesAndOrder) {
    MonsterDropData table;
    std::map<std::string, std::set<int>> seen;
    for (uint64_t seed = 1; seed <= 300; ++seed) {
        Random::seed(seed);
        auto d = table.matchData("forest1", "tofu1", "tofu1");
        // Always: diamonds first, then the two sure props in list order; never gold at chance 0.
        ASSERT_EQ(d.size(), 3u) << text(d);
        EXPECT_EQ(d[0].first, "1001");
        EXPECT_EQ(d[1].first, "6001");
        EXPECT_EQ(text({d[2]}), "6003:2 ");
        for (auto& [id, n] : d) seen[id].insert(n);
    }
    EXPECT_EQ(seen["1001"], (std::set<int>{1, 2}));     // the upper end of a currency range is never reached
    EXPECT_EQ(seen["6001"], (std::set<int>{1, 2, 3}));  // a prop range includes both ends

    // The elite placement wins; its diamonds (max 0) never drop and its 1 % prop rarely does.
    int rare = 0;
    for (uint64_t seed = 1; seed <= 300; ++seed) {
        Random::seed(seed);
        auto d = table.matchData("forest1", "JY_tofu", "tofu1");
        ASSERT_FALSE(d.empty());
        EXPECT_EQ(d[0].first, "1002");
        EXPECT_GE(d[0].second, 10);
        EXPECT_LT(d[0].second, 20);
        rare += d.size() > 1;
    }
    EXPECT_LT(rare, 15);
    EXPECT_TRUE(table.matchData("forest2", "tofu1", "tofu1").empty());
}

TEST_F(Drops, SeededSequenceRollsEveryMatchingRow) {
    MonsterDropData table;
    // The draws the rule makes for the elite tofu: row 1 is rolled and thrown away first.
    auto expected = [](uint64_t seed) {
        Random r(seed);
        auto chance = [&r] { return std::trunc(r.next() * 99) + 1; };
        chance();            // row 1 diamonds, chance 100 passes
        r.next();            // its count
        chance(), r.next();  // 6001 and its count
        chance();            // 6003 (min = max: no count draw)
        MonsterDropData::Drops out;
        chance();  // row 2 gold
        out.emplace_back("1002", static_cast<int32_t>(10 + std::trunc(r.next() * 10)));
        if (1 >= chance()) out.emplace_back("6004", 1);
        return std::make_pair(out, r.next());
    };
    for (uint64_t seed : {7u, 8u, 99u}) {
        Random::seed(seed);
        auto got = table.matchData("forest1", "JY_tofu", "tofu1");
        auto [want, nextDraw] = expected(seed);
        EXPECT_EQ(text(got), text(want)) << seed;
        EXPECT_EQ(Random::global().next(), nextDraw) << seed;  // no draw more, none less
    }
}

TEST(KillCounts, CountByNameInTheSave) {
    testing_support::TempDir dir;
    testing_support::GameScope game{dir.path()};
    registerGameBooks();
    Game::makers.menuData = [&game] { return game.menus; };
    game.init();
    ASSERT_TRUE(Game::killData);
    EXPECT_EQ(Game::killData->getCount("tofu1"), 0);
    Game::killData->add("tofu1", 5);
    Game::killData->add("tofu1");
    Game::killData->add("boss_eggplant");
    EXPECT_EQ(Game::killData->getCount("tofu1"), 6);
    EXPECT_EQ(game.scene.count("initTaskTag"), 3);
    EXPECT_EQ(toInt32(DataCore::getObject("_killCount").get("tofu1")), 6);
    // A new book reads what the old one wrote.
    game.init();
    EXPECT_EQ(Game::killData->getCount("boss_eggplant"), 1);
    auto all = std::dynamic_pointer_cast<KillCountData>(Game::killData)->getAllCount();
    EXPECT_EQ(all.objectRef().size(), 2u);
}
