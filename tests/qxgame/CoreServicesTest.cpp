/*
 * Checks the exact text of log lines and engine errors.
 */
#include <gtest/gtest.h>

#include "qxgame/debug/QXError.hpp"
#include "qxgame/log.hpp"
#include "support/platform/Support.hpp"

TEST(CoreServices, LogJoinsValuesBehindThePrefix) {
    testing_support::TraceCapture trace;
    qxgame::log();
    // Each value is followed by a space, the last one too, so the expected line ends in one.
    qxgame::log("scale", 1.5, 550, true, std::string("地图"));
    ASSERT_EQ(trace.lines().size(), 2u);
    EXPECT_EQ(trace.lines()[0], "[GameCore] ");
    EXPECT_EQ(trace.lines()[1], "[GameCore] scale 1.5 550 true 地图 ");
}

TEST(CoreServices, QXErrorMessage) {
    qxgame::debug::QXError e("不要在世界的onFrame中进行释放（dispose）世界", 3);
    EXPECT_STREQ(e.what(), "QXGameEngine:不要在世界的onFrame中进行释放（dispose）世界");
    EXPECT_EQ(e.errorID(), 3);
    // The prefix is there even without a message.
    EXPECT_STREQ(qxgame::debug::QXError().what(), "QXGameEngine:");
}
