#include <gtest/gtest.h>

#include <sstream>

#include "support/GameRun.hpp"
#include "support/SpriteHero.hpp"

using testing_support::runGame;
using testing_support::spriteHeroContent;
using testing_support::TempDir;

namespace {

// The choice panel's rows stand 20 below the middle of the 978 x 550 stage, 71 apart: the
// first (the pull) centred at y 249, the second (leave) at 320.
constexpr int ROW_X = 489, PULL_Y = 249, LEAVE_Y = 320;

// The framework's sprite hero (W talks for it) walks right from the house, through the knife's
// talk range, on into the warp. Once the house is out of reach, W every 10 frames opens the
// knife's panel as soon as the hero stands beside it, and a tap on one row every 10 frames lands
// once the rows stand. D is pressed again each time, since the panel's story stops every key.
std::string walkPastTheKnife(int rowY) {
    std::ostringstream s;
    s << "15 key down 68\n";
    for (int f = 60; f <= 1200; f += 10)
        s << f << " key down 68\n"
          << f + 2 << " key down 87\n"
          << f + 3 << " key up 87\n"
          << f + 5 << " touch began " << ROW_X << " " << rowY << "\n"
          << f + 6 << " touch ended " << ROW_X << " " << rowY << "\n";
    return s.str();
}

bool hasProp(const platform::runtime::Json& save, const std::string& id) {
    return save.contains("props") && save["props"].dump().find("\"" + id + "\"") != std::string::npos;
}

}  // namespace

TEST(WeaponFind, PullingTheKnifeOutKeepsItAndMovesTheMerchantsStoryOn) {
    TempDir dir;
    auto run = runGame(dir, walkPastTheKnife(PULL_Y),
                       {"--frames", "1500", "--assets", spriteHeroContent(dir).string()});
    ASSERT_EQ(run.status, 0) << run.out;
    auto& save = run.save;
    ASSERT_TRUE(save.is_object());
    EXPECT_NE(run.out.find("load map: tmx/forest1.tmx"), std::string::npos)
        << "the hero went on into the warp";
    EXPECT_EQ(save.value("weapon_caidao_ok", false), true) << save.dump();
    EXPECT_EQ(save.value("polt_state_campsite_businessman", ""), "已获取咔嚓") << save.dump();
    EXPECT_TRUE(hasProp(save, "2003")) << save["props"].dump();
}

TEST(WeaponFind, LeavingTheKnifeKeepsNothing) {
    TempDir dir;
    auto run = runGame(dir, walkPastTheKnife(LEAVE_Y),
                       {"--frames", "1500", "--assets", spriteHeroContent(dir).string()});
    ASSERT_EQ(run.status, 0) << run.out;
    auto& save = run.save;
    ASSERT_TRUE(save.is_object());
    // Through the warp: the panel let the hero go each time it opened.
    EXPECT_NE(run.out.find("load map: tmx/forest1.tmx"), std::string::npos) << run.out;
    EXPECT_FALSE(save.contains("weapon_caidao_ok")) << save.dump();
    EXPECT_FALSE(save.contains("polt_state_campsite_businessman")) << save.dump();
    EXPECT_FALSE(hasProp(save, "2003")) << save.dump();
}
