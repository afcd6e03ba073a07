#pragma once
// The frame-skip rule: a frame later than the deadline is not drawn, never two in a row.
#include <cmath>
#include <cstdint>
#include <string>

#include "platform/runtime/Clock.hpp"

namespace qxgame::core {

class AutoSkipUtils {
public:
    explicit AutoSkipUtils(int32_t nativeFrameRate = 60, double deadLineRate = 1.2,
                           int32_t minContiguousFrames = 1, int32_t maxContiguousSkips = 1)
        : deadLine(static_cast<int32_t>(std::ceil(1000.0 / nativeFrameRate * deadLineRate))),
          minContiguousFrames(minContiguousFrames),
          maxContiguousSkips(maxContiguousSkips) {}

    bool requestFrameSkip() {
        int64_t now = platform::runtime::getTimer();
        int64_t elapsed = now - lastTimer;
        bool skip =
            elapsed > deadLine && framesRendered >= minContiguousFrames && framesSkipped < maxContiguousSkips;
        if (skip) {
            framesRendered = 0;
            ++framesSkipped;
        } else {
            framesSkipped = 0;
            ++framesRendered;
        }
        lastTimer = now;
        return skip;
    }
    void maxSkipFrameCount(int32_t n) { maxContiguousSkips = n; }
    void minDarwFrameCount(int32_t n) { minContiguousFrames = n; }

    int64_t lastTimer = 0;
    int32_t deadLine;
    int32_t minContiguousFrames;
    int32_t maxContiguousSkips;
    int32_t framesRendered = 0;
    int32_t framesSkipped = 0;
};

struct RunderType {
    static inline const std::string HIGH = "high";
    static inline const std::string MEDIUM = "medium";
    static inline const std::string LOW = "low";
};

}  // namespace qxgame::core
