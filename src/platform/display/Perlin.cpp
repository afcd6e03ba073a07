/*
 * Sums octaves of stb_perlin noise for each wanted channel into an RGBA byte buffer, then fills in
 * grey and alpha. The periods per octave are worked out once and shared by the channels, which
 * differ only in their seed and z slice. perlinNoiseTexture passes the finished buffer on to a
 * texture.
 */
#include "platform/display/Perlin.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/display/Texture.hpp"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wconversion"
#define STB_PERLIN_IMPLEMENTATION
#include <stb_perlin.h>
#pragma GCC diagnostic pop

namespace platform::display {

std::vector<uint8_t> perlinNoise(int width, int height, const PerlinOptions& o) {
    if (width <= 0 || height <= 0) throw std::invalid_argument("perlinNoise: empty size");
    std::vector<uint8_t> px(static_cast<size_t>(width) * height * 4, 0);
    int octaves = std::clamp(o.octaves, 1, 16);
    double baseX = o.baseX > 0 ? o.baseX : 1, baseY = o.baseY > 0 ? o.baseY : 1;
    // Per octave: periods across the picture; whole numbers when the edges must meet.
    std::vector<double> periodsX(octaves), periodsY(octaves);
    for (int k = 0; k < octaves; ++k) {
        // With width 256 and baseX 64 the octaves span 4, 8, 16 periods.
        periodsX[k] = width / baseX * std::pow(2.0, k);
        periodsY[k] = height / baseY * std::pow(2.0, k);
        // The wrap arguments are integers, so the period must be whole for the edges to meet: 100
        // / 64 = 1.56 becomes 2. At least 1, because a wrap of 0 means no wrapping at this size.
        if (o.stitch) {
            periodsX[k] = std::max(1.0, std::round(periodsX[k]));
            periodsY[k] = std::max(1.0, std::round(periodsY[k]));
        }
    }
    // Grey is computed once, in red, and copied to green and blue at the end.
    const bool wanted[4] = {o.red || o.grey, (o.green && !o.grey), (o.blue && !o.grey), o.alpha};
    for (int ch = 0; ch < 4; ++ch) {
        if (!wanted[ch]) continue;
        // The noise function takes an 8-bit seed, so the next eight bits of the seed shift z
        // instead.
        auto seed = static_cast<unsigned char>((o.seed + ch * 71) & 0xFF);
        float z = static_cast<float>(ch) * 17.31f + static_cast<float>((o.seed >> 8) & 0xFF) * 0.37f;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                double sum = 0, weight = 0, amplitude = 1;
                for (int k = 0; k < octaves; ++k) {
                    auto nx = static_cast<float>((x + 0.5) * periodsX[k] / width);
                    auto ny = static_cast<float>((y + 0.5) * periodsY[k] / height);
                    int wx = o.stitch ? static_cast<int>(periodsX[k]) : 0;
                    int wy = o.stitch ? static_cast<int>(periodsY[k]) : 0;
                    float n = stb_perlin_noise3_wrap_nonpow2(nx, ny, z, wx, wy, 0, seed);
                    sum += (o.fractal ? n : std::abs(n)) * amplitude;
                    weight += amplitude;
                    amplitude /= 2;
                }
                // Dividing by the summed amplitudes (1.75 for three octaves) keeps the range
                // independent of the octave count.
                double v = sum / weight;
                // Signed noise moves from -1..1 to 0..1, so 0 becomes byte 128; turbulence is
                // already non-negative.
                double unit = o.fractal ? (v + 1) / 2 : v;
                px[(static_cast<size_t>(y) * width + x) * 4 + ch] =
                    static_cast<uint8_t>(std::clamp(unit, 0.0, 1.0) * 255 + 0.5);
            }
    }
    for (size_t i = 0; i < px.size(); i += 4) {
        if (o.grey) px[i + 1] = px[i + 2] = px[i];
        if (!o.alpha) px[i + 3] = 255;
    }
    return px;
}

std::shared_ptr<Texture> perlinNoiseTexture(int width, int height, const PerlinOptions& options) {
    return Texture::fromPixels(width, height, perlinNoise(width, height, options));
}

}  // namespace platform::display
