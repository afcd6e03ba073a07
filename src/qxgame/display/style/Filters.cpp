/*
 * Holds the fragment programs of three filters, each beside an apply that computes the same result
 * on the CPU, so a change to one must be made in the other too. The golden and erase effects keep
 * no state. The waves effect does: its noise moves into a texture at the first prepare, and each
 * prepare advances the offset by which the lookups scroll.
 */
#include "qxgame/display/style/Filters.hpp"

#include <cmath>

#include "platform/display/Perlin.hpp"
#include "platform/display/Texture.hpp"
#include "platform/render/Program.hpp"
#include "platform/runtime/Clock.hpp"

namespace qxgame::filters {

namespace {

float fract(float x) {
    // Rounding down wraps negative input upwards, as GLSL's fract does: -0.03 becomes 0.97.
    return x - std::floor(x);
}

}  // namespace

const char* GoldenBodyEffect::fragmentSource() const {
    // The literal 0.0125 repeats SHIFT, which apply reads; the two must stay equal.
    return R"(void main() {
    vec2 d = vec2(0.0125, 0.0125);
    vec4 a = texture2D(uTexture, vTexCoord + d);
    vec4 b = texture2D(uTexture, vTexCoord + vec2(d.x, -d.y));
    vec4 c = texture2D(uTexture, vTexCoord + vec2(-d.x, d.y));
    vec4 e = texture2D(uTexture, vTexCoord - d);
    gl_FragColor = vec4(a.r + b.r + c.r + e.r, a.g + b.g + c.g + e.g, 0.0, 0.0) * vColor.a;
})";
}

Rgba GoldenBodyEffect::apply(const Sampler& source, float u, float v, float alpha) const {
    const float d = SHIFT;
    Rgba s[4] = {source(u + d, v + d), source(u + d, v - d), source(u - d, v + d), source(u - d, v - d)};
    Rgba o;
    for (auto& t : s) o.r += t.r, o.g += t.g;
    // The sums are not clamped here: four samples of 0.4 at full alpha give 1.6.
    return {o.r * alpha, o.g * alpha, 0, 0};
}

const char* EraseEffect::fragmentSource() const {
    return R"(void main() {
    vec4 t = texture2D(uTexture, vTexCoord);
    float k = 1.0 - (t.r + t.g + t.b) / 3.0;
    gl_FragColor = vec4(0.0, 0.0, 0.0, k * k) * vColor.a;
})";
}

Rgba EraseEffect::apply(Rgba t, float alpha) const {
    // White gives k = 0, black or clear gives 1, and mid grey gives 0.5 and so an alpha of 0.25.
    float k = 1 - (t.r + t.g + t.b) / 3;
    return {0, 0, 0, k * k * alpha};
}

WavesEffect::WavesEffect(std::vector<uint8_t> noise, int baseX, int baseY, double speed)
    : _noise(std::move(noise)), _speed(speed) {
    // Noise of any size other than 512 * 512 * 4 bytes is replaced, not just an empty vector.
    if (_noise.size() != size_t(NOISE_SIZE) * NOISE_SIZE * 4) {
        // Seeded by the time, and by a count so that two filters made at once still differ.
        static int made = 0;
        platform::display::PerlinOptions o;
        o.baseX = baseX;
        o.baseY = baseY;
        o.octaves = 1;
        o.seed = static_cast<int>(platform::runtime::getTimer() + 7919 * ++made);
        // Both lookups wrap, so edges that did not match would show as a seam.
        o.stitch = true;
        o.fractal = true;
        _noise = platform::display::perlinNoise(NOISE_SIZE, NOISE_SIZE, o);
    }
}

WavesEffect::~WavesEffect() = default;

// The first prepare moves _noise away, so a reference taken before it must be fetched again.
const std::vector<uint8_t>& WavesEffect::noise() const {
    return _texture ? _texture->data()->pixels() : _noise;
}

// Both lookups wrap in the program: the filter's texture has any size, and repeat sampling of
// sizes other than powers of two is not available on every device.
const char* WavesEffect::fragmentSource() const {
    return R"(uniform vec4 uOffset;
uniform vec4 uScale;
uniform vec4 uBias;
void main() {
    vec4 n = texture2D(uTexture2, fract(vTexCoord + uOffset.x));
    vec2 uv = vec2(vTexCoord.x, vTexCoord.y + uScale.y * (n.g + uBias.g));
    gl_FragColor = texture2D(uTexture, fract(uv)) * vColor.a;
})";
}

void WavesEffect::prepare(platform::render::Program* program, Textures& textures) {
    if (program) {
        program->setVec4("uOffset", static_cast<float>(_offset), 0, 0, 0);
        program->setVec4("uScale", 0, 0.1f, 0.1f, 0.1f);
        program->setVec4("uBias", -0.5f, -0.5f, -0.5f, -0.5f);
    }
    if (!_texture)
        _texture = platform::display::Texture::fromPixels(NOISE_SIZE, NOISE_SIZE, std::move(_noise));
    textures.emplace_back(_texture->data().get(), true);
    // Advanced after the upload, so an apply that follows computes the next draw. A step of 0.005
    // comes round after 200 draws.
    _offset += _speed;
    _offset -= std::floor(_offset);
}

Rgba WavesEffect::apply(const Sampler& source, const Sampler& noise, float u, float v, float alpha) const {
    auto off = static_cast<float>(_offset);
    Rgba n = noise(fract(u + off), fract(v + off));
    // Noise of 0.5 shifts nothing and the extremes shift by 0.05: v = 0.98 with noise 1 reads at
    // 0.03.
    Rgba t = source(fract(u), fract(v + 0.1f * (n.g - 0.5f)));
    return {t.r * alpha, t.g * alpha, t.b * alpha, t.a * alpha};
}

}  // namespace qxgame::filters
