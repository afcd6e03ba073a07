/*
 * Plays scripted key presses through runGame and judges the hero by the frame-by-frame trace that
 * --trace-hero leaves in the output. The ladder and the box are looked up in the map with
 * placedObject, so the expected positions follow the map rather than fixed numbers. In both tests
 * firstFrame finds the moment an action begins, and later checks measure from that frame.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "support/app/GameRun.hpp"

using testing_support::dump;
using testing_support::firstFrame;
using testing_support::HeroFrame;
using testing_support::heroTrace;
using testing_support::Placed;
using testing_support::placedObject;
using testing_support::runGame;
using testing_support::TempDir;

namespace {}  // namespace

// The hero walks right to the campsite's ladder, climbs it with W up to the platform, steps off
// there and walks on along the platform. Where to stop is read from a first run that only walks.
TEST(LadderBoxRun, TheHeroClimbsTheCampsiteLadderOntoThePlatform) {
    Placed ladder = placedObject("campsite.tmx", "campsite_ladder");
    TempDir probeDir, dir;
    auto walk = runGame(probeDir, "15 key down 68\n", {"--frames", "260", "--trace-hero"});
    ASSERT_EQ(walk.status, 0) << walk.out;
    auto walked = heroTrace(walk.out);
    // A walking hero need not land exactly on the centre, so 6 to either side counts as arrival.
    auto* at = firstFrame(walked, [&](const HeroFrame& f) { return std::abs(f.x - ladder.centre()) <= 6; });
    ASSERT_TRUE(at) << "the walk never reached the ladder at " << ladder.centre();
    int64_t stop = at->frame + 1;

    // The second run repeats the walk, so it relies on reaching the ladder at the same frame as
    // the first. With arrival at frame 100, stop is 101: D goes up and W down at 101, W is
    // released at 181, D is pressed again at 191 and the run lasts 231 frames.
    std::ostringstream input;
    input << "15 key down 68\n" << stop << " key up 68\n" << stop << " key down 87\n";
    input << stop + 80 << " key up 87\n" << stop + 90 << " key down 68\n";
    auto run = runGame(dir, input.str(), {"--frames", std::to_string(stop + 130), "--trace-hero"});
    ASSERT_EQ(run.status, 0) << run.out;
    auto trace = heroTrace(run.out);
    auto* climbing =
        firstFrame(trace, [&](const HeroFrame& f) { return f.frame >= stop && f.action == "爬"; });
    ASSERT_TRUE(climbing) << dump(trace, stop - 5, stop + 20);
    // The walk may stop up to 6 off the centre, so a tolerance of 1 requires the climb to line the
    // hero up with the ladder.
    EXPECT_NEAR(climbing->x, ladder.centre(), 1);
    double platform = ladder.top;
    auto* up = firstFrame(trace, [&](const HeroFrame& f) {
        return f.frame > climbing->frame && f.action != "爬" && std::abs(f.y - platform) <= 2;
    });
    ASSERT_TRUE(up) << "never got off at the top:\n" << dump(trace, climbing->frame, stop + 90);
    EXPECT_LT(up->frame, stop + 80) << "W still held, the hero should be standing on the platform";
    auto& last = trace.back();
    EXPECT_NEAR(last.y, platform, 2) << dump(trace, stop + 80, last.frame);
    EXPECT_GT(last.x, ladder.left + ladder.width + 60) << "did not walk on along the platform";
}

// Left of the house stands a box: walking left against it the hero shows its push and moves it
// ahead of itself.
TEST(LadderBoxRun, TheHeroPushesTheCampsiteBoxLeft) {
    Placed box = placedObject("campsite.tmx", "campsite_box");
    TempDir dir;
    auto run = runGame(dir, "15 key down 65\n", {"--frames", "110", "--trace-hero"});
    ASSERT_EQ(run.status, 0) << run.out;
    auto trace = heroTrace(run.out);
    ASSERT_FALSE(trace.empty()) << run.out;
    ASSERT_GT(trace.front().x, box.left + box.width) << "the hero should start right of the box";
    auto* first = firstFrame(trace, [](const HeroFrame& f) { return f.action == "推"; });
    ASSERT_TRUE(first) << dump(trace, 0, 110);
    EXPECT_GT(first->x, box.left + box.width) << "pushing from the box's right side";
    double leftmost = first->x;
    // Starting leftmost at the first push makes the final check measure only ground gained while
    // pushing.
    int pushes = 0;
    for (auto& f : trace)
        if (f.frame > first->frame && f.action == "推") {
            ++pushes;
            leftmost = std::min(leftmost, f.x);
        }
    EXPECT_GT(pushes, 10);
    // The box stood in the hero's way, so getting over 20 further left while still pushing means
    // that it moved.
    EXPECT_LT(leftmost, first->x - 20) << "the box did not give way:\n" << dump(trace, first->frame, 110);
}
