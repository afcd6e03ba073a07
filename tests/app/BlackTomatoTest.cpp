#include <gtest/gtest.h>

#include <sstream>

#include "support/app/GameRun.hpp"

using platform::runtime::Json;
using testing_support::runGameFromSave;
using testing_support::TempDir;

// In the deeper forest, from a save with the knife equipped, the hero waits out the black
// tomato's throws, steps up and strikes until the boss dies, then walks right into the warp
// back to forest1. The kill is counted under the boss's name and the save says where it went.
TEST(BlackTomato, TheHeroOutlastsItsThrowsKillsItAndWarpsBack) {
    TempDir dir;
    Json save = {{"_useEquipId", "2003"},
                 {"props",
                  {{"material", {{{"id", "2003"}, {"num", 1}, {"extendData", nullptr}}}},
                   {"consumables", Json::array()},
                   {"crest", Json::array()},
                   {"task", Json::array()}}}};
    std::ostringstream script;
    // The boss walks up to the hero on its own and stands at its right. Its first throws come at
    // counts 810 to 900 of its step counter, frames 405 to 450 of the map at two steps a frame;
    // the hero holds still until they are over, then steps up and strikes.
    for (int f = 460; f < 1400; f += 6)
        script << f << " key down 68\n"
               << f + 1 << " key up 68\n"
               << f + 2 << " key down 74\n"
               << f + 4 << " key up 74\n";
    script << "1410 key down 68\n";
    auto run =
        runGameFromSave(dir, save, script.str(), {"--frames", "1800", "--seed", "1", "--map", "forest2.tmx"});
    ASSERT_EQ(run.status, 0) << run.out;
    auto& tree = run.save;
    ASSERT_TRUE(tree.is_object());
    ASSERT_TRUE(tree.contains("_killCount")) << tree.dump();
    EXPECT_EQ(tree["_killCount"].value("tomato_black", 0), 1) << tree["_killCount"].dump();
    EXPECT_EQ(tree.value("saveMap", ""), "forest1.tmx");
    EXPECT_EQ(tree.value("_useEquipId", ""), "2003");
    // It was a fight: the boss's blows and throws landed, and the hero came through.
    auto& hero = tree["roles"]["gqq1"];
    EXPECT_GT(hero.value("hp", 0), 0) << hero.dump();
    EXPECT_LT(hero.value("hp", 0), hero.value("hpmax", 0)) << hero.dump();
}
