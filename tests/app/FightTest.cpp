#include <gtest/gtest.h>

#include <string>

#include "support/app/GameRun.hpp"

using testing_support::TempDir;

// In the forest, from a save with the kitchen knife equipped, the hero walks up to the tofu,
// strikes until it dies and walks on into the warp back to the campsite. The save counts the
// kill under the role id and the instance name, and the game's drops leave the framework's drop
// statistics alone.
TEST(Fight, TheForestTofuDiesUnderTheKnifeAndBothNamesCountTheKill) {
    TempDir dir;
    std::string keys = "5 key down 68\n";
    for (int f = 20; f <= 650; f += 4)
        keys += std::to_string(f) + " key down 74\n" + std::to_string(f + 1) + " key up 74\n";
    auto run = testing_support::runGameFromSave(dir, testing_support::saveWithTool("2003"), keys,
                                                {"--frames", "900", "--seed", "1", "--map", "forest1.tmx"});
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_NE(run.out.find("load map: tmx/campsite.tmx"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("runtime error"), std::string::npos) << run.out;
    auto& tree = run.save;
    ASSERT_TRUE(tree.is_object());
    EXPECT_EQ(tree.value("saveMap", ""), "campsite.tmx");
    EXPECT_EQ(tree.value("_useEquipId", ""), "2003");
    ASSERT_TRUE(tree.contains("_killCount")) << tree.dump();
    EXPECT_EQ(tree["_killCount"].value("tofu1", 0), 1) << tree["_killCount"].dump();
    EXPECT_EQ(tree["_killCount"].value("forest1_tofu1", 0), 1) << tree["_killCount"].dump();
    EXPECT_TRUE(!tree.contains("statisticalProps") || tree["statisticalProps"].empty()) << tree.dump();
}
