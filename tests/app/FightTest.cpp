#include <gtest/gtest.h>

#include <filesystem>

#include "platform/runtime/Json.hpp"
#include "support/Support.hpp"

using testing_support::runProgram;
using testing_support::TempDir;

// In the forest the hero walks up to the tofu, beats it until it dies, walks over what it
// dropped and on into the warp back to the campsite; the save counts the drop.
TEST(Fight, TheForestTofuDiesAndItsDropIsCounted) {
    TempDir dir;
    auto input = dir.path() / "fight.txt";
    std::string keys = "10 key down 68\n";
    for (int f = 45; f <= 1300; f += 8)
        keys += std::to_string(f) + " key down 74\n" + std::to_string(f + 2) + " key up 74\n";
    testing_support::writeText(input, keys);
    auto storage = dir.path() / "store";
    std::filesystem::create_directories(storage);
    std::string out;
    int rc = runProgram({"--headless", "--fixed-step", "--frames", "1800", "--seed", "1", "--storage", storage.string(),
                         "--map", "forest1.tmx", "--input", input.string()},
                        out);
    ASSERT_EQ(rc, 0) << out;
    EXPECT_NE(out.find("load map: tmx/campsite.tmx"), std::string::npos) << out;
    EXPECT_EQ(out.find("runtime error"), std::string::npos) << out;
    std::filesystem::path save;
    for (auto& e : std::filesystem::directory_iterator(storage))
        if (e.path().extension() == ".json") save = e.path();
    ASSERT_FALSE(save.empty());
    auto tree = platform::runtime::Json::parse(testing_support::readText(save));
    EXPECT_EQ(tree.value("saveMap", ""), "campsite.tmx");
    ASSERT_TRUE(tree.contains("statisticalProps"));
    EXPECT_FALSE(tree["statisticalProps"].empty()) << tree.dump();
}
