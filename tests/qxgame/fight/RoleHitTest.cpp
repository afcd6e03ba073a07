#include <gtest/gtest.h>

#include "platform/display/FragmentFilter.hpp"
#include "platform/runtime/ClassRegistry.hpp"
#include "platform/runtime/Random.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/data/MonsterRefresh.hpp"
#include "qxgame/display/DamageActor.hpp"
#include "qxgame/display/EffectDisplay.hpp"
#include "qxgame/display/MissFeedback.hpp"
#include "qxgame/display/NumberFeedback.hpp"
#include "qxgame/display/Spoils.hpp"
#include "support/qxgame/RoleWorld.hpp"

using namespace qxgame::display;
using qxgame::data::BeHitData;
namespace rt = platform::runtime;

namespace {

// A monster that remembers what the hit rules told it.
class Fighter : public DragonRole {
public:
    using DragonRole::DragonRole;
    int deaths = 0;
    std::vector<BaseRole*> enemies;
    void onDie(const BeHitData* record) override {
        ++deaths;
        DragonRole::onDie(record);
    }
    void onHitEnemy(BeHitData& h, BaseRole& victim) override {
        DragonRole::onHitEnemy(h, victim);
        enemies.push_back(&victim);
    }
};

struct RoleHit : ::testing::Test {
    testing_support::RoleWorld w;
    std::shared_ptr<Fighter> hero, tofu;
    void SetUp() override {
        rt::Random::seed(7);
        hero = make(300, 1, 1);
        tofu = make(360, -1, -1);  // faces the hero
        w.settle(*hero);
        w.settle(*tofu);
        hero->attribute->setValue("shooting", 100);
        hero->attribute->setValue("power", 100);
        tofu->attribute->setValue("desire", 50);
        hero->attribute->setValue("desire", 30);
        tofu->attribute->hpmax(100000);
        tofu->attribute->hp(100000);
    }
    std::shared_ptr<Fighter> make(int x, double scale, int troop) {
        auto r = std::make_shared<Fighter>("hero", x, 600, w.world, 24, scale, troop, w.attributes());
        w.world->addRole(r);
        return r;
    }
    // The hero's attack record, as an attack frame leaves it.
    BeHitData record(int moveX = 12, int moveY = 0, int straight = 30) {
        BeHitData h(hero, moveX, moveY, straight);
        h.hitRect = {340, 520, 20, 40};
        h.cardFrame = 3;
        return h;
    }
};

TEST_F(RoleHit, LandedHitPushesStunsFreezesAndCounts) {
    tofu->attribute->setValue("gravity", 50);
    auto h = record();
    tofu->onBeHit(h);
    EXPECT_TRUE(h.lastIsHit);
    int hurt = 100000 - tofu->hp();
    EXPECT_GE(hurt, 81);  // 1 + power × [0.8, 1)
    EXPECT_LE(hurt, 100);
    EXPECT_EQ(tofu->straight, 30);
    EXPECT_DOUBLE_EQ(tofu->beHitX, 6);  // 12 at half weight
    EXPECT_EQ(tofu->hitPause, 6);
    EXPECT_EQ(tofu->cardFrame, 3);
    EXPECT_EQ(hero->cardFrame, 3);
    EXPECT_EQ(hero->hit, 1);
    EXPECT_EQ(tofu->beHitCount, 1);
    EXPECT_EQ(tofu->getHateValue(*hero), 5);  // desire 50 × 0.1
    EXPECT_EQ(hero->enemies, (std::vector<BaseRole*>{tofu.get()}));
    EXPECT_EQ(tofu->jumpMath, 1);
    // Stiffness puts it in the hurt action and counts down.
    w.steps(1);
    EXPECT_EQ(tofu->actionName(), "受伤");
    EXPECT_EQ(tofu->straight, 29);
}

TEST_F(RoleHit, HitsThatDoNothing) {
    auto h = record();
    auto ally = make(380, -1, 1);
    ally->onBeHit(h);  // same troop
    EXPECT_EQ(ally->hp(), 100);
    tofu->god = true;
    tofu->onBeHit(h);
    EXPECT_EQ(tofu->hp(), 100000);
    tofu->god = false;
    tofu->runLockAction("起身");
    tofu->onBeHit(h);
    EXPECT_EQ(tofu->hp(), 100000);
    tofu->breakAction();
    tofu->action("待机");
    // Damage while invulnerable shows nothing and takes nothing.
    tofu->god = true;
    tofu->hurtNumber(10, nullptr, {0, 0});
    EXPECT_EQ(tofu->hp(), 100000);
    tofu->god = false;
    // A dodge: the attacker's record learns of the miss; no stun, no hit-stop.
    tofu->attribute->setValue("dodgeRate", 1000);
    int misses = 0;
    for (int i = 0; i < 200; ++i) {
        tofu->onBeHit(h);
        misses += h.lastIsHit ? 0 : 1;
    }
    EXPECT_GE(misses, 180);  // 3 % still land
    EXPECT_LE(misses, 199);
    EXPECT_EQ(hero->hit, 200 - misses);
}

TEST_F(RoleHit, HitChanceFloorOverManyRolls) {
    tofu->attribute->setValue("dodgeRate", 100);
    int landed = 0;
    for (int i = 0; i < 10000; ++i) {
        auto h = record(0, 0, 0);
        tofu->onBeHit(h);
        landed += h.lastIsHit ? 1 : 0;
    }
    EXPECT_GT(landed, 240);
    EXPECT_LT(landed, 360);
}

TEST_F(RoleHit, DefenceHalvesOnlyFromTheFrontAndOnTheGround) {
    tofu->attribute->hp(1000);
    tofu->onDown(83);
    w.steps(1);
    ASSERT_EQ(tofu->actionName(), "防御");
    ASSERT_TRUE(tofu->isRightInFront(*hero));
    auto h = record();
    h.lockHurt = 40;
    tofu->onBeHit(h);
    EXPECT_EQ(tofu->hp(), 980);
    EXPECT_EQ(tofu->straight, 0);
    EXPECT_EQ(tofu->hitPause, 0);
    EXPECT_DOUBLE_EQ(tofu->beHitX, 12);  // still slides back
    EXPECT_EQ(tofu->getHateValue(*hero), 0);
    // A defence break goes through.
    h.isBreakDam = true;
    tofu->onBeHit(h);
    EXPECT_EQ(tofu->hp(), 940);
    EXPECT_EQ(tofu->straight, 30);
    // From behind the guard does not help.
    w.steps(40);
    w.settle(*tofu);
    tofu->face(false);
    ASSERT_TRUE(tofu->isDefense());
    ASSERT_FALSE(tofu->isRightInFront(*hero));
    h.isBreakDam = false;
    tofu->onBeHit(h);
    EXPECT_EQ(tofu->hp(), 900);
}

TEST_F(RoleHit, ArmourPointsAbsorbStiffnessThenRefill) {
    tofu->attribute->setValue("maxBeatBack", 2);
    tofu->attribute->setValue("beatBack", 2);
    std::vector<int> stiff;
    for (int i = 0; i < 3; ++i) {
        auto h = record();
        tofu->onBeHit(h);
        stiff.push_back(tofu->straight);
    }
    EXPECT_EQ(stiff, (std::vector<int>{0, 0, 30}));
    EXPECT_EQ(tofu->attribute->beatBack(), 2);
}

TEST_F(RoleHit, GoldenVictimDoesNotSpoilTheRecordForTheNext) {
    auto other = make(390, -1, -1);
    w.settle(*other);
    tofu->golden(120);
    auto h = record(12, 20, 30);
    tofu->onBeHit(h);
    other->onBeHit(h);
    EXPECT_LT(tofu->hp(), 100000);
    EXPECT_EQ(tofu->straight, 0);
    EXPECT_DOUBLE_EQ(tofu->beHitX, 0);
    EXPECT_DOUBLE_EQ(tofu->beHitY, 0);
    EXPECT_EQ(tofu->cardFrame, 3 + 4);  // golden's extra hit-stop stays
    EXPECT_EQ(h.moveX, 12);
    EXPECT_EQ(h.moveY, 20);
    EXPECT_EQ(other->straight, 30);
    EXPECT_DOUBLE_EQ(other->beHitX, 12);
    EXPECT_DOUBLE_EQ(other->beHitY, 20);
    // Seconds become steps; ending it takes the picture's filter away.
    other->goldenTime(2.5);
    EXPECT_EQ(other->golden(), 150);
    other->display()->setFilter(std::make_shared<platform::display::ColorMatrixFilter>());
    rt::Value stop[] = {rt::Value(0)};
    other->callMethod("goldenTime", stop);
    EXPECT_EQ(other->golden(), 0);
    EXPECT_EQ(other->display()->filter(), nullptr);
}

TEST_F(RoleHit, LaunchThenFlightThenGettingUp) {
    tofu->face(false);
    auto h = record(5, 20, 30);
    tofu->onBeHit(h);
    EXPECT_TRUE(tofu->blow);
    EXPECT_FALSE(tofu->blow2);  // the first soft lift of a landing does not fly
    EXPECT_EQ(tofu->blowTime, 1);
    EXPECT_TRUE(tofu->isJump());
    EXPECT_LT(tofu->scaleX(), 0);  // turned to face the attacker
    // A second lift before it lands sends it flying.
    tofu->onBeHit(h);
    EXPECT_TRUE(tofu->blow2);
    EXPECT_EQ(tofu->blowTime, 2);
    bool gotUp = false;
    double minY = tofu->y();
    for (int i = 0; i < 300 && !gotUp; ++i) {
        w.steps(1);
        if (i == 0) {
            EXPECT_EQ(tofu->actionName(), "打飞");
        }
        minY = std::min(minY, tofu->y());
        gotUp = tofu->actionName() == "起身";
    }
    ASSERT_TRUE(gotUp);
    EXPECT_LT(minY, 560);  // it really went up
    EXPECT_TRUE(tofu->isGod());
    EXPECT_EQ(tofu->blowTime, 0);

    // A blowing record flies at once; a flat hit on a flyer keeps it up at 15 at least.
    w.settle(*tofu);
    auto b = record(5, 20, 30);
    b.blow = true;
    tofu->onBeHit(b);
    EXPECT_TRUE(tofu->blow2);
    tofu->beHitY = 2;
    auto flat = record(0, 0, 30);
    tofu->onBeHit(flat);
    EXPECT_DOUBLE_EQ(tofu->beHitY, 15);
    // A hard push that lifts flies at once.
    auto other = make(420, -1, -1);
    auto hard = record(12, 20, 30);
    other->onBeHit(hard);
    EXPECT_TRUE(other->blow2);
}

TEST_F(RoleHit, AttackFrameStrikesOnceAndHatesEvenItsOwnSide) {
    auto ally = make(330, -1, 1);
    w.settle(*ally);
    hero->onDown(74);
    for (int i = 0; i < 30; ++i) w.steps(1);
    EXPECT_LT(tofu->hp(), 100000);
    int once = tofu->hp();
    EXPECT_EQ(ally->hp(), 100);
    EXPECT_EQ(hero->hp(), 100);  // never its own victim
    EXPECT_EQ(hero->getHateValue(*tofu), 3);
    EXPECT_EQ(hero->getHateValue(*ally), 3);
    EXPECT_EQ(hero->hit, 1);
    for (int i = 0; i < 30; ++i) w.steps(1);
    EXPECT_EQ(tofu->hp(), once);
}

TEST_F(RoleHit, AttackFrameStrikesADestructibleActor) {
    tofu->setX(1200);  // out of reach
    w.steps(5);
    w.addAtlas(
        "crate",
        R"(<TextureAtlas imagePath="c.png"><SubTexture name="crate0" x="0" y="0" width="20" height="20"/>)"
        "</TextureAtlas>");
    auto crate = std::make_shared<DamageActor>("crate");
    w.world->addChild(crate);
    crate->setX(340);
    crate->setY(560);
    crate->createBody({{-10, -10}, {10, -10}, {10, 10}, {-10, 10}}, platform::physics::BodyType::Static);
    ASSERT_TRUE(crate->body());
    if (!crate->body()->space()) w.world->physicsSpace()->add(crate->body());
    hero->onDown(74);
    for (int i = 0; i < 30; ++i) w.steps(1);
    EXPECT_EQ(crate->hp, 29);
    EXPECT_EQ(hero->hit, 1);  // the combo counts it
}

TEST_F(RoleHit, HateTableFindsTheMostHatedLiveRole) {
    auto far = make(900, -1, -1);
    hero->hate(tofu);
    hero->hate(far);
    hero->hate(far);
    EXPECT_EQ(hero->getHateRole(), far);
    EXPECT_EQ(hero->getHateValue(*far), 6);
    // A role that left the world drops out of the table.
    far->removeFromParent();
    EXPECT_EQ(hero->getHateRole(), tofu);
    EXPECT_EQ(hero->getHateDict().size(), 1u);
    // The table does not keep a role alive.
    std::weak_ptr<Fighter> gone = far;
    far->dispose();
    far = nullptr;
    EXPECT_TRUE(gone.expired());
    // Too little desire to hate at all.
    hero->attribute->setValue("desire", 9);
    hero->clearHate();
    hero->hate(tofu);
    EXPECT_EQ(hero->getHateRole(), nullptr);
    // Reached through the bound names, as the AI does.
    hero->attribute->setValue("desire", 30);
    hero->hate(tofu);
    rt::Value v = tofu;
    EXPECT_EQ(hero->callMethod("getHateRole", {}).host<BaseRole>(), tofu);
    EXPECT_EQ(rt::toInt32(hero->callMethod("getHateValue", rt::Args(&v, 1))), 3);
}

TEST_F(RoleHit, NumbersByKind) {
    struct Made {
        int hurt;
        std::string kind;
        bool crit;
    };
    static std::vector<Made> made;
    made.clear();
    auto& reg = rt::ClassRegistry::global();
    reg.add("test.Number", [](rt::Args a) {
        made.push_back({rt::toInt32(a[0]), rt::toString(a[1]), rt::toBoolean(a[2])});
        return std::static_pointer_cast<rt::HostObject>(std::make_shared<platform::display::Sprite>());
    });
    auto saved = BaseRole::feedbackType;
    BaseRole::feedbackType = "test.Number";
    w.world->role(hero);
    auto h = record();
    h.lockHurt = 5;
    tofu->onBeHit(h);  // by the world's hero
    tofu->hurtNumber(2, nullptr, {10, 20});
    BeHitData none;
    tofu->hurtNumber(3, &none, {10, 20});
    hero->hurtNumber(4, &h, {});  // the hero's own record on the hero counts as self
    auto mon = record();
    mon.source = tofu;
    mon.lockHurt = 6;
    tofu->attribute->setValue("shooting", 100);
    hero->onBeHit(mon);
    // The way in for buffs and scripts: damage without a record at a point object.
    rt::Value args[] = {rt::Value(4), rt::Value::null(), rt::Value::object({{"x", 1}, {"y", 2}})};
    tofu->callMethod("hurtNumber", args);
    BaseRole::feedbackType = "missing.Number";
    tofu->hurtNumber(1, nullptr, {});  // no such class: hp still drops
    BaseRole::feedbackType = saved;
    reg.remove("test.Number");
    ASSERT_EQ(made.size(), 6u);
    EXPECT_EQ(made[0].kind, "self");
    EXPECT_EQ(made[0].hurt, 5);
    EXPECT_FALSE(made[0].crit);
    EXPECT_EQ(made[1].kind, "enemy");
    EXPECT_EQ(made[2].kind, "");
    EXPECT_EQ(made[4].kind, "enemy");
    EXPECT_EQ(made[5].kind, "enemy");
    EXPECT_EQ(made[5].hurt, 4);
    EXPECT_EQ(tofu->hp(), 100000 - 5 - 2 - 3 - 4 - 1);
}

TEST_F(RoleHit, TheFeedbackClassesShowTheNumberAndTheDodge) {
    registerFeedbackClasses();
    auto feedbacks = [&](auto* kind) {
        std::vector<platform::display::DisplayObject*> out;
        for (auto& c : w.world->children())
            if (dynamic_cast<decltype(kind)>(c.get())) out.push_back(c.get());
        return out;
    };
    auto h = record();
    tofu->onBeHit(h);
    auto numbers = feedbacks(static_cast<NumberFeedback*>(nullptr));
    ASSERT_EQ(numbers.size(), 1u);
    EXPECT_TRUE(h.hitRect.contains(numbers[0]->x(), numbers[0]->y()));
    tofu->attribute->setValue("dodgeRate", 1000);
    while (h.lastIsHit) tofu->onBeHit(h);
    auto dodges = feedbacks(static_cast<MissFeedback*>(nullptr));
    ASSERT_EQ(dodges.size(), 1u);
    EXPECT_TRUE(h.hitRect.contains(dodges[0]->x(), dodges[0]->y()));
}

// A number that has faded out is shown again, as it was first shown, by the next hit that would
// make the same one; one still showing, or of another value or kind, is never taken.
TEST_F(RoleHit, FadedNumbersAreShownAgainForEqualHits) {
    registerFeedbackClasses();
    auto shown = [&] {
        std::vector<std::shared_ptr<NumberFeedback>> out;
        for (auto& c : w.world->children())
            if (auto n = std::dynamic_pointer_cast<NumberFeedback>(c)) out.push_back(n);
        return out;
    };
    tofu->hurtNumber(7, nullptr, {10, 20});
    ASSERT_EQ(shown().size(), 1u);
    auto first = shown()[0];
    tofu->hurtNumber(7, nullptr, {10, 20});  // the first still shows: a second one
    ASSERT_EQ(shown().size(), 2u);
    auto second = shown()[1];
    EXPECT_NE(second, first);
    while (first->parent()) first->onFrame();
    EXPECT_LT(first->y(), 20);

    tofu->hurtNumber(8, nullptr, {0, 0});  // another value
    BeHitData none;
    tofu->hurtNumber(7, &none, {0, 0});  // another kind ("" without an attacker)
    for (auto& n : shown()) EXPECT_NE(n, first);
    tofu->hurtNumber(7, nullptr, {30, 40});
    auto again = shown().back();
    EXPECT_EQ(again, first);
    EXPECT_EQ(again->x(), 30);
    EXPECT_EQ(again->y(), 40);
    EXPECT_EQ(again->alpha(), 1);
    EXPECT_EQ(again->holdTime, 40);
    EXPECT_FALSE(again->disposed());
    EXPECT_EQ(tofu->hp(), 100000 - 7 - 7 - 8 - 7 - 7);
    // It runs out as a new one does: forty steps still, then ten to fade.
    for (int i = 0; i < 40; ++i) again->onFrame();
    EXPECT_EQ(again->y(), 39);
    while (again->parent()) again->onFrame();
}

TEST_F(RoleHit, DeathRunsOnceWhitensFadesAndLeaves) {
    auto id = tofu->identification();
    tofu->attribute->setValue("resurrectionTime", 30);
    std::weak_ptr<Fighter> weak = tofu;
    tofu->hurtNumber(1000000, nullptr, {});
    EXPECT_EQ(tofu->hp(), 0);
    w.steps(1);
    EXPECT_EQ(tofu->deaths, 1);
    EXPECT_TRUE(tofu->isDie());
    EXPECT_NE(tofu->filter(), nullptr);
    EXPECT_FALSE(qxgame::data::MonsterRefresh::singleton().resurrection(id));
    EXPECT_NEAR(tofu->alpha(), 0.9, 1e-9);
    tofu->onDown(75);  // keys and hits do nothing now
    auto h = record();
    tofu->onBeHit(h);
    EXPECT_EQ(hero->hit, 0);
    auto* fighter = tofu.get();
    tofu = nullptr;
    w.steps(8);
    EXPECT_EQ(fighter->deaths, 1);
    EXPECT_TRUE(fighter->parent());
    w.steps(1);
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(w.world->roles().size(), 1u);
}

TEST_F(RoleHit, SparksOwnHitEffectsDefenceSparkAndShake) {
    for (const char* name : {"slash", "blood", "defense"})
        w.addAtlas(name, std::string("<TextureAtlas imagePath=\"a.png\"><SubTexture name=\"") + name +
                             "0\" x=\"0\" y=\"0\" width=\"10\" height=\"10\"/></TextureAtlas>");
    auto count = [&](const std::string& name) {
        int n = 0;
        for (auto& fx : w.world->getEffects()) n += fx->targetName() == name && !fx->disposed();
        return n;
    };
    tofu->beHitEffectName("blood");
    auto h = record();
    h.cardFrame = 0;
    h.hitEffect = "slash";
    tofu->onBeHit(h);
    EXPECT_EQ(count("slash"), 1);
    EXPECT_EQ(count("blood"), 1);
    for (auto& fx : w.world->getEffects()) {
        EXPECT_TRUE(fx->unhit());
        EXPECT_EQ(fx->owner(), tofu);
        if (fx->targetName() == "slash") {
            EXPECT_TRUE(h.hitRect.contains(fx->x(), fx->y()));
        }
        if (fx->targetName() == "blood") {
            EXPECT_GE(fx->scaleX(), 0.5);  // the hero faces right
            EXPECT_LE(fx->scaleX(), 1);
        }
    }
    // Without hit-stop only a critical roll of this very hit shakes.
    EXPECT_EQ(w.world->mapVibrationTimeLeft(), 0);
    hero->attribute->setValue("crit", 100);
    h.hitVibrationSize = 9;
    tofu->onBeHit(h);
    EXPECT_TRUE(h.isCrit);
    EXPECT_GT(w.world->mapVibrationTimeLeft(), 0);
    EXPECT_EQ(w.world->vibrationSize(), 9);
    // A missing atlas is skipped.
    h.hitEffect = "nothing";
    tofu->onBeHit(h);
    EXPECT_EQ(count("nothing"), 0);
    // The guard's spark.
    w.steps(60);
    w.settle(*tofu);
    tofu->onDown(83);
    w.steps(1);
    tofu->onBeHit(h);
    EXPECT_EQ(count("defense"), 1);
}

TEST_F(RoleHit, LootIsMadeAddedAndCounted) {
    tofu->buildSpoils({"金币", "6001"});
    EXPECT_EQ(w.world->spoils().size(), 2u);
    EXPECT_EQ(qxgame::core::DataCore::getStatisticalProps("金币"), 1);
    EXPECT_EQ(qxgame::core::DataCore::getStatisticalProps("6001"), 1);
    for (auto& s : w.world->spoils()) EXPECT_NEAR(s->x(), 360, 5);
}

}  // namespace
