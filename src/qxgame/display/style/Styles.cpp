/*
 * Pairs the fragment program of each mesh effect with an apply that does the same arithmetic on
 * the CPU; the two must change together. Effects with parameters read them from _constants, which
 * the program sees as vParams and setConstants fills from a colour and an intensity. Results are
 * left unclamped, and saturate brings them to what a render target would store.
 */
#include "qxgame/display/style/Styles.hpp"

#include <algorithm>

namespace qxgame::style {

namespace {

float clamp01(float x) {
    return std::clamp(x, 0.0f, 1.0f);
}
// Channels are premultiplied, so transparency counts as darkness: white at half alpha has a mean
// of 0.5.
float mean(const Rgba& t) {
    return (t.r + t.g + t.b) / 3.0f;
}

}  // namespace

Rgba saturate(Rgba c) {
    return {clamp01(c.r), clamp01(c.g), clamp01(c.b), clamp01(c.a)};
}

// Bits above the low 24 are ignored; 0xFF8000 gives about (1, 0.502, 0).
std::array<float, 3> splitColor(uint32_t color) {
    return {((color >> 16) & 0xFF) / 255.0f, ((color >> 8) & 0xFF) / 255.0f, (color & 0xFF) / 255.0f};
}

const char* GreyStyleEffect::fragmentSource() const {
    return R"(void main() {
    vec4 t = texture2D(uTexture, vTexCoord);
    float m = (t.r + t.g + t.b) / 3.0;
    gl_FragColor = vec4(m, m, m, t.a);
})";
}
Rgba GreyStyleEffect::apply(Rgba t, Rgba) const {
    float m = mean(t);
    return {m, m, m, t.a};
}

const char* BlackEffect::fragmentSource() const {
    return R"(void main() {
    vec4 t = texture2D(uTexture, vTexCoord);
    float k = (t.r >= 0.25 || t.g >= 0.25 || t.b >= 0.25) ? 1.0 : 0.0;
    gl_FragColor = vec4(t.rgb * k, t.a * k * 0.5);
})";
}
Rgba BlackEffect::apply(Rgba t, Rgba) const {
    // One channel at 0.25 is enough to keep the texel. The test sees premultiplied values, so
    // white at alpha 0.2 vanishes as well.
    float k = (t.r >= 0.25f || t.g >= 0.25f || t.b >= 0.25f) ? 1.0f : 0.0f;
    return {t.r * k, t.g * k, t.b * k, t.a * k * 0.5f};
}

const char* WhiteEffect::fragmentSource() const {
    return R"(void main() {
    vec4 t = texture2D(uTexture, vTexCoord);
    gl_FragColor = t * (1.0 - (t.r + t.g + t.b) / 3.0);
})";
}
Rgba WhiteEffect::apply(Rgba t, Rgba) const {
    // Opaque mid grey (0.5, 0.5, 0.5, 1) becomes (0.25, 0.25, 0.25, 0.5); black is unchanged.
    float s = 1 - mean(t);
    return {t.r * s, t.g * s, t.b * s, t.a * s};
}

const char* AlphaEffect::fragmentSource() const {
    return R"(void main() {
    vec4 t = texture2D(uTexture, vTexCoord);
    gl_FragColor = t.a > 0.95 ? t : vec4(0.75 * t.rgb, 0.25 * t.a);
})";
}
Rgba AlphaEffect::apply(Rgba t, Rgba) const {
    // An alpha of exactly 0.95 already counts as faint. Colour is cut less than alpha, so 0.4 at
    // alpha 0.8 becomes 0.3 at 0.2.
    if (t.a > 0.95f) return t;
    return {0.75f * t.r, 0.75f * t.g, 0.75f * t.b, 0.25f * t.a};
}

const char* OneColorEffect::fragmentSource() const {
    return R"(void main() {
    vec4 t = texture2D(uTexture, vTexCoord);
    gl_FragColor = vec4(vParams.rgb * t.a, t.a);
})";
}
Rgba OneColorEffect::apply(Rgba t, Rgba) const {
    auto& c = _constants;
    // Multiplying by the texel's alpha keeps the output premultiplied, so soft edges stay soft.
    return {c[0] * t.a, c[1] * t.a, c[2] * t.a, t.a};
}
// The intensity is accepted only because TintStyle passes both parameters to whichever effect it
// holds.
void OneColorEffect::setConstants(uint32_t addColor, double) {
    auto [r, g, b] = splitColor(addColor);
    _constants = {r, g, b, 0};
}

const char* ColorEffect::fragmentSource() const {
    return R"(void main() {
    vec4 t = texture2D(uTexture, vTexCoord);
    float l = (t.r + t.g + t.b) / vParams.w;
    gl_FragColor = vec4(vParams.rgb * l * vColor.rgb, l * l * vColor.a);
})";
}
Rgba ColorEffect::apply(Rgba t, Rgba v) const {
    auto& c = _constants;
    // The divisor is three times the intensity, so l is the mean over the intensity: white at
    // intensity 2 gives l = 0.5 and, through the square, alpha 0.25.
    float l = (t.r + t.g + t.b) / c[3];
    return {c[0] * l * v.r, c[1] * l * v.g, c[2] * l * v.b, l * l * v.a};
}
void ColorEffect::setConstants(uint32_t addColor, double intensity) {
    auto [r, g, b] = splitColor(addColor);
    // Also catches NaN: the comparison fails and the floor holds.
    double i = intensity >= MIN_INTENSITY ? intensity : MIN_INTENSITY;
    // At the floor of 0.01 the divisor is 0.03, so white reaches l = 100 and l squared 10^4.
    _constants = {r, g, b, static_cast<float>(3 * i)};
}

const char* Color2Effect::fragmentSource() const {
    return R"(void main() {
    vec4 t = texture2D(uTexture, vTexCoord);
    float m = (t.r + t.g + t.b) / 3.0;
    gl_FragColor = vec4(vParams.w * m * vParams.rgb * vColor.rgb, 0.0);
})";
}
Rgba Color2Effect::apply(Rgba t, Rgba v) const {
    auto& c = _constants;
    // Here the intensity multiplies, so larger is brighter, the reverse of ColorEffect.
    float k = c[3] * mean(t);
    return {k * c[0] * v.r, k * c[1] * v.g, k * c[2] * v.b, 0};
}
void Color2Effect::setConstants(uint32_t addColor, double intensity) {
    auto [r, g, b] = splitColor(addColor);
    // No floor is needed, since nothing divides by the intensity; 0 simply draws no light.
    _constants = {r, g, b, static_cast<float>(intensity)};
}

}  // namespace qxgame::style
