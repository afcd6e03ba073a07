#pragma once
// Daily free revives: three per server day, refilled once the campsite has seen a server date
// later than the last refill; the price of a paid revive and the count of paid revives.
#include <cstdint>

namespace game::data {

class ChargeTime {
public:
    // Runs the daily refill; made each time the game-over view opens.
    ChargeTime();

    static int32_t RebornNum();
    static void RebornNum(int32_t n);
    static int32_t diamondForRebornNum();
    static void diamondForRebornNum(int32_t n);
    static int32_t dieNum();
    static void dieNum(int32_t n);

private:
    static void fetchResetDate();
};

}  // namespace game::data
