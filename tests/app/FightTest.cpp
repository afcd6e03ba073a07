#include <gtest/gtest.h>

#include <string>

#include "support/GameRun.hpp"

using testing_support::runGame;
using testing_support::TempDir;

// In the forest the hero walks up to the tofu, beats it until it dies, walks over what it
// dropped and on into the warp back to the campsite; the save counts the kill under the role id
// and the instance name, and the game's drops leave the framework's drop statistics alone.
TEST(Fight, TheForestTofuDiesAndItsDropIsCounted) {
    TempDir dir;
    std::string keys = "5 key down 68\n";
    for (int f = 20; f <= 650; f += 4)
        keys += std::to_string(f) + " key down 74\n" + std::to_string(f + 1) + " key up 74\n";
    auto run = runGame(dir, keys, {"--frames", "900", "--seed", "1", "--map", "forest1.tmx"});
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_NE(run.out.find("load map: tmx/campsite.tmx"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("runtime error"), std::string::npos) << run.out;
    auto& tree = run.save;
    ASSERT_TRUE(tree.is_object());
    EXPECT_EQ(tree.value("saveMap", ""), "campsite.tmx");
    ASSERT_TRUE(tree.contains("_killCount")) << tree.dump();
    EXPECT_EQ(tree["_killCount"].value("tofu1", 0), 1) << tree["_killCount"].dump();
    EXPECT_EQ(tree["_killCount"].value("forest1_tofu1", 0), 1) << tree["_killCount"].dump();
    EXPECT_TRUE(!tree.contains("statisticalProps") || tree["statisticalProps"].empty()) << tree.dump();
}
