#pragma once
#include <cmath>

namespace qxgame::utils {

struct SoundUtils {
    // Pan of a source at x heard from x1 across width: -1 far left, 1 far right.
    static double mathPan(int x, int /*y*/, int x1, int /*y1*/, int width) {
        double d = std::fabs(static_cast<double>(x) - x1) / width;
        return x < x1 ? -d : d;
    }
};

}  // namespace qxgame::utils
