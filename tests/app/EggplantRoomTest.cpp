#include <gtest/gtest.h>

#include <sstream>

#include "support/app/GameRun.hpp"

using testing_support::TempDir;

// From the deeper forest the hero walks left into the clearing behind it, where the eggplant boss
// waits with a grape and a cucumber. With the knife it strikes until the boss
// is beaten, then walks right through the clearing's warp back to the deeper forest.
TEST(EggplantRoom, TheHeroBeatsTheEggplantInTheClearingAndWalksBack) {
    TempDir dir;
    std::ostringstream script;
    // 200 px from the left warp at 8 px a frame: in the clearing well before frame 50. Then a run
    // of 70 frames toward the boss, placed 780 px ahead.
    script << "5 key down 65\n40 key up 65\n50 key down 68\n120 key up 68\n";
    // Its charge carries it past the hero, so each round strikes to the right and to the left.
    for (int f = 130; f < 1800; f += 12)
        script << f << " key down 68\n"
               << f + 1 << " key up 68\n"
               << f + 2 << " key down 74\n"
               << f + 4 << " key up 74\n"
               << f + 6 << " key down 65\n"
               << f + 7 << " key up 65\n"
               << f + 8 << " key down 74\n"
               << f + 10 << " key up 74\n";
    // Back to the right: at most 1860 px of clearing (233 frames), and the deeper forest's own
    // right warp lies 2220 px past its entry (277 frames more), so the run ends in between.
    script << "1810 key down 68\n";
    auto run = testing_support::runGameFromSave(dir, testing_support::saveWithTool("2003"), script.str(),
                                                {"--frames", "2150", "--seed", "1", "--map", "forest2.tmx"});
    ASSERT_EQ(run.status, 0) << run.out;
    auto& tree = run.save;
    ASSERT_TRUE(tree.is_object());
    ASSERT_TRUE(tree.contains("_killCount")) << tree.dump();
    auto& kills = tree["_killCount"];
    EXPECT_EQ(kills.value("eggplant", 0), 1) << kills.dump();
    EXPECT_EQ(kills.value("forest3_eggplant", 0), 1) << kills.dump();
    EXPECT_EQ(tree.value("saveMap", ""), "forest2.tmx");
    EXPECT_EQ(tree.value("saveMapTarget", ""), "forest2_start");
    EXPECT_TRUE(tree["maps"].value("forest3", false)) << tree["maps"].dump();
    auto& hero = tree["roles"]["gqq1"];
    EXPECT_GT(hero.value("hp", 0), 0) << hero.dump();
    EXPECT_EQ(run.out.find("缺失，跳过：grape_effect"), std::string::npos)
        << "the grape's burst has its picture";
}
