/*
 * Turns levels into experience thresholds and experience back into a level.
 */
#pragma once
#include <cstdint>

namespace qxgame::data {

// The level curve: base × (lv³ + 5 lv), capped at level 40.
struct GameEXPData {
    static inline int32_t level = 40;
    static int32_t exp(int32_t lv, int32_t base) {
        if (lv > level) lv = level;
        return static_cast<int32_t>(static_cast<uint32_t>(base) *
                                    static_cast<uint32_t>(lv * lv * lv + 5 * lv));
    }
    // Finds the first level whose threshold exceeds exp: with base 10 the first two are 60 and
    // 180, so 59 gives 1 and 60 gives 2.
    static int32_t lv(int32_t exp, int32_t base) {
        for (int32_t l = 1; l <= level; ++l)
            if (GameEXPData::exp(l, base) > exp) return l;
        return level;
    }
    static int32_t getMaxExp(int32_t base) { return exp(level, base); }
};

}  // namespace qxgame::data
