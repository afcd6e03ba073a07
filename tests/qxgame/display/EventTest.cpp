/*
 * Runs warps, story triggers, moving steps, plates and destructible actors in a small stepped
 * world loaded from events.tmx. The fixture registers classes and sheets, starts the world, then
 * swaps in a recording plot runner and a recording map change, so tests read what was asked for
 * from `runner` and `calls`. Events fire on a new contact, not on standing inside, which is why
 * heroes are moved out of every rectangle and back in before each try. Several hooks are static
 * and are put back after use, so that no test leaves a callback into a dead fixture.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/anim/Juggler.hpp"
#include "platform/runtime/ClassRegistry.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/core/PoltCore.hpp"
#include "qxgame/core/ScriptCore.hpp"
#include "qxgame/display/DamageActor.hpp"
#include "qxgame/display/EventDisplay.hpp"
#include "qxgame/display/MoveSteps.hpp"
#include "qxgame/display/MoveSwitch.hpp"
#include "qxgame/tmx/Map.hpp"
#include "support/qxgame/ActorDoubles.hpp"

using namespace qxgame::display;
using platform::runtime::Value;
using qxgame::core::DataCore;
using qxgame::core::PoltCore;

namespace {

// A target for the plate that keeps each state it is told, so tests can read the latest with
// back().
class RecordingGate : public SwitchDisplay {
public:
    using SwitchDisplay::SwitchDisplay;
    std::vector<bool> heard;
    void onSwitch(bool open) override { heard.push_back(open); }
};

struct GoMapCall {
    std::string map;
    // Empty when the warp names no target, which is not the same as an empty name.
    std::optional<std::string> target;
};

// A 40 by 40 box whose origin is the middle of its bottom edge: x from -20 to 20, y from -40 to 0.
// An actor at y 600 therefore stands with its foot on 600.
const std::string kBox = "hitPoint=\"-20,-40 20,-40 20,0 -20,0\"";

struct EventFixture : ::testing::Test {
    testing_support::ActorWorld w{"actors/tmx/events.tmx"};
    // Not owned: the world holds the runner through poltSystem, so this pointer is good only while
    // that one stays in place.
    testing_support::RecordingRunner* runner = nullptr;
    std::vector<GoMapCall> calls;
    std::shared_ptr<testing_support::TestHero> hero;

    EventFixture() {
        registerActorClasses();
        // The name must match the class attribute of the "gate" sheet below, as that text is how
        // the gate becomes a RecordingGate.
        platform::runtime::ClassRegistry::global().add("test.RecordingGate", [](platform::runtime::Args a) {
            return std::static_pointer_cast<platform::runtime::HostObject>(
                std::make_shared<RecordingGate>(platform::runtime::toString(platform::runtime::arg(a, 0))));
        });
        w.sheets->addSheet("step", 1, 100, 20, "class=\"qxgame.display.MoveSteps\"",
                           {"hitPoint=\"-50,-10 50,-10 50,10 -50,10\""});
        w.sheets->addSheet("plate", 1, 40, 10, "class=\"qxgame.display.MoveSwitch\"",
                           {"hitPoint=\"-20,-10 20,-10 20,0 -20,0\""});
        w.sheets->addSheet("gate", 1, 20, 80, "class=\"test.RecordingGate\"", {kBox});
        w.sheets->addSheet("box", 1, 40, 40, "", {kBox});
        qxgame::core::ScriptCore::scriptCore = std::make_shared<qxgame::core::ScriptCore>();
        // Records the request and then passes it on to the usual agent, so what the agent does
        // still happens and can be checked. The lambda captures this fixture, which must not die
        // while it is installed.
        EventDisplay::goMap = [this](const std::string& m, const std::optional<std::string>& t) {
            calls.push_back({m, t});
            EventDisplay::agentGoMap(m, t);
        };
        w.start();
        auto r = std::make_unique<testing_support::RecordingRunner>(w.world.get());
        // The raw pointer is taken before the move, since `r` is null afterwards.
        runner = r.get();
        w.world->poltSystem = std::move(r);
        hero = w.addHero(20, 500);
    }
    ~EventFixture() override {
        // goMap and scriptCore are static and outlive the fixture; left alone, goMap would call
        // into a destroyed object in the next test.
        EventDisplay::goMap = EventDisplay::agentGoMap;
        qxgame::core::ScriptCore::scriptCore = nullptr;
    }
    // Teleports the hero's body and lets the world step once.
    void moveHero(double x, double y, testing_support::TestHero* who = nullptr) {
        auto* r = who ? who : hero.get();
        r->setX(x);
        r->setY(y);
        // Speed gained by falling would otherwise carry on from the new place and could take the
        // hero out of the rectangle under test.
        r->body()->setVelocity({0, 0});
        w.steps(1);
    }
    // Out of every rectangle, then into the one at x.
    void enter(double x, double y = 500, testing_support::TestHero* who = nullptr) {
        // The stop at (20, 300) ends any contact, and the step made there lets the world notice
        // it. Without it a hero already inside would make no new contact and nothing would fire.
        moveHero(20, 300, who);
        moveHero(x, y, who);
    }
    std::shared_ptr<Actor> actor(const std::string& name) { return w.world->getActorFormName(name); }
};

}  // namespace

TEST_F(EventFixture, WarpWritesTheSixKeysReleasesKeysAndChangesMapThroughTheAgent) {
    // Lets the grace after the start run down; a contact made during it would not warp.
    w.steps(5);
    // Values unlike the defaults, so each key read back below shows that the hero's state was
    // really copied.
    hero->lastTimeX = 7;
    hero->jumpMath = -4;
    hero->jumpBoolean(true);
    hero->setScaleX(-1);
    hero->released.clear();
    enter(1010, 440);  // 40 px below the top of a 160 px rectangle
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].map, "forest1");
    EXPECT_EQ(calls[0].target, "forest1_start");
    EXPECT_EQ(DataCore::getString("go_map_forest1"), "end");
    // The place is stored as a share of the door's size, so it can be applied to a door of another
    // size: 10 of 40 px across and 40 of 160 px down both give 0.25.
    EXPECT_DOUBLE_EQ(DataCore::getNumber("warp_x"), 0.25);
    EXPECT_DOUBLE_EQ(DataCore::getNumber("warp_y"), 0.25);
    EXPECT_EQ(DataCore::getInt("warp_lastX"), 7);
    EXPECT_EQ(DataCore::getInt("warp_scaleX"), -1);
    EXPECT_TRUE(DataCore::getBoolean("warp_isJump"));
    EXPECT_EQ(DataCore::getInt("warp_jumpMath"), -4);
    // The order counts too: the vectors are compared element by element.
    EXPECT_EQ(hero->released, (std::vector<uint32_t>{75, 74}));
    EXPECT_FALSE(w.world->getEventFormName("door")->isEventOver());  // a warp never marks itself over

    // Without `to`, the entry is the map being left, as the agent decides it.
    enter(110);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].target, std::nullopt);
    EXPECT_EQ(DataCore::getString("go_map_campsite"), "end");
}

TEST_F(EventFixture, ArrivalInsideAWarpDuringTheGraceStepsStaysPut) {
    // This hero is placed inside the door before its body is built, so the contact exists from the
    // first step on, as after arriving by a warp.
    auto late = std::make_shared<testing_support::TestHero>();
    late->world = w.world;
    late->setX(1010);
    late->setY(500);
    w.world->addRole(late);
    late->build();
    w.world->role(late);
    w.steps(60);
    EXPECT_TRUE(calls.empty());
    // The count ends at 0 and stays there. The contact begun during the grace is not made up for
    // when it runs out, or `calls` would hold an entry by now.
    EXPECT_EQ(w.world->getEventFormName("door")->graceSteps(), 0);
    enter(1010, 500, late.get());  // leaving and coming back does warp
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(EventFixture, AvailabilityHeroOnlyAndTheAskLock) {
    w.steps(5);
    auto door = w.world->getEventFormName("door");
    EXPECT_TRUE(door->available());
    door->available(false);
    // The state is kept under a key made of the map name, events, and the actor name, door, so
    // doors of the same name on two maps do not share it.
    EXPECT_EQ(DataCore::getString("polt_state_events_door_available"), "false");
    enter(1010);
    EXPECT_TRUE(calls.empty());
    door->available(true);
    enter(1010);
    EXPECT_EQ(calls.size(), 1u);

    // With hitType "role", only the world's hero fires it.
    auto monster = w.addHero(20, 300, false);
    moveHero(1010, 500, monster.get());
    EXPECT_EQ(calls.size(), 1u);
    door->hitType = "any";
    // The monster is still inside from the try before, so it has to leave first; changing hitType
    // alone makes no new contact.
    moveHero(20, 300, monster.get());
    moveHero(1010, 500, monster.get());
    EXPECT_EQ(calls.size(), 2u);

    // While the world refuses talk (a foe about), the warp waits for a new contact.
    door->hitType = "role";
    monster->troopid = 2;
    w.world->lockAsk();
    enter(1010);
    EXPECT_EQ(calls.size(), 2u);
    w.world->unLockAsk();
    enter(1010);
    EXPECT_EQ(calls.size(), 3u);
}

TEST_F(EventFixture, ZeroSizedWarpWritesNoNaN) {
    w.steps(5);
    auto dot = w.world->getEventFormName("dot");
    // Without a body there can be no contact, so onEvent is called by hand below.
    EXPECT_FALSE(dot->body());
    // The share of the way across is an offset divided by the size, and here the size is 0. The
    // division must not leak NaN into the stored keys, where the next map would read it as a
    // position.
    hero->setX(712);
    dot->onEvent(*hero);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_FALSE(std::isnan(DataCore::getNumber("warp_x")));
    EXPECT_FALSE(std::isnan(DataCore::getNumber("warp_y")));
}

// Game worlds measure a rectangle by its sensor body; its display holds nothing to measure.
TEST_F(EventFixture, ARectangleMeasuresItsBody) {
    auto door = w.world->getEventFormName("door");
    ASSERT_TRUE(door->body());
    EXPECT_DOUBLE_EQ(door->width(), 40);
    EXPECT_DOUBLE_EQ(door->height(), 160);
    // Data reach the height by its field name; that way must give the body's size as well, not the
    // empty display's.
    EXPECT_DOUBLE_EQ(platform::runtime::toNumber(door->getField("height")), 160);
    auto dot = w.world->getEventFormName("dot");  // zero-sized: no body at all
    EXPECT_EQ(dot->width(), 0);
}

TEST_F(EventFixture, StoryTriggersRepeatOrFireOnce) {
    w.steps(5);
    struct Case {
        const char* name;
        double x;
        std::vector<std::string> played;  // after three entries
        bool over;
    } cases[] = {
        {"talk", 310, {"talk", "talk", "talk"}, false},
        {"once", 410, {"once"}, true},
        {"again", 510, {"again", "again", "again"}, false},  // `one` false beats the type
        {"forced", 610, {}, true},                           // `one` true beats it too; no plots, still over
    };
    for (auto& c : cases) {
        runner->played.clear();
        // The trigger stops the hero by setting this to 0. It is checked on the first entry only,
        // since a one-time trigger does nothing on the later ones; "forced" has no plot and still
        // stops the hero.
        hero->lastTimeX = 5;
        for (int i = 0; i < 3; ++i) {
            enter(c.x);
            if (i == 0) {
                EXPECT_EQ(hero->lastTimeX, 0) << c.name;
            }
            w.steps(3);  // standing inside fires nothing more
        }
        EXPECT_EQ(runner->played, c.played) << c.name;
        EXPECT_EQ(w.world->getEventFormName(c.name)->isEventOver(), c.over) << c.name;
    }
    // Being over is also written to the plot state under the trigger's name, not just kept in the
    // object.
    EXPECT_EQ(PoltCore::getPoltState("once"), "EventOver");
    // Makes a finished one-time trigger ready again, so the next entry plays its plot once more.
    w.world->getEventFormName("once")->startEvent();
    enter(410);
    EXPECT_EQ(runner->played.back(), "once");

    // While a plot runs, a trigger does nothing, and the contact is spent.
    runner->played.clear();
    runner->isRuning = true;
    enter(310);
    // The flag drops while the hero is still inside. The two steps that follow show that the
    // missed trigger is not caught up on.
    runner->isRuning = false;
    w.steps(2);
    EXPECT_TRUE(runner->played.empty());
}

TEST_F(EventFixture, MovingStepsSwingAtAFifthOfTheirSpeed) {
    auto swing = std::dynamic_pointer_cast<MoveSteps>(actor("swing"));
    ASSERT_TRUE(swing);
    EXPECT_EQ(swing->speedX(), 3);
    EXPECT_EQ(swing->minX(), 600);
    EXPECT_EQ(swing->maxX(), 800);
    EXPECT_TRUE(swing->isThrough());
    EXPECT_TRUE(swing->isCanHit());
    // The extremes start outside any real position, so the first step replaces both.
    double lo = 1e9, hi = -1e9, prev = swing->x();
    int turns = 0, lastSign = 0;
    // Long enough for two turns from any start: a full leg is about 206 px, or 69 steps of 3 px,
    // so the first turn comes by about step 69 and the second by about 138.
    for (int i = 0; i < 200; ++i) {
        w.steps(1);
        double d = swing->x() - prev;
        prev = swing->x();
        lo = std::min(lo, prev);
        hi = std::max(hi, prev);
        // A step without movement gives 0 and leaves lastSign alone, so a pause at a limit neither
        // counts as a turn nor hides one.
        int sign = d > 0 ? 1 : d < 0 ? -1 : 0;
        if (sign && lastSign && sign != lastSign) ++turns;
        if (sign) lastSign = sign;
    }
    // One step of travel past each limit before turning.
    EXPECT_NEAR(lo, 600 - 3, 0.5);
    EXPECT_NEAR(hi, 800 + 3, 0.5);
    EXPECT_GE(turns, 2);

    auto slow = std::dynamic_pointer_cast<MoveSteps>(actor("slow"));
    ASSERT_TRUE(slow);
    // With a speed of 0 the actor stays where the map put it, even after the 200 steps above.
    EXPECT_EQ(slow->speedX(), 0);
    EXPECT_EQ(slow->x(), 800);
    EXPECT_EQ(slow->y(), 200);
}

TEST_F(EventFixture, PlateWithABoxOnItKeepsItsTargetOpen) {
    auto gate = std::dynamic_pointer_cast<RecordingGate>(actor("gate"));
    ASSERT_TRUE(gate);
    auto plate = std::dynamic_pointer_cast<MoveSwitch>(actor("plate"));
    ASSERT_TRUE(plate);
    EXPECT_FALSE(plate->isCanHit());
    EXPECT_FALSE(plate->playing());
    w.steps(1);
    // The plate reports from the first step, closed included; it does not wait for something to
    // stand on it.
    ASSERT_FALSE(gate->heard.empty());
    EXPECT_FALSE(gate->heard.back());

    auto box = std::make_shared<Actor>("box");
    box->setX(200);
    box->setY(600);
    w.world->addChild(box);
    w.steps(3);
    EXPECT_TRUE(gate->heard.back());
    // Moved 300 px off the 40 px wide plate, so it closes within a single step.
    box->setX(500);
    w.steps(1);
    EXPECT_FALSE(gate->heard.back());

    // A role standing on it opens it too; a locked plate reports closed.
    moveHero(200, 600);
    w.steps(1);
    EXPECT_TRUE(gate->heard.back());
    // The hero still stands on the plate, so the closed report comes from the lock and not from an
    // empty plate.
    plate->lock = true;
    w.steps(1);
    EXPECT_FALSE(gate->heard.back());
}

TEST_F(EventFixture, DestructibleActorTakesThirtyHitsThenFadesOutOfTheMap) {
    int combo = 0;
    // Both hooks are static and this one captures a local by reference, so they must be cleared
    // before the test returns.
    DamageActor::countHit = [&](BaseRole& r) {
        if (&r == hero.get()) ++combo;
    };
    DamageActor::createSpark = [](const std::string& name, const std::shared_ptr<BaseRole>& owner) {
        auto s = std::make_shared<testing_support::SparkDouble>();
        s->sparkName = name;
        s->owner = owner;
        return s;
    };
    auto crate = std::make_shared<DamageActor>("box");
    crate->setX(900);
    crate->setY(600);
    w.world->addChild(crate);
    ASSERT_TRUE(crate->body());
    // Watches without owning, to show at the end whether the world still holds the crate.
    std::weak_ptr<DamageActor> watch = crate;
    // The hit area spans x 880 to 920, the same as the crate's box at 900 plus and minus 20.
    // Sparks are placed inside it, which gives the limits checked below.
    DamageHit hit{hero, "fistHit", {880, 560, 40, 40}};
    // No step is made between the hits, so all 30 sparks are still in the world when they are
    // counted.
    for (int i = 0; i < 30; ++i) crate->onBeHit(hit);
    EXPECT_EQ(crate->hp, 0);
    EXPECT_EQ(combo, 30);
    auto sparks = w.world->getEffects();
    ASSERT_EQ(sparks.size(), 30u);
    for (auto& s : sparks) {
        auto* d = dynamic_cast<testing_support::SparkDouble*>(s.get());
        ASSERT_TRUE(d);
        EXPECT_EQ(d->sparkName, "fistHit");
        EXPECT_EQ(d->owner.lock(), hero);
        EXPECT_GE(d->x(), 880);
        EXPECT_LE(d->x(), 920);
        EXPECT_GE(d->rotation(), 0);
        EXPECT_LE(d->rotation(), 3.14);
    }

    // Fading starts with the first step and takes 0.1 of alpha each time: 0.9 after this one and
    // gone after ten.
    w.steps(1);
    EXPECT_TRUE(crate->isWhite());
    EXPECT_NEAR(crate->alpha(), 0.9, 1e-9);
    // Starts at 1 for the step already made. The cap of 20 ends the loop should the crate never
    // leave.
    int fadeSteps = 1;
    while (crate->parent() && fadeSteps < 20) {
        w.steps(1);
        ++fadeSteps;
    }
    EXPECT_EQ(fadeSteps, 10);
    EXPECT_FALSE(crate->parent());
    EXPECT_FALSE(actor(crate->getName()) == crate);
    // Leaving the map takes the crate out of the name lookup and its body out of the physics
    // space, but does not dispose it: whoever still holds it keeps a usable object.
    EXPECT_FALSE(crate->disposed());
    EXPECT_FALSE(crate->body()->space());
    crate = nullptr;
    EXPECT_TRUE(watch.expired());  // nothing else holds it
    DamageActor::countHit = nullptr;
    DamageActor::createSpark = nullptr;
}

TEST_F(EventFixture, TriggerRectangleEasesTheSpeedOnceTheHeroEntersIt) {
    auto ea = std::make_shared<EventActor>("box");
    ea->setX(700);
    ea->setY(300);
    w.world->addChild(ea);
    ea->tweenSpeed = 10;
    // The rectangle is relative to the actor: at (700, 300) it covers x 650 to 750 and y 250 to
    // 350. The hero waits at x 20 and is then put at (700, 320), inside it.
    ea->rect({-50, -50, 100, 100});
    ASSERT_TRUE(ea->triggerBody());
    EXPECT_EQ(ea->triggerBody()->space(), w.world->physicsSpace());
    w.steps(3);
    EXPECT_FALSE(ea->triggered());
    moveHero(700, 320);
    w.steps(1);
    EXPECT_TRUE(ea->triggered());
    // The speed is eased by a tween on the shared juggler, so time is advanced here; half a second
    // is enough to reach tweenSpeed.
    platform::anim::Juggler::shared().advanceTime(0.5);
    EXPECT_EQ(ea->moveSpeed, 10);
    // The trigger body is separate from the actor's own and has to leave the space as well, or the
    // hero could still touch it.
    ea->discardedBody();
    EXPECT_FALSE(ea->triggerBody()->space());
}
