/*
 * Covers item storage and the two countdown tables for drops and monsters. The inventory tests
 * build stacks from props table rows, then check how add, remove, slot limits and the save form
 * treat them. The drop and monster tests work on singletons and advance time by calling onFrame.
 * Several tests also replace callbacks in the global links object and have to put it back, because
 * those callbacks refer to objects local to the test.
 */
#include <gtest/gtest.h>

#include "platform/runtime/Json.hpp"
#include "qxgame/core/GameLinks.hpp"
#include "qxgame/data/GamePropsData.hpp"
#include "qxgame/data/MonsterRefresh.hpp"
#include "support/platform/Support.hpp"
#include "support/qxgame/FakeAssets.hpp"

using namespace qxgame::data;
using platform::runtime::Value;

namespace {
struct Inventory : ::testing::Test {
    testing_support::TempDir dir;
    testing_support::DataCoreScope scope{dir.path()};
    std::vector<std::string> logLines;
    Inventory() {
        scope.assets->addXmlFile("data/propsdata.xml");
        qxgame::core::links().pushWorldLog = [this](const std::string& s) { logLines.push_back(s); };
    }
    // The log callback captures this fixture, so the links are reset before logLines goes away.
    ~Inventory() override { qxgame::core::links() = qxgame::core::GameLinks(); }
    ItemPtr item(const std::string& id, int n) {
        return std::make_shared<ItemPropsData>(GamePropsData::queryAllIn(id), n);
    }
};
}  // namespace

TEST_F(Inventory, StacksTopUpThenOpenNewSlots) {
    GamePropsData inv;
    EXPECT_TRUE(inv.add(item("6001", 150)));  // one stack of 150: nothing is split
    ASSERT_EQ(inv.material.size(), 1u);
    EXPECT_EQ(inv.material[0]->count, 150);

    GamePropsData full;
    full.maxSaveCount(1);
    // 997 leaves room for 2 under the stack limit of 999, and no second slot is allowed. Adding 5
    // therefore moves 2, leaves 3 in the caller's item and returns false, although part of it was
    // taken. The log reports the 2 that went in.
    full.add(item("4001", 997));
    logLines.clear();
    auto five = item("4001", 5);
    EXPECT_FALSE(full.add(five));
    EXPECT_EQ(full.material[0]->count, 999);
    EXPECT_EQ(five->count, 3);
    EXPECT_EQ(logLines, (std::vector<std::string>{"获得了4001x2"}));

    GamePropsData two;
    two.maxSaveCount(2);
    two.add(item("4001", 997));
    // Pushed directly, because add would have topped up the first stack. The following add of 5
    // then puts 2 in the first stack (999) and 3 in the second (2 + 3 = 5).
    two.material.push_back(item("4001", 2));
    EXPECT_TRUE(two.add(item("4001", 5)));
    EXPECT_EQ(two.material[0]->count, 999);
    EXPECT_EQ(two.material[1]->count, 5);
    EXPECT_EQ(item("9001", 1)->maxCount(), 1);  // crest entries hold one
}

TEST_F(Inventory, RemoveDrainsNewestFirstOrNothing) {
    GamePropsData inv;
    inv.material.push_back(item("6001", 10));
    inv.material.push_back(item("6001", 5));
    // 16 is more than the 15 held, so nothing is taken, not even a part.
    EXPECT_FALSE(inv.remove(item("6001", 16)));
    EXPECT_EQ(inv.cheakAll("6001"), 15);
    // Takes the newest stack of 5 whole, drops its emptied slot, then takes 7 from the 10, leaving
    // 3.
    EXPECT_TRUE(inv.remove(item("6001", 12)));
    ASSERT_EQ(inv.material.size(), 1u);
    EXPECT_EQ(inv.material[0]->count, 3);
    EXPECT_EQ(inv.cheakAll("none"), 0);
}

TEST_F(Inventory, SlotModesAndSaveForm) {
    auto row = GamePropsData::queryAllIn("6001");
    GamePropsData one, scatter;
    // In this mode the categories share one slot limit. The other inventory keeps its default
    // mode, where each category has its own.
    one.savePropsType(SavePropsType::ONE);
    for (auto* inv : {&one, &scatter}) {
        inv->maxSaveCount(1);
        inv->material.push_back(item("6001", 1));
    }
    // A consumables row would be refused in "one" mode because material fills the single slot.
    scope.assets->addXmlText("propsdata", R"(<props><material><item id="6001"/></material>
        <consumables><item id="4100"/></consumables></props>)");
    EXPECT_FALSE(one.add(item("4100", 1)));
    EXPECT_TRUE(scatter.add(item("4100", 1)));
    (void)row;

    // "6001" is a known id and "gone" is not. Saving the loaded inventory again also writes the
    // empty categories and a null extendData.
    Value save = Value::object({{"material", Value::array({Value::object({{"id", "6001"}, {"num", 4}}),
                                                           Value::object({{"id", "gone"}, {"num", 1}})})}});
    GamePropsData loaded(save);
    ASSERT_EQ(loaded.material.size(), 1u);  // the id the table no longer knows is dropped
    EXPECT_EQ(
        platform::runtime::stringifyJson(loaded.getSaveData()),
        R"({"material":[{"id":"6001","num":4,"extendData":null}],"consumables":[],"crest":[],"task":[]})");
}

TEST(RememberedDrops, AgeOnlyOutsideTheirMap) {
    std::string map = "forest1";
    // Reads the local map name by reference, so assigning to map moves the player. The links are
    // reset at the end, before that variable dies.
    qxgame::core::links().currentMapName = [&] { return map; };
    auto& s = SpoilsRefresh::singleton();
    s.resetAll();
    s.put("forest1_3", Value::object({{"targetName", "6001"}}));
    s.put("forest10_1", Value::object());        // "forest1_" is not its prefix
    for (int i = 0; i < 1000; ++i) s.onFrame();  // time in its own map does not count
    map = "campsite";
    // 299 steps away from forest1 are not enough to lose its drop, so it can still be claimed.
    for (int i = 0; i < 299; ++i) s.onFrame();
    map = "forest1";
    auto back = s.getMapSpoils(true);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(s.size(), 0u);  // forest10_1 aged out long ago; the claimed drop is forgotten
    qxgame::core::links() = qxgame::core::GameLinks();
}

TEST(MonsterRefreshTest, CountdownsBlockThenRelease) {
    auto& m = MonsterRefresh::singleton();
    m.add("tofu1_forest1_0", 60);
    // Blocked for the first 59 steps and released on the 60th.
    for (int i = 0; i < 59; ++i) {
        m.onFrame();
        EXPECT_FALSE(m.resurrection("tofu1_forest1_0")) << i;
    }
    m.onFrame();
    EXPECT_TRUE(m.resurrection("tofu1_forest1_0"));
    m.add("a", 0);
    EXPECT_TRUE(m.resurrection("a"));
    m.add("b", 5);
    m.add("b", 1);  // restarts at the new time
    EXPECT_FALSE(m.resurrection("b"));
    m.onFrame();
    EXPECT_TRUE(m.resurrection("b"));
    // An id that was never added is not blocked.
    EXPECT_TRUE(m.resurrection("never"));
}
