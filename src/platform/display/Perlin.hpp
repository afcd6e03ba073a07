#pragma once
// Perlin-noise pictures: base frequencies given as pixel periods in x and y, a seed, octaves
// (each twice the frequency at half the weight), fractal noise or turbulence, stitched edges
// that tile, and noise per channel or one grey value for all.
#include <cstdint>
#include <memory>
#include <vector>

namespace platform::display {

class Texture;

struct PerlinOptions {
    double baseX = 64, baseY = 64;  // pixels per period of the first octave
    int octaves = 1;
    int seed = 0;
    bool stitch = false;  // the left edge continues the right one, the top the bottom
    bool fractal = true;  // signed noise around grey; false: turbulence (its magnitude)
    bool red = true, green = true, blue = true, alpha = false;
    bool grey = false;  // one value in red, green and blue
};

// Straight-alpha RGBA rows, top first; channels not asked for are 0 (alpha 255).
std::vector<uint8_t> perlinNoise(int width, int height, const PerlinOptions& options);
std::shared_ptr<Texture> perlinNoiseTexture(int width, int height, const PerlinOptions& options);

}  // namespace platform::display
