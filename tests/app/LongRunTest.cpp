#include <gtest/gtest.h>

#include "support/platform/Support.hpp"

using testing_support::runProgram;
using testing_support::TempDir;

// A fixed-step run never waits for real time, so nothing but the host keeps finished frames
// from piling up in the GL driver. A minute of play must cost no more memory than ten seconds.
TEST(LongRun, FixedStepMemoryStaysNearItsFirstMapLevel) {
    auto peak = [](int frames) {
        TempDir dir;
        std::string out;
        long kb = 0;
        int rc = runProgram({"--headless", "--fixed-step", "--frames", std::to_string(frames), "--storage",
                             dir.path().string()},
                            out, &kb);
        EXPECT_EQ(rc, 0) << out;
        EXPECT_NE(out.find("load map: tmx/campsite.tmx"), std::string::npos) << out;
        return kb;
    };
    long at600 = peak(600);
    long at3600 = peak(3600);
    ASSERT_GT(at600, 0);
    EXPECT_LE(at3600, at600 * 6 / 5) << "peak KB after 600 frames " << at600 << ", after 3600 " << at3600;
}
