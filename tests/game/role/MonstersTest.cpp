/*
 * Places monsters and bosses near a hero, advances the world a step at a time and checks on which
 * count they attack, summon, change shape or die. Monsters holds the shared setup: make places a
 * role, hit lands an exact amount of damage, and the small query helpers read effects, bubbles and
 * roles back out of the world. Most checks compare counters read straight off the role with the
 * number of steps taken, so an extra or missing step changes the result. Race adds a second world
 * for the sausage and drives that one with its own step function. The kill book, message hooks,
 * current world and story events live outside the fixtures, so they are reset or removed before
 * the next test.
 */
#include <cmath>
#include <set>

#include <gtest/gtest.h>

#include "game/buff/Deceleration.hpp"
#include "game/buff/SpeedControl.hpp"
#include "game/data/Game.hpp"
#include "game/data/GameHooks.hpp"
#include "game/data/GameServices.hpp"
#include "game/other/GameMessage.hpp"
#include "game/role/Cucumber.hpp"
#include "game/role/Durian.hpp"
#include "game/role/Eggplant.hpp"
#include "game/role/Fish.hpp"
#include "game/role/GameRole.hpp"
#include "game/role/Grape.hpp"
#include "game/role/Milkmonster.hpp"
#include "game/role/MoonBoss.hpp"
#include "game/role/Mooncake.hpp"
#include "game/role/MooncakeBomb.hpp"
#include "game/role/Noodle1.hpp"
#include "game/role/Octopus.hpp"
#include "game/role/RoleInclude.hpp"
#include "game/role/Sausage.hpp"
#include "game/role/Tofu1.hpp"
#include "game/role/Tomato_black.hpp"
#include "game/role/Tufu_gold.hpp"
#include "game/role/Turkey.hpp"
#include "game/role/Xianyu.hpp"
#include "game/role/Yuanbao.hpp"
#include "game/skill/SkillInclude.hpp"
#include "game/skill/Tufu_gold.hpp"
#include "platform/display/Particles.hpp"
#include "platform/runtime/Random.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/core/GameCore.hpp"
#include "qxgame/core/PoltCore.hpp"
#include "qxgame/data/RoleXMLData.hpp"
#include "qxgame/display/DamageActor.hpp"
#include "support/qxgame/RoleWorld.hpp"

namespace {

using namespace game::role;
using qxgame::data::BeHitData;
using qxgame::display::BaseRole;
using qxgame::display::DragonRole;

// Counts kills by name for the roles and the aura.
struct Kills : game::data::KillBook {
    std::map<std::string, int32_t> counts;
    // A name seen for the first time starts at zero, because operator[] creates the entry before n
    // is added.
    void add(const std::string& id, int32_t n) override { counts[id] += n; }
    // Looks the name up with find, since operator[] would insert an entry and cannot be used in a
    // const method. A name that was never added counts as 0.
    int32_t getCount(const std::string& id) const override {
        auto it = counts.find(id);
        return it == counts.end() ? 0 : it->second;
    }
};

// Records the skills a monster asks for, then plays them as it would.
template <class T>
struct Recorded : T {
    using T::T;
    std::vector<std::string> played;
    // The name is noted before the base class acts on it, so a request counts even when it starts
    // nothing new. A skill asked for on 120 steps in a row is therefore counted 120 times, not
    // once.
    void playSkill(const std::string& name) override {
        played.push_back(name);
        T::playSkill(name);
    }
    // Compares the whole skill name and counts over the role's entire life; nothing clears the
    // list between steps.
    int count(const std::string& name) const {
        return static_cast<int>(std::count(played.begin(), played.end(), name));
    }
};

// Monsters of the fixture's skeletal role on the floor at y 600, with the fixture's hero (of
// another troop) as the world's hero at x 300.
struct Monsters : ::testing::Test {
    testing_support::RoleWorld w;
    std::shared_ptr<DragonRole> hero;
    std::shared_ptr<Kills> kills = std::make_shared<Kills>();

    // The classes are registered before the hero is created. The kill book is shared with the
    // game's static pointer, so a test can read kills the roles report and also add kills the
    // roles will see.
    Monsters() {
        qxgame::display::registerEffectClasses();
        game::skill::registerSkillClasses();
        registerRoleClasses();
        hero = w.hero(300, 600);
        hero->attribute->setValue("shooting", 100);
        w.world->role(hero);
        game::data::Game::killData = kills;
        // A fixed seed makes the random draws repeat from run to run, so a check on scattered
        // positions cannot pass one time and fail the next.
        platform::runtime::Random::seed(5);
    }
    // These pointers are static and outlive the fixture. They are cleared in the destructor body,
    // which runs before the members, so they are already null while the world is torn down.
    ~Monsters() override {
        game::data::Game::killData = nullptr;
        qxgame::data::RoleXMLData::spawnEffect = nullptr;
        qxgame::display::DamageActor::createSpark = nullptr;
    }
    // Builds any role class on the "hero" description and skeleton, whatever T is. Deaths of such
    // a monster are thus counted under "hero", as the fish test expects. The position is cut to
    // whole pixels, and bindRefs runs before the role joins the world.
    template <class T>
    std::shared_ptr<T> make(double x = 600, double y = 600) {
        auto r = std::make_shared<T>("hero", static_cast<int>(x), static_cast<int>(y), w.world, 24, 1, 0,
                                     testing_support::RoleWorld::attributes());
        r->bindRefs();
        w.world->addChild(r);
        return r;
    }
    // Goes through onBeHit with a fixed damage in lockHurt, so the role's own immunity and hit
    // counters take part. Writing attribute->hp directly, as many tests do, passes by them. From
    // 100, hits of 1 and 10 leave 89.
    void hit(BaseRole& r, int damage) {
        BeHitData h(hero, 0, 0, 0);
        h.lockHurt = damage;
        r.onBeHit(h);
    }
    // Registers an atlas whose frames are the name plus an index, such as fog0, and all show the
    // same 40 by 20 area. The width matters to the octopus test, whose tolerance includes half of
    // it.
    void atlas(const std::string& name, int frames = 4) {
        std::string xml = "<TextureAtlas imagePath=\"" + name + ".png\">";
        for (int i = 0; i < frames; ++i)
            xml += "<SubTexture name=\"" + name + std::to_string(i) +
                   "\" x=\"0\" y=\"0\" width=\"40\" height=\"20\"/>";
        w.addAtlas(name, xml + "</TextureAtlas>", 40, 20);
    }
    // Counts by dynamic type, so objects of classes derived from T are included.
    template <class T>
    int countOf() const {
        int n = 0;
        for (auto& r : w.world->getRoleList()) n += dynamic_cast<T*>(r.get()) != nullptr;
        return n;
    }
    // Looks at the world's direct children and returns the text typed so far, not the full
    // message. A bubble that has just opened therefore gives an empty string, and one already
    // removed gives no entry.
    std::vector<std::string> bubbles() const {
        std::vector<std::string> out;
        for (int i = 0; i < w.world->numChildren(); ++i)
            if (auto* m = dynamic_cast<game::other::GameMessage*>(w.world->getChildAt(i)))
                out.push_back(m->shownText());
        return out;
    }
    // Effects are matched by their target name. Those already gone from the world's list are not
    // counted.
    int effects(const std::string& name) const {
        int n = 0;
        for (auto& fx : w.world->getEffects()) n += fx->target() == name;
        return n;
    }
};

// The demo's monsters are drawn facing left and mirrored to face right; their strikes must land
// in front of them either way, not behind, and a charge carries them forward.
TEST_F(Monsters, DemoMonstersStrikeTheWayTheyFace) {
    // Every row runs twice, once facing left and once facing right, so the 13 rows make 26
    // strikes.
    struct Strike {
        const char* role;
        const char* skill;
    } strikes[] = {{"tofu1", "普通攻击"},       {"tomato_black", "普通攻击"}, {"eggplant", "普通攻击"},
                   {"eggplant", "三连击"},      {"eggplant", "冲撞"},         {"cucumber", "普通攻击"},
                   {"milkmonster", "普通攻击"}, {"fish", "普通攻击"},         {"boss_mooncake", "普通攻击"},
                   {"boss_mooncake", "重击"},   {"boss_mooncake", "冲刺"},    {"mooncake", "普通攻击"},
                   {"octopus", "普通攻击"}};
    for (auto [name, skill] : strikes) {
        w.addDemoRole(name);
        for (bool left : {true, false}) {
            SCOPED_TRACE(std::string(name) + " " + skill + (left ? " facing left" : " facing right"));
            auto monster = std::make_shared<GameRole>(name, 900, 600, w.world, 24, 1, 0,
                                                      testing_support::RoleWorld::attributes());
            monster->attribute->setValue("shooting", 100);
            monster->attribute->setValue("power", 10);
            w.world->addRole(monster);
            // With its own decisions off, the monster performs just the skill the test asks for
            // and does not turn away from the chosen side.
            monster->ai = false;
            // The two targets stand 30 px to either side of the monster at 900. Facing left puts
            // the front one at 870 and the back one at 930; facing right swaps them.
            auto front = w.hero(left ? 870 : 930, 600), back = w.hero(left ? 930 : 870, 600);
            w.settle(*monster);
            monster->face(left);
            double x0 = monster->x();
            monster->playSkill(skill);
            w.steps(60);
            EXPECT_LT(front->hp(), 100);
            EXPECT_EQ(back->hp(), 100);
            if (std::string(skill) == "冲撞" || std::string(skill) == "冲刺") {
                // The factor turns a move in the facing direction into a positive number. Facing
                // left, going from 900 to 780 gives -120 times -1, which is 120 and passes.
                EXPECT_GT((monster->x() - x0) * (left ? -1 : 1), 100) << "a charge carries it forward";
            }
            // The three roles leave the world before the next run, which puts new ones at the same
            // places. Otherwise an old target could take the strike meant for a new one.
            for (BaseRole* r : {static_cast<BaseRole*>(monster.get()), static_cast<BaseRole*>(front.get()),
                                static_cast<BaseRole*>(back.get())}) {
                w.world->removeRole(*r);
                r->dispose();
            }
        }
    }
}

TEST_F(Monsters, TheBlackTomatoThrowsTenTomatoesAtCountsEightHundredTenToNineHundred) {
    atlas("tomato_effect_b");
    auto boss = make<Tomato_black>(900, 600);
    EXPECT_TRUE(boss->isBoss);
    // An effect can stay in the list for several steps. Remembering its address makes it count
    // once, on the step it first appears.
    std::set<const void*> seen;
    std::vector<int> at;
    // Two full cycles of 901 steps, so the second one shows that the counter starts over and the
    // throws repeat at the same counts.
    for (int step = 0; step < 901 * 2; ++step) {
        w.steps(1);
        for (auto& fx : w.world->getEffects())
            if (fx->target() == "tomato_effect_b" && seen.insert(fx.get()).second) at.push_back(boss->num);
    }
    ASSERT_EQ(at.size(), 20u);
    for (int i = 0; i < 10; ++i) {
        // The throws are ten counts apart: i = 0 gives 810 and i = 9 gives 900.
        EXPECT_EQ(at[i], 810 + 10 * i);
        EXPECT_EQ(at[10 + i], 810 + 10 * i);  // the second cycle, 901 steps on
    }
}

TEST_F(Monsters, AMissingTomatoIsSkippedWithALineAndTheBossFightsOn) {
    testing_support::TraceCapture trace;
    auto boss = make<Tomato_black>(900, 600);
    // 820 steps take the boss through the throws due at counts 810 and 820, so it meets the
    // missing picture and still has to go on counting.
    for (int i = 0; i < 820; ++i) w.steps(1);
    EXPECT_TRUE(trace.contains("tomato_effect_b"));
    EXPECT_EQ(effects("tomato_effect_b"), 0);
    EXPECT_TRUE(boss->parent());
    EXPECT_EQ(boss->num, 820);
}

TEST_F(Monsters, TheOctopusFiresFromStep201BelowNinetyPercentAndArmoursAfterSevenHits) {
    atlas("octopus_bubble");
    atlas("octopus_effect");
    auto full = make<Octopus>(800, 600);
    auto hurt = make<Octopus>(900, 600);
    // 80 of 100 is below the 90 % limit, while the other octopus stays at full health. Both live
    // through the same steps, so health is what separates the one that fires from the one that
    // does not.
    hurt->attribute->hp(80);
    EXPECT_FALSE(full->ai);
    w.steps(1);
    EXPECT_TRUE(full->ai);  // 500 px right of the hero: awake at its first step
    // One step has been taken already, so these 199 bring the total to 200. The single step after
    // the check is the 201st.
    for (int i = 1; i < 200; ++i) w.steps(1);
    EXPECT_EQ(effects("octopus_bubble"), 0);
    w.steps(1);
    EXPECT_EQ(hurt->num, 2);
    EXPECT_EQ(full->num, 0);
    // Far to the right of its target it sleeps until the target comes within 700 px.
    auto far = make<Octopus>(1500, 600);
    w.steps(1);
    EXPECT_FALSE(far->ai);
    // The distance falls from 1200 px to 650, which is inside the 700 px limit.
    hero->setX(850);
    w.steps(1);
    EXPECT_TRUE(far->ai);
    // The first six hits leave golden at zero. The seventh raises it and sets the hit count back
    // to 0, so the next armour needs a new series.
    for (int i = 1; i <= 7; ++i) {
        hit(*full, 1);
        EXPECT_EQ(full->golden() > 0, i == 7) << i;
    }
    EXPECT_EQ(full->hitnum, 0);
}

TEST_F(Monsters, TheEggplantStrikesThriceAfterSixteenHitsAndWarnsBeforeItsCharge) {
    auto boss = make<Recorded<Eggplant>>(900, 600);
    // A large life keeps the sixteen single hits far from the 40 % limit that is tested at the
    // end.
    boss->attribute->hpmax(1000);
    boss->attribute->hp(1000);
    for (int i = 0; i < 15; ++i) hit(*boss, 1);
    // straight is zeroed before the step in both halves, so the checks after 15 and after 16 hits
    // start from the same value of it.
    boss->straight = 0;
    w.steps(1);
    EXPECT_EQ(boss->count("三连击"), 0);
    hit(*boss, 1);
    boss->straight = 0;
    w.steps(1);
    EXPECT_EQ(boss->count("三连击"), 1);
    // Runs until the counter stands at 351 and gives up after 500 steps, so a stuck counter fails
    // the checks instead of hanging the test. The warning must come on the very next step.
    for (int i = 0; i < 500 && boss->chong < 351; ++i) w.steps(1);
    EXPECT_TRUE(bubbles().empty());
    w.steps(1);
    EXPECT_EQ(bubbles(), std::vector<std::string>{""}) << "typed one character at a time";
    // The same pattern for the charge: nothing at 401, the charge one step later, and the counter
    // starts again from 1.
    for (int i = 0; i < 500 && boss->chong < 401; ++i) w.steps(1);
    EXPECT_EQ(boss->count("冲撞"), 0);
    w.steps(1);
    EXPECT_EQ(boss->count("冲撞"), 1);
    EXPECT_EQ(boss->chong, 1);
    // Below 40 %: fast and armoured for good.
    hit(*boss, 700);
    // 1000 less sixteen hits of 1 and one of 700 leaves 284, which is below 400.
    EXPECT_EQ(boss->attribute->speed(), 10);
    EXPECT_GT(boss->golden(), 1000000);
}

// A target more than 300 px away draws the bubbles around it instead of around the octopus, and
// the next volley follows 41 steps later.
TEST_F(Monsters, TheOctopusDropsItsBubblesNearAFarTarget) {
    atlas("octopus_bubble");
    atlas("octopus_effect");
    auto octopus = make<Octopus>(800, 600);
    octopus->attribute->hp(80);
    hero->setX(300);
    for (int i = 0; i < 201; ++i) w.steps(1);
    ASSERT_EQ(octopus->num, 2);
    // The counter resumes at 160 and not at zero. With the volley due at 201, that leaves 41 steps
    // to the next one.
    EXPECT_EQ(octopus->ups, 160);
    for (auto& fx : w.world->getEffects()) {
        if (fx->target() != "octopus_bubble") continue;
        // 300 x (random - 0.5) around the hero, then half its width toward the octopus's facing.
        EXPECT_LE(std::fabs(fx->x() - hero->x()), 150 + 20 + 1);
    }
    // Forty steps are one short of the next volley, so num must still be 2. The step after them
    // brings the second volley and adds 2 more.
    for (int i = 0; i < 40; ++i) w.steps(1);
    EXPECT_EQ(octopus->num, 2);
    w.steps(1);
    EXPECT_EQ(octopus->num, 4);
}

TEST_F(Monsters, TheFlyingMooncakeEndsItsOpeningBarrageAtTheFirstHit) {
    auto boss = make<Mooncake>(900, 400);
    EXPECT_EQ(boss->hit2open, 1);
    hit(*boss, 1);
    EXPECT_EQ(boss->hit2open, 0);
    EXPECT_TRUE(boss->ai);
    hit(*boss, 10);  // 89 left: below 90 %, a rise into a new barrage
    EXPECT_EQ(boss->up, 100);
    EXPECT_EQ(boss->wudi, 100);
    EXPECT_EQ(boss->hit2num, 9);
    EXPECT_FALSE(boss->ai);
    int hpBefore = boss->hp();
    hit(*boss, 10);  // invulnerable
    EXPECT_EQ(boss->hp(), hpBefore);
    double y0 = boss->y();
    w.steps(10);
    // The boss climbs 2 px a step, so ten steps take 20 px off y, which grows downward.
    EXPECT_NEAR(boss->y(), y0 - 20, 1);
}

TEST_F(Monsters, TheGoldenTofuSummonsFourTofuOnceBelowHalf) {
    // The summoned tofu takes the fixture role's description and skeleton.
    w.addDescription("tofu1", testing_support::readText(std::string(MUDRIK_FIXTURES) + "/roles/hero.data"));
    // The skeleton data is stored again under the names of the summoned role, which is created by
    // its own name and not as "hero".
    w.scope.assets->json["tofu1_ske"] = w.scope.assets->json["hero_ske"];
    w.scope.assets->json["tofu1_tex"] = w.scope.assets->json["hero_tex"];
    auto boss = make<Tufu_gold>(900, 600);
    // 100 less 40 leaves 60, which is still above half, so nothing starts. The next hit of 20
    // leaves 40 and sets off the summoning.
    hit(*boss, 40);
    EXPECT_EQ(boss->change, 0);
    hit(*boss, 20);
    EXPECT_EQ(boss->change, 1);
    EXPECT_EQ(boss->attribute->speed(), 5);
    EXPECT_EQ(bubbles().size(), 1u);
    int hpBefore = boss->hp();
    hit(*boss, 10);  // ignored while summoning
    EXPECT_EQ(boss->hp(), hpBefore);
    // The summoning lasts 401 steps. After them the four helpers stand in the world and the boss
    // acts on its own again.
    for (int i = 0; i < 401; ++i) w.steps(1);
    EXPECT_EQ(countOf<Tofu1>(), 4);
    EXPECT_EQ(boss->change, 0);
    EXPECT_TRUE(boss->ai);
    // Healing to 100 and hitting for 60 crosses the half mark a second time. change stays 0 and
    // the number of tofu stays at four, which shows that the summoning is not repeated.
    boss->attribute->hp(100);
    hit(*boss, 60);
    EXPECT_EQ(boss->change, 0);
    for (int i = 0; i < 401; ++i) w.steps(1);
    EXPECT_EQ(countOf<Tofu1>(), 4);
}

// The demo's golden tofu shoots the golden shot its description names: the effect's own class
// makes it the aimed game skill, which flies at the hated hero.
TEST_F(Monsters, TheDemoGoldenTofuShootsItsGoldenShot) {
    const std::string demo = MUDRIK_DEMO_ASSETS;
    w.addDemoRole("tufu_gold");
    w.addAtlas("tufu_gold_effect", testing_support::readText(demo + "/effect/tufu_gold_effect.xml"), 122, 32);
    auto boss = std::make_shared<Tufu_gold>("tufu_gold", 700, 600, w.world, 24, 1, 0,
                                            testing_support::RoleWorld::attributes());
    w.world->addRole(boss);
    boss->ai = false;
    // The hated target is set by hand, because the boss's own decisions are switched off and the
    // shot needs someone to fly at.
    boss->hate(hero);
    w.settle(*boss);
    boss->playSkill("普通攻击");
    // The qualified name is the skill; the plain Tufu_gold above is the role, found through the
    // using directive.
    std::shared_ptr<game::skill::Tufu_gold> shot;
    // Waits up to 30 steps and stops at the first effect that really has the game skill's class.
    // An effect of another class with the same picture would leave shot empty and fail the test.
    for (int i = 0; i < 30 && !shot; ++i) {
        w.steps(1);
        for (auto& fx : w.world->getEffects())
            if (auto s = std::dynamic_pointer_cast<game::skill::Tufu_gold>(fx)) shot = s;
    }
    ASSERT_TRUE(shot);
    EXPECT_LT(shot->xStep, 0) << "toward the hero on its left";
    EXPECT_EQ(shot->owner(), boss);
}

TEST_F(Monsters, TheNoodleBossJetsOnlyOnceTheStoryFlagIsSet) {
    auto boss = make<Recorded<Noodle1>>(900, 600);
    // A power of 50 can be told apart from the 10 used during the jet, so both the drop and the
    // return can be checked.
    boss->attribute->setValue("power", 50);
    boss->onInit();
    // 700 steps are more than the 601 the boss needs once the flag is set. Its silence here is
    // therefore due to the missing flag and not to a wait that is too short.
    for (int i = 0; i < 700; ++i) w.steps(1);
    EXPECT_EQ(boss->count("攻击_喷射"), 0);
    EXPECT_TRUE(bubbles().empty());
    qxgame::core::PoltCore::addEvent("第一次开启AI");
    // The warning bubble is up by step 480 after the flag, and the jet follows within 121 more.
    for (int i = 0; i < 480; ++i) w.steps(1);
    EXPECT_EQ(bubbles().size(), 1u);
    for (int i = 0; i < 121; ++i) w.steps(1);
    EXPECT_EQ(boss->count("攻击_喷射"), 1);
    EXPECT_EQ(boss->attribute->power(), 10);
    for (int i = 0; i < 180; ++i) w.steps(1);
    EXPECT_EQ(boss->attribute->power(), 50);
    auto pos = boss->getPoltPos();
    EXPECT_DOUBLE_EQ(pos.y, boss->y() - 200);
    // Story events are kept in static state, so this one would still be set for the tests that run
    // later.
    qxgame::core::PoltCore::removeEvent("第一次开启AI");
}

TEST_F(Monsters, TheMoonBossRisesToABarrageAtEachFifthLostAndTakesNoHitsOnTheWay) {
    auto boss = make<Recorded<MoonBoss>>(900, 600);
    boss->attribute->hpmax(1000);
    boss->attribute->hp(1000);
    // The home height is saved first because _orgPosY is the reference for every later height.
    // Smaller values are higher up.
    int home = boss->_orgPosY;
    hit(*boss, 200);  // 20 % lost
    w.steps(1);
    EXPECT_FALSE(boss->ai);
    EXPECT_FALSE(boss->_onHitFlag);
    int hpRising = boss->hp();
    hit(*boss, 50);
    EXPECT_EQ(boss->hp(), hpRising) << "no damage while rising";
    // Losing more on the way: at the top the next threshold is used up at once.
    boss->attribute->hp(590);
    while (!boss->_sklSwitch && boss->_orgPosY - boss->posy() < 400) w.steps(1);
    // 590 left of 1000 is 41 % lost, already past the 40 % threshold. _sklFlag is 4 on arrival at
    // 320 px above home and becomes 6 one step later, without a second rise.
    ASSERT_TRUE(boss->_sklSwitch);
    EXPECT_EQ(boss->posy(), home - 320);
    EXPECT_EQ(boss->_sklFlag, 4);
    w.steps(1);
    EXPECT_EQ(boss->_sklFlag, 6);
    EXPECT_EQ(boss->posy(), home - 321);
    // The barrage throws on every 50th count until 5 % more is lost; then it goes home.
    for (int i = 0; i < 100; ++i) w.steps(1);
    // Any 100 steps in a row contain two multiples of 50, so at least two throws must have been
    // asked for.
    EXPECT_GE(boss->count("丢五仁"), 2);
    // 590 less 60 is 530. That is more than the 50 points, 5 % of 1000, that end the barrage.
    hit(*boss, 60);
    w.steps(1);
    EXPECT_TRUE(boss->_resetFlag);
    int hpReturning = boss->hp();
    hit(*boss, 10);
    EXPECT_EQ(boss->hp(), hpReturning) << "no damage while returning";
    for (int i = 0; i < 1000 && boss->_resetFlag; ++i) w.steps(1);
    // The boss may stop up to 10 px above its home height and still count as back.
    EXPECT_GE(boss->posy(), home - 10);
    EXPECT_TRUE(boss->ai);
    EXPECT_TRUE(boss->_onHitFlag);
}

TEST_F(Monsters, TheMoonBossThresholdsLieAtTwentyFortySixtyAndEightyPercentLost) {
    for (int tenths : {2, 4, 6, 8}) {
        SCOPED_TRACE(tenths);
        auto boss = make<MoonBoss>(900, 600);
        boss->attribute->hpmax(1000);
        // Starting the flag at the tested threshold skips the lower ones. For 2, a life of 801
        // must leave the boss on the ground and 800 must send it up.
        boss->_sklFlag = tenths;
        boss->attribute->hp(1000 - tenths * 100 + 1);  // a point short of the threshold
        w.steps(1);
        EXPECT_TRUE(boss->ai);
        EXPECT_TRUE(boss->_onHitFlag);
        boss->attribute->hp(1000 - tenths * 100);
        w.steps(1);
        EXPECT_FALSE(boss->ai) << "rising to its barrage";
        EXPECT_FALSE(boss->_onHitFlag);
        // The boss is taken off the role list and the display list before it is disposed of, so
        // the next turn starts with a single boss.
        w.world->removeRole(*boss);
        boss->removeFromParent();
        boss->dispose();
    }
}

TEST_F(Monsters, TheMoonBossPlantsItsKnifeBelowHalfAndChangesItsArmatureOnce) {
    testing_support::TraceCapture trace;
    auto boss = make<Recorded<MoonBoss>>(900, 600);
    boss->_sklFlag = 100;  // no barrages here
    // 49 of 100 is just under half.
    boss->attribute->hp(49);
    // Asked for every step of the 2 s from the first step below half; the armature comes
    // 120 steps after that first step.
    for (int i = 0; i < 120; ++i) w.steps(1);
    EXPECT_EQ(boss->count("把刀插地上"), 120);
    EXPECT_FALSE(trace.contains("mkboss2"));
    w.steps(1);
    EXPECT_TRUE(trace.contains("mkboss2")) << "missing here: skipped with a line";
    // The log is emptied so that a second attempt to load the armature would show up again during
    // the next 200 steps.
    trace.clear();
    for (int i = 0; i < 200; ++i) w.steps(1);
    EXPECT_EQ(boss->count("把刀插地上"), 120);
    EXPECT_FALSE(trace.contains("mkboss2"));
    EXPECT_TRUE(boss->parent());
}

// With its second armature loaded the boss is rebuilt on it once: its new actions come from that
// armature's description, its picture faces the other way, and it fights on.
TEST_F(Monsters, TheMoonBossRebuildsOnItsSecondArmatureOnce) {
    using platform::runtime::Json;
    const std::string dir = std::string(MUDRIK_FIXTURES) + "/roles/";
    Json ske = Json::parse(testing_support::readText(dir + "hero_ske.json"));
    Json tex = Json::parse(testing_support::readText(dir + "hero_tex.json"));
    // The skeleton, its first armature and the texture data must carry the same new name, so the
    // hero's files can stand as a second, separate set.
    ske["name"] = ske["armature"][0]["name"] = tex["name"] = "mkboss2";
    // Copies the first animation under a new name. The hero's own skeleton does not get it, so
    // finding it later proves that the boss runs on the second one.
    Json grip = ske["armature"][0]["animation"][0];
    grip["name"] = "插刀";
    ske["armature"][0]["animation"].push_back(grip);
    w.addSkeletonText("mkboss2", ske.dump(), tex.dump());
    std::string text = testing_support::readText(dir + "hero.data");
    // The 8 is the length of the opening tag, so the new action goes in directly after it and
    // nothing is replaced. Its three frames are the length of 3 checked below.
    text.replace(text.find("<action>") + 8, 0, "<g name=\"插刀\"><f/><f/><f/></g>");
    w.addDescription("mkboss2", text);

    testing_support::TraceCapture trace;
    auto boss = make<MoonBoss>(900, 600);
    boss->_sklFlag = 100;
    auto first = boss->dragonDisplay();
    boss->attribute->hp(49);
    // 120 steps are one short of the change. The display object must still be the first one, and
    // the next step replaces it.
    w.steps(120);
    EXPECT_EQ(boss->dragonDisplay(), first);
    w.steps(1);
    auto second = boss->dragonDisplay();
    ASSERT_NE(second, first);
    EXPECT_TRUE(second->hasAnimation("插刀"));
    EXPECT_EQ(boss->roleXmlData()->getActionLength("插刀"), 3);
    EXPECT_DOUBLE_EQ(second->scaleX(), -1);
    EXPECT_FALSE(trace.contains("mkboss2"));
    w.steps(200);
    EXPECT_EQ(boss->dragonDisplay(), second);
    EXPECT_TRUE(boss->parent());
    EXPECT_TRUE(boss->body());
}

// On the demo the second look's files come with the boss's description, which parses only the
// boss's own set: the boss parses the second one itself when it changes.
TEST_F(Monsters, TheDemoMooncakeBossTakesItsSecondLookFromItsOwnFiles) {
    const std::string demo = MUDRIK_DEMO_ASSETS;
    w.addDemoRole("boss_mooncake");
    auto& json = w.scope.assets->json;
    json["mkboss2_ske"] =
        platform::runtime::parseJson(testing_support::readText(demo + "/role/dragon/mkboss2_ske.json"));
    json["mkboss2_tex"] =
        platform::runtime::parseJson(testing_support::readText(demo + "/role/dragon/mkboss2_tex.json"));
    w.addAtlas("mkboss2_tex", "<TextureAtlas imagePath=\"mkboss2_tex.png\"/>", 128, 80);
    // The raw data is loaded but not yet parsed, so finding the set afterwards shows that the
    // boss's change did the parsing.
    ASSERT_FALSE(qxgame::core::DataCore::hasDragon("mkboss2"));
    auto boss = std::make_shared<MoonBoss>("boss_mooncake", 900, 600, w.world, 24, 1, 0,
                                           testing_support::RoleWorld::attributes());
    w.world->addRole(boss);
    boss->_sklFlag = 100;
    boss->attribute->hp(49);
    auto first = boss->dragonDisplay();
    w.steps(121);
    EXPECT_TRUE(qxgame::core::DataCore::hasDragon("mkboss2"));
    EXPECT_NE(boss->dragonDisplay(), first);
    EXPECT_GT(boss->roleXmlData()->getActionLength("把刀插地上"), 0) << "its actions from the description";
}

TEST_F(Monsters, TheMoonBossAuraShowsBelowThirtyPercentUntilItsKillIsCounted) {
    atlas("mkboss_fx8", 3);
    auto boss = make<MoonBoss>(900, 600);
    boss->_sklFlag = 100;
    boss->attribute->hp(29);
    w.steps(1);
    ASSERT_TRUE(boss->_eff);
    EXPECT_EQ(w.world->getChildAt(0), boss->_eff.get());
    EXPECT_NEAR(boss->_eff->y(), boss->y() - 80, 1);
    // The aura watches the count under this fixed name, although the boss here was built from the
    // "hero" description. Adding the kill by hand ends the aura without killing the boss.
    kills->add("boss_mooncake", 1);
    w.steps(1);
    EXPECT_FALSE(boss->_eff);
}

TEST_F(Monsters, TheMoonBossBombRunSweepsDroppingBombsAndTakesNoHits) {
    auto boss = make<Recorded<MoonBoss>>(100, 500);
    boss->_sklFlag = 100;
    // Setting the counter just past 1200 starts the run on the next step and saves the long wait.
    boss->flytime = 1201;
    w.steps(1);
    EXPECT_TRUE(boss->bombRun());
    int hpBefore = boss->hp();
    hit(*boss, 10);
    EXPECT_EQ(boss->hp(), hpBefore);
    // The run ends by itself; the limit of 2000 steps only keeps a run that never ends from
    // hanging the test.
    for (int i = 0; i < 2000 && boss->bombRun(); ++i) w.steps(1);
    EXPECT_FALSE(boss->bombRun());
    // Marks at 0.4 to 0.8 of the stage width and a last one at its end: six bombs.
    EXPECT_EQ(boss->count("月饼散花"), 6);
    EXPECT_EQ(boss->flytime, 0);
    EXPECT_TRUE(boss->ai);
}

TEST_F(Monsters, ALandedBombGoesOffHarmlesslyAndATouchedOneHurtsOnce) {
    testing_support::TraceCapture trace;
    auto far = std::make_shared<MooncakeBomb>();
    // 1200 px from the hero, so the blast has no one to reach and his life must stay at 100.
    far->setX(1500);
    far->setY(700);
    w.world->addChild(far);
    int steps = 0;
    while (!far->isDown && steps < 100) {
        w.steps(1);
        ++steps;
    }
    EXPECT_DOUBLE_EQ(far->y(), MooncakeBomb::FLOOR_Y);
    // A landed bomb lies for 300 steps. After 299 it must still be whole, and the step after that
    // sets it off.
    for (int i = 0; i < 299; ++i) w.steps(1);
    EXPECT_FALSE(far->isBomb);
    w.steps(1);
    EXPECT_TRUE(far->isBomb);
    EXPECT_TRUE(trace.contains("boom")) << "no blast definition here: skipped with a line";
    EXPECT_EQ(hero->hp(), 100);
    for (int i = 0; i < 8; ++i) w.steps(1);
    EXPECT_TRUE(far->disposed());

    auto near = std::make_shared<MooncakeBomb>();
    // The second bomb starts on top of the hero, so it goes off on its first step without having
    // to land. It takes 20 points once, and three further steps take no more.
    near->setX(hero->x());
    near->setY(hero->y() + 20);
    w.world->addChild(near);
    w.steps(1);
    EXPECT_EQ(hero->hp(), 80);
    EXPECT_TRUE(near->isBomb);
    w.steps(3);
    EXPECT_EQ(hero->hp(), 80);
}

// With its blast files the bomb shows the blast where it lies, and takes it away with itself.
TEST_F(Monsters, ABombBlastsItsParticlesAndClearsThemAway) {
    const std::string demo = MUDRIK_DEMO_ASSETS;
    w.scope.assets->addXmlText("boom", testing_support::readText(demo + "/effect/boom.pex"));
    atlas("fog", 1);
    testing_support::TraceCapture trace;
    auto bomb = std::make_shared<MooncakeBomb>();
    bomb->setX(1500);
    // Starting 5 px above the floor keeps the fall short, so 400 steps cover it and the 300 steps
    // of lying there.
    bomb->setY(MooncakeBomb::FLOOR_Y - 5);
    w.world->addChild(bomb);
    // Returns the first particle system among the world's children, or null. The pointer does not
    // own it, and the bomb takes the system away at its end, so the test searches again and does
    // not reuse the old pointer.
    auto blast = [&]() -> platform::display::ParticleSystem* {
        for (int i = 0; i < w.world->numChildren(); ++i)
            if (auto* p = dynamic_cast<platform::display::ParticleSystem*>(w.world->getChildAt(i))) return p;
        return nullptr;
    };
    for (int i = 0; i < 400 && !bomb->isBomb; ++i) w.steps(1);
    ASSERT_TRUE(bomb->isBomb);
    auto* p = blast();
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->isEmitting());
    EXPECT_DOUBLE_EQ(p->x(), 1500);
    EXPECT_FALSE(trace.contains("boom"));
    for (int i = 0; i < 8; ++i) w.steps(1);
    EXPECT_TRUE(bomb->disposed());
    EXPECT_FALSE(blast());
}

TEST_F(Monsters, BonusMonstersTakeTheirStrengthFromTheHero) {
    // The hero's values are set before the monsters are made. The checks run without a single
    // step, so the strength must already be in place once make returns.
    hero->attribute->setValue("power", 10);
    hero->attribute->hpmax(150);
    struct Row {
        const char* cls;
        std::shared_ptr<BaseRole> role;
        int hp, power;
    } rows[] = {
        {"Durian", make<Durian>(), 100, 5},
        {"Yuanbao", make<Yuanbao>(), 100, 30},
        {"Xianyu", make<Xianyu>(), 200, 15},
        {"Turkey", make<Turkey>(), 150, 15},
    };
    for (auto& r : rows) {
        EXPECT_EQ(r.role->attribute->hpmax(), r.hp) << r.cls;
        EXPECT_EQ(r.role->hp(), r.hp) << r.cls;
        // The Durian is compared by its hit points alone; the power in its row is not checked.
        if (std::string(r.cls) != "Durian") {
            EXPECT_EQ(r.role->attribute->power(), r.power) << r.cls;
        }
    }
}

TEST_F(Monsters, TheYuanbaoStrikesFirstAtStep302AndOncePer301) {
    hero->attribute->setValue("power", 10);  // its life: ten times the hero's power
    auto yb = make<Recorded<Yuanbao>>(320, 560);
    std::vector<int> at;
    for (int step = 1; step <= 700; ++step) {
        // Put back beside the hero before each step, so its own movement cannot carry it out of
        // reach and delay a strike.
        yb->setX(hero->x() + 20);  // hovering beside the hero
        w.steps(1);
        // The list grows when the number of strikes passes its own length, so it holds the step on
        // which each new strike was asked for.
        if (yb->count("攻击") > static_cast<int>(at.size())) at.push_back(step);
    }
    // 301 steps lie between the two. A third strike would come at 904, after the loop has ended.
    EXPECT_EQ(at, (std::vector<int>{302, 603}));
}

TEST_F(Monsters, TheFishLiesImmuneFor201StepsThenStandsAtFullHealth) {
    auto fish = make<Fish>(900, 600);
    // The fish begins at zero life, yet it must not leave the world or count as a kill. The first
    // 200 steps change nothing, and the 201st gives back the full 100.
    fish->attribute->hp(0);
    w.steps(100);
    hit(*fish, 10);
    EXPECT_EQ(fish->hp(), 0);
    EXPECT_TRUE(fish->parent());
    EXPECT_EQ(kills->getCount("hero"), 0);
    w.steps(100);
    EXPECT_EQ(fish->hp(), 0);
    w.steps(1);
    EXPECT_EQ(fish->hp(), 100);
    EXPECT_EQ(fish->su, 1);
    // The second death is for good, counted once.
    fish->attribute->hp(0);
    // Waits up to 30 steps for the fish to be disposed of. The kill count of 1 shows that the
    // first collapse was never booked.
    for (int i = 0; i < 30 && !fish->disposed(); ++i) w.steps(1);
    EXPECT_EQ(kills->getCount("hero"), 1);
}

TEST_F(Monsters, TheGrapeHurtsTheFirstFoeOnlyAndLeavesWithoutDying) {
    auto grape = make<Grape>(305, 600);
    auto other = w.hero(310, 600);
    grape->attribute->hp(50);
    // Both heroes stand within 5 px of the grape, so the second is not spared by distance.
    hero->setX(305);
    other->setX(310);
    w.steps(1);
    EXPECT_EQ(hero->hp(), 95);  // a tenth of the grape's 50
    EXPECT_EQ(other->hp(), 100);
    EXPECT_FALSE(grape->parent());
    EXPECT_EQ(kills->getCount("hero"), 0);
}

TEST_F(Monsters, TheMilkMonsterSlowsWhatItHitsUnlessTheHeroIsImmune) {
    auto milk = make<Milkmonster>(900, 600);
    BeHitData h(milk, 0, 0, 0);
    // Called directly, so the slowing is tested without needing a strike to land.
    milk->onHitEnemy(h, *hero);
    EXPECT_TRUE(hero->hasBuff<game::buff::Deceleration>());
    // Removes the slowing from the first half. Otherwise the last check would find the old buff
    // and not tell whether a new one was added.
    hero->attribute->buffs.clear();
    hero->addBuff(std::make_shared<game::buff::SpeedControl>("SpeedControl", hero->weak_from_this(), -1));
    milk->onHitEnemy(h, *hero);
    EXPECT_FALSE(hero->hasBuff<game::buff::Deceleration>());
}

TEST_F(Monsters, TheCucumberHatesEveryFoeOnItsFirstStep) {
    auto cucumber = make<Cucumber>(900, 600);
    w.steps(1);
    EXPECT_EQ(cucumber->hates, 1);
    // The fixture's hero is the one foe in this world, so the table holds a single entry.
    EXPECT_EQ(cucumber->getHateDict().size(), 1u);
}

// A floor with a gap from 800 to 1000.
const char* kGapMap = R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.0" orientation="orthogonal" width="60" height="20" tilewidth="32" tileheight="32" type="adventure">
 <objectgroup name="hit_layer">
  <object id="1" x="0" y="600"><properties><property name="mode" value="not_penetrate"/></properties><polygon points="0,0 800,0 800,40 0,40"/></object>
  <object id="2" x="1000" y="600"><properties><property name="mode" value="not_penetrate"/></properties><polygon points="0,0 920,0 920,40 0,40"/></object>
 </objectgroup>
</map>)";

// The race track as the current world: the runner (the world's hero) at x 100 and the sausage.
struct Race : Monsters {
    std::shared_ptr<qxgame::display::World> track;
    std::shared_ptr<DragonRole> runner;
    std::shared_ptr<Sausage> sausage;
    // Inside this fixture the name hides the bubbles() helper of Monsters. The list shares
    // ownership, so a bubble's text can still be read after it has left the screen.
    std::vector<std::shared_ptr<game::other::GameMessage>> bubbles;  // the floating ones, in order
    // The bubble on screen according to the hooks, or null when there is none.
    std::shared_ptr<platform::display::DisplayObject> shown;

    // Every track uses the same gap map and differs only in its name and in where the sausage
    // starts. It is a separate call, not part of the constructor, because each test chooses these
    // two. The track becomes the current world before any role is created on it.
    void open(const std::string& mapName, double sausageX = 760) {
        w.scope.assets->addXmlText(mapName, kGapMap);
        track = std::make_shared<qxgame::display::World>(mapName);
        qxgame::core::GameCore::currentWorld(track);
        w.root->addChild(track);
        runner = std::make_shared<DragonRole>("hero", 100, 600, track, 24, 1, 1,
                                              testing_support::RoleWorld::attributes());
        track->addRole(runner);
        track->role(runner);
        sausage = std::make_shared<Sausage>("hero", static_cast<int>(sausageX), 600, track, 24, 1, 0,
                                            testing_support::RoleWorld::attributes());
        sausage->bindRefs();
        track->addChild(sausage);
        // The world's one floating bubble: a new one only while none is shown.
        auto& h = game::data::hooks();
        // The hooks capture this fixture and live in global state, so the destructor has to clear
        // them before the fixture is gone.
        h.pushVMessageObject = [this](std::shared_ptr<platform::display::DisplayObject> b) {
            shown = b;
            track->addChild(b);
            bubbles.push_back(std::dynamic_pointer_cast<game::other::GameMessage>(b));
            bubbles.back()->quick();  // typed out at once, as J would
        };
        h.isCanShow = [] { return true; };
        h.vmessage = [this] { return shown; };
        // Can be called with no bubble shown. Setting shown to null is what vmessage reports as a
        // free screen.
        h.removeVMessage = [this] {
            if (shown) shown->removeFromParent();
            shown = nullptr;
        };
    }
    ~Race() override {
        // The hooks go first, so nothing can call back into the fixture during the rest. The
        // fixture's own world is made current again before the track is disposed of, and the base
        // destructor runs after that.
        game::data::hooks() = {};
        if (shown) shown->removeFromParent();
        qxgame::core::GameCore::currentWorld(w.world);
        if (track) {
            track->removeFromParent();
            track->dispose();
        }
    }
    // Advances the clock by a sixtieth of a second and hands the frame event straight to the
    // track. The fixture's other world is not stepped here.
    void step(int n) {
        for (int i = 0; i < n; ++i) {
            w.clock.advance(1.0 / 60);
            platform::runtime::Event e("enterFrame");
            track->onFrameUpdate(&e);
        }
    }
    // Lists what was said since the track was opened, in order, including bubbles already taken
    // down; back() is thus the latest.
    std::vector<std::string> said() const {
        std::vector<std::string> out;
        for (auto& b : bubbles) out.push_back(b->shownText());
        return out;
    }
};

TEST_F(Race, TheSausageRacesOverGapsOnceTheHeroIsNearAndLosesTheRaceAtTheEnd) {
    open("track");
    step(30);
    sausage->runai = true;
    // 40 px before the gap at 800. The runner at 100 is 660 px behind, so the sausage waits; at
    // 700 he is 60 px behind and it runs.
    sausage->setX(760);
    step(1);
    EXPECT_FALSE(sausage->_runing) << "the hero far behind: it waits at the gap";
    EXPECT_FALSE(sausage->isKeyDown(68));
    EXPECT_EQ(sausage->troopid, 0);
    runner->setX(700);
    step(1);
    EXPECT_TRUE(sausage->_runing);
    EXPECT_TRUE(sausage->isKeyDown(68));
    // After its first jump it never waits again, and it keeps its hit points full.
    runner->setX(100);
    // The same positions as in the first check, where the sausage waited. This time it keeps
    // running, because it has already started once.
    sausage->setX(760);
    sausage->hurt(30);
    EXPECT_EQ(sausage->hp(), 70);
    step(1);
    EXPECT_TRUE(sausage->isKeyDown(68));
    EXPECT_EQ(sausage->hp(), 100);
    // The floor and the map end at 1920, so this is 30 px from the finish.
    sausage->setX(1890);
    step(1);
    EXPECT_TRUE(qxgame::core::PoltCore::hasEvent("比赛失败"));
    EXPECT_FALSE(sausage->parent());
    EXPECT_FALSE(shown) << "its bubble leaves with it";
    // The event is static state and would otherwise carry over into the next test.
    qxgame::core::PoltCore::removeEvent("比赛失败");
}

TEST_F(Race, TheSausageTauntsOneBubbleAtATimeAndShrugsOffAHurtInTheAir) {
    open("track", 300);
    step(30);
    sausage->runai = true;
    step(6);
    EXPECT_EQ(said(), std::vector<std::string>{"哼哼，快来追我吧！"})
        << "ahead of the hero; one bubble at a time";
    // The first bubble has to be taken down, or the sausage would hold back the next remark.
    game::data::hooks().removeVMessage();
    // With the runner 200 px ahead, the remark changes from a taunt to a curse.
    runner->setX(sausage->x() + 200);
    step(1);
    EXPECT_EQ(said().back(), "可恶..!");
    game::data::hooks().removeVMessage();
    // Hurt in the air: thrown up, its run forgotten, and it says so.
    sausage->runai = false;
    // Three steps after the jump the sausage must be off the ground, which is the condition for
    // the reaction to the hurt below.
    sausage->jump();
    step(3);
    ASSERT_TRUE(sausage->isJump());
    sausage->hurt(10);
    EXPECT_EQ(sausage->beHitY, 10);
    EXPECT_TRUE(sausage->blow);
    EXPECT_EQ(sausage->lastTimeX, 0);
    EXPECT_EQ(sausage->straight, 16);
    EXPECT_EQ(said().back(), "想赢我？没那么容易！");
}

TEST_F(Race, OnAMilkMapTheSausageIsAStoryRoleOnTheHerosSide) {
    // The map has the same content and start as in the taunting test, so its name is what changes
    // the sausage's troop and switches its own decisions off.
    open("milk_track", 300);
    step(1);
    EXPECT_EQ(sausage->troopid, 1);
    EXPECT_FALSE(sausage->ai);
}

}  // namespace
