/*
 * Follows LocalStore through its files on disk: the tree in data() is changed in memory, and
 * flush() writes it out. A flush writes save.json.new, moves the old save.json to save.json.bak
 * and then moves the new file into its place. The tests damage, remove or block these files, or
 * kill a forked writer during a flush, then open the store again and check which tree it finds and
 * what was kept.
 */
#include "platform/runtime/LocalStore.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <thread>

#include "support/platform/Support.hpp"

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
        // The backup holds the tree of the flush before, so it takes a second flush to produce
        // one.
        s.data()["gold"] = 13;
        ASSERT_TRUE(s.flush());
    }
    LocalStore s("save", dir.path());
    EXPECT_EQ(s.data()["gold"], 13);
    EXPECT_EQ(s.data()["name"], "背包");
    EXPECT_TRUE(std::filesystem::exists(s.backupPath()));
    s.clear();
    // Opened anew with no flush after clear(), so clear() itself must have reached the disk, and
    // no backup brings the old tree back.
    EXPECT_TRUE(LocalStore("save", dir.path()).data().empty());
}

namespace {
// Two levels give {"v":[[]]}, which is well-formed JSON, so a store like this is refused for its
// depth and not for its syntax.
std::string deepJson(int levels) {
    return "{\"v\":" + std::string(levels, '[') + std::string(levels, ']') + "}";
}
}  // namespace

// An unreadable store or backup is kept aside byte for byte through any number of flushes;
// the store opens the first readable of store, new file, backup.
TEST(LocalStore, UnreadableFilesAreKeptAsideNeverOverwritten) {
    const std::string good1 = "{\"v\":1}", good2 = "{\"v\":2}", truncated = "{\"v\": 3, trunc";
    const std::string deep = deepJson(40000);
    struct Case {
        const char* name;
        // A text left unset means that the file is not created.
        std::optional<std::string> store, fresh, backup;
        int expect;  // 0: empty
        bool storeKept, backupKept;
        const char* log;
    } cases[] = {
        {"broken store, good backup", truncated, {}, good1, 1, true, false, "opened its backup"},
        {"not an object, no backup", std::string("[1,2]"), {}, {}, 0, true, false, "starting empty"},
        {"both broken", truncated, {}, std::string("[1,2]"), 0, true, true, "starting empty"},
        {"store nested too deep", deep, {}, good1, 1, true, false, "nested deeper"},
        {"good store, broken backup", good2, {}, truncated, 2, false, true, "backup"},
        {"new file beside broken store", truncated, good2, good1, 2, true, false, "interrupted flush"},
        {"only the backup", {}, {}, good1, 1, false, false, "opened its backup"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        auto put = [&](const char* file, const std::optional<std::string>& text) {
            if (text) testing_support::writeText(dir / file, *text);
        };
        put("save.json", c.store);
        put("save.json.new", c.fresh);
        put("save.json.bak", c.backup);
        // In place before the store is opened, because the message looked for below is logged by
        // the constructor.
        TraceCapture trace;
        LocalStore s("save", dir.path());
        EXPECT_EQ(s.data().empty(), c.expect == 0);
        if (c.expect) {
            EXPECT_EQ(s.data()["v"], c.expect);
        }
        EXPECT_TRUE(trace.contains(c.log));
        s.data()["v"] = 9;
        ASSERT_TRUE(s.flush());
        // The second flush moves a store into the backup's place again, so the files kept aside
        // are shown to outlast a full rotation of both names.
        ASSERT_TRUE(s.flush());
        EXPECT_EQ(LocalStore("save", dir.path()).data()["v"], 9);
        // Checked both ways: a readable store must not leave a file aside.
        EXPECT_EQ(std::filesystem::exists(dir / "save.json.unreadable"), c.storeKept);
        if (c.storeKept) {
            EXPECT_EQ(testing_support::readText(dir / "save.json.unreadable"), *c.store);
        }
        EXPECT_EQ(std::filesystem::exists(dir / "save.json.bak.unreadable"), c.backupKept);
        if (c.backupKept) {
            EXPECT_EQ(testing_support::readText(dir / "save.json.bak.unreadable"), *c.backup);
        }
    }
}

TEST(LocalStore, ASecondBrokenStoreIsKeptBesideTheFirst) {
    TempDir dir;
    TraceCapture trace;
    // Two different broken texts, so that each file kept aside can be told from the other. The
    // first takes the plain name, and numbering starts at 2.
    testing_support::writeText(dir / "save.json", "{");
    LocalStore("save", dir.path()).flush();
    testing_support::writeText(dir / "save.json", "}");
    LocalStore("save", dir.path()).flush();
    EXPECT_EQ(testing_support::readText(dir / "save.json.unreadable"), "{");
    EXPECT_EQ(testing_support::readText(dir / "save.json.unreadable.2"), "}");
}

// An unreadable store that cannot be moved aside (every aside name is taken) is never written over.
TEST(LocalStore, RefusesToFlushOverAnUnreadableStoreItCannotMove) {
    TempDir dir;
    testing_support::writeText(dir / "save.json", "{broken");
    testing_support::writeText(dir / "save.json.unreadable", "");
    // Together with the plain name this takes every number up to 999. The test relies on the store
    // trying none beyond that, or the move would succeed.
    for (int n = 2; n < 1000; ++n)
        testing_support::writeText(dir / ("save.json.unreadable." + std::to_string(n)), "");
    TraceCapture trace;
    LocalStore s("save", dir.path());
    EXPECT_TRUE(trace.contains("cannot be moved aside"));
    EXPECT_FALSE(s.flush());
    EXPECT_EQ(testing_support::readText(dir / "save.json"), "{broken");
}

// A kill at each step of a flush leaves the old tree or the new one, and the store opened
// after it flushes on without losing either.
TEST(LocalStore, KilledAtEveryStepOfAFlush) {
    using Step = LocalStore::FlushStep;
    // Until the old store is moved, it is still the one opened, giving 1. Once it has become the
    // backup, the finished new file is preferred to it, so 2 is found even though save.json is
    // missing at that step.
    struct Case {
        Step step;
        int expect;
    } cases[] = {{Step::Start, 1},
                 {Step::FreshWritten, 1},
                 {Step::StoreMovedToBackup, 2},
                 {Step::FreshMovedToStore, 2},
                 {Step::Done, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.step));
        TempDir dir;
        {
            LocalStore s("save", dir.path());
            // Two flushes leave 0 in the backup and 1 in the store, so falling back to the backup
            // by mistake would show as 0, which no case expects.
            s.data()["v"] = 0;
            ASSERT_TRUE(s.flush());
            s.data()["v"] = 1;
            ASSERT_TRUE(s.flush());
        }
        // Static so that the hook, a lambda without captures, can read it. It is assigned
        // separately because a static's initialiser would run only in the first round.
        static Step killAt;
        killAt = c.step;
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // Set in the child alone, so the parent's own flushes are not interrupted.
            LocalStore::flushStepHook = [](Step s) {
                // SIGKILL cannot be caught, so no destructor or exit handler gets to tidy up the
                // files.
                if (s == killAt) raise(SIGKILL);
            };
            LocalStore s("save", dir.path());
            s.data()["v"] = 2;
            s.flush();
            // Reached only if the hook never fired; the normal exit then fails the WIFSIGNALED
            // check. _exit also keeps the child from running the test program's exit handlers.
            _exit(3);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        {
            TraceCapture trace;
            LocalStore s("save", dir.path());
            EXPECT_EQ(s.data()["v"], c.expect);
            // A kill at these steps must not leave anything that the next open takes for a damaged
            // file.
            EXPECT_FALSE(trace.contains("unreadable"));
            s.data()["v"] = 3;
            ASSERT_TRUE(s.flush());
        }
        EXPECT_EQ(LocalStore("save", dir.path()).data()["v"], 3);
    }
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
    // One flush older than the removed store, hence 1 and not 2.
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
            // Never ends by itself, so the child cannot fall through into the parent's code; the
            // kill below stops it.
            for (int gen = 1;; ++gen) {
                s.data()["gen"] = gen;
                // The suffix ties the padding to its generation, so a tree mixed from two flushes
                // would show as a mismatch.
                s.data()["pad"] = big + std::to_string(gen);
                s.flush();
            }
        }
        // From 300 to 8000 microseconds over the twelve rounds, so the kills land at different
        // points of the child's work.
        std::this_thread::sleep_for(std::chrono::microseconds(300 + round * 700));
        kill(pid, SIGKILL);
        int status;
        // Waits until the child is gone, so that it cannot write while the store is opened here.
        waitpid(pid, &status, 0);
        LocalStore s("save", dir.path());
        ASSERT_TRUE(s.data().contains("gen")) << "round " << round;
        int gen = s.data()["gen"];
        // Generation 0 was written by the parent without a suffix, and it is still there if no
        // child has completed a flush.
        EXPECT_EQ(s.data()["pad"], gen == 0 ? big : big + std::to_string(gen));
        // Start the next round from whatever survived, as a restarted game would.
        s.flush();
    }
}
