/*
 * Exercises three small services: handing key input to displays and the stage, deciding which late
 * frames to skip, and turning positions into stereo pan. Key calls come out as lines in a shared
 * log, so their order shows the order of delivery. The frame test moves its clock by hand and does
 * not wait for real time.
 */
#include <gtest/gtest.h>

#include "qxgame/core/AutoSkipUtils.hpp"
#include "qxgame/core/KeyCore.hpp"
#include "qxgame/utils/SoundUtils.hpp"
#include "support/platform/Support.hpp"

using namespace qxgame::core;
using platform::input::KeyboardEvent;

namespace {
// Writes to a log it does not own, so the log must outlive it.
struct Recorder : IKeyDisplay {
    std::string name;
    std::vector<std::string>* log;
    Recorder(std::string n, std::vector<std::string>* l) : name(std::move(n)), log(l) {}
    void onKeyDown(KeyboardEvent& e) override { log->push_back(name + " down " + std::to_string(e.keyCode)); }
    void onKeyUp(KeyboardEvent& e) override { log->push_back(name + " up " + std::to_string(e.keyCode)); }
    void onDown(uint32_t c) override { log->push_back(name + " onDown " + std::to_string(c)); }
};
}  // namespace

TEST(KeyCoreTest, HeldKeysInjectionAndReplay) {
    platform::runtime::EventDispatcher stage;
    KeyCore keys(stage);
    std::vector<std::string> log;
    auto a = std::make_shared<Recorder>("a", &log);
    auto b = std::make_shared<Recorder>("b", &log);
    keys.addKeyEvent(a);
    keys.addKeyEvent(b);
    int stageHeard = 0;
    stage.addEventListener(platform::input::EventType::KEY_DOWN,
                           [&](platform::runtime::Event&) { ++stageHeard; });

    keys.onDown(65);
    keys.onDown(74);
    keys.onDown(65);  // already held: the list stays, the displays still hear it
    EXPECT_EQ(keys.keyDown(), (std::vector<uint32_t>{65, 74}));
    EXPECT_EQ(stageHeard, 3);
    keys.onUp(83);  // never held: still handed out
    EXPECT_EQ(log.back(), "b up 83");

    log.clear();
    // Held keys are announced again in the order pressed, each to a and then to b, and they stay
    // held.
    keys.resetPort();
    EXPECT_EQ(log, (std::vector<std::string>{"a onDown 65", "b onDown 65", "a onDown 74", "b onDown 74"}));

    log.clear();
    keys.removeKeyEvent(a.get());
    // KeyCore must not keep a display alive: had it held b, the release of 65 would still be
    // logged.
    b.reset();  // gone without unregistering
    keys.onUp(65);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(keys.keyDown(), (std::vector<uint32_t>{74}));
}

TEST(AutoSkip, DeadlineRuleNeverSkipsTwiceInARow) {
    testing_support::ManualClockScope clock;
    AutoSkipUtils skip(60, 2);
    EXPECT_EQ(skip.deadLine, 34);
    clock.advance(10);  // the first call draws however late it is
    EXPECT_FALSE(skip.requestFrameSkip());
    struct Step {
        double ms;
        bool skipped;
    } steps[] = {{34, false}, {35, true}, {35, false}, {16, false}, {50, true}, {16, false}};
    // A gap above 34 ms is skipped unless the frame before was: the first 35 is skipped, the
    // second drawn, and after the 16 a gap of 50 is skipped again.
    for (auto s : steps) {
        clock.advance(s.ms / 1000);
        EXPECT_EQ(skip.requestFrameSkip(), s.skipped) << s.ms;
    }
}

TEST(SoundPan, MathPan) {
    // The horizontal offset is divided by the last argument: (100 - 300) / 400 = -0.5.
    EXPECT_DOUBLE_EQ(qxgame::utils::SoundUtils::mathPan(100, 0, 300, 0, 400), -0.5);
    EXPECT_DOUBLE_EQ(qxgame::utils::SoundUtils::mathPan(300, 0, 100, 0, 400), 0.5);
    EXPECT_DOUBLE_EQ(qxgame::utils::SoundUtils::mathPan(300, 9, 300, 0, 400), 0);
}
