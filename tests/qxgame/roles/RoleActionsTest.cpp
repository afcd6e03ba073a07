/*
 * Checks how a role's actions follow from key presses, direct skill calls and the passing of
 * steps, using a skeletal role in a small test world. A press or call asks for an action, and the
 * current frame, the cancel budget, the cooldown and the hurt state decide whether it is granted.
 * The first fixture settles its role before each test, so the counts start from rest; the second
 * leaves building and removing roles to its tests.
 */
#include <gtest/gtest.h>

#include "platform/runtime/ClassRegistry.hpp"
#include "qxgame/debug/QXError.hpp"
#include "qxgame/display/DragonRole.hpp"
#include "qxgame/utils/MapAssestManage.hpp"
#include "qxgame/utils/RoleAssestManage.hpp"
#include "support/qxgame/RoleWorld.hpp"

using namespace qxgame::display;

namespace {

struct RoleActions : ::testing::Test {
    testing_support::RoleWorld w;
    std::shared_ptr<DragonRole> r;
    void SetUp() override {
        r = w.hero(300, 600);
        w.settle(*r);
    }
    // Steps until the action is no longer `name`; the number of steps taken.
    int stepsWhile(const std::string& name, int limit = 200) {
        // The limit ends the loop even if the action never does, so a stuck role cannot hang the
        // run.
        int n = 0;
        while (r->actionName() == name && n < limit) {
            w.steps(1);
            ++n;
        }
        return n;
    }
};

TEST_F(RoleActions, AttackEndsAtTheStopFrameOnceTheInputWindowHasClosed) {
    r->onDown(74);
    EXPECT_EQ(r->actionName(), "普通攻击");
    EXPECT_TRUE(r->isLock());
    EXPECT_EQ(r->keyHitMath(), 18);
    w.steps(1);
    // The 1 is the step taken just above. With a window of 18 steps, an end at frame 5 would show
    // up as a count below 19.
    int first = 1 + stepsWhile("普通攻击");
    // Frame 5 comes while the window is open and is passed; frame 20 ends the attack.
    EXPECT_GE(first, 19);
    EXPECT_LE(first, 23);
    w.settle(*r);

    r->onDown(74);
    w.steps(8);
    r->onUp(74);
    r->onDown(74);  // a fresh J carries the attack past frame 20
    EXPECT_EQ(r->actionName(), "普通攻击");
    int chained = 8 + stepsWhile("普通攻击");
    EXPECT_GT(chained, first + 2);
}

TEST_F(RoleActions, CancelBudgetFromFrameFourOncePerLock) {
    r->onDown(74);
    w.steps(2);
    ASSERT_LE(r->currentFrame(), 3);
    r->onDown(85);
    EXPECT_EQ(r->actionName(), "普通攻击");  // frames 0 to 3 refuse
    r->onUp(85);
    while (r->currentFrame() < 4) w.steps(1);
    r->onDown(85);
    EXPECT_EQ(r->actionName(), "旋风");
    EXPECT_EQ(r->mandatorySkill, 0);
    r->onUp(85);
    while (r->currentFrame() < 5) w.steps(1);
    // Asked only from frame 5 on, so the refusal cannot come from the rule for frames 0 to 3, just
    // from the spent budget.
    r->onDown(79);  // a second cancel: the budget is spent
    EXPECT_EQ(r->actionName(), "旋风");
    stepsWhile("旋风");
    w.steps(1);
    EXPECT_EQ(r->mandatorySkill, 1);  // refilled at the end of an unlocked step
}

TEST_F(RoleActions, SkillCooldownAndKeyMapsOnGroundAndInTheAir) {
    EXPECT_EQ(r->getActionNameFromKey("U"), "旋风");
    EXPECT_DOUBLE_EQ(r->getCD("旋风"), 1.5);
    r->playSkill("旋风");
    EXPECT_EQ(r->actionName(), "旋风");
    // The cooldown is kept in steps, 60 to the second: 1.5 * 60 = 90.
    EXPECT_EQ(r->attribute->getCD("旋风"), 90);
    stepsWhile("旋风");
    r->playSkill("旋风");
    EXPECT_NE(r->actionName(), "旋风");  // still cooling down
    w.steps(90);
    r->playSkill("旋风");
    EXPECT_EQ(r->actionName(), "旋风");
    stepsWhile("旋风");
    w.settle(*r);

    r->onDown(75);
    w.steps(2);
    EXPECT_EQ(r->getActionNameFromKey("U"), "飞踢");  // the air map in the air
    EXPECT_TRUE(r->cheakCanPlay("U"));
    EXPECT_EQ(r->getActionNameFromKey("I"), "挣脱");  // injured skills fill both maps
}

TEST_F(RoleActions, InjuredSkillEndsTheHurtStateOthersAreRefused) {
    // A step with straight above 0 puts the role into the hurt action. The skill that may break
    // out of it also sets straight to 0, or the next step would bring the hurt action back.
    r->straight = 20;
    w.steps(1);
    EXPECT_EQ(r->actionName(), "受伤");
    EXPECT_TRUE(r->isInjured());
    r->onDown(85);
    EXPECT_EQ(r->actionName(), "受伤");
    r->playSkill("挣脱");
    EXPECT_EQ(r->actionName(), "挣脱");
    EXPECT_EQ(r->straight, 0);
}

TEST_F(RoleActions, DefenceWhileSHeldAndReleasedByAnyRequest) {
    r->onDown(83);
    w.steps(1);
    EXPECT_EQ(r->actionName(), "防御");
    EXPECT_TRUE(r->isLock());
    // The cooldown set by hand makes sure that the request fails, so the lost lock is due to the
    // request alone and not to a new action taking over.
    r->attribute->updateCD("旋风", 10);
    r->playSkill("旋风");  // refused by its cooldown, yet the defence lets go
    EXPECT_FALSE(r->isLock());
    w.steps(1);
    EXPECT_EQ(r->actionName(), "防御");  // S is still held
    r->onUp(83);
    w.steps(2);
    EXPECT_FALSE(r->isLock());
}

TEST_F(RoleActions, KeysDoNothingAtZeroHp) {
    r->attribute->hp(0);
    // jumpMath would move if the second key started a jump. The check for hp sits in the key
    // handling, which is why move() still steers.
    int counter = r->jumpMath;
    r->onDown(68);
    r->onDown(75);
    EXPECT_FALSE(r->right());
    EXPECT_EQ(r->jumpMath, counter);
    r->move(BaseRole::RIGHT);  // the steering is set all the same
    EXPECT_TRUE(r->right());
}

TEST_F(RoleActions, SkeletalFrameCountsFollowTheRate) {
    w.steps(3);
    EXPECT_EQ(r->actionName(), "待机");
    EXPECT_EQ(r->frameCount(), 24);  // 1 s at 24
    r->onDown(68);
    w.steps(4);
    EXPECT_EQ(r->actionName(), "跑步");
    EXPECT_EQ(r->fps(), 20);
    EXPECT_EQ(r->frameCount(), 23);  // 1.2 s at 20
}

TEST_F(RoleActions, CrossFadeDecisions) {
    // With canFadeIn off, the change from 受伤 to 待机 still fades, both being listed. 待机 to 跑步 is
    // cut, so it is not enough that the action being left is in the list. A weight below 1 means
    // that the fade is still running, so it has to be read soon after the change.
    r->canFadeIn = false;
    r->fadeArray = {"受伤", "待机"};
    r->straight = 2;
    w.steps(6);
    ASSERT_EQ(r->actionName(), "待机");
    auto& anim = r->dragonDisplay()->animation();
    EXPECT_EQ(anim.lastAnimationName(), "待机");
    EXPECT_LT(anim.lastAnimationState()->fadeWeight(), 1);  // from 受伤: faded
    w.steps(10);
    r->onDown(68);
    w.steps(5);
    EXPECT_EQ(anim.lastAnimationName(), "跑步");
    EXPECT_DOUBLE_EQ(anim.lastAnimationState()->fadeWeight(), 1);  // from 待机: cut
}

struct RoleBuilding : ::testing::Test {
    testing_support::RoleWorld w;
};

TEST_F(RoleBuilding, FacingScaleAndTheRegistry) {
    // The sign of the scale is the facing and its size the content scale: -1.5 is a role of size
    // 1.5 facing left.
    auto left = w.hero(300, 600, -1.5);
    EXPECT_LT(left->scaleX(), 0);
    EXPECT_DOUBLE_EQ(left->contentScale, 1.5);
    EXPECT_DOUBLE_EQ(left->dragonDisplay()->scaleY(), 1.5);

    w.addDescription("big", R"(<role type="dragonbone" initName="hero" scale="2" fps="12"><action>
        <g name="待机"><f/></g></action></role>)");
    auto cls = qxgame::core::DataCore::assetsMap->roles->getClass("big");
    ASSERT_TRUE(cls);
    EXPECT_EQ(*cls, "qxgame.display.DragonRole");
    // The rate 24 and the scale -1 are passed in, but the description's fps 12 and scale 2 win;
    // only the sign of the passed scale is kept.
    platform::runtime::Value args[] = {platform::runtime::Value("big"), platform::runtime::Value(100),
                                       platform::runtime::Value(600),   platform::runtime::Value(w.world),
                                       platform::runtime::Value(24),    platform::runtime::Value(-1)};
    auto big = platform::runtime::ClassRegistry::global().create<BaseRole>(*cls, args);
    ASSERT_TRUE(big);
    EXPECT_DOUBLE_EQ(big->contentScale, 2);  // the description's size, the given facing
    EXPECT_LT(big->scaleX(), 0);
    EXPECT_EQ(big->fps(), 12);
    EXPECT_EQ(big->troopid, -1);
    // The body's link back to its role is weak, so it does not keep the role alive.
    EXPECT_EQ(big->body()->userData.ref.lock(), big);

    EXPECT_THROW(std::make_shared<DragonRole>("nobody", 0, 0, w.world), qxgame::debug::QXError);
}

TEST_F(RoleBuilding, DisposeLeavesNoBodyBehind) {
    auto r = w.hero(300, 600);
    w.steps(2);
    auto* space = w.world->physicsSpace();
    size_t before = space->bodies().size();
    // The results are read after one more step, and bodies are counted against the number before,
    // so others in the space do not matter.
    r->discarded();
    w.steps(1);
    EXPECT_TRUE(r->disposed());
    EXPECT_EQ(space->bodies().size(), before - 1);
    EXPECT_TRUE(w.world->getRoleList().empty());
}

}  // namespace
