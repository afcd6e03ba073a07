#include <gtest/gtest.h>

#include <filesystem>

#include "support/platform/Support.hpp"

using testing_support::runProgram;
using testing_support::TempDir;

// A GPU context dropped in the middle of the campsite comes back with every texture and render
// texture: the last frame matches a run that never lost its context.
TEST(ContextLoss, TheLastFrameMatchesARunWithoutTheLoss) {
    TempDir dir;
    auto run = [&](const std::string& name, std::vector<std::string> extra) {
        auto storage = dir.path() / name;
        std::filesystem::create_directories(storage);
        auto shot = dir.path() / (name + ".png");
        std::vector<std::string> args{"--headless", "--fixed-step",   "--frames",     "240",
                                      "--storage",  storage.string(), "--screenshot", shot.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        std::string out;
        EXPECT_EQ(runProgram(args, out), 0) << out;
        return std::make_pair(out, testing_support::readText(shot));
    };
    auto [plainOut, plain] = run("plain", {});
    ASSERT_FALSE(plain.empty());
    EXPECT_EQ(plainOut.find("textures restored"), std::string::npos);
    // In the campsite, and at the first frame while the project's files are still loading.
    for (const char* frame : {"120", "0"}) {
        SCOPED_TRACE(frame);
        auto [lostOut, lost] = run(std::string("lost") + frame, {"--lose-context", frame});
        EXPECT_NE(lostOut.find(std::string("GPU context recreated at frame ") + frame), std::string::npos)
            << lostOut;
        EXPECT_NE(lostOut.find("textures restored"), std::string::npos) << lostOut;
        EXPECT_TRUE(plain == lost) << "the frames differ after the restore";
    }
}
