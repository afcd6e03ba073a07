#include <gtest/gtest.h>

#include <sstream>

#include "support/GameRun.hpp"
#include "support/SpriteHero.hpp"
#include "support/Support.hpp"

using testing_support::runGame;
using testing_support::spriteHeroContent;
using testing_support::TempDir;

namespace {
// D from the start; W tapped on the stretch between the knife and the warp, where only the chest
// answers (the talk stops the walk); D again carries the hero on into the warp.
std::string walkTappingW(int firstTap, int lastTap, bool walkOn) {
    std::ostringstream s;
    s << "15 key down 68\n";
    for (int f = firstTap; f < lastTap; f += 2) s << f << " key down 87\n" << f + 1 << " key up 87\n";
    if (walkOn) s << "298 key up 68\n302 key down 68\n";
    return s.str();
}
}  // namespace

// The campsite's chest "41001" opens on a talk and the warp saves what it gave; a second run from
// that save finds it opened and gives nothing again.
TEST(ChestRun, TheCampsiteChestGivesOnceAndTheSaveRemembersIt) {
    TempDir dir;
    auto content = spriteHeroContent(dir).string();  // its W talks, the game's hero's does not
    auto first = runGame(dir, walkTappingW(254, 292, true), {"--frames", "450", "--assets", content});
    ASSERT_EQ(first.status, 0) << first.out;
    auto& tree = first.save;
    ASSERT_TRUE(tree.is_object());
    EXPECT_EQ(tree.value("saveMap", ""), "forest1.tmx");
    ASSERT_TRUE(tree.contains("_openTreasureList")) << tree.dump();
    ASSERT_TRUE(tree["_openTreasureList"].contains("point_campsite_41001"))
        << tree["_openTreasureList"].dump();
    auto opened = tree["_openTreasureList"]["point_campsite_41001"];
    EXPECT_EQ(tree["_currencyData"].value("gold", 0), 20);
    auto tofu = [](const platform::runtime::Json& save) {
        int n = 0;
        for (auto& stack : save["props"]["material"])
            if (stack.value("id", "") == "6001") n += stack.value("num", 0);
        return n;
    };
    EXPECT_EQ(tofu(tree), 2) << tree["props"].dump();

    // The same store: the campsite again from its own entry, 150 px further right, and the same
    // walk past the chest, which no longer answers, on into the forest.
    auto second = runGame(dir, walkTappingW(240, 275, false),
                          {"--frames", "450", "--map", "campsite.tmx", "--assets", content});
    ASSERT_EQ(second.status, 0) << second.out;
    auto& again = second.save;
    EXPECT_EQ(again.value("saveMap", ""), "forest1.tmx") << "the opened chest did not stop the walk";
    EXPECT_EQ(again["_openTreasureList"]["point_campsite_41001"], opened);
    EXPECT_EQ(again["_currencyData"].value("gold", 0), 20);
    EXPECT_EQ(tofu(again), 2);
}
