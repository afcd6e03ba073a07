/*
 * Runs Timers on a ManualClock, where time moves only through advance(), and checks that Random
 * repeats for a seed. Delays are in milliseconds but advance() takes seconds, and callbacks run
 * inside update().
 */
#include "platform/runtime/Clock.hpp"

#include <gtest/gtest.h>

#include "platform/runtime/Random.hpp"

using namespace platform::runtime;

TEST(Timers, AfterEveryCancelAndOwners) {
    ManualClock c;
    Timers t(c);
    std::vector<std::string> log;
    int owner = 0;
    t.after(100, [&] { log.push_back("after"); });
    TimerId tick = t.every(50, [&] { log.push_back("tick"); });
    t.after(
        10, [&] { log.push_back("owned"); }, &owner);
    t.cancelOwner(&owner);
    t.update();
    EXPECT_TRUE(log.empty());
    // The first 50 ms fire only the tick; the second reach 100 ms, where the one-shot and the
    // repeated tick are both due.
    c.advance(0.05);
    t.update();
    c.advance(0.05);
    t.update();
    EXPECT_EQ(log, (std::vector<std::string>{"tick", "after", "tick"}));  // equal due times keep their order
    t.cancel(tick);
    c.advance(1);
    t.update();
    EXPECT_EQ(log.size(), 3u);
    EXPECT_EQ(t.size(), 0u);
}

TEST(Timers, CallbackMayCancelOrAdd) {
    ManualClock c;
    Timers t(c);
    int runs = 0;
    TimerId b = 0;
    t.after(10, [&] {
        ++runs;
        t.cancel(b);
        t.after(0, [&] { ++runs; });  // due now, but runs at the next update
    });
    // Due at the same moment as the first timer, yet cancelled before its turn. Adding 100 would
    // make a wrong run show in the sum.
    b = t.after(10, [&] { runs += 100; });
    c.advance(0.02);
    t.update();
    EXPECT_EQ(runs, 1);
    t.update();
    EXPECT_EQ(runs, 2);
}

TEST(Random, SeededSequenceRepeats) {
    Random a(42), b(42);
    for (int i = 0; i < 100; ++i) {
        double x = a.next();
        EXPECT_EQ(x, b.next());
        EXPECT_GE(x, 0);
        EXPECT_LT(x, 1);
    }
    // An empty range gives 0.
    EXPECT_EQ(a.nextInt(0), 0);
    for (int i = 0; i < 1000; ++i) {
        int v = a.nextInt(3);
        EXPECT_TRUE(v >= 0 && v < 3);
    }
}
