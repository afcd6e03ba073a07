/*
 * Checks the save: a tree of values in memory, reached through DataCore's static calls, and its
 * JSON copy in a local store. updateValue changes the tree, save writes it out, and backSaveData
 * builds it anew from storage. The tests therefore compare two sides, DataCore's getters for
 * memory and reopened() for what was really written. Objects and arrays are shared by reference,
 * so a value held by a test stays linked to the tree until the tree is replaced.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/runtime/Convert.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/data/GamePropsData.hpp"
#include "qxgame/data/GameTroopData.hpp"
#include "qxgame/debug/Debug.hpp"
#include "support/platform/Support.hpp"
#include "support/qxgame/FakeAssets.hpp"

using namespace qxgame::core;
using platform::runtime::Value;
using testing_support::DataCoreScope;
using testing_support::TempDir;

namespace {
// The folder is declared before the scope that needs its path, and both data files are registered
// before initData so that they can be read.
struct SaveStore : ::testing::Test {
    TempDir dir;
    DataCoreScope scope{dir.path()};
    SaveStore() {
        scope.assets->addXmlFile("data/fight.xml");
        scope.assets->addXmlFile("data/propsdata.xml");
        scope.initData();
    }
    // What a fresh run would read back from storage.
    Value reopened() {
        // A second store on the same id and folder reads what was written, so changes that exist
        // only in memory do not show.
        platform::runtime::LocalStore s(DataCore::saveID, dir.path());
        return platform::runtime::fromJson(s.data());
    }
};
}  // namespace

TEST_F(SaveStore, TypedGettersFollowTheConversionRules) {
    DataCore::updateValue("zero", 0);
    DataCore::updateValue("no", false);
    DataCore::updateValue("empty", "");
    DataCore::updateValue("real", 3.9);
    DataCore::updateValue("text", "12");
    DataCore::updateValue("word", "abc");
    DataCore::updateValue("nul", Value::null());
    DataCore::updateValue("falseText", "false");
    DataCore::updateValue("obj", Value::object());

    EXPECT_EQ(DataCore::getInt("missing", 5), 5);
    // A stored null counts as missing and gives the default, whereas 0, false and an empty text
    // are real values and convert to 0.
    EXPECT_EQ(DataCore::getInt("nul", 5), 5);
    for (auto k : {"zero", "no", "empty"}) EXPECT_EQ(DataCore::getInt(k, 5), 0) << k;
    EXPECT_EQ(DataCore::getInt("real", 5), 3);
    EXPECT_EQ(DataCore::getInt("text"), 12);
    // This text is no number: the integer getter turns it into 0 and not into the default, while
    // the number getter hands out NaN.
    EXPECT_EQ(DataCore::getInt("word", 5), 0);
    EXPECT_TRUE(std::isnan(DataCore::getNumber("word")));
    EXPECT_EQ(DataCore::getNumber("missing", 2.5), 2.5);
    EXPECT_EQ(DataCore::getString("real"), "3.9");
    EXPECT_FALSE(DataCore::getString("missing"));
    // A text that is not empty counts as true, even this one.
    EXPECT_TRUE(DataCore::getBoolean("falseText"));
    EXPECT_FALSE(DataCore::getBoolean("missing"));
    EXPECT_FALSE(DataCore::getBoolean("empty"));
    EXPECT_TRUE(DataCore::getArray("obj").isNull());  // present but no array: null, not the default
    EXPECT_TRUE(DataCore::getArray("missing", Value::array()).isArray());
    EXPECT_TRUE(DataCore::getObject("missing").isNull());
}

TEST_F(SaveStore, ChildFormAndHeldReferencesReachStorage) {
    // The third argument names an object in the tree that receives the key, so both entries end up
    // in one object, in the order they were added.
    DataCore::updateValue("campsite", true, "maps");
    DataCore::updateValue("forest1", true, "maps");
    Value maps = DataCore::getObject("maps");
    ASSERT_TRUE(maps.isObject());
    EXPECT_EQ(maps.objectRef().keys(), (std::vector<std::string>{"campsite", "forest1"}));

    Value list = Value::array({Value(1)});
    DataCore::updateValue("list", list);
    list.arrayRef().push_back(Value(2));  // changed after updateValue, no new call
    DataCore::save();
    Value stored = reopened();
    EXPECT_EQ(platform::runtime::toString(stored.get("list")), "1,2");
    EXPECT_TRUE(platform::runtime::toBoolean(stored.get("maps").get("forest1")));

    // Storage holds copies: later changes in memory stay out until the next save.
    list.arrayRef().push_back(Value(3));
    EXPECT_EQ(platform::runtime::toString(reopened().get("list")), "1,2");
}

TEST_F(SaveStore, SaveNeverRemovesStoredKeysUntilClear) {
    DataCore::shareData->data()["uuid"] = "u-1";  // written straight into the stored object
    DataCore::save();
    DataCore::updateValue("gold", 3);
    // save lays the tree over the stored object key by key, so uuid, which was never put into the
    // tree, survives repeated saves.
    DataCore::save();
    DataCore::save();
    EXPECT_EQ(platform::runtime::toString(reopened().get("uuid")), "u-1");

    DataCore::clear();
    EXPECT_TRUE(DataCore::getObject("props").isNull());
    EXPECT_TRUE(reopened().get("uuid").isUndefined());
    DataCore::save();
    // clear left the tree without props, yet save writes the four lists itself.
    Value props = reopened().get("props");
    for (auto k : {"material", "consumables", "crest", "task"}) EXPECT_TRUE(props.get(k).isArray()) << k;
}

TEST_F(SaveStore, BackSaveDataDropsTheOldTree) {
    DataCore::updateValue("gold", 10);
    DataCore::save();
    Value held = DataCore::getObject("roles");
    DataCore::updateValue("gold", 99);
    // Reading back replaces the whole tree: the unsaved 99 is lost, and held still points into the
    // old one.
    DataCore::backSaveData();
    EXPECT_EQ(DataCore::getInt("gold"), 10);
    held.set("x", 1);  // no longer part of the save
    EXPECT_TRUE(DataCore::getObject("roles").get("x").isUndefined());
}

TEST_F(SaveStore, DropStatistics) {
    EXPECT_EQ(DataCore::getStatisticalProps("6001"), 0);
    // Without the counter object the next call has to create it.
    DataCore::_saveData.objectRef().erase("statisticalProps");
    DataCore::statisticalProps("6001");
    Value stats = DataCore::getObject("statisticalProps");
    ASSERT_TRUE(stats.isObject());
    DataCore::statisticalProps("6001");
    DataCore::statisticalProps("金币");
    EXPECT_EQ(DataCore::getStatisticalProps("6001"), 2);
    EXPECT_EQ(DataCore::getStatisticalProps("金币"), 1);
    DataCore::save();
    EXPECT_EQ(platform::runtime::toInt32(reopened().get("statisticalProps").get("6001")), 2);
}

TEST_F(SaveStore, RoleConfigLivePartySetOrNewFromSave) {
    DataCore::troop->joinAttrudetes("gqq1");
    auto live = DataCore::troop->getAttrudete("gqq1");
    live->setValue("exp", 400);
    // Saving must come first, because the new object requested below takes its exp from the save
    // and not from the live one.
    DataCore::save();
    EXPECT_EQ(DataCore::getRoleConfig("gqq1"), live);
    auto fresh = DataCore::getRoleConfig("gqq1", true);
    EXPECT_NE(fresh, live);
    EXPECT_EQ(fresh->exp(), 400);  // filled from the saved entry
    EXPECT_EQ(platform::runtime::toInt32(reopened().get("roles").get("gqq1").get("exp")), 400);

    // reset lets go of the live object, so the next request builds another one, again with 400.
    DataCore::troop->reset();
    EXPECT_NE(DataCore::troop->getAttrudete("gqq1"), live);
    EXPECT_EQ(DataCore::troop->getAttrudete("gqq1")->exp(), 400);
}

TEST_F(SaveStore, FormBase64) {
    // The compact text {"a":1} has 7 bytes, two groups of three and one left over, so the base64
    // form ends in two padding signs.
    EXPECT_EQ(DataCore::formBase64(Value::object({{"a", 1}})), "eyJhIjoxfQ==");
}

// What JSON cannot carry changes on the way to storage: numbers that are not finite become
// null wherever they sit, fields holding functions go; the rest of the value stays.
TEST_F(SaveStore, ValuesJsonCannotCarryChangeOnTheWayOut) {
    auto fn = Value::function([](const Value&, platform::runtime::Args) { return Value(); });
    DataCore::updateValue("nan", std::nan(""));
    DataCore::updateValue("inf", INFINITY);
    // Inside an array the infinite number becomes null in its place, so the 1 keeps index 1.
    DataCore::updateValue("list", Value::array({Value(-INFINITY), Value(1)}));
    DataCore::updateValue("obj", Value::object({{"f", fn}, {"n", std::nan("")}, {"k", 2}}));
    DataCore::updateValue("fn", fn);
    DataCore::save();
    Value stored = reopened();
    EXPECT_TRUE(stored.get("nan").isNull());
    EXPECT_TRUE(stored.get("inf").isNull());
    ASSERT_TRUE(stored.get("list").isArray());
    EXPECT_TRUE(stored.get("list").arrayRef()[0].isNull());
    EXPECT_EQ(platform::runtime::toInt32(stored.get("list").arrayRef()[1]), 1);
    Value obj = stored.get("obj");
    // The function is dropped together with its key, while n keeps its key and holds null.
    EXPECT_EQ(obj.objectRef().keys(), (std::vector<std::string>{"n", "k"}));
    EXPECT_TRUE(obj.get("n").isNull());
    EXPECT_FALSE(stored.get("fn").isFunction());
    // The next start reads them back as null, not as numbers.
    DataCore::backSaveData();
    EXPECT_EQ(DataCore::getNumber("nan", 7), 7);
    EXPECT_EQ(DataCore::getNumber("inf", 7), 7);
}

// With the debug switch on, opening the save starts from an empty one and empties storage too,
// so that the next save does not bring the old keys back.
TEST_F(SaveStore, UnsaveSwitchStartsFromAnEmptySave) {
    DataCore::updateValue("gold", 7);
    DataCore::save();
    // Turns the static switch off again when the test's scope ends, so later tests open their
    // saves normally.
    struct Switch {
        Switch() { qxgame::debug::Debug::IS_UNSAVE = true; }
        ~Switch() { qxgame::debug::Debug::IS_UNSAVE = false; }
    } on;
    DataCore::initSave();
    DataCore::fillSaveDefaults();
    EXPECT_FALSE(DataCore::getString("gold"));
    EXPECT_TRUE(DataCore::getObject("roles").isObject());
    DataCore::save();
    EXPECT_TRUE(reopened().get("gold").isUndefined());
}
