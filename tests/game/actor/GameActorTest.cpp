/*
 * Drives the talking characters step by step in a test world: their idle chatter, talk cooldown
 * and range, task marker, and the special movement of some subclasses. The fixture replaces the
 * game's global hooks, so a chatter line lands in a list instead of on screen, and story flags
 * come from a plain set. World steps count down the chatter timer, while tweened movement needs
 * the clock and the Juggler advanced together.
 */
#include <gtest/gtest.h>

#include "game/actor/ActorInclude.hpp"
#include "game/actor/GameActor.hpp"
#include "game/actor/Npcs.hpp"
#include "game/data/GameHooks.hpp"
#include "game/data/StoryFlags.hpp"
#include "platform/anim/Juggler.hpp"
#include "platform/display/TextureAtlas.hpp"
#include "platform/runtime/ClassRegistry.hpp"
#include "platform/runtime/Random.hpp"
#include "qxgame/tmx/Map.hpp"
#include "support/qxgame/ActorDoubles.hpp"

using namespace game::actor;
using platform::runtime::Value;

namespace {

// "默认" is the plot for talking; "语录" holds the chatter lines, one per message attribute. Without
// the second entry a character can talk but has nothing to chatter.
Value plots(bool withLines) {
    std::vector<Value> list = {
        Value::object({{"name", Value("默认")}, {"data", Value("<polt><m>hi</m></polt>")}})};
    if (withLines)
        list.push_back(
            Value::object({{"name", Value("语录")},
                           {"data", Value("<polt><m message=\"早\"/><m message=\"饿了\"/></polt>")}}));
    return Value::array(std::move(list));
}

struct Bubble {
    std::string text;
    double x, y;
};

// The hooks and flags are global, so copies are taken by the member initialisers, before the
// constructor body overwrites them, and put back in the destructor.
struct NpcFixture : ::testing::Test {
    testing_support::ActorWorld w;
    game::data::GameHooks saved = game::data::hooks();
    game::data::StoryFlags savedFlags = game::data::storyFlags();
    std::vector<Bubble> bubbles;
    bool bubbleOnScreen = false;
    std::set<std::string> flags;
    std::shared_ptr<testing_support::TestHero> hero;

    NpcFixture() {
        auto& h = game::data::hooks();
        // As the world answers: no story, auto on, no chatter bubble on screen.
        h.isCanShow = [this] {
            return !bubbleOnScreen && !w.world->poltSystem->isRuning && w.world->autoOn();
        };
        h.pushVMessage = [this](const std::string& t, double x, double y) {
            bubbles.push_back({t, x, y});
            // Nothing here takes a bubble down again: it blocks further chatter until the test
            // clears the flag.
            bubbleOnScreen = true;
        };
        game::data::storyFlags().hasEvent = [this](const std::string& n) { return flags.count(n) > 0; };
        w.start();
        hero = w.addHero(600, 600);
        if (!w.world->poltSystem)
            w.world->poltSystem = std::make_unique<qxgame::core::PoltSystem>(w.world.get());
    }
    ~NpcFixture() override {
        game::data::hooks() = saved;
        game::data::storyFlags() = savedFlags;
    }
    // Stands the character at the hero's height, 600, so by default only x decides how near they
    // are. Being on the map is what makes the world's steps reach it.
    template <class T = GameActor>
    std::shared_ptr<T> npc(const std::string& name, double x, bool withLines = true) {
        auto a = std::make_shared<T>();
        a->setName(name);
        a->setX(x);
        a->setY(600);
        a->setPolt(plots(withLines));
        w.world->map()->addActor(a);
        return a;
    }
    // Flips only the running flag; no plot is played.
    void story(bool on) { w.world->poltSystem->isRuning = on; }
};

TEST_F(NpcFixture, ChattersOncePer360CountedStepsAndPausesWithoutResetting) {
    auto a = npc("cook", 500);
    // The timer starts at 360, so 359 steps leave 1; the next one shows a line and sets it back to
    // 360.
    w.steps(359);
    EXPECT_TRUE(bubbles.empty());
    w.steps(1);
    ASSERT_EQ(bubbles.size(), 1u);
    EXPECT_TRUE(bubbles[0].text == "早" || bubbles[0].text == "饿了") << bubbles[0].text;
    EXPECT_EQ(bubbles[0].x, a->getPoltPos().x);
    EXPECT_EQ(a->time(), 360);

    struct Pause {
        const char* why;
        std::function<void()> on, off;
    };
    // The hero cases put him 301 away from the character, across (801 against 500) or up (299
    // against 600).
    std::vector<Pause> pauses = {
        {"another bubble", [&] { bubbleOnScreen = true; }, [&] { bubbleOnScreen = false; }},
        {"hero away", [&] { hero->setX(801); }, [&] { hero->setX(600); }},
        {"hero above", [&] { hero->setY(299); }, [&] { hero->setY(600); }},
        {"story", [&] { story(true); }, [&] { story(false); }},
    };
    // The first line's bubble still counts as on screen and would hold the timer at 360.
    bubbleOnScreen = false;
    w.steps(100);  // 260 left
    for (auto& p : pauses) {
        SCOPED_TRACE(p.why);
        p.on();
        // More steps than the 260 left, so a pause that failed to hold would run the timer out and
        // show up in time().
        w.steps(300);
        EXPECT_EQ(a->time(), 260);
        p.off();
    }
    bubbleOnScreen = false;
    // The 1200 paused steps cost nothing: 100 counted before them and 260 now make the second full
    // 360.
    w.steps(260);
    EXPECT_EQ(bubbles.size(), 2u);
}

TEST_F(NpcFixture, WithoutLinesOrWhenMutedTheCountStillResets) {
    auto quiet = npc("quiet", 500, false);
    auto muted = npc("muted", 700);
    muted->isShowMsg = false;
    w.steps(360);
    EXPECT_TRUE(bubbles.empty());
    // 360 again means the timer ran out and restarted although no line was shown.
    EXPECT_EQ(quiet->time(), 360);
    EXPECT_EQ(muted->time(), 360);
    EXPECT_FALSE(muted->randomMessage());
    // Speech is switched back on so that being hidden is the only reason left for the refusal.
    muted->isShowMsg = true;
    muted->setShow(false);
    EXPECT_FALSE(muted->randomMessage());
}

TEST_F(NpcFixture, TwoNpcsNearShowOneBubbleTheOtherWaits) {
    auto a = npc("a", 500), b = npc("b", 700);
    // After 359 steps both timers stand at 1. The one stepped first shows its line and returns to
    // 360; its bubble then stops the other at 1, hence the sum of 361.
    w.steps(360);
    EXPECT_EQ(bubbles.size(), 1u);
    EXPECT_EQ(a->time() + b->time(), 361) << "one reset, the other paused at its last step";
}

TEST_F(NpcFixture, TalkCooldownCountsQueriesAndNeedsIsCanAsk) {
    auto a = npc("cook", 500);
    EXPECT_TRUE(a->hasPolt());
    a->onPoltEvent();
    // hasPolt() is not a pure question: after a talk each call takes one off a cooldown of 60, so
    // 59 calls refuse and the 60th allows. An extra call anywhere would shift the count.
    for (int i = 1; i <= 59; ++i) ASSERT_FALSE(a->hasPolt()) << "query " << i;
    EXPECT_TRUE(a->hasPolt());

    a->onPoltEvent();
    a->isCanAsk = false;
    for (int i = 0; i < 100; ++i) EXPECT_FALSE(a->hasPolt());
    EXPECT_EQ(a->messageTime(), 60) << "no cooldown runs while talking is off";
    a->isCanAsk = true;
    EXPECT_FALSE(a->hasPolt());
}

TEST_F(NpcFixture, TalkRangeByOwnPositionElseByTheBounds) {
    auto a = npc("cook", 500);
    // The NPC has no skeleton: its bounds sit at its position, so move the hero off both.
    struct Case {
        double dx, dy;
        // Both limits are exclusive: less than 100 across and less than 64 up or down.
        bool in;
    } cases[] = {{99, 0, true}, {-99, 63, true}, {100, 0, false}, {0, 64, false}, {0, -64, false}};
    for (auto c : cases) {
        hero->setX(500 + c.dx);
        hero->setY(600 + c.dy);
        EXPECT_EQ(a->cheakCanMessage(*hero), c.in) << c.dx << "," << c.dy;
    }
}

TEST_F(NpcFixture, TaskMarkerFollowsStateStoryAndVisibility) {
    auto atlas = std::make_shared<platform::display::TextureAtlas>(
        platform::display::Texture::fromColor(64, 32, 0xFFFFFFFF));
    atlas->addRegion("com_npc_marvel_1", {0, 0, 20, 30});
    // The two pictures differ in size, so the width of 24 checked below shows which one the marker
    // took.
    atlas->addRegion("com_npc_question_1", {20, 0, 24, 32});
    w.sheets->atlases["com"] = atlas;
    auto a = npc("cook", 500);

    story(true);
    // The state is stored even though no marker is made, which is why repeating it after the story
    // is ignored and only a different state brings the marker up.
    a->setTaskTag("canReceive");
    EXPECT_FALSE(a->taskTag) << "recorded, nothing made in a story";
    story(false);
    a->setTaskTag("canReceive");
    EXPECT_FALSE(a->taskTag) << "the same state again does nothing";

    a->setTaskTag("submit");
    ASSERT_TRUE(a->taskTag);
    // This reference is used through the later state changes, which hide the marker and do not
    // replace it.
    auto& tag = *a->taskTag;
    EXPECT_EQ(tag.parent(), w.world->map()->npcSprite().get());
    EXPECT_FALSE(tag.touchable());
    EXPECT_EQ(tag.width(), 24);
    // The pivot is the middle of the bottom edge, so the picture stands on its point, 20 above the
    // talk position.
    EXPECT_EQ(tag.pivotX(), 12);
    EXPECT_EQ(tag.pivotY(), 32);
    EXPECT_EQ(tag.x(), a->getPoltPos().x);
    EXPECT_EQ(tag.y(), a->getPoltPos().y - 20);

    // The bob: down 0.1 a step to 5 below, then back.
    double y0 = tag.y();
    // The bob turns once it has passed 5, so 51 steps of 0.1 go down 5.1 and the next 51 bring it
    // back.
    w.steps(51);
    EXPECT_NEAR(tag.y(), y0 - 5.1, 1e-6);
    w.steps(51);
    EXPECT_NEAR(tag.y(), y0, 1e-6);

    // A story works through alpha, at the next step; setShow and the state work through visible,
    // at once. Kept apart, neither undoes the other.
    story(true);
    w.steps(1);
    EXPECT_EQ(tag.alpha(), 0);
    story(false);
    w.steps(1);
    EXPECT_EQ(tag.alpha(), 1);

    a->setShow(false);
    EXPECT_FALSE(tag.visible());
    a->setShow(true);
    EXPECT_TRUE(tag.visible());
    a->setTaskTag("");
    EXPECT_FALSE(tag.visible());
    testing_support::TraceCapture log;
    a->setTaskTag("cantSubmit");  // its picture is missing: logged, left out
    EXPECT_FALSE(tag.visible());
    EXPECT_TRUE(log.contains("com com_npc_question_2"));
}

TEST_F(NpcFixture, CowOnlyActsInTheFruitWorlds) {
    auto cow = npc<Cow>("cow", 500);
    cow->isCanAsk = false;
    // The cow's flag is set, so if nothing happens it is because of the world and not a missing
    // flag.
    flags = {"牛炖回来"};
    w.steps(5);
    EXPECT_FALSE(cow->isCanAsk) << "outside \"fruit\" a plain NPC";
    EXPECT_TRUE(cow->show);
}

TEST_F(NpcFixture, FairyOrbitsItsSpotAndTalksOnItsFlag) {
    // The orbit's radius is random, from 10 to 59; the seed makes the run repeatable.
    platform::runtime::Random::seed(7);
    auto f = npc<Fairy>("fairy", 500);
    EXPECT_EQ(f->spot().x, 500);
    EXPECT_GE(f->radiusX(), 10);
    EXPECT_LE(f->radiusX(), 59);
    f->setX(500);  // as placed: the orbit starts at the spot
    double lastX = f->x();
    f->onFrame();
    double target = 500 + f->radiusX();
    // Each frame covers a fifth of the way to the orbit point. With a radius of 30 the first frame
    // would go from 500 to 506.
    EXPECT_DOUBLE_EQ(f->x(), lastX + (target - lastX) / 5);
    for (int i = 0; i < 400; ++i) f->onFrame();
    // Following at a fraction of the gap never overshoots, so the path stays inside the ellipse,
    // whose vertical radius is 10.
    EXPECT_LE(std::fabs(f->x() - 500), f->radiusX() + 1e-9);
    EXPECT_LE(std::fabs(f->y() - 600), 10 + 1e-9);
    f->stopRotate();
    double x = f->x();
    f->onFrame();
    EXPECT_EQ(f->x(), x);

    EXPECT_FALSE(f->hasPolt());
    flags = {"与小精灵对话"};
    // Talking is switched off, yet the answer is yes: for the fairy the story flag decides.
    f->isCanAsk = false;
    EXPECT_TRUE(f->hasPolt());
}

TEST_F(NpcFixture, ChocolateRunsJumpsAndFallsOnTheDisplayClock) {
    auto c = npc<Chocolate1>("choco", 500);
    c->run();
    EXPECT_FALSE(c->isCanAsk);
    EXPECT_FALSE(c->isShowMsg);
    // Moves the tweens without stepping the world; the clock and the Juggler must advance by the
    // same amount.
    auto advance = [&](double s) {
        w.clock.advance(s);
        platform::anim::Juggler::shared().advanceTime(s);
    };
    advance(1.5);
    // The run is linear over 3 seconds: halfway, x is 500 + 181.7 = 681.7.
    EXPECT_NEAR(c->x(), 500 + (863.4 - 500) / 2, 1e-6);
    advance(1.5);
    EXPECT_NEAR(c->x(), 863.4, 1e-6);
    advance(0.6);
    // The jump takes 0.6 seconds and lands at the height it left; the fall after it changes y to
    // 1400.
    EXPECT_NEAR(c->x(), 930, 1e-6);
    EXPECT_EQ(c->y(), 600);
    advance(1.5);
    EXPECT_NEAR(c->y(), 1400, 1e-6);
    EXPECT_EQ(c->getPoltPos().y, 1400 - 180);
}

TEST(ActorClasses, RegisteredByFullName) {
    registerActorClasses();
    auto& r = platform::runtime::ClassRegistry::global();
    for (const char* n :
         {"GameActor", "Coriander", "Honey", "Noodle2", "Tree", "Chocolate1", "Cow", "Fairy"}) {
        std::string name = std::string("game.actor.") + n;
        // The registry's recorded ancestry and the real type of the created object are separate
        // facts, so both are checked.
        EXPECT_TRUE(r.isA(name, "qxgame.display.DragonActor")) << name;
        Value args[] = {Value("nothing")};
        EXPECT_TRUE(std::dynamic_pointer_cast<GameActor>(r.create(name, args))) << name;
    }
    EXPECT_EQ(Coriander().height(), 120);
    EXPECT_EQ(Honey().height(), 130);
}

}  // namespace
