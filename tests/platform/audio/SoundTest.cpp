/*
 * Tests decoding, playback timing and mixed output of sounds with the mixer open. The timing tests
 * move a manual clock and call Mixer::update(), which is where finishes get reported, so they need
 * no real waiting. The output test hooks SDL_mixer's post-mix callback and measures real buffers;
 * that callback runs outside the test's thread and shares its peaks through a mutex and a counter.
 */
#include "platform/audio/Sound.hpp"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

#include "platform/audio/TestWav.hpp"
#include "support/platform/Support.hpp"

using namespace platform::audio;
using testing_support::squareWav;

namespace {

// Peaks of what the mixer hands the device, per side, over a few buffers mixed after
// the call (the device pulls in real time, even under the dummy driver).
struct Peaks {
    int left = 0, right = 0;
};

std::mutex peakMutex;
Peaks peaks;
// Atomic because listen() polls it without holding peakMutex.
std::atomic<int> buffers{0};

void postMix(void*, Uint8* stream, int len) {
    // len counts bytes and the samples are 16-bit with left and right interleaved, so len / 2
    // samples are taken in pairs.
    auto* s = reinterpret_cast<Sint16*>(stream);
    std::lock_guard lock(peakMutex);
    for (int i = 0; i + 1 < len / 2; i += 2) {
        peaks.left = std::max(peaks.left, std::abs(int(s[i])));
        peaks.right = std::max(peaks.right, std::abs(int(s[i + 1])));
    }
    ++buffers;
}

// Clears the peaks between the two waits and returns what at least three later buffers leave. Each
// wait gives up after five seconds, so a device that pulls nothing yields zero peaks instead of a
// hang.
Peaks listen() {
    auto wait = [](int count) {
        int start = buffers.load();
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (buffers.load() < start + count && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    };
    wait(2);  // let buffers mixed before the change drain
    {
        std::lock_guard lock(peakMutex);
        peaks = {};
    }
    wait(3);
    std::lock_guard lock(peakMutex);
    return peaks;
}

class SoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(Mixer::open(&error)) << error;
        Mixer::setVolume(1);
    }
    void TearDown() override {
        // Unhooks postMix before the mixer closes; tests that never set it pass through here as
        // well.
        Mix_SetPostMix(nullptr, nullptr);
        Mixer::setVolume(1);
        Mixer::close();
    }
    testing_support::ManualClockScope time;
};

}  // namespace

TEST_F(SoundTest, DecodesLengthAndRefusesGarbage) {
    auto s = Sound::decode(squareWav(500));
    ASSERT_TRUE(s);
    EXPECT_NEAR(s->length(), 500, 1);
    std::string error;
    EXPECT_FALSE(Sound::decode("not a sound at all", &error, "sound/x.mp3"));
    EXPECT_EQ(error, "not a sound file: sound/x.mp3");
    EXPECT_FALSE(Sound::decode("", &error, "sound/empty.wav"));
    EXPECT_EQ(error, "not a sound file: sound/empty.wav");
    // A sound file that is broken inside says what the decoder found.
    EXPECT_FALSE(Sound::decode(squareWav(500).substr(0, 20), &error, "sound/cut.wav"));
    EXPECT_EQ(error.rfind("cannot decode the sound sound/cut.wav: ", 0), 0u) << error;
}

TEST_F(SoundTest, FinishCallbackFiresAfterEveryPlayOnTheClock) {
    auto s = Sound::decode(squareWav(500));
    ASSERT_TRUE(s);
    int finished = 0;
    auto ch = s->play(2);  // three plays: 1.5 s
    ASSERT_TRUE(ch);
    ch->onComplete([&] { ++finished; });
    // 0.6 s is one full play of 500 ms plus 100 ms, and position() counts within the current play.
    time.advance(0.6);
    Mixer::update();
    EXPECT_TRUE(ch->playing());
    EXPECT_NEAR(ch->position(), 100, 1);  // into the second play
    // Now at 1.49 s, just short of the end at 1.5 s; the next 0.02 s crosses it.
    time.advance(0.89);
    Mixer::update();
    EXPECT_EQ(finished, 0);
    time.advance(0.02);
    Mixer::update();
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(ch->playing());
    EXPECT_NEAR(ch->position(), 500, 1);
    // A further update must not report the same finish again.
    Mixer::update();
    EXPECT_EQ(finished, 1);

    // A stopped channel never reports a finish, and gives its slot back.
    auto stopped = s->play();
    stopped->onComplete([&] { ++finished; });
    time.advance(0.2);
    stopped->stop();
    EXPECT_NEAR(stopped->position(), 200, 1);
    time.advance(1);
    Mixer::update();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(Mixer::playingCount(), 0);
}

TEST_F(SoundTest, FinishCallbackMayStartTheNextSoundAndChannelsRunOut) {
    auto s = Sound::decode(squareWav(100));
    ASSERT_TRUE(s);
    std::shared_ptr<SoundChannel> next;
    auto first = s->play();
    // The new sound is started from inside Mixer::update(), while the finished one is being
    // handled.
    first->onComplete([&] { next = s->play(); });
    time.advance(0.2);
    Mixer::update();
    ASSERT_TRUE(next);
    EXPECT_TRUE(next->playing());

    // The list keeps the channels alive until play() returns null. The total includes next, so the
    // slot of first must be free again.
    std::vector<std::shared_ptr<SoundChannel>> all{next};
    while (auto c = s->play()) all.push_back(c);
    EXPECT_EQ(all.size(), size_t(Mixer::CHANNELS));
}

TEST_F(SoundTest, PanVolumeAndGlobalVolumeReachTheOutput) {
    Mix_SetPostMix(postMix, nullptr);
    auto s = Sound::decode(squareWav(500));
    ASSERT_TRUE(s);
    auto ch = s->play(1000, {1, 1});  // loops long enough to outlast the real device's listening
    ASSERT_TRUE(ch);
    Peaks hardRight = listen();
    EXPECT_EQ(hardRight.left, 0);
    // The wave swings between -12000 and 12000, so 8000 leaves a margin.
    EXPECT_GT(hardRight.right, 8000);

    // Half volume and fully left: a right peak of 12000 before should give a left peak of 6000,
    // within 1200.
    ch->setTransform({0.5, -1});
    Peaks halfLeft = listen();
    EXPECT_EQ(halfLeft.right, 0);
    EXPECT_NEAR(halfLeft.left, hardRight.right / 2, hardRight.right / 10);

    ch->setPan(0);
    Mixer::setVolume(0);
    Peaks muted = listen();
    EXPECT_EQ(muted.left, 0);
    EXPECT_EQ(muted.right, 0);

    Mixer::setVolume(1);
    Peaks back = listen();
    EXPECT_GT(back.left, 4000);
    EXPECT_GT(back.right, 4000);
}
