/*
 * Plays generated sounds through the mixer and checks SoundCore's rules for effects and music.
 * Effects are limited by windows of time: updateSound opens a window, and a name that has played
 * in it is refused until the next one. The clock is moved by hand, so windows and endings come
 * without waiting. Music has a channel of its own and keeps its volume in the save.
 */
#include <gtest/gtest.h>

#include "platform/audio/Sound.hpp"
#include "platform/audio/TestWav.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/core/SoundCore.hpp"
#include "support/platform/Support.hpp"
#include "support/qxgame/FakeAssets.hpp"

using namespace qxgame::core;
using platform::audio::Mixer;
using platform::audio::Sound;

namespace {
struct SoundCoreTest : ::testing::Test {
    testing_support::ManualClockScope clock;
    testing_support::TempDir dir;
    testing_support::DataCoreScope scope{dir.path()};
    SoundCore core;
    SoundCoreTest() {
        Mixer::open();
        scope.assets->sounds["hit"] = Sound::decode(testing_support::squareWav(500));
        scope.assets->sounds["bgm"] = Sound::decode(testing_support::squareWav(500));
        scope.assets->sounds["other"] = Sound::decode(testing_support::squareWav(500));
    }
    ~SoundCoreTest() override { Mixer::close(); }
    // The clock moves first, so that updateSound sees the time a new window needs.
    void nextWindow() {
        clock.advance(0.2);
        core.updateSound();
    }
};
}  // namespace

TEST_F(SoundCoreTest, EffectsPanAndDeduplicate) {
    core.updateSound();  // opens the first window
    // Panned fully to one side the effect is silent but still gets a channel; beyond 1 it gets
    // none.
    auto edge = core.playEffect("hit", 1);
    ASSERT_TRUE(edge);
    EXPECT_EQ(edge->volume(), 0);
    EXPECT_EQ(edge->pan(), 1);
    EXPECT_FALSE(core.playEffect("other", 1.2));
    EXPECT_TRUE(core.playEffect("other", 0.5));  // 1.2 did not block the name
    EXPECT_FALSE(core.playEffect("hit"));        // same window
    EXPECT_FALSE(core.playEffect("missing"));
    nextWindow();
    EXPECT_TRUE(core.playEffect("hit"));
    // hit, other and the second hit are still sounding; refused calls add nothing.
    EXPECT_EQ(core.playSoundCount(), 3);
    clock.advance(1);
    Mixer::update();
    EXPECT_EQ(core.playSoundCount(), 0);

    core.volume(0);
    nextWindow();
    EXPECT_FALSE(core.playEffect("hit"));
    core.volume(1);
    EXPECT_TRUE(core.playEffect("hit"));  // the muted call recorded nothing
}

TEST_F(SoundCoreTest, FadeWhileConditionHolds) {
    core.updateSound();
    bool fade = true;
    // The condition is asked again on later updates, so it refers to the local flag instead of
    // copying it.
    auto cond = std::make_shared<std::function<bool()>>([&] { return fade; });
    auto ch = core.playEffect("hit", 0, cond);
    ASSERT_TRUE(ch);
    // Four updates take 0.05 each, so full volume falls to 0.8; once the condition fails it stays
    // there.
    for (int i = 0; i < 4; ++i) core.updateSound();
    EXPECT_NEAR(ch->volume(), 0.8, 1e-9);
    fade = false;
    core.updateSound();
    EXPECT_NEAR(ch->volume(), 0.8, 1e-9);
}

TEST_F(SoundCoreTest, MusicLoopsAndSameNameChangesNothing) {
    core.playBGSound("bgm");
    ASSERT_TRUE(core.bgChannel());
    EXPECT_EQ(DataCore::getNumber("bg_sound_volume"), 1);
    // Erased so that a second write of the volume would show.
    DataCore::shareData->data().erase("bg_sound_volume");
    core.playBGSound("bgm");
    EXPECT_FALSE(DataCore::shareData->data().contains("bg_sound_volume"));  // no save written
    auto first = core.bgChannel();
    // A name without a sound still stops the current music and leaves no channel. The volume set
    // afterwards is saved all the same.
    core.playBGSound("missing");
    EXPECT_FALSE(first->playing());
    EXPECT_FALSE(core.bgChannel());
    core.bgvolume(0.5);
    EXPECT_EQ(DataCore::getNumber("bg_sound_volume"), 0.5);
}
