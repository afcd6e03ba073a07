/*
 * Checks the command line from two sides: parseOptions is called directly for what it stores or
 * refuses, and the whole program is run through runProgram or runGame and judged by its exit
 * status, its output and the files it leaves. Status 0 marks a finished run or the help text, and
 * 2 a refused argument or missing file. Runs that play the game keep their storage in a fresh
 * TempDir, so no save carries over from one test to another.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "app/Mudrik.hpp"
#include "app/Options.hpp"
#include "support/app/GameRun.hpp"
#include "support/platform/Support.hpp"

using testing_support::runProgram;
using testing_support::TempDir;

TEST(Options, ReadsFlagsAndInputScript) {
    TempDir dir;
    // The script mixes a comment, a blank line and three events, with the earliest event written
    // last.
    testing_support::writeText(dir / "in.txt",
                               "# walk right\n5 key down 68\n\n30 key up 68\n2 touch began 10 20.5\n");
    app::Options o;
    std::string err;
    ASSERT_TRUE(app::parseOptions(
        {"--headless", "--frames", "60", "--fixed-step", "--input", (dir / "in.txt").string(), "--storage",
         dir.path().string(), "--map", "forest1.tmx", "--seed", "7"},
        o, err))
        << err;
    EXPECT_TRUE(o.host.headless);
    EXPECT_TRUE(o.host.fixedStep);
    EXPECT_EQ(o.host.frames, 60);
    // Only the events count: the comment and the blank line add no entries.
    ASSERT_EQ(o.host.script.size(), 3u);
    // Frames 5, 30, 2 in the file become 2, 5, 30, so the touch leads and the press of key 68
    // follows at index 1.
    EXPECT_EQ(o.host.script[0].frame, 2);  // sorted by frame
    EXPECT_FALSE(o.host.script[0].isKey);
    EXPECT_EQ(o.host.script[1].keyCode, 68u);
    EXPECT_EQ(o.storage, dir.path());
    EXPECT_EQ(o.map, "forest1.tmx");
    EXPECT_EQ(o.seed, 7u);
}

TEST(Options, RejectsBadArguments) {
    TempDir dir;
    testing_support::writeText(dir / "bad.txt", "5 key sideways 68\n");
    // The cases cover an unknown flag, a missing value, a negative and a non-numeric count, absent
    // paths, a malformed script and a non-numeric seed. A map must be a bare file name: even
    // tmx/forest1.tmx is refused, although that is how the game's log names the map it loads.
    std::vector<std::vector<std::string>> bad = {{"--bogus"},
                                                 {"--frames"},
                                                 {"--frames", "-3"},
                                                 {"--frames", "ten"},
                                                 {"--input", (dir / "none").string()},
                                                 {"--input", (dir / "bad.txt").string()},
                                                 {"--assets", (dir / "missing").string()},
                                                 {"--map", "../x.tmx"},
                                                 {"--seed", "x"},
                                                 {"--map", "tmx/forest1.tmx"}};
    for (auto& args : bad) {
        // Fresh options and a fresh message for each case, so an error left by an earlier one
        // cannot satisfy the check below.
        app::Options o;
        std::string err;
        EXPECT_FALSE(app::parseOptions(args, o, err)) << args[0];
        EXPECT_FALSE(err.empty());
    }
}

TEST(Program, HeadlessRunWritesScreenshot) {
    TempDir dir;
    std::string out;
    auto shot = dir / "shot.png";
    int rc = runProgram({"--headless", "--fixed-step", "--frames", "10", "--screenshot", shot.string(),
                         "--storage", dir.path().string()},
                        out);
    ASSERT_EQ(rc, 0) << out;
    std::string png = testing_support::readText(shot);
    // A PNG file opens with an 8-byte signature whose bytes 1 to 3 spell PNG. The size check comes
    // first and is fatal, so substr never starts past the end of an empty file.
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
}

TEST(Program, BadFlagExitsWithStatusTwo) {
    std::string out;
    EXPECT_EQ(runProgram({"--nonsense"}, out), 2);
    EXPECT_NE(out.find("unknown argument --nonsense"), std::string::npos);
    // Emptied so that the search for --headless can only match what the help run prints.
    out.clear();
    EXPECT_EQ(runProgram({"--help"}, out), 0);
    EXPECT_NE(out.find("--headless"), std::string::npos);
}

// What the run needs of the disk is checked before anything starts: one line naming the file,
// status 2, and no start-up behind it.
TEST(Program, MissingFilesEndTheRunBeforeItStarts) {
    TempDir dir;
    std::filesystem::create_directories(dir / "empty");
    struct Case {
        std::vector<std::string> args;
        std::string line;
    };
    std::vector<Case> cases = {
        {{"--map", "nope.tmx"}, "mudrik: no map nope.tmx in "},
        {{"--assets", (dir / "empty").string()},
         "mudrik: no project file project.xml in the content folder "},
        {{"--screenshot", (dir / "none" / "shot.png").string()},
         "mudrik: cannot write screenshot " + (dir / "none" / "shot.png").string()},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.args[0]);
        // The shared arguments are valid on their own, so a refusal comes from the pair that the
        // case appends.
        std::vector<std::string> args = {"--headless", "--fixed-step", "--frames",
                                         "30",         "--storage",    (dir / "store").string()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        std::string out;
        EXPECT_EQ(runProgram(args, out), 2) << out;
        // Searching backwards from position 0 can only match at the very start, so this tests that
        // the output begins with the line.
        EXPECT_EQ(out.rfind(c.line, 0), 0u) << out;
        // A single newline means nothing else was logged after the message.
        EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
    }
    // The storage folder was named in each run but never made, which shows that the refusal came
    // before any save was set up.
    EXPECT_FALSE(std::filesystem::exists(dir / "store"));
}

// Escape is the desktop's back key: with no listener keeping it, it ends the run at once,
// cleanly, with the save on disk.
TEST(Program, BackKeyEndsTheRunWithTheSaveWritten) {
    TempDir dir;
    auto shot = dir / "shot.png";
    // Were the key ignored, a run this long would outlast the test's time limit.
    auto run = testing_support::runGame(dir, "60 key down 16777238\n60 key up 16777238\n",
                                        {"--frames", "1000000", "--screenshot", shot.string()});
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_TRUE(run.save.is_object()) << run.out;
    EXPECT_TRUE(std::filesystem::exists(shot));  // the last frame was the one the key ended
}

TEST(Program, DemoStartsTheCoreAndOpensTheCampsite) {
    TempDir dir;
    std::string out;
    int rc =
        runProgram({"--headless", "--fixed-step", "--frames", "60", "--storage", dir.path().string()}, out);
    ASSERT_EQ(rc, 0) << out;
    EXPECT_NE(out.find("load map: tmx/campsite.tmx"), std::string::npos) << out;
    EXPECT_NE(out.find("世界类"), std::string::npos) << out;  // the world was created
    EXPECT_EQ(out.find("Load Error"), std::string::npos) << out;
    EXPECT_EQ(out.find("runtime error"), std::string::npos) << out;
}

// A store nested far deeper than any real save must not stop the game: it starts empty and the
// file is kept aside byte for byte.
TEST(Program, StartsBesideADeeplyNestedStoreAndKeepsIt) {
    TempDir dir;
    auto store = dir / (std::string(app::Mudrik::SAVE_ID) + ".json");
    // The brackets balance, so the text is well-formed JSON and only its depth of 40000 arrays is
    // unusual.
    std::string deep = "{\"v\":" + std::string(40000, '[') + std::string(40000, ']') + "}";
    testing_support::writeText(store, deep);
    std::string out;
    int rc =
        runProgram({"--headless", "--fixed-step", "--frames", "30", "--storage", dir.path().string()}, out);
    ASSERT_EQ(rc, 0) << out;
    EXPECT_NE(out.find("kept as"), std::string::npos) << out;
    auto aside = store;
    // Appending with += adds no path separator, so the suffix joins the file name: a store x.json
    // is looked for as x.json.unreadable in the same folder.
    aside += ".unreadable";
    EXPECT_EQ(testing_support::readText(aside), deep);
}
