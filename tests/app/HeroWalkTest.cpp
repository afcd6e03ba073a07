#include <gtest/gtest.h>

#include <filesystem>

#include "platform/runtime/Json.hpp"
#include "support/Support.hpp"

using testing_support::runProgram;
using testing_support::TempDir;

// The hero walks right from the campsite's entry into its warp; the run goes on in the forest
// and the save remembers where and how the hero left.
TEST(HeroWalk, FromTheCampsiteIntoTheForest) {
    TempDir dir;
    auto input = dir.path() / "walk.txt";
    testing_support::writeText(input, "30 key down 68\n");
    auto storage = dir.path() / "store";
    std::filesystem::create_directories(storage);
    std::string out;
    int rc = runProgram({"--headless", "--fixed-step", "--frames", "3000", "--storage", storage.string(),
                         "--input", input.string()},
                        out);
    ASSERT_EQ(rc, 0) << out;
    EXPECT_NE(out.find("load map: tmx/forest1.tmx"), std::string::npos) << out;
    EXPECT_EQ(out.find("runtime error"), std::string::npos) << out;
    std::filesystem::path save;
    for (auto& e : std::filesystem::directory_iterator(storage))
        if (e.path().extension() == ".json") save = e.path();
    ASSERT_FALSE(save.empty());
    auto tree = platform::runtime::Json::parse(testing_support::readText(save));
    EXPECT_EQ(tree.value("saveMap", ""), "forest1.tmx");
    EXPECT_EQ(tree.value("saveMapTarget", ""), "forest1_start");
    for (const char* key : {"warp_x", "warp_y", "warp_lastX", "warp_scaleX", "warp_isJump", "warp_jumpMath"})
        EXPECT_TRUE(tree.contains(key)) << key;
    EXPECT_EQ(tree.value("warp_scaleX", 0), 1);  // facing right, into the warp
}
