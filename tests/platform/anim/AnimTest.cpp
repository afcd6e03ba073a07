/*
 * Checks easing curves, tweens, jugglers and the rate limiter on time fed in by hand. A juggler
 * passes the seconds given to advanceTime on to the tweens, delayed calls and inner jugglers it
 * holds, while the limiter reads a manual clock. No test waits for real time, so positions and
 * call counts can be worked out in advance.
 */
#include <gtest/gtest.h>

#include "platform/anim/Juggler.hpp"
#include "platform/anim/Limiter.hpp"
#include "platform/anim/Transitions.hpp"
#include "platform/anim/Tween.hpp"
#include "platform/display/Quad.hpp"
#include "support/platform/Support.hpp"

using namespace platform::anim;
using platform::display::Quad;

TEST(Transitions, NamedCurvesStartAtZeroAndEndAtOne) {
    for (auto name :
         {"linear", "easeIn", "easeOut", "easeInOut", "easeOutIn", "easeInBack", "easeOutBack",
          "easeInOutBack", "easeOutInBack", "easeInElastic", "easeOutElastic", "easeInOutElastic",
          "easeOutInElastic", "easeInBounce", "easeOutBounce", "easeInOutBounce", "easeOutInBounce"}) {
        Transition t = transition(name);
        EXPECT_NEAR(t(0), 0, 1e-9) << name;
        EXPECT_NEAR(t(1), 1, 1e-9) << name;
    }
    EXPECT_NEAR(transition("easeInOut")(0.5), 0.5, 1e-9);
    EXPECT_GT(transition("easeOutBack")(0.7), 1.0);  // overshoots before settling
    EXPECT_LT(transition("easeInBack")(0.2), 0.0);
    EXPECT_LT(transition("easeIn")(0.5), 0.5);
    // An unknown name gives null from findTransition but an exception from transition, so only the
    // first suits a name that may not exist.
    EXPECT_EQ(findTransition("wobbly"), nullptr);
    EXPECT_THROW(transition("wobbly"), std::invalid_argument);
}

TEST(Tween, AnimatesNamedPropertiesAfterItsDelayFromTheirStartValues) {
    Juggler j;
    auto q = Quad::create(10, 10);
    q->setX(10);
    auto t = j.tween(q, 2.0, "easeOut");
    t->animate("x", 110).animate("alpha", 0);
    t->delay = 0.5;
    std::vector<std::string> log;
    t->onStart = [&] { log.push_back("start"); };
    t->onComplete = [&] { log.push_back("complete"); };
    q->setX(20);  // start values are read when the delay is over
    j.advanceTime(0.5);
    EXPECT_EQ(q->x(), 20);
    EXPECT_EQ(log, (std::vector<std::string>{"start"}));
    // Half of the 2 s run, so the curve is read at 0.5 and scaled by 110 - 20 = 90. Had the start
    // been read when the tween was made, the sum would be 10 plus a share of 100.
    j.advanceTime(1.0);
    EXPECT_NEAR(q->x(), 20 + 90 * transition("easeOut")(0.5), 1e-9);
    // Runs 4 s past the end: the values stop at their targets, onComplete fires once and the
    // juggler lets the tween go.
    j.advanceTime(5.0);
    EXPECT_EQ(q->x(), 110);
    EXPECT_EQ(q->alpha(), 0);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "complete"}));
    EXPECT_TRUE(t->isComplete());
    EXPECT_EQ(j.size(), 0u);
    EXPECT_THROW(Tween(q, 1).animate("noSuchThing", 1), std::invalid_argument);
    EXPECT_THROW(Tween(q, 1).animate("numChildren", 1), std::invalid_argument);
}

TEST(Tween, RepeatsReversesAndCarriesTimeOver) {
    Juggler j;
    auto q = Quad::create(1, 1);
    auto t = j.tween(q, 1.0);
    t->animate("rotation", 0.25);
    // Counts all runs, the first included, so there are two changes of run and onRepeat fires
    // twice. With `reverse` the second run goes back, and the third ends at 0.25 again.
    t->repeatCount = 3;
    t->reverse = true;
    int repeats = 0;
    t->onRepeat = [&] { ++repeats; };
    j.advanceTime(1.5);  // first run done, half way back
    EXPECT_EQ(repeats, 1);
    EXPECT_NEAR(q->rotation(), 0.125, 1e-9);
    j.advanceTime(0.5);
    EXPECT_NEAR(q->rotation(), 0, 1e-9);
    j.advanceTime(0.25);
    EXPECT_NEAR(q->rotation(), 0.0625, 1e-9);  // third run goes forward again
    j.advanceTime(10);
    EXPECT_NEAR(q->rotation(), 0.25, 1e-9);
    EXPECT_EQ(repeats, 2);
    EXPECT_TRUE(t->isComplete());

    // Forever, with a pause between runs.
    auto f = j.tween(q, 1.0);
    f->animate("x", 10);
    // Zero means no limit, not no runs.
    f->repeatCount = 0;
    f->repeatDelay = 0.5;
    j.advanceTime(1.0);
    EXPECT_EQ(q->x(), 10);
    j.advanceTime(0.25);
    EXPECT_EQ(q->x(), 10);  // waiting
    // The first 0.25 s uses up the rest of the pause and the other 0.5 s is carried into the next
    // run. Without `reverse` that run starts from 0 again, so x is half of 10.
    j.advanceTime(0.75);
    EXPECT_EQ(q->x(), 5);
    j.removeTweens(q.get());
    EXPECT_FALSE(j.containsTweens(q.get()));
    j.advanceTime(0.25);
    EXPECT_EQ(q->x(), 5);
}

TEST(Tween, NeverKeepsItsTargetAlive) {
    Juggler j;
    auto q = Quad::create(1, 1);
    bool completed = false;
    auto t = j.tween(q, 1.0);
    t->animate("x", 1);
    t->onComplete = [&] { completed = true; };
    // This drops the last owner, as the tween does not count as one. The juggler must then discard
    // the tween without calling onComplete.
    q.reset();
    j.advanceTime(2);
    EXPECT_FALSE(completed);
    EXPECT_EQ(j.size(), 0u);
}

TEST(Juggler, DelayedCallsAndChangesDuringAnAdvance) {
    Juggler j;
    std::vector<std::string> log;
    auto every = j.delayedCall([&] { log.push_back("tick"); }, 0.5);
    every->repeatCount = 0;
    int owner = 0;
    j.delayedCall([&] { log.push_back("owned"); }, 0.1, &owner);
    j.delayedCall(
        [&] {
            log.push_back("once");
            // Added now, runs from the next advance on.
            j.delayedCall([&] { log.push_back("late"); }, 0);
        },
        1.0);
    // Cancels by the owner's address alone, before any time has passed, so "owned" never reaches
    // the log.
    Juggler::cancelOwnerEverywhere(&owner);
    j.advanceTime(1.0);  // a repeating call fires for every interval that passed
    EXPECT_EQ(log, (std::vector<std::string>{"tick", "tick", "once"}));
    j.advanceTime(0.1);
    EXPECT_EQ(log.back(), "late");
    // Without this the endless call would stay in the juggler and add ten more ticks during the
    // next 5 s.
    j.remove(every.get());
    j.advanceTime(5);
    EXPECT_EQ(log.size(), 4u);
    EXPECT_EQ(j.size(), 0u);

    // Nested jugglers advance with their parent.
    auto inner = std::make_shared<Juggler>();
    j.add(inner);
    bool ran = false;
    inner->delayedCall([&] { ran = true; }, 0.2);
    j.advanceTime(0.2);
    EXPECT_TRUE(ran);
}

TEST(Limiter, GrantsAtMostItsRateOnTheClock) {
    testing_support::ManualClockScope clock;
    Limiter at24(24);
    int ticks = 0;
    for (int frame = 0; frame < 60; ++frame) {  // one second at 60 frames a second
        if (at24.due()) ++ticks;
        clock.advance(1.0 / 60);
    }
    // That is one grant per 2.5 frames on average. A limiter that restarted its interval at each
    // grant would wait 3 frames every time and reach only 20.
    EXPECT_EQ(ticks, 24);
    Limiter at60(60);
    ticks = 0;
    for (int frame = 0; frame < 120; ++frame) {
        if (at60.due()) ++ticks;
        if (frame % 2) clock.advance(1.0 / 30);  // asked twice at each instant: one tick
    }
    EXPECT_EQ(ticks, 60);
    // After a stall it does not burst to catch up.
    clock.advance(10);
    EXPECT_TRUE(at60.due());
    EXPECT_FALSE(at60.due());
    Limiter none(0);
    EXPECT_FALSE(none.due());
}
