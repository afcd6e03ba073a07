/*
 * Launches skill effects from a caster in a small world and checks how they fly, what they do to a
 * role they hit and what they leave behind. A test first places and turns the caster and gives it
 * a role to hate, since the effects take their direction from it when launched; then it steps the
 * world or calls the hit and discard methods directly. Bursts are found in the world's effect list
 * by the name of their atlas, so that atlas must be registered before the shot ends. Much of the
 * expected motion is exact arithmetic per step, so a change of speed or gravity shows up here at
 * once.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "game/buff/AvoidFire.hpp"
#include "game/buff/Deceleration.hpp"
#include "game/buff/Fire.hpp"
#include "game/buff/SpeedControl.hpp"
#include "game/role/GQQRole.hpp"
#include "game/role/RoleInclude.hpp"
#include "game/skill/SkillInclude.hpp"
#include "platform/audio/Sound.hpp"
#include "platform/audio/TestWav.hpp"
#include "platform/runtime/ClassRegistry.hpp"
#include "platform/runtime/Random.hpp"
#include "qxgame/core/GameCore.hpp"
#include "qxgame/core/SoundCore.hpp"
#include "qxgame/data/RoleXMLData.hpp"
#include "qxgame/display/DamageActor.hpp"
#include "support/qxgame/RoleWorld.hpp"

namespace {

using namespace game::skill;
using platform::runtime::Value;
using qxgame::display::DragonRole;
using qxgame::display::EffectDisplay;

// The caster stands at (300, 600) on the fixture floor (y 600), facing right; the hero of the
// world is a second role of another troop.
struct Skills : ::testing::Test {
    // Declared first and so destroyed last: the roles below are released while their world still
    // stands.
    testing_support::RoleWorld w;
    std::shared_ptr<DragonRole> caster, hero;

    Skills() {
        qxgame::display::registerEffectClasses();
        registerSkillClasses();
        caster = w.hero(300, 500);
        caster->troopid = 0;
        // The pepper test expects a burn of 40, the same number as this power.
        caster->attribute->setValue("power", 40);
        caster->attribute->setValue("desire", 100);
        hero = w.hero(800, 600);
        w.world->role(hero);
        // A fixed seed makes random parts, such as the tomato's drift, repeat from run to run.
        platform::runtime::Random::seed(3);
        // The shots' own atlas and those of the bursts. "yuanbao_fx" is left out: one test adds
        // it, another relies on its absence.
        for (auto name : {"shot", "mooncake_effect_a", "octopus_effect", "noodle_effect", "cucumber_effect"})
            atlas(name, 4);
    }
    ~Skills() override {
        // These hooks are static and would outlast the fixture; cleared, they cannot lead a later
        // test into a world that is gone.
        qxgame::data::RoleXMLData::spawnEffect = nullptr;
        qxgame::display::DamageActor::createSpark = nullptr;
    }
    // An effect atlas of frames of 40 x 20 (no hit polygon).
    void atlas(const std::string& name, int frames, const std::string& rootAttrs = "") {
        std::string xml = "<TextureAtlas imagePath=\"" + name + ".png\" " + rootAttrs + ">";
        // The frames share one region at the origin, so a 40 x 20 picture serves any number of
        // them. They are named by index: "shot0" to "shot3" for four.
        for (int i = 0; i < frames; ++i)
            xml += "<SubTexture name=\"" + name + std::to_string(i) +
                   "\" x=\"0\" y=\"0\" width=\"40\" height=\"20\"/>";
        w.addAtlas(name, xml + "</TextureAtlas>", 40, 20);
    }
    // The effect gets a plain pointer to the caster, while the test and the world share the effect
    // itself. That lets a test still read disposed() and the position after the world has dropped
    // it.
    template <class T>
    std::shared_ptr<T> launch(const std::string& name = "shot", Value data = Value()) {
        auto fx = std::make_shared<T>(name, data, caster.get());
        w.world->addChild(fx);
        return fx;
    }
    int count(const std::string& name) const {
        int n = 0;
        // Adds 1 for each match. Effects that have left the world are not counted, so a test must
        // look before a burst has played out.
        for (auto& fx : w.world->getEffects()) n += fx->target() == name;
        return n;
    }
    // Effect data with nothing but a time, for shots a test wants to follow over many steps.
    static Value looping(int steps) { return Value::object({{"time", Value(steps)}}); }
};

TEST_F(Skills, EveryClassIsRegisteredUnderItsFullName) {
    auto& reg = platform::runtime::ClassRegistry::global();
    const char* names[] = {"MilkEffect",    "Mushrooms_eff_d", "WatermelonEffect", "PepperEffect",
                           "Mooncake_a",    "Cucumber",        "Turner",           "NoodleEffect",
                           "OctopusEffect", "VolcanoFireball", "Tufu_gold",        "Tomato",
                           "YuanbaoEff"};
    for (auto* n : names) {
        std::string full = std::string("game.skill.") + n;
        // One argument list is used for each class, so all the constructors must be reachable
        // through the registry with these five values.
        Value args[] = {Value("shot"), Value(), Value(caster), Value(1), Value(1)};
        auto fx = reg.create<EffectDisplay>(full, platform::runtime::Args(args, 5));
        // Stops at the first class that cannot be made, as the lines below use the pointer.
        ASSERT_TRUE(fx) << full;
        EXPECT_EQ(fx->className(), full);
        EXPECT_TRUE(reg.isA(full, "qxgame.display.EffectDisplay")) << full;
        fx->dispose();
    }
}

TEST_F(Skills, MooncakeFliesLevelWithoutATargetAndAimsOnceWithOne) {
    auto target = w.hero(600, 500);
    target->troopid = 1;
    // The aim point lies a quarter of the target's height above its y, cut to whole pixels, and
    // the speed along the line is 10. With a height of 80 and a whole cy, the target 300 to the
    // right gives dy = 20 and d = 300.67, so the steps are 9.98 and -0.67.
    double cx = caster->x(), cy = caster->y(), quarter = 0.25 * target->height();
    double dy = std::fabs(std::trunc(std::trunc(cy - quarter) - cy)), d = std::hypot(300.0, dy);
    struct Case {
        const char* what;
        // Without a target the sign runs against the facing: facing left expects +10, facing right
        // -10. The bursting tests use face(true) for that reason to fly toward higher x.
        bool faceLeft, aimed;
        double targetX, targetY;
        double stepX, stepY;
    } cases[] = {
        {"no target, facing right", false, false, 0, 0, -10, 0},
        {"no target, facing left", true, false, 0, 0, 10, 0},
        {"aimed right and up", false, true, cx + 300, cy, 10 * 300 / d, -10 * dy / d},
        {"aimed left and down", false, true, cx - 300, cy + 2 * quarter + 50,
         -10 * 300 / std::hypot(300.0, std::trunc(quarter + 50)),
         10 * std::trunc(quarter + 50) / std::hypot(300.0, std::trunc(quarter + 50))},
        {"on the aim point flies level", false, true, cx, cy + quarter + 0.5, -10, 0},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        caster->face(c.faceLeft);
        // The hate of the previous case would otherwise still aim the next shot.
        caster->clearHate();
        if (c.aimed) {
            // The target is moved before the launch, because the aim is taken there and not
            // refreshed.
            target->setX(c.targetX);
            target->setY(c.targetY);
            caster->hate(target);
        }
        auto fx = launch<Mooncake_a>();
        EXPECT_NEAR(fx->xStep, c.stepX, 1e-6);
        EXPECT_NEAR(fx->yStep, c.stepY, 1e-6);
        // In the last case both distances are 0 after truncation, and dividing by the length of
        // that line would give NaN.
        EXPECT_FALSE(std::isnan(fx->x()) || std::isnan(fx->y()));
        fx->discarded();
    }
    // The aim is taken once: the target stepping away changes nothing.
    target->setX(cx + 300);
    target->setY(cy);
    caster->face(false);
    caster->hate(target);
    auto fx = launch<Mooncake_a>();
    double sx = fx->xStep;
    target->setX(100);
    w.steps(3);
    // Compared exactly: the step must be left untouched, not merely worked out again to nearly the
    // same value.
    EXPECT_EQ(fx->xStep, sx);
    // Three steps of almost 10 each carry it about 30 to the right, although the target now stands
    // on the left.
    EXPECT_GT(fx->x(), cx + 20);
    fx->discarded();
}

TEST_F(Skills, MooncakeBurstsOnTerrainAndYuanbaoInGold) {
    // Level flight from the caster's x toward the block at 1400 (y 560 to 600): x steps +10.
    caster->setX(1300);
    caster->setY(590);
    caster->face(true);
    // Must be there before the gold shot ends, or its burst is skipped, as the next test shows.
    atlas("yuanbao_fx", 4);
    auto moon = launch<Mooncake_a>();
    auto gold = launch<YuanbaoEff>();
    auto tofu = launch<Tufu_gold>();
    // About 100 px at 10 a step need some ten steps; the bound of 30 keeps a shot that never ends
    // from hanging the test.
    for (int i = 0; i < 30 && !(moon->disposed() && gold->disposed() && tofu->disposed()); ++i) w.steps(1);
    EXPECT_TRUE(moon->disposed() && gold->disposed() && tofu->disposed());
    EXPECT_EQ(count("mooncake_effect_a"), 1);
    EXPECT_EQ(count("yuanbao_fx"), 1);
    EXPECT_EQ(w.world->getEffects().size(), 2u);  // the tofu's shot leaves nothing
    for (auto& fx : w.world->getEffects()) {
        EXPECT_GT(fx->x(), 1400) << "moved right by half its width";
        EXPECT_EQ(fx->owner(), caster);
    }
}

TEST_F(Skills, AMissingBurstIsSkippedWithALineNamingIt) {
    // Set up before the launch so that the line written when the shot ends is caught.
    testing_support::TraceCapture trace;
    caster->setX(1300);
    caster->setY(590);
    caster->face(true);
    auto fx = launch<YuanbaoEff>();  // no "yuanbao_fx" here
    for (int i = 0; i < 30 && !fx->disposed(); ++i) w.steps(1);
    EXPECT_TRUE(fx->disposed());
    EXPECT_TRUE(trace.contains("yuanbao_fx"));
    EXPECT_TRUE(w.world->getEffects().empty());
}

TEST_F(Skills, TomatoBouncesFourTimesAndGoesAtTheFifthTouch) {
    caster->setX(600);
    caster->setY(560);
    auto fx = launch<Tomato>("shot", looping(999));
    // The drift is drawn from the half-open range -4 to 4, so -4 itself may occur and 4 may not.
    EXPECT_GE(fx->xStep, -4);
    EXPECT_LT(fx->xStep, 4);
    fx->xStep = 0;              // straight down onto the floor
    std::vector<double> after;  // the y step right after each bounce
    // A change of the budget is how the loop notices a bounce.
    int budget = fx->budget;
    for (int i = 0; i < 2000 && !fx->disposed(); ++i) {
        double before = fx->yStep;
        w.steps(1);
        // The fifth touch ends the tomato and is no bounce, so it must not reach the list.
        if (fx->disposed()) break;
        if (fx->budget != budget) {
            budget = fx->budget;
            after.push_back(fx->yStep);
            // Within the step gravity first adds 0.25, then the bounce turns the speed and keeps
            // 0.7 of it: 10 becomes -0.7 * 10.25 = -7.175.
            EXPECT_NEAR(fx->yStep, -0.7 * (before + 0.25), 1e-9);
            EXPECT_DOUBLE_EQ(fx->squash, 0.5);
        }
    }
    EXPECT_TRUE(fx->disposed());
    ASSERT_EQ(after.size(), 4u);
    // As each rebound loses speed, the heights shrink too.
    for (size_t i = 1; i < after.size(); ++i) EXPECT_LT(std::fabs(after[i]), std::fabs(after[i - 1]));
    // Thrown toward a hated role on its left, the drift is leftward.
    caster->hate(hero);
    hero->setX(100);
    // The drift is random, so a single throw could go left by luck; twenty make that unlikely.
    for (int i = 0; i < 20; ++i) {
        auto t = launch<Tomato>();
        EXPECT_LE(t->xStep, 0);
        t->discarded();
    }
}

TEST_F(Skills, TurnerComesBackToTheCaster) {
    caster->setX(600);
    caster->setY(600);
    auto fx = launch<Turner>("shot", looping(600));
    double farthest = 0;
    int steps = 0;
    while (!fx->disposed() && steps < 300) {
        w.steps(1);
        ++steps;
        // Measured only while it flies, from the caster's x of 600.
        if (!fx->disposed()) farthest = std::max(farthest, fx->x() - 600);
    }
    EXPECT_TRUE(fx->disposed());
    // 20 + 19.5 + ... + 0.5 out.
    EXPECT_NEAR(farthest, 410, 25);
    // Forty steps out leave sixty for the way back.
    EXPECT_LT(steps, 100);
    // The caster walks away: the boomerang keeps coming back at 30 a step.
    auto again = launch<Turner>("shot", looping(600));
    // Far enough not to be reached: after about 40 steps out, the 80 left at no more than 30 each
    // cover 2400 px, short of the 3600 from its start.
    caster->setX(-3000);
    for (int i = 0; i < 120; ++i) w.steps(1);
    double x0 = again->x();
    w.steps(1);
    EXPECT_NEAR(again->x() - x0, -30, 1e-6);
    again->discarded();
}

TEST_F(Skills, PepperBurnsOnceWithinItsFiveSecondsUnlessFireImmune) {
    auto fx = launch<PepperEffect>("shot", looping(600));
    // Called directly, so the test depends on neither flight nor hit polygon. The second hit must
    // not add a second fire.
    fx->onHitRole(*hero);
    fx->onHitRole(*hero);
    ASSERT_EQ(hero->attribute->buffs.size(), 1u);
    auto fire = std::dynamic_pointer_cast<game::buff::Fire>(hero->attribute->buffs[0]);
    ASSERT_TRUE(fire);
    EXPECT_EQ(fire->targetName(), "Fire");
    EXPECT_EQ(fire->currentTime(), 5);
    EXPECT_EQ(fire->hurt(), 40);
    EXPECT_FALSE(fx->disposed());  // the flame goes on
    // The earlier fire is removed first, so the check below sees just what the hit on an immune
    // role does.
    hero->attribute->buffs.clear();
    hero->addBuff(std::make_shared<game::buff::AvoidFire>("AvoidFire", hero->weak_from_this(), -1));
    fx->onHitRole(*hero);
    EXPECT_FALSE(hero->hasBuff<game::buff::Fire>());
    fx->discarded();
}

TEST_F(Skills, SeedsAndMilkSlowOnceUnlessImmuneAndAreSpent) {
    for (bool milk : {false, true}) {
        SCOPED_TRACE(milk ? "milk" : "watermelon");
        hero->attribute->buffs.clear();
        // Two shots are needed because each is spent on its hit; the second shows that the slowing
        // does not stack.
        std::shared_ptr<EffectDisplay> a, b;
        if (milk) {
            a = launch<MilkEffect>("shot", looping(600));
            b = launch<MilkEffect>("shot", looping(600));
        } else {
            a = launch<WatermelonEffect>("shot", looping(600));
            b = launch<WatermelonEffect>("shot", looping(600));
        }
        a->onHitRole(*hero);
        b->onHitRole(*hero);
        EXPECT_TRUE(a->disposed() && b->disposed());
        ASSERT_EQ(hero->attribute->buffs.size(), 1u);
        EXPECT_TRUE(hero->hasBuff<game::buff::Deceleration>());
        EXPECT_EQ(hero->attribute->buffs[0]->currentTime(), 5);
    }
    hero->attribute->buffs.clear();
    // This buff is what keeps the slowing off.
    hero->addBuff(std::make_shared<game::buff::SpeedControl>("SpeedControl", hero->weak_from_this(), -1));
    launch<WatermelonEffect>("shot", looping(600))->onHitRole(*hero);
    EXPECT_FALSE(hero->hasBuff<game::buff::Deceleration>());
}

TEST_F(Skills, OctopusBubbleBurstsOnlyWhileItsCasterLives) {
    auto fx = launch<OctopusEffect>();
    // Discarding by hand brings the burst too, not just a hit or the end of its life.
    fx->discarded();
    ASSERT_EQ(count("octopus_effect"), 1);
    auto burst = w.world->getEffects().back();
    EXPECT_EQ(burst->beHitData()->moveX, 10);
    EXPECT_EQ(burst->beHitData()->straight, 30);
    EXPECT_GT(burst->x(), fx->x());
    // Removed so that the next count sees the second bubble's burst alone.
    burst->discarded();
    // Ended by its own lifetime just the same.
    auto timed = launch<OctopusEffect>();
    for (int i = 0; i < 60 && !timed->disposed(); ++i) w.steps(1);
    EXPECT_TRUE(timed->disposed());
    EXPECT_EQ(count("octopus_effect"), 1);
    w.world->getEffects().back()->discarded();
    // The caster dies before the bubble ends; with no living caster the bubble goes without a
    // burst.
    caster->attribute->hp(0);
    launch<OctopusEffect>()->discarded();
    EXPECT_EQ(count("octopus_effect"), 0);
}

TEST_F(Skills, NoodleChainHoldsElevenJetsAndFiveSounds) {
    // The mixer is opened before the sound is decoded and played, and closed at the end after the
    // sound core has been released.
    platform::audio::Mixer::open();
    auto& sounds = qxgame::core::GameCore::soundCore;
    sounds = std::make_unique<qxgame::core::SoundCore>();
    sounds->updateSound();
    // The sound has to be in the assets before the first jet is launched, or there is nothing to
    // count.
    w.scope.assets->sounds["04_fbmg_attack"] = platform::audio::Sound::decode(testing_support::squareWav(50));
    auto first = launch<NoodleEffect>("noodle_effect");
    // Starts at 1 for the jet launched by hand; ten more must follow by themselves.
    int seen = 1;
    double lastX = first->x();
    std::shared_ptr<EffectDisplay> current = first;
    for (int i = 0; i < 600 && !w.world->getEffects().empty(); ++i) {
        w.steps(1);
        sounds->updateSound();
        auto now = w.world->getEffects();
        // A new jet is known by the last effect in the list being another object than before.
        // Holding the current one by shared pointer keeps its address from being reused, which
        // could hide a change.
        if (!now.empty() && now.back() != current) {
            current = now.back();
            ++seen;
            EXPECT_LT(current->x(), lastX);  // each a fifth of a width back
            lastX = current->x();
        }
    }
    EXPECT_EQ(seen, 11);
    EXPECT_EQ(sounds->playSoundCount(), 5);
    // Clears the global sound core, so later tests do not find this one.
    sounds.reset();
    platform::audio::Mixer::close();
}

TEST_F(Skills, CucumberArcsTowardTheHeroAndSplashesOnTheGround) {
    // Its first step comes as it is added: 20 and 5, then 20 x 0.97 and 4.5.
    caster->face(true);
    auto left = launch<Cucumber>();
    // The push loses 3 percent with each step, so after the launch it is 19.4 and no longer 20.
    EXPECT_NEAR(left->x_s, 20 * 0.97, 1e-9);
    left->discarded();
    caster->face(false);
    auto fx = launch<Cucumber>("shot", looping(600));
    EXPECT_NEAR(fx->x_s, -20 * 0.97, 1e-9);  // the fixture's hero is not of the game's hero class
    double x0 = fx->x(), y0 = fx->y();
    w.steps(1);
    // The position moves by the negative of x_s: -19.4 carries it 19.4 to the right, using the
    // value from before this step's loss.
    EXPECT_NEAR(fx->x() - x0, 20 * 0.97, 1e-9);
    // The rise weakens by 0.5 a step: 5 on the launch step, 4.5 on this one, until it falls.
    EXPECT_NEAR(fx->y() - y0, -4.5, 1e-9);
    for (int i = 0; i < 120 && !fx->disposed(); ++i) w.steps(1);
    EXPECT_TRUE(fx->disposed());
    ASSERT_EQ(count("cucumber_effect"), 1);
    EXPECT_NEAR(w.world->getEffects().back()->y(), 600, 30);
}

// With the game's own hero in the world the throw is scaled to reach it: a hero 200 px away
// halves the push.
TEST_F(Skills, CucumberScalesItsArcByTheDistanceToTheGameHero) {
    // The role's assets and class are registered before a role of that name is built.
    w.addDemoRole("gqq1");
    game::role::registerRoleClasses();
    auto gqq = std::make_shared<game::role::GQQRole>("gqq1", 500, 600, w.world, 24, 1, 1,
                                                     testing_support::RoleWorld::attributes());
    w.world->addRole(gqq);
    // Replaces the fixture's hero as the world's hero, which the throw measures its distance to.
    w.world->role(gqq);
    caster->face(false);
    auto fx = launch<Cucumber>("shot", looping(600));
    // The caster is at 300 and the hero at 500: 200 / 400 halves the push of 20 to 10, and the
    // first step leaves 9.7.
    EXPECT_NEAR(fx->x_s, -20 * (200.0 / 400) * 0.97, 1e-9);
    fx->discarded();
    caster->face(true);  // facing away from it: the full push to the left
    auto away = launch<Cucumber>("shot", looping(600));
    EXPECT_NEAR(away->x_s, 20 * 0.97, 1e-9);
    away->discarded();
}

// A projectile that lands on a role bursts where it struck and is gone; the target is hurt.
TEST_F(Skills, MooncakeBurstsAfterALandedHit) {
    // The shared "shot" atlas has no hit polygon; this frame carries one, so the shot can strike
    // during normal steps.
    w.addAtlas(
        "hit_shot",
        R"(<TextureAtlas imagePath="hit_shot.png"><SubTexture name="hit_shot0" x="0" y="0" width="40" height="20" hitPoint="-20,-30 20,-30 20,10 -20,10" hitEffect="50"/></TextureAtlas>)",
        40, 20);
    hero->setX(500);
    caster->setY(590);
    caster->attribute->setValue("shooting", 100);
    // Aims the shot at the hero, 200 px to the right of the caster.
    caster->hate(hero);
    auto fx = launch<Mooncake_a>("hit_shot", looping(600));
    int before = hero->hp();
    for (int i = 0; i < 60 && !fx->disposed(); ++i) w.steps(1);
    ASSERT_TRUE(fx->disposed());
    EXPECT_LT(hero->hp(), before);
    ASSERT_EQ(count("mooncake_effect_a"), 1);
    auto burst = w.world->getEffects().back();
    // The caster is 200 px away, so a tolerance of 60 still tells the two places apart.
    EXPECT_NEAR(burst->x(), hero->x(), 60) << "where it struck, not at the caster";
    EXPECT_EQ(burst->owner(), caster);
}

TEST_F(Skills, VolcanoFireballFallsFasterEveryStepForThreeSeconds) {
    auto fx = launch<VolcanoFireball>();
    // Three seconds at 60 steps a second.
    EXPECT_EQ(fx->continuousTime(), 180);
    double y0 = fx->y();
    w.steps(1);
    double first = fx->y() - y0;
    w.steps(1);
    double second = fx->y() - y0 - first;
    EXPECT_GT(first, 0);
    // The speed grows by 1 for each effect frame, and 24 frames over 60 steps make 0.4 a step:
    // each move is 0.4 px longer than the one before.
    EXPECT_NEAR(second - first, 24.0 / 60, 1e-6);  // one more, at the effect's 24 frames
    fx->discarded();
}

}  // namespace
