/*
 * Checks the story flags and the per-map story states kept in the save data, and the
 * PoltEvent::CHANGE events the current world receives for them. The fixture gives DataCore a
 * temporary folder and makes a campsite world current, then counts the announcements in changes.
 * Flags share one ordered list, while a state has its own save key built from map and name.
 */
#include <gtest/gtest.h>

#include "platform/runtime/Convert.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/core/GameCore.hpp"
#include "qxgame/core/PoltCore.hpp"
#include "qxgame/display/World.hpp"
#include "support/platform/Support.hpp"
#include "support/qxgame/FakeAssets.hpp"

using namespace qxgame::core;
using platform::runtime::Value;

namespace {
struct StoryFlags : ::testing::Test {
    testing_support::TempDir dir;
    testing_support::DataCoreScope scope{dir.path()};
    std::shared_ptr<qxgame::display::World> world = std::make_shared<qxgame::display::World>("campsite");
    int changes = 0;
    StoryFlags() {
        GameCore::currentWorld(world);
        world->addEventListener(PoltEvent::CHANGE, [this](platform::runtime::Event& e) {
            EXPECT_TRUE(e.bubbles);
            ++changes;
        });
    }
    ~StoryFlags() override {
        // Cleared first, so that GameCore no longer refers to the world when it is disposed.
        GameCore::currentWorld(nullptr);
        world->dispose();
    }
    std::string events() { return platform::runtime::toString(PoltCore::getEvents()); }
};
}  // namespace

TEST_F(StoryFlags, FlagsKeepOrderAndDuplicatesAndAnnounceEveryChange) {
    // Before the first flag is added the list is null, not empty, and hasEvent must cope with
    // that.
    EXPECT_TRUE(PoltCore::getEvents().isNull());
    EXPECT_FALSE(PoltCore::hasEvent("a"));

    PoltCore::addEvent("a");
    PoltCore::addEvent("b");
    PoltCore::addEvent("a");
    EXPECT_EQ(events(), "a,b,a");
    PoltCore::removeEvent("a");  // the first occurrence only
    EXPECT_EQ(events(), "b,a");
    EXPECT_TRUE(PoltCore::hasEvent("a"));
    PoltCore::removeEvent("missing");  // still announced
    EXPECT_EQ(events(), "b,a");
    // Three adds and two removals, the one that found nothing included.
    EXPECT_EQ(changes, 5);

    // The flags live in the save and reach storage with it.
    DataCore::save();
    // A second store on the same folder reads what save() wrote, not what DataCore holds in
    // memory.
    platform::runtime::LocalStore stored(DataCore::saveID, dir.path());
    EXPECT_EQ(platform::runtime::toString(platform::runtime::fromJson(stored.data()).get("poltEvents")),
              "b,a");
}

TEST_F(StoryFlags, StatesAreKeptPerMapAndDefault) {
    EXPECT_EQ(PoltCore::getPoltState("house"), "默认");
    PoltCore::changePoltState("house", "第二次");
    EXPECT_EQ(DataCore::getString("polt_state_campsite_house"), "第二次");
    EXPECT_EQ(PoltCore::getPoltState("house"), "第二次");
    EXPECT_EQ(PoltCore::getPoltState("house", "forest1"), "默认");

    PoltCore::changePoltState("house", "x", "forest1");
    EXPECT_EQ(DataCore::getString("polt_state_forest1_house"), "x");
    PoltCore::changePoltState("house", "y", "");  // an empty map is the current one
    EXPECT_EQ(DataCore::getString("polt_state_campsite_house"), "y");

    // An empty state reads back as the default, which undoes the "y" set above.
    PoltCore::changePoltState("house", "");
    EXPECT_EQ(PoltCore::getPoltState("house"), "默认");
    EXPECT_EQ(changes, 4);
}

TEST_F(StoryFlags, NothingIsAnnouncedWithoutAWorld) {
    GameCore::currentWorld(nullptr);
    PoltCore::addEvent("a");
    // There is no current map to fall back on, so the map is named.
    PoltCore::changePoltState("house", "s", "campsite");
    EXPECT_TRUE(PoltCore::hasEvent("a"));
    EXPECT_EQ(PoltCore::getPoltState("house", "campsite"), "s");
    EXPECT_EQ(changes, 0);
}
