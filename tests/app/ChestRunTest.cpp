#include <gtest/gtest.h>

#include <sstream>

#include "support/app/GameRun.hpp"
#include "support/platform/SpriteHero.hpp"
#include "support/platform/Support.hpp"

using testing_support::firstFrame;
using testing_support::HeroFrame;
using testing_support::heroTrace;
using testing_support::placedObject;
using testing_support::runGame;
using testing_support::runGameFromSave;
using testing_support::spriteHeroContent;
using testing_support::TempDir;

namespace {

// The stretch between the knife and the chest's far side, where a W reaches only the chest: the
// frames at which a walk right with D held, from the same start, enters and leaves it.
struct Stretch {
    int64_t from = -1, to = -1;
};

Stretch chestStretch(const testing_support::GameRun& walk) {
    auto knife = placedObject("campsite.tmx", "caidao");
    auto chest = placedObject("campsite.tmx", "41001");
    auto trace = heroTrace(walk.out);
    double enter = (knife.centre() + chest.centre()) / 2, leave = chest.centre() + 60;
    auto* in = firstFrame(trace, [&](const HeroFrame& f) { return f.x >= enter; });
    auto* out = firstFrame(trace, [&](const HeroFrame& f) { return f.x >= leave; });
    if (!in || !out) return {};
    return {in->frame, out->frame};
}

// D from the start; W tapped over the stretch (the talk stops the walk); D pressed again after it
// carries the hero on into the warp.
std::string walkTappingW(const Stretch& s) {
    std::ostringstream input;
    input << "15 key down 68\n";
    for (int64_t f = s.from; f < s.to; f += 2) input << f << " key down 87\n" << f + 1 << " key up 87\n";
    input << s.to + 6 << " key up 68\n" << s.to + 10 << " key down 68\n";
    return input.str();
}

int tofuIn(const platform::runtime::Json& save) {
    int n = 0;
    for (auto& stack : save["props"]["material"])
        if (stack.value("id", "") == "6001") n += stack.value("num", 0);
    return n;
}

}  // namespace

// The campsite's chest "41001" opens on a talk and the warp saves what it gave; a second run from
// that save finds it opened and gives nothing again. Where to tap W is read from runs that only
// walk from the same start.
TEST(ChestRun, TheCampsiteChestGivesOnceAndTheSaveRemembersIt) {
    TempDir dir, probe;
    auto content = spriteHeroContent(dir).string();  // its W talks, the game's hero's does not
    const std::vector<std::string> traced = {"--frames", "360", "--trace-hero", "--assets", content};
    auto stretch = chestStretch(runGame(probe, "15 key down 68\n", traced));
    ASSERT_GT(stretch.from, 0) << "the walk never passed the chest";
    auto first = runGame(dir, walkTappingW(stretch),
                         {"--frames", std::to_string(stretch.to + 160), "--assets", content});
    ASSERT_EQ(first.status, 0) << first.out;
    auto& tree = first.save;
    ASSERT_TRUE(tree.is_object());
    EXPECT_EQ(tree.value("saveMap", ""), "forest1.tmx");
    ASSERT_TRUE(tree.contains("_openTreasureList")) << tree.dump();
    ASSERT_TRUE(tree["_openTreasureList"].contains("point_campsite_41001"))
        << tree["_openTreasureList"].dump();
    auto opened = tree["_openTreasureList"]["point_campsite_41001"];
    EXPECT_EQ(tree["_currencyData"].value("gold", 0), 20);
    EXPECT_EQ(tofuIn(tree), 2) << tree["props"].dump();

    // From that save, the campsite again from its own entry and the same walk past the chest,
    // which no longer answers, on into the forest.
    TempDir probe2;
    auto fromCamp = traced;
    fromCamp.insert(fromCamp.end(), {"--map", "campsite.tmx"});
    auto again = chestStretch(runGameFromSave(probe2, tree, "15 key down 68\n", fromCamp));
    ASSERT_GT(again.from, 0) << "the second walk never passed the chest";
    auto second =
        runGame(dir, walkTappingW(again),
                {"--frames", std::to_string(again.to + 160), "--map", "campsite.tmx", "--assets", content});
    ASSERT_EQ(second.status, 0) << second.out;
    auto& later = second.save;
    EXPECT_EQ(later.value("saveMap", ""), "forest1.tmx");
    EXPECT_EQ(later["_openTreasureList"]["point_campsite_41001"], opened);
    EXPECT_EQ(later["_currencyData"].value("gold", 0), 20);
    EXPECT_EQ(tofuIn(later), 2);
}
