/*
 * Generates pseudo-random numbers from two 64-bit words that nextU64 advances, so one seed gives
 * one sequence and threads must not draw from one generator at once.
 */
#include "platform/runtime/Random.hpp"

#include <chrono>

namespace platform::runtime {

// Steps x too, so seed_ gets two different words and the state is never all zero, where xorshift
// would stay stuck.
static uint64_t splitmix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

void Random::seed_(uint64_t s) {
    _s[0] = splitmix(s);
    _s[1] = splitmix(s);
}

uint64_t Random::nextU64() {  // xorshift128+
    uint64_t s1 = _s[0];
    const uint64_t s0 = _s[1];
    _s[0] = s0;
    s1 ^= s1 << 23;
    _s[1] = s1 ^ s0 ^ (s1 >> 17) ^ (s0 >> 26);
    return _s[1] + s0;
}

double Random::next() {
    // The top 53 bits times 2^-53 give at most 1 - 2^-53, never 1.
    return static_cast<double>(nextU64() >> 11) * (1.0 / 9007199254740992.0);
}

int32_t Random::nextInt(int32_t n) {
    if (n <= 0) return 0;
    return static_cast<int32_t>(next() * n);
}

Random& Random::global() {
    static Random r(static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return r;
}

}  // namespace platform::runtime
