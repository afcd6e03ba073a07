#pragma once
// A mono 16-bit square wave of the given length, as the bytes of a WAV file.
#include <cstdint>
#include <cstring>
#include <string>

namespace testing_support {

inline std::string squareWav(int ms, int rate = 22050) {
    int n = rate * ms / 1000;
    std::string w(44 + n * 2, '\0');
    auto u32 = [&](int o, uint32_t v) { std::memcpy(&w[o], &v, 4); };
    auto u16 = [&](int o, uint16_t v) { std::memcpy(&w[o], &v, 2); };
    std::memcpy(&w[0], "RIFF", 4);
    u32(4, 36 + n * 2);
    std::memcpy(&w[8], "WAVEfmt ", 8);
    u32(16, 16);
    u16(20, 1);
    u16(22, 1);
    u32(24, rate);
    u32(28, rate * 2);
    u16(32, 2);
    u16(34, 16);
    std::memcpy(&w[36], "data", 4);
    u32(40, n * 2);
    for (int i = 0; i < n; ++i) u16(44 + i * 2, static_cast<uint16_t>((i / 25) % 2 ? 12000 : -12000));
    return w;
}

}  // namespace testing_support
