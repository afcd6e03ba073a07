#include <gtest/gtest.h>

#include "support/app/GameRun.hpp"

using testing_support::TempDir;

// Two runs on one fresh storage folder and no game server: the stage size goes to the SDK's
// log, the music starts at half volume whatever was saved, and each start is counted.
TEST(StartCount, EveryStartLogsTheStageAndCountsItself) {
    TempDir dir;
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(start);
        auto run = testing_support::runGame(dir, "", {"--frames", "60"});
        ASSERT_EQ(run.status, 0) << run.out;
        EXPECT_NE(run.out.find("----stageW----978"), std::string::npos) << run.out;
        EXPECT_NE(run.out.find("----stageH----550"), std::string::npos) << run.out;
        ASSERT_TRUE(run.save.is_object());
        EXPECT_EQ(run.save.value("bg_sound_volume", 0.0), 0.5);
        EXPECT_EQ(run.save.value("openTimes", 0), start);
    }
}
