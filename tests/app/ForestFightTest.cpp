#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "platform/runtime/Json.hpp"
#include "support/Support.hpp"

using testing_support::runProgram;
using testing_support::TempDir;

// In the forest the hero steps up to the tofu and strikes until it dies, then walks right over
// its loot and on into the warp back to the campsite. The drop is counted, the item reaches the
// inventory, and the save says where the hero went.
TEST(ForestFight, TheHeroKillsTheTofuTakesItsLootAndWarpsHome) {
    TempDir dir;
    std::ostringstream script;
    script << "30 key down 68\n60 key up 68\n";
    for (int f = 80; f < 1600; f += 12) script << f << " key down 74\n" << f + 3 << " key up 74\n";
    script << "1650 key down 68\n";
    auto input = dir.path() / "fight.txt";
    testing_support::writeText(input, script.str());
    auto storage = dir.path() / "store";
    std::filesystem::create_directories(storage);
    std::string out;
    int rc = runProgram({"--headless", "--fixed-step", "--frames", "2500", "--seed", "1", "--map",
                         "forest1.tmx", "--storage", storage.string(), "--input", input.string()},
                        out);
    ASSERT_EQ(rc, 0) << out;
    std::filesystem::path save;
    for (auto& e : std::filesystem::directory_iterator(storage))
        if (e.path().extension() == ".json") save = e.path();
    ASSERT_FALSE(save.empty());
    auto tree = platform::runtime::Json::parse(testing_support::readText(save));
    EXPECT_EQ(tree.value("saveMap", ""), "campsite.tmx");
    ASSERT_TRUE(tree.contains("statisticalProps")) << tree.dump();
    EXPECT_EQ(tree["statisticalProps"].value("6001", 0), 1) << tree["statisticalProps"].dump();
    EXPECT_NE(tree["props"]["material"].dump().find("\"6001\""), std::string::npos) << tree["props"].dump();
}
