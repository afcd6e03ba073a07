// Writes the demo's background music: a short, seamless loop of plucked notes over a soft drone,
// as 16-bit mono WAV. Same arguments, same bytes.
//
//   demo-sound OUT.wav [SEED]
//   lame --silent -b 64 OUT.wav assets/demo/bgm/NAME.mp3
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int RATE = 22050;
constexpr double PI = 3.14159265358979323846;

void put16(std::string& out, int v) {
    out += char(v & 0xFF);
    out += char((v >> 8) & 0xFF);
}
void put32(std::string& out, uint32_t v) {
    put16(out, int(v & 0xFFFF));
    put16(out, int(v >> 16));
}

// A fixed little generator so that the tune depends on the seed alone.
struct Lcg {
    uint32_t s;
    uint32_t next() { return s = s * 1664525u + 1013904223u; }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs("usage: demo-sound OUT.wav [SEED]\n", stderr);
        return 2;
    }
    Lcg rnd{argc > 2 ? uint32_t(std::strtoul(argv[2], nullptr, 10)) : 7u};
    const double beat = 0.375;  // 160 beats a minute
    const int beats = 32;
    const size_t total = size_t(beat * beats * RATE);
    std::vector<double> mix(total, 0.0);

    // A major pentatonic around A3; the melody walks in small steps.
    const double scale[] = {220.0, 246.94, 277.18, 329.63, 369.99, 440.0, 493.88, 554.37};
    int step = 2;
    for (int b = 0; b < beats; ++b) {
        if (b % 8 == 7 && rnd.next() % 2) continue;  // a rest now and then
        int move = int(rnd.next() % 5) - 2;
        step = std::clamp(step + move, 0, 7);
        double f = scale[step];
        size_t start = size_t(b * beat * RATE);
        size_t len = size_t(beat * 2.5 * RATE);
        for (size_t i = 0; i < len; ++i) {
            double t = double(i) / RATE;
            double env = std::exp(-t * 4.0) * std::min(1.0, t * 200);
            double v = std::sin(2 * PI * f * t) + 0.3 * std::sin(2 * PI * 2 * f * t) * std::exp(-t * 6);
            mix[(start + i) % total] += 0.28 * env * v;  // tails wrap, so the loop has no seam
        }
    }
    // The drone follows the loop's length exactly, so it joins as well.
    for (size_t i = 0; i < total; ++i) {
        double t = double(i) / RATE;
        double swell = 0.5 + 0.5 * std::sin(2 * PI * t / (beat * beats));
        mix[i] +=
            0.08 * (0.6 + 0.4 * swell) * (std::sin(2 * PI * 110.0 * t) + 0.5 * std::sin(2 * PI * 165.0 * t));
    }

    std::string wav = "RIFF";
    put32(wav, uint32_t(36 + total * 2));
    wav += "WAVEfmt ";
    put32(wav, 16);
    put16(wav, 1);  // PCM
    put16(wav, 1);  // mono
    put32(wav, RATE);
    put32(wav, RATE * 2);
    put16(wav, 2);
    put16(wav, 16);
    wav += "data";
    put32(wav, uint32_t(total * 2));
    for (double v : mix) put16(wav, int(std::lround(std::clamp(v, -1.0, 1.0) * 30000)));

    FILE* f = std::fopen(argv[1], "wb");
    if (!f || std::fwrite(wav.data(), 1, wav.size(), f) != wav.size()) {
        std::fprintf(stderr, "demo-sound: cannot write %s\n", argv[1]);
        return 1;
    }
    std::fclose(f);
    std::printf("demo-sound: %s (%.1f s)\n", argv[1], double(total) / RATE);
    return 0;
}
