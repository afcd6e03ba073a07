#include "platform/runtime/LocalStore.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "support/Support.hpp"

using namespace platform::runtime;
using testing_support::TempDir;
using testing_support::TraceCapture;

TEST(LocalStore, FlushReopenAndClear) {
    TempDir dir;
    {
        LocalStore s("save", dir.path());
        EXPECT_TRUE(s.data().empty());
        s.data()["gold"] = 12;
        s.data()["name"] = "背包";
        ASSERT_TRUE(s.flush());
        s.data()["gold"] = 13;
        ASSERT_TRUE(s.flush());
    }
    LocalStore s("save", dir.path());
    EXPECT_EQ(s.data()["gold"], 13);
    EXPECT_EQ(s.data()["name"], "背包");
    EXPECT_TRUE(std::filesystem::exists(s.backupPath()));
    s.clear();
    EXPECT_TRUE(LocalStore("save", dir.path()).data().empty());
}

TEST(LocalStore, BrokenFileOpensBackupThenEmpty) {
    TempDir dir;
    {
        LocalStore s("save", dir.path());
        s.data()["v"] = 1;
        s.flush();
        s.data()["v"] = 2;
        s.flush();
    }
    testing_support::writeText(dir / "save.json", "{\"v\": 3, trunc");
    {
        TraceCapture trace;
        LocalStore s("save", dir.path());
        EXPECT_EQ(s.data()["v"], 1);
        EXPECT_TRUE(trace.contains("opened its backup"));
    }
    testing_support::writeText(dir / "save.json.bak", "[1,2]");  // valid JSON, but not a tree of keys
    TraceCapture trace;
    LocalStore s("save", dir.path());
    EXPECT_TRUE(s.data().empty());
    EXPECT_TRUE(trace.contains("starting empty"));
}

// A flush stopped between its two renames leaves the backup without the store.
TEST(LocalStore, MissingStoreOpensItsBackup) {
    TempDir dir;
    {
        LocalStore s("save", dir.path());
        s.data()["v"] = 1;
        s.flush();
        s.data()["v"] = 2;
        s.flush();
    }
    std::filesystem::remove(dir / "save.json");
    TraceCapture trace;
    LocalStore s("save", dir.path());
    EXPECT_EQ(s.data()["v"], 1);
    EXPECT_TRUE(trace.contains("opened its backup"));
}

// A writer killed at a random moment of a flush leaves the old tree or the new one.
TEST(LocalStore, SurvivesWriterKilledMidFlush) {
    TempDir dir;
    std::string big(20000, 'x');
    {
        LocalStore s("save", dir.path());
        s.data()["gen"] = 0;
        s.data()["pad"] = big;
        ASSERT_TRUE(s.flush());
    }
    for (int round = 0; round < 12; ++round) {
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            LocalStore s("save", dir.path());
            for (int gen = 1;; ++gen) {
                s.data()["gen"] = gen;
                s.data()["pad"] = big + std::to_string(gen);
                s.flush();
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(300 + round * 700));
        kill(pid, SIGKILL);
        int status;
        waitpid(pid, &status, 0);
        LocalStore s("save", dir.path());
        ASSERT_TRUE(s.data().contains("gen")) << "round " << round;
        int gen = s.data()["gen"];
        EXPECT_EQ(s.data()["pad"], gen == 0 ? big : big + std::to_string(gen));
        // Start the next round from whatever survived, as a restarted game would.
        s.flush();
    }
}
