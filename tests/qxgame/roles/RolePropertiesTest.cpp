/*
 * Checks what a role exposes to the rest of the game: cooldown notices, the fog light, the small
 * bar, the live rectangle, state copies, body tags and buffs. The fixture puts a hero at 300, 600
 * and lets it settle before a test starts, so positions and action names begin from a standing
 * idle. Tests then change a property or press a key, advance the world in counted steps and read
 * the role back. Several go through setField, getField or callMethod to cover the names bound for
 * scripts.
 */
#include <gtest/gtest.h>

#include "platform/runtime/ClassRegistry.hpp"
#include "qxgame/buff/Poisoning.hpp"
#include "qxgame/core/IRunModel.hpp"
#include "qxgame/display/FogSprite.hpp"
#include "qxgame/tmx/Map.hpp"
#include "support/qxgame/RoleWorld.hpp"

using namespace qxgame::display;
using platform::runtime::Value;

namespace {

// While claimFrames is true, onRoleFrame reports the role's step as taken and the role skips its
// own. Skill names land in cds in the order in which the cooldown notices arrive.
struct Model : qxgame::core::IRunModel {
    bool claimFrames = false;
    std::vector<std::string> cds;
    bool onRoleFrame(BaseRole&) override { return claimFrames; }
    void onCDChange(BaseRole&, const std::string& skill) override { cds.push_back(skill); }
};

struct Ticker : DisplayObjectContainer {
    int frames = 0;
    void onFrame() override { ++frames; }
};

struct RoleProperties : ::testing::Test {
    testing_support::RoleWorld w;
    std::shared_ptr<DragonRole> r;
    void SetUp() override {
        r = w.hero(300, 600);
        w.settle(*r);
    }
};

TEST_F(RoleProperties, RunModelMayTakeTheRoleStepAndHearsCooldowns) {
    auto model = std::make_shared<Model>();
    w.world->runModel = model;
    r->attribute->updateCD("旋风", 1);
    model->claimFrames = true;
    r->onDown(68);
    double x0 = r->x();
    w.steps(10);
    // updateCD with 1 gives a count of 60, which goes down by one per step the role runs. Ten
    // claimed steps leave 60, and the ten released ones below leave 50.
    EXPECT_EQ(r->attribute->getCD("旋风"), 60);  // the step did not run: nothing counted down
    EXPECT_EQ(r->actionName(), "待机");
    EXPECT_NEAR(r->x(), x0, 1);
    model->claimFrames = false;
    w.steps(10);
    EXPECT_EQ(r->attribute->getCD("旋风"), 50);
    EXPECT_EQ(r->actionName(), "跑步");
    r->onUp(68);
    // These 60 steps outlast the 50 still on the cooldown, so the first playSkill is accepted.
    w.steps(60);
    r->playSkill("旋风");
    EXPECT_EQ(model->cds, (std::vector<std::string>{"旋风"}));
    r->playSkill("旋风");  // refused by its cooldown: nothing more to hear
    EXPECT_EQ(model->cds.size(), 1u);
}

TEST_F(RoleProperties, FogLightFollowsAboveTheFeet) {
    auto fog = std::make_shared<FogSprite>(r, 1, 1);
    r->setFogSprite(fog);
    EXPECT_EQ(r->getFogSprite(), fog);
    fog->onFrame();
    EXPECT_DOUBLE_EQ(fog->x(), r->x());
    EXPECT_DOUBLE_EQ(fog->y(), r->y() - 50);
}

TEST_F(RoleProperties, SmallBarStepsWithTheRole) {
    auto bar = std::make_shared<Ticker>();
    // The bar goes in through the bound field name as a generic host object, and the role must
    // recover the same object from it.
    r->setField("minihp", Value(std::static_pointer_cast<platform::runtime::HostObject>(bar)));
    EXPECT_EQ(r->minihp, bar);
    w.steps(5);
    EXPECT_EQ(bar->frames, 5);
}

TEST_F(RoleProperties, LiveRectFromAnEventRectangle) {
    r->liveRectEvent("nowhere");
    EXPECT_FALSE(r->liveRect);
    r->setField("liveRectEvent", Value("arena"));
    ASSERT_TRUE(r->liveRect);
    EXPECT_EQ(*r->liveRect, (platform::display::Rectangle{40, 100, 500, 120}));
    Value seen = r->getField("liveRect");  // what the AI reads
    EXPECT_EQ(platform::runtime::toNumber(seen.get("width")), 500);
    r->liveRectEvent("nowhere");  // no such rectangle: kept
    EXPECT_TRUE(r->liveRect);
}

TEST_F(RoleProperties, StateExperienceAndStandingOnTop) {
    r->beHitCount = 3;
    auto s = r->copyState();
    EXPECT_EQ(s.actionName, "待机");
    EXPECT_EQ(s.beHitCount, 3);

    r->attribute->setValue("expRewards", 10);
    r->attribute->setValue("growth", 10);
    r->attribute->exp(0);  // level 1: 10 x (1 + 5) - 0
    EXPECT_EQ(r->exp(), 60);

    auto floor = w.world->map()->terrainBodies().front();
    EXPECT_TRUE(r->isTop(*floor));
    // Lifting the role is not enough by itself: the world has to step before the contact with the
    // floor is gone.
    r->setY(300);
    w.steps(2);
    EXPECT_FALSE(r->isTop(*floor));
}

// Game code and contacts tell a role's main body from its other bodies by its tags.
TEST_F(RoleProperties, TheMainBodyIsTaggedWithItsRole) {
    auto& tags = r->body()->userData;
    EXPECT_EQ(tags.role.lock(), r);
    EXPECT_EQ(tags.ref.lock(), r);
    EXPECT_TRUE(tags.rolebase);
    ASSERT_TRUE(r->dbody());
    EXPECT_FALSE(r->dbody()->userData.rolebase);
    EXPECT_TRUE(r->dbody()->userData.role.expired());
}

TEST_F(RoleProperties, BuffsThroughTheBoundNames) {
    // A poisoning is added through the role's bound addBuff, once at most.
    qxgame::buff::BUFF::createPoisoning(r, 0.1, 5);
    qxgame::buff::BUFF::createPoisoning(r, 0.1, 5);
    ASSERT_EQ(r->attribute->buffs.size(), 1u);
    EXPECT_TRUE(r->hasBuff<qxgame::buff::Poisoning>());
    // It reads the role's bound attribute, x and y and hurts through its bound hurtNumber.
    r->onSUpdate();
    EXPECT_EQ(r->hp(), 90);

    // By class name, base classes through the registry's parents.
    auto& reg = platform::runtime::ClassRegistry::global();
    // The registry is shared by the whole process, so the class is added just when absent and
    // removed again by the test that added it.
    bool had = reg.has("qxgame.buff.Poisoning");
    if (!had) reg.add("qxgame.buff.Poisoning", nullptr, "qxgame.buff.BuffRef");
    struct Case {
        const char* cls;
        bool found;
    } cases[] = {{"qxgame.buff.Poisoning", true}, {"qxgame.buff.BuffRef", true}, {"game.buff.Fire", false}};
    for (auto c : cases) {
        Value args[] = {Value(c.cls)};
        EXPECT_EQ(r->callMethod("hasBuff", args).isHost(), c.found) << c.cls;
    }
    if (!had) reg.remove("qxgame.buff.Poisoning");
}

}  // namespace
