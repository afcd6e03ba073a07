#include <gtest/gtest.h>

#include "support/app/GameRun.hpp"

using testing_support::runGame;
using testing_support::TempDir;

namespace {
int count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}
}  // namespace

// The hero walks right through the warps; every map load but the run's first shows the loading
// screen, which counts itself into the save that the map change writes.
TEST(LoadingTimes, EveryMapChangeButTheFirstIsCountedInTheSave) {
    TempDir dir;
    auto run = runGame(dir, "15 key down 68\n", {"--frames", "1500"});
    ASSERT_EQ(run.status, 0) << run.out;
    int loads = count(run.out, "load map: tmx/");
    ASSERT_GE(loads, 2) << run.out;
    auto& tree = run.save;
    ASSERT_TRUE(tree.is_object());
    EXPECT_EQ(tree.value("saveMap", ""), "forest1.tmx");
    EXPECT_EQ(tree.value("loading_times", -1), loads - 1);
    EXPECT_EQ(run.out.find("缺少图片"), std::string::npos) << run.out;
}
