#pragma once
// The mesh styles of the framework: each style holds its parameters and owns one effect,
// which carries the fragment program and turns the parameters into the program's constants.
// Every effect also computes its look on the CPU, so the programs can be checked against it.
#include <array>
#include <cstdint>

#include "platform/display/MeshStyle.hpp"

namespace qxgame::style {

// A premultiplied colour with channels in 0..1.
struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;
};

// Clamps every channel to 0..1, as a render target does.
Rgba saturate(Rgba c);
// 0xRRGGBB to (R, G, B) in 0..1.
std::array<float, 3> splitColor(uint32_t color);

class MeshEffect {
public:
    virtual ~MeshEffect() = default;
    virtual const char* fragmentSource() const = 0;
    // What the program writes for the sample t and the vertex colour v (before clamping).
    virtual Rgba apply(Rgba t, Rgba v) const = 0;
    // The program's constant vector (vParams), as set by the last setConstants.
    const std::array<float, 4>& constants() const { return _constants; }

protected:
    std::array<float, 4> _constants{};
};

// A style whose effect needs no parameters.
template <class Effect>
class PlainStyle : public platform::display::MeshStyle {
public:
    const char* fragmentSource() const override { return _effect.fragmentSource(); }
    std::array<float, 4> params() const override { return _effect.constants(); }
    const Effect& effect() const { return _effect; }

private:
    Effect _effect;
};

class GreyStyleEffect : public MeshEffect {
public:
    const char* fragmentSource() const override;
    Rgba apply(Rgba t, Rgba v) const override;
};
class BlackEffect : public MeshEffect {
public:
    const char* fragmentSource() const override;
    Rgba apply(Rgba t, Rgba v) const override;
};
class WhiteEffect : public MeshEffect {
public:
    const char* fragmentSource() const override;
    Rgba apply(Rgba t, Rgba v) const override;
};
class AlphaEffect : public MeshEffect {
public:
    const char* fragmentSource() const override;
    Rgba apply(Rgba t, Rgba v) const override;
};

// Grey by brightness; ignores the vertex colour, so fading and tints do not show.
class GreyStyle : public PlainStyle<GreyStyleEffect> {};
// Dark texels vanish, the others keep their colour at half alpha.
class BlackStyle : public PlainStyle<BlackEffect> {};
// Scales the texel by one minus its brightness: white vanishes.
class WhiteStyle : public PlainStyle<WhiteEffect> {};
// Nearly opaque texels stay, the rest turn faint.
class AlphaStyle : public PlainStyle<AlphaEffect> {};

// The colour effects: constants (R, G, B, w), w as each effect needs it.
class OneColorEffect : public MeshEffect {
public:
    const char* fragmentSource() const override;
    Rgba apply(Rgba t, Rgba v) const override;
    void setConstants(uint32_t addColor, double intensity);
};
class ColorEffect : public MeshEffect {
public:
    // Intensities below this draw as this: the brightness divides by it, and mediump floats
    // on phones overflow not far above l squared of 10^4.
    static constexpr double MIN_INTENSITY = 0.01;
    ColorEffect() { _constants = {0, 0, 0, 3}; }
    const char* fragmentSource() const override;
    Rgba apply(Rgba t, Rgba v) const override;
    void setConstants(uint32_t addColor, double intensity);
};
class Color2Effect : public MeshEffect {
public:
    Color2Effect() { _constants = {0, 0, 0, 1}; }
    const char* fragmentSource() const override;
    Rgba apply(Rgba t, Rgba v) const override;
    void setConstants(uint32_t addColor, double intensity);
};

// A style with a colour and an intensity; both may change at any time and show at the next draw.
template <class Effect>
class TintStyle : public platform::display::MeshStyle {
public:
    explicit TintStyle(uint32_t color = 0, double intensity = 1) : addColor(color), intensity(intensity) {}
    uint32_t addColor;
    double intensity;

    const char* fragmentSource() const override { return _effect.fragmentSource(); }
    std::array<float, 4> params() const override {
        _effect.setConstants(addColor, intensity);
        return _effect.constants();
    }
    const Effect& effect() const {
        _effect.setConstants(addColor, intensity);
        return _effect;
    }
    // A copy takes the parameters of a style of its own class and nothing from another.
    void copyFrom(const platform::display::MeshStyle& other) {
        if (auto* same = dynamic_cast<const TintStyle*>(&other)) {
            addColor = same->addColor;
            intensity = same->intensity;
        }
    }

private:
    mutable Effect _effect;
};

// A flat silhouette in the colour (the intensity is not used).
class OneColorStyle : public TintStyle<OneColorEffect> {
public:
    explicit OneColorStyle(uint32_t color = 0) : TintStyle(color, 1) {}
};
// The texel's brightness becomes the amount of the colour; a larger intensity is dimmer.
class ColorStyle : public TintStyle<ColorEffect> {
public:
    using TintStyle::TintStyle;
};
// Light of the colour in proportion to the brightness, added to what lies behind.
class Color2Style : public TintStyle<Color2Effect> {
public:
    using TintStyle::TintStyle;
};

}  // namespace qxgame::style
