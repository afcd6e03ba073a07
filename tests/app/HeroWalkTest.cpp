#include <gtest/gtest.h>

#include "support/app/GameRun.hpp"

using testing_support::runGame;
using testing_support::TempDir;

// The hero walks right from the campsite's entry into its warp; the run goes on in the forest
// and the save remembers where and how the hero left.
TEST(HeroWalk, FromTheCampsiteIntoTheForest) {
    TempDir dir;
    auto run = runGame(dir, "15 key down 68\n", {"--frames", "1500"});
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_NE(run.out.find("load map: tmx/forest1.tmx"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("runtime error"), std::string::npos) << run.out;
    auto& tree = run.save;
    ASSERT_TRUE(tree.is_object());
    EXPECT_EQ(tree.value("saveMap", ""), "forest1.tmx");
    EXPECT_EQ(tree.value("saveMapTarget", ""), "forest1_start");
    for (const char* key : {"warp_x", "warp_y", "warp_lastX", "warp_scaleX", "warp_isJump", "warp_jumpMath"})
        EXPECT_TRUE(tree.contains(key)) << key;
    EXPECT_EQ(tree.value("warp_scaleX", 0), 1);  // facing right, into the warp
}
