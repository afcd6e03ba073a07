#include <gtest/gtest.h>

#include <algorithm>

#include "qxgame/data/RoleXMLData.hpp"
#include "support/qxgame/RoleWorld.hpp"

using namespace qxgame::display;

namespace {

struct DemoHero : ::testing::Test {
    testing_support::RoleWorld w;
    static std::string frameName(BaseRole& r) {
        auto* f = r.roleXmlData()->currentRoleFrame;
        return f ? f->name : std::string();
    }
};

TEST_F(DemoHero, RunsWithItsRunAndWalksWithoutOne) {
    struct Case {
        std::string id, action, framePrefix;
        bool dropRun;
    } cases[] = {{"gqq1", "跑步", "run_", false}, {"gqq1walk", "行走", "walk_", true}};
    for (auto& c : cases) {
        auto r = w.demoHero(300, 590, c.id, [&](std::string& text) {
            if (!c.dropRun) return;
            auto at = text.find("<g name=\"跑步\"");
            text.erase(at, text.find("</g>", at) + 4 - at);
        });
        w.settle(*r);
        EXPECT_EQ(r->actionName(), "待机") << c.id;
        EXPECT_EQ(frameName(*r).rfind("a_idle_", 0), 0u) << frameName(*r);

        r->onDown(68);
        w.steps(3);
        EXPECT_EQ(r->actionName(), c.action) << c.id;
        double x0 = r->x();
        w.steps(30);
        EXPECT_NEAR(r->x() - x0, 30 * 4, 2) << c.id;  // the fight table's speed either way
        EXPECT_EQ(frameName(*r).rfind(c.framePrefix, 0), 0u) << frameName(*r);
        r->onUp(68);
        r->discarded();
        w.steps(1);
    }
}

TEST_F(DemoHero, AttackEndsAtItsStopFrameUnlessJIsPressedAgain) {
    auto r = w.demoHero();
    w.settle(*r);
    // Steps the attack through; the highest frame index it reached and the steps it took.
    auto attack = [&](int againAt) {
        r->onDown(74);
        r->onUp(74);
        int top = 0, n = 0;
        while (r->actionName() == "普通攻击" && n < 120) {
            top = std::max(top, r->currentFrame());
            w.steps(1);
            if (++n == againAt) {
                r->onDown(74);
                r->onUp(74);
            }
        }
        w.settle(*r);
        return std::pair{top, n};
    };
    auto [stopTop, stopSteps] = attack(-1);
    EXPECT_EQ(stopTop, 5);  // the stop frame, reached after the 18-step window closed
    EXPECT_GE(stopSteps, 18);
    auto [chainTop, chainSteps] = attack(10);
    EXPECT_EQ(chainTop, 7);  // a fresh J keeps it going through the stop frame to the last
    EXPECT_GT(chainSteps, stopSteps);
}

TEST_F(DemoHero, FlippedPictureAttackAndRootMotionAreMirrored) {
    auto r = w.demoHero();
    w.settle(*r);
    auto& img = *r->image();
    EXPECT_DOUBLE_EQ(img.x(), -24);  // the atlas's px
    double width = img.width();
    r->flip(true);
    EXPECT_LT(img.scaleX(), 0);
    EXPECT_DOUBLE_EQ(img.x(), 24);  // mirrored about the role's origin: the same place
    EXPECT_DOUBLE_EQ(img.width(), width);
    w.steps(20);  // new frames keep the mirror
    EXPECT_LT(img.scaleX(), 0);
    EXPECT_DOUBLE_EQ(img.x(), 24);

    // Facing right with a flipped picture, the attack polygon and the frame offsets turn over.
    ASSERT_GT(r->scaleX(), 0);
    r->onDown(74);
    while (r->currentFrame() <= 3 && r->actionName() == "普通攻击") w.steps(1);
    auto body = r->roleXmlData()->currentHitBody();
    ASSERT_TRUE(body);
    double maxX = -1e9;
    for (auto& s : body->shapes())
        for (auto& v : s.vertices()) maxX = std::max(maxX, v.x);
    EXPECT_LE(maxX, 0.5);  // drawn 0..56 to the right, now to the left
    r->actionName("普通攻击");
    r->currentFrame(3);
    double flipped = r->getCurrentMoveSpeedPoint().x;
    r->flip(false);
    EXPECT_DOUBLE_EQ(flipped, -r->getCurrentMoveSpeedPoint().x);
    EXPECT_NE(flipped, 0);
    EXPECT_GT(img.scaleX(), 0);
}

}  // namespace
