#pragma once
// The one seeded source of randomness; tests fix the seed.
#include <cstdint>

namespace platform::runtime {

class Random {
public:
    explicit Random(uint64_t seed = 0x9E3779B97F4A7C15ull) { seed_(seed); }
    void seed_(uint64_t s);
    uint64_t nextU64();
    double next();               // [0, 1)
    int32_t nextInt(int32_t n);  // [0, n); 0 when n <= 0
    double range(double a, double b) { return a + (b - a) * next(); }

    static Random& global();
    static void seed(uint64_t s) { global().seed_(s); }

private:
    uint64_t _s[2];
};

}  // namespace platform::runtime
