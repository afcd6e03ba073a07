#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "platform/runtime/Json.hpp"
#include "support/Support.hpp"

using testing_support::runProgram;
using testing_support::TempDir;

// At the campsite start the hero talks to the house: W opens the story, J hurries and closes
// each bubble and takes the first option, then D walks into the warp. The flag the chosen
// branch sets and the map change both reach the store.
TEST(TalkThenWalk, TheChosenBranchIsSavedAndTheWarpStillWorks) {
    TempDir dir;
    std::ostringstream script;
    script << "30 key down 87\n32 key up 87\n";
    for (int f = 60; f <= 700; f += 20) script << f << " key down 74\n" << f + 2 << " key up 74\n";
    script << "760 key down 68\n";
    auto input = dir.path() / "talk.txt";
    testing_support::writeText(input, script.str());
    auto storage = dir.path() / "store";
    std::filesystem::create_directories(storage);
    std::string out;
    int rc = runProgram({"--headless", "--fixed-step", "--frames", "3600", "--storage", storage.string(),
                         "--input", input.string()},
                        out);
    ASSERT_EQ(rc, 0) << out;
    EXPECT_NE(out.find("load map: tmx/forest1.tmx"), std::string::npos) << out;
    std::filesystem::path save;
    for (auto& e : std::filesystem::directory_iterator(storage))
        if (e.path().extension() == ".json") save = e.path();
    ASSERT_FALSE(save.empty());
    auto tree = platform::runtime::Json::parse(testing_support::readText(save));
    EXPECT_EQ(tree.value("saveMap", ""), "forest1.tmx");
    ASSERT_TRUE(tree.contains("poltEvents")) << tree.dump();
    EXPECT_NE(tree["poltEvents"].dump().find("demo_talked"), std::string::npos) << tree["poltEvents"].dump();
}
