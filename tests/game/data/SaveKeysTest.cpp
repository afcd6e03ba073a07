/*
 * Checks that the typed save keys read their defaults, keep unique names and write through to the
 * one save tree held by DataCore. The tests that touch the tree first open a temporary folder and
 * then a DataCoreScope on its path, so that each starts from a fresh save. The name test needs
 * neither, since it only walks the catalogue.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>

#include "game/data/SaveKeys.hpp"
#include "platform/runtime/Convert.hpp"
#include "platform/runtime/Json.hpp"
#include "qxgame/core/DataCore.hpp"
#include "support/platform/Support.hpp"
#include "support/qxgame/FakeAssets.hpp"

using namespace game::data;
using platform::runtime::Value;
using qxgame::core::DataCore;

namespace {
std::string json(const Value& v) {
    return platform::runtime::stringifyJson(v);
}

// The empty check is needed because all_of is true for an empty range. The unsigned char parameter
// keeps isdigit defined for the bytes of non-ASCII names.
bool bareNumber(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
}
}  // namespace

TEST(SaveKeys, AFreshSaveReadsEveryDefaultWithoutWritingAnything) {
    testing_support::TempDir dir;
    testing_support::DataCoreScope scope{dir.path()};
    for (auto& e : keys::catalogue()) EXPECT_EQ(json(e.read()), json(e.def)) << e.name;

    // Reading never stores a default: the tree still holds only what start-up made.
    EXPECT_EQ(DataCore::_saveData.objectRef().keys(),
              (std::vector<std::string>{"props", "roles", "statisticalProps"}));

    // The loop above compares each key with its own catalogue entry, so a wrong default there
    // would still pass. These literals pin the values themselves.
    EXPECT_EQ(keys::tipsSkinTime.text(), "1990,1,1");
    EXPECT_EQ(keys::poltState("campsite", "campsite_house").text(), "默认");
    EXPECT_EQ(keys::bgSoundVolume.get(), 1);
    EXPECT_EQ(json(keys::equipPropParam.get()), R"({"prop1":"","prop2":"","unLockNum":1})");
    EXPECT_EQ(json(keys::currencyData.get()), R"({"gold":0,"diamond":0,"totalDiamond":0,"totalMoney":0})");
    EXPECT_TRUE(keys::maps.get().isNull());
    EXPECT_FALSE(keys::uuid.get());
    EXPECT_EQ(keys::pointPosition("forest1", "box1").name, "point_forest1_box1");
}

TEST(SaveKeys, OnlyTheSignInDaysAreBareNumbersAndNamesAreUnique) {
    std::set<std::string> seen;
    for (auto& e : keys::catalogue()) {
        EXPECT_TRUE(seen.insert(e.name).second) << "twice: " << e.name;
        if (bareNumber(e.name)) {
            // Only names made wholly of digits get here, so stoi finds a number to convert.
            int day = std::stoi(e.name);
            EXPECT_TRUE(day >= 1 && day <= 15) << e.name;
        }
    }
}

TEST(SaveKeys, WritersReachTheTreeAndWrongKindsReadAsDefaults) {
    testing_support::TempDir dir;
    testing_support::DataCoreScope scope{dir.path()};
    keys::skin(3).set(true);
    keys::openTimes.set(4);
    // Reading back by raw name through DataCore shows which name a key writes to: skin(3) lands
    // under "skin3".
    EXPECT_TRUE(DataCore::getBoolean("skin3"));
    EXPECT_EQ(DataCore::getInt("openTimes"), 4);

    // A record key holding a text (a broken save) reads as its default instead of the text.
    DataCore::updateValue("_equipPropParam", "broken");
    EXPECT_EQ(platform::runtime::toInt32(keys::equipPropParam.get().get("unLockNum")), 1);
    // ensure() hands out the stored record, so a field change reaches the tree.
    keys::currencyData.ensure().set("gold", 7);
    EXPECT_EQ(platform::runtime::toInt32(DataCore::getObject("_currencyData").get("gold")), 7);
}
