#include <gtest/gtest.h>

#include <sstream>

#include "support/app/GameRun.hpp"
#include "support/platform/SpriteHero.hpp"

using testing_support::runGameFromSave;
using testing_support::spriteHeroContent;
using testing_support::TempDir;

// At the campsite start the framework's sprite hero talks to the house (the game's hero does not
// talk with W): W opens the story, J hurries and closes
// each bubble, a touch on the first row of the choice panel takes the first option, then D
// walks into the warp. The flag the chosen branch sets and the map change both reach the store.
TEST(TalkThenWalk, TheChosenBranchIsSavedAndTheWarpStillWorks) {
    TempDir dir;
    std::ostringstream script;
    script << "15 key down 87\n16 key up 87\n";
    // The panel's rows stand a while after it opens; a tap on the first row's middle (the list
    // sits 20 below the centre of the 978 x 550 stage) every 10 frames lands once they do, and
    // until then touches nothing.
    for (int f = 30; f <= 350; f += 10)
        script << f << " key down 74\n"
               << f + 1 << " key up 74\n"
               << f + 5 << " touch began 489 249\n"
               << f + 6 << " touch ended 489 249\n";
    script << "380 key down 68\n";
    // The first branch accepts the house's task; its lesson, whose ring opens the bag book, was
    // learnt before, so nothing holds the hero.
    platform::runtime::Json save{{"noviceMarkTag", {"003"}}};
    auto run = runGameFromSave(dir, save, script.str(),
                               {"--frames", "1800", "--assets", spriteHeroContent(dir).string()});
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_NE(run.out.find("load map: tmx/forest1.tmx"), std::string::npos) << run.out;
    auto& tree = run.save;
    ASSERT_TRUE(tree.is_object());
    EXPECT_EQ(tree.value("saveMap", ""), "forest1.tmx");
    ASSERT_TRUE(tree.contains("poltEvents")) << tree.dump();
    EXPECT_NE(tree["poltEvents"].dump().find("demo_talked"), std::string::npos) << tree["poltEvents"].dump();
}
