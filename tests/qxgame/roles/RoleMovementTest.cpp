#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "qxgame/core/GameCore.hpp"
#include "qxgame/display/DragonRole.hpp"
#include "qxgame/display/EffectDisplay.hpp"
#include "support/qxgame/RoleWorld.hpp"

using namespace qxgame::display;

namespace {

// Every movement rule holds for both kinds: the skeletal fixture hero and the demo's sprite-sheet
// hero, both at speed 4 and jump 20.
enum class Kind { Skeletal, DemoSprite };

struct RoleMovement : ::testing::TestWithParam<Kind> {
    testing_support::RoleWorld w;
    std::shared_ptr<BaseRole> hero(double x, double y) {
        if (GetParam() == Kind::Skeletal) return w.hero(x, y);
        return w.demoHero(x, y);
    }
};

TEST_P(RoleMovement, StandsThenWalksAndRunsWithKeys) {
    auto r = hero(300, 590);
    w.settle(*r);
    EXPECT_NEAR(r->y(), 600, 1);
    EXPECT_EQ(r->actionName(), "待机");
    EXPECT_FALSE(r->isJump());

    r->onDown(68);
    w.steps(2);
    EXPECT_EQ(r->actionName(), "跑步");  // the description has a run, so D runs
    double x0 = r->x();
    w.steps(30);
    EXPECT_NEAR(r->x() - x0, 30 * 4, 2);
    EXPECT_GT(r->scaleX(), 0);
    r->onUp(68);
    r->onDown(65);
    w.steps(2);
    EXPECT_LT(r->scaleX(), 0);  // faces the held side
    r->onUp(65);
    w.steps(10);
    EXPECT_EQ(r->actionName(), "待机");
    EXPECT_NEAR(r->y(), 600, 1);
}

TEST_P(RoleMovement, JumpOfTwentyRises168AndLandsHard) {
    auto r = hero(300, 600);
    w.settle(*r);
    double floor = r->y();
    r->onDown(75);
    double top = floor;
    int lowest = 0;
    bool sawHard = false;
    for (int i = 0; i < 80; ++i) {
        w.steps(1);
        top = std::min(top, r->y());
        lowest = std::min(lowest, r->jumpMath);
        if (r->actionName() == "落地") sawHard = true;
    }
    EXPECT_NEAR(floor - top, 168, 1);
    EXPECT_LE(lowest, -15);
    EXPECT_TRUE(sawHard);
    EXPECT_NEAR(r->y(), floor, 1);
    EXPECT_FALSE(r->isJump());
}

TEST_P(RoleMovement, ShortDropLandsSoftlyInABreakableIdle) {
    auto r = hero(1420, 560);
    w.settle(*r);
    EXPECT_NEAR(r->y(), 560, 1);
    r->onDown(65);
    bool softLock = false;
    for (int i = 0; i < 40 && !softLock; ++i) {
        w.steps(1);
        if (r->x() < 1390) r->onUp(65);
        softLock = r->isLock() && r->actionName() == "待机";
    }
    EXPECT_TRUE(softLock);
    EXPECT_NEAR(r->y(), 600, 1);
    r->onDown(68);  // steering breaks the landing lock
    w.steps(2);
    EXPECT_FALSE(r->isLock());
}

TEST_P(RoleMovement, CoyoteStepsAndNoSecondJumpWhileRising) {
    auto r = hero(1420, 560);
    w.settle(*r);
    r->onDown(65);
    while (r->isJump() == false) w.steps(1);  // just walked off the block
    r->onUp(65);
    w.steps(3);
    r->onDown(75);
    EXPECT_EQ(r->jumpMath, 20);  // still accepted in the air
    w.steps(2);
    int before = r->jumpMath;
    r->onUp(75);
    r->onDown(75);
    EXPECT_EQ(r->jumpMath, before);  // rising: refused
}

TEST_P(RoleMovement, GivenHeightHangsSixStepsAtTheTopAndKDoesNot) {
    struct Case {
        bool key;
        int hang;
    } cases[] = {{false, 6}, {true, 0}};
    for (auto c : cases) {
        auto r = hero(300, 600);
        w.settle(*r);
        if (c.key)
            r->onDown(75);
        else
            r->jump(20);
        EXPECT_EQ(r->jumpPause(), c.hang);
        int zeros = 0;
        for (int i = 0; i < 40; ++i) {
            w.steps(1);
            if (r->jumpMath == 0 && r->isJump()) ++zeros;
        }
        EXPECT_EQ(zeros, c.hang + 1) << c.key;
        r->onUp(75);
        r->discarded();
        w.steps(1);
    }
}

// A landing is hard from a fall counter of -15 down; above it the role lands softly into idle.
TEST_P(RoleMovement, HardLandingStartsAtMinusFifteen) {
    struct Case {
        int jumpMath;
        const char* action;
    } cases[] = {{-14, "待机"}, {-15, "落地"}, {-16, "落地"}};
    for (auto c : cases) {
        auto r = hero(300, 600);
        w.settle(*r);
        r->jumpBoolean(true);
        r->jumpMath = c.jumpMath;
        r->jumpOff();
        EXPECT_EQ(r->actionName(), c.action) << "jumpMath " << c.jumpMath;
        r->discarded();
        w.steps(1);
    }
}

// One air attack a jump: a second J before landing plays nothing, the next jump may attack again.
TEST_P(RoleMovement, AirAttackOncePerJump) {
    auto r = hero(300, 600);
    w.settle(*r);
    auto pressJ = [&] {
        r->onDown(74);
        w.steps(1);
        r->onUp(74);
    };
    r->onDown(75);
    w.steps(3);
    r->onUp(75);
    pressJ();
    EXPECT_EQ(r->actionName(), "空中攻击");
    for (int i = 0; i < 60 && r->actionName() == "空中攻击"; ++i) w.steps(1);
    ASSERT_TRUE(r->isJump()) << "the air attack should end before the landing";
    pressJ();
    EXPECT_NE(r->actionName(), "空中攻击");
    for (int i = 0; i < 120 && r->isJump(); ++i) w.steps(1);
    w.settle(*r);
    ASSERT_FALSE(r->isJump());
    r->onDown(75);
    w.steps(3);
    r->onUp(75);
    pressJ();
    EXPECT_EQ(r->actionName(), "空中攻击");
}

// Continuous collision only while fast: a role falling at 100 px a step still stops on a 20 px
// platform, and once it stands its body is no bullet.
TEST_P(RoleMovement, FastFallStopsAtThinPlatformAndStandingBodyIsNoBullet) {
    w.scope.assets->addXmlText(
        "thin",
        R"(<map width="60" height="20" tilewidth="32" tileheight="32" type="adventure"><objectgroup name="hit_layer">)"
        R"(<object id="1" x="0" y="600"><properties><property name="mode" value="not_penetrate"/></properties>)"
        R"(<polygon points="0,0 1920,0 1920,40 0,40"/></object>)"
        R"(<object id="2" x="100" y="300"><properties><property name="mode" value="not_penetrate"/></properties>)"
        R"(<polygon points="0,0 400,0 400,20 0,20"/></object></objectgroup></map>)");
    w.world->removeFromParent();
    w.world->dispose();
    w.world = std::make_shared<World>("thin");
    qxgame::core::GameCore::currentWorld(w.world);
    w.root->addChild(w.world);

    auto r = hero(300, 100);
    w.steps(1);
    r->jumpMath = -125;  // deep in a long fall: 100 px a step
    w.steps(1);
    EXPECT_TRUE(r->body()->bullet());
    EXPECT_LT(r->y(), 300);
    w.settle(*r);
    EXPECT_NEAR(r->y(), 300, 1);
    EXPECT_FALSE(r->body()->bullet());
}

INSTANTIATE_TEST_SUITE_P(Kinds, RoleMovement, ::testing::Values(Kind::Skeletal, Kind::DemoSprite),
                         [](const auto& info) {
                             return info.param == Kind::Skeletal ? "Skeletal" : "DemoSprite";
                         });

}  // namespace

// A role flying after a launch that comes down faster than 30 bounces back up at three tenths of
// that speed with the fall dust; the next, slower touchdown gets it up.
TEST_P(RoleMovement, LaunchedRoleBouncesOffAFastFallThenGetsUp) {
    std::string xml = "<TextureAtlas imagePath=\"daodichen.png\">";
    for (int i = 0; i < 4; ++i)
        xml += "<SubTexture name=\"daodichen" + std::to_string(i) +
               "\" x=\"0\" y=\"0\" width=\"20\" height=\"10\"/>";
    w.addAtlas("daodichen", xml + "</TextureAtlas>", 20, 10);
    auto r = hero(300, 600);
    w.settle(*r);
    r->setY(240);
    w.steps(1);  // the contacts of the floor go with the step
    r->straight = 100000;
    r->blow = r->blow2 = true;
    r->beHitY = 0;
    std::set<int> dust;
    std::vector<std::pair<double, double>> bounces;  // launch speed before and after
    bool gotUp = false;
    for (int i = 0; i < 200 && !gotUp; ++i) {
        double before = r->beHitY;
        w.steps(1);
        if (before < 0 && r->beHitY > 0) bounces.emplace_back(before, r->beHitY);
        for (auto& fx : w.world->getEffects())
            if (fx->targetName() == "daodichen") dust.insert(fx->pid);
        gotUp = r->actionName() == "起身";
    }
    ASSERT_TRUE(gotUp);
    ASSERT_EQ(bounces.size(), 1u);
    EXPECT_LT(bounces[0].first, -30);
    EXPECT_NEAR(bounces[0].second, -0.3 * bounces[0].first,
                0.31);  // the landing step may count one down first
    EXPECT_EQ(dust.size(), 1u);
    EXPECT_FALSE(r->blow2);
    w.settle(*r);
    EXPECT_NEAR(r->y(), 600, 1);
}

// A knocked-back role slides a pixel a step through the hit pause, then moves at the full
// knock-back speed, which shrinks by a tenth a step until it is 0.
TEST_P(RoleMovement, KnockBackSlidesThroughTheHitPauseThenShrinks) {
    auto r = hero(300, 600);
    w.settle(*r);
    r->straight = 100000;
    r->beHitX = -8;
    r->hitPause = 6;
    std::vector<double> moved, speeds;
    double x = r->x();
    for (int i = 0; i < 40; ++i) {
        w.steps(1);
        moved.push_back(r->x() - x);
        speeds.push_back(r->beHitX);
        x = r->x();
    }
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(moved[i], -1, 0.05) << i;
    EXPECT_NEAR(moved[6], -8, 0.3);
    EXPECT_NEAR(speeds[5], -8, 1e-9);
    EXPECT_NEAR(speeds[6], -7.2, 1e-9);
    EXPECT_NEAR(speeds[7], -6.48, 1e-9);
    int zeroAt = static_cast<int>(std::find(speeds.begin(), speeds.end(), 0.0) - speeds.begin());
    ASSERT_LT(zeroAt, 40);
    EXPECT_GT(speeds[zeroAt - 1], -1);  // 0 once it truncates to 0, not before
    EXPECT_LE(speeds[zeroAt - 2], -1);
    EXPECT_NEAR(moved.back(), 0, 0.05);
}

// Frame offsets of a role's files that lie 2^31 apart move the role by wrapped whole numbers, as
// the data's integers do, and the speeds that no level can hold are refused: the attack plays
// out and the role stays where a level can hold it.
TEST(RoleRootMotion, OffsetsFarApartNeitherOverflowNorThrowTheRoleAway) {
    testing_support::RoleWorld w;
    auto r = w.demoHero(300, 600, "gqq1", [](std::string& d) {
        for (auto [from, to] : {std::pair{"gox=\"0\"", "gox=\"2147483647\" goy=\"2147483647\""},
                                std::pair{"gox=\"6\"", "gox=\"-2147483648\" goy=\"-2147483648\""}}) {
            auto at = d.find(from);
            ASSERT_NE(at, std::string::npos) << from;
            d.replace(at, std::string(from).size(), to);
        }
    });
    w.settle(*r);
    r->onDown(74);
    r->onUp(74);
    bool attacked = false;
    for (int i = 0; i < 90; ++i) {
        w.steps(1);
        attacked = attacked || r->actionName() == "普通攻击";
    }
    EXPECT_TRUE(attacked);
    EXPECT_TRUE(platform::physics::Vec2({r->x(), r->y()}).inReach());
}
