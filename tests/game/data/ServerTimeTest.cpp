/*
 * Runs the server clock and the daily free revives against a local HTTP server whose reply each
 * test sets. TimeData asks the address in the "time_address" setting and turns the milliseconds it
 * gets into a local date, or into a marker date when that fails. ChargeTime builds on this: it
 * compares saved dates to decide on a refill and stores the server's date when the reply comes.
 * Replies arrive later, so the tests pump the main thread until the result shows.
 */
#include <gtest/gtest.h>

#include <mutex>
#include <tuple>

#include "game/data/ChargeTime.hpp"
#include "game/data/Game.hpp"
#include "game/data/GameMsgManage.hpp"
#include "game/data/SaveKeys.hpp"
#include "game/data/StoryFlags.hpp"
#include "game/data/TimeData.hpp"
#include "platform/assets/MainThread.hpp"
#include "platform/net/Settings.hpp"
#include "support/game/ServiceDoubles.hpp"
#include "support/platform/FakeServer.hpp"
#include "support/platform/Support.hpp"

using namespace game::data;
using platform::assets::pumpUntil;
using platform::net::Settings;
using testing_support::FakeServer;
using Date = std::tuple<int32_t, int32_t, int32_t>;

namespace {

struct ServerTime : ::testing::Test {
    testing_support::TempDir dir;
    testing_support::ServiceScope services{dir.path()};
    FakeServer server;
    std::mutex mutex;
    std::string reply = "0";

    ServerTime() {
        server.http.Get("/getServerTimeMsec", [this](const httplib::Request&, httplib::Response& res) {
            // The handler runs on a thread of the HTTP server while the test changes the reply, so
            // both sides take the mutex.
            std::lock_guard lock(mutex);
            res.set_content(reply, "text/plain");
        });
        Settings::set("time_address", server.start());
        services.start();
    }
    void answer(const std::string& text) {
        std::lock_guard lock(mutex);
        reply = text;
    }
    Date ask() {
        std::optional<Date> got;
        TimeData::getTimer([&](int32_t y, int32_t m, int32_t d) { got = Date{y, m, d}; });
        EXPECT_TRUE(pumpUntil([&] { return got.has_value(); }));
        // The fallback date differs from the -1 and 0 dates that the tests expect, so a missing
        // callback can't pass for a real answer.
        return got.value_or(Date{-9, -9, -9});
    }
    static bool offline() { return storyFlags().hasEvent("无网络"); }
};

}  // namespace

TEST_F(ServerTime, TheServersInstantInTheDevicesTimeZone) {
    // 16 February 2018, 00:00 UTC.
    struct Case {
        const char* tz;
        // POSIX zone strings count hours west of UTC, so the sign looks reversed. CST-8 is eight
        // hours ahead, which gives 08:00 on the 16th, and EST5 is five hours behind, which gives
        // 19:00 on the 15th.
        Date want;
    } cases[] = {{"UTC0", {2018, 2, 16}}, {"CST-8", {2018, 2, 16}}, {"EST5", {2018, 2, 15}}};
    answer("1518739200000");
    for (auto& c : cases) {
        testing_support::TimeZoneScope tz(c.tz);
        EXPECT_EQ(ask(), c.want) << c.tz;
    }
}

TEST_F(ServerTime, OddRepliesAndNoNetwork) {
    testing_support::TimeZoneScope tz("UTC0");
    Settings::set("time_address", FakeServer::refusedAddress());
    EXPECT_EQ(ask(), Date(-1, -1, -1));
    EXPECT_TRUE(offline());

    Settings::set("time_address", server.address());
    answer("not a time");
    EXPECT_EQ(ask(), Date(0, 0, 0));
    // An unreadable reply still proves that the server was reached, so the offline event goes away
    // although the date is all zeros.
    EXPECT_FALSE(offline());

    answer("");  // counts as the time 0
    EXPECT_EQ(ask(), Date(1970, 1, 1));

    Settings::set("time_address", "");
    EXPECT_EQ(ask(), Date(-1, -1, -1));
    EXPECT_TRUE(offline());
}

TEST_F(ServerTime, FreeRevivesComeBackOnceTheCampsiteSawALaterDay) {
    testing_support::TimeZoneScope tz("UTC0");
    answer("1709294400000");  // 1 March 2024, 12:00 UTC
    ChargeTime first;
    EXPECT_TRUE(storyFlags().hasEvent("第一次复活"));
    EXPECT_EQ(ChargeTime::RebornNum(), 3);
    EXPECT_EQ(ChargeTime::diamondForRebornNum(), 10);
    ASSERT_TRUE(pumpUntil([] { return keys::overviewFullYear.get() == 2024; }));
    EXPECT_EQ(keys::overviewMonth.get(), 3);
    EXPECT_EQ(keys::overviewDate.get(), 1);

    // A refill needs a last date strictly later than the reset date, compared as whole dates. 1
    // January 2025 follows 31 December 2024 although its month and day are smaller, and equal
    // dates refill nothing.
    struct Case {
        Date last, reset;
        bool refilled;
    } cases[] = {
        {{2024, 3, 1}, {2024, 2, 28}, true},   {{2024, 2, 28}, {2024, 2, 28}, false},
        {{2024, 2, 27}, {2024, 2, 28}, false}, {{2025, 1, 1}, {2024, 12, 31}, true},
        {{2024, 3, 1}, {-1, -1, -1}, true},  // a refill made offline is made again
    };
    for (auto& c : cases) {
        ChargeTime::RebornNum(0);
        ChargeTime::diamondForRebornNum(20);
        keys::overviewLastFullYear.set(std::get<0>(c.last));
        keys::overviewLastMonth.set(std::get<1>(c.last));
        keys::overviewLastDate.set(std::get<2>(c.last));
        keys::overviewFullYear.set(std::get<0>(c.reset));
        keys::overviewMonth.set(std::get<1>(c.reset));
        keys::overviewDate.set(std::get<2>(c.reset));
        ChargeTime charge;
        EXPECT_EQ(ChargeTime::RebornNum(), c.refilled ? 3 : 0);
        EXPECT_EQ(ChargeTime::diamondForRebornNum(), 20);  // the price is not daily
        if (c.refilled) {
            // The refill stores the server's day, the 1st, once the reply arrives. No refilled
            // case starts with reset day 1, so this wait can't end early, and the late write can't
            // spill into the next case.
            EXPECT_TRUE(pumpUntil([] { return keys::overviewDate.get() == 1; }));
        }
    }
}

TEST_F(ServerTime, AnOfflineGameOverAsksForTheNetwork) {
    Settings::set("time_address", "");
    ChargeTime first;
    ASSERT_TRUE(pumpUntil([] { return offline(); }));
    EXPECT_EQ(keys::overviewFullYear.get(), -1);
    // Dropping the tips queued so far leaves only those of the second game over to compare.
    Game::msgManage->msgList.clear();
    ChargeTime again;
    EXPECT_EQ(services.game.tips(), (std::vector<std::string>{"请保持网络通畅，避免错过每日免费复活"}));
}
