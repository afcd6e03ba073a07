#include <gtest/gtest.h>

#include <sstream>

#include "support/GameRun.hpp"

using testing_support::TempDir;

// In the forest the hero, the kitchen knife equipped, steps up to the tofu and strikes until it dies, then
// walks right over its loot and on into the warp back to the campsite. The kill is counted, the item reaches
// the inventory, and the save says where the hero went.
TEST(ForestFight, TheHeroKillsTheTofuTakesItsLootAndWarpsHome) {
    TempDir dir;
    std::ostringstream script;
    script << "15 key down 68\n30 key up 68\n";
    // A short step toward the tofu before each strike, so that knock-backs and the randomness the
    // hit effects draw do not leave the hero punching air.
    for (int f = 40; f < 800; f += 6)
        script << f << " key down 68\n"
               << f + 1 << " key up 68\n"
               << f + 2 << " key down 74\n"
               << f + 4 << " key up 74\n";
    script << "825 key down 68\n";
    auto run = testing_support::runGameFromSave(dir, testing_support::saveWithTool("2003"), script.str(),
                                                {"--frames", "1250", "--seed", "1", "--map", "forest1.tmx"});
    ASSERT_EQ(run.status, 0) << run.out;
    auto& tree = run.save;
    ASSERT_TRUE(tree.is_object());
    EXPECT_EQ(tree.value("saveMap", ""), "campsite.tmx");
    ASSERT_TRUE(tree.contains("_killCount")) << tree.dump();
    EXPECT_EQ(tree["_killCount"].value("tofu1", 0), 1) << tree["_killCount"].dump();
    EXPECT_NE(tree["props"]["material"].dump().find("\"6001\""), std::string::npos) << tree["props"].dump();
}
