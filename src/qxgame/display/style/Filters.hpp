#pragma once
// The fragment filters of the framework: each filter makes its effect on first use; the
// effect carries the program, sets its constants before each draw and computes its look on
// the CPU for checking.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/display/FragmentFilter.hpp"
#include "qxgame/display/style/Styles.hpp"

namespace platform::display {
class Texture;
}

namespace qxgame::filters {

using style::Rgba;
using Textures = platform::display::FragmentFilter::Textures;
// Samples a picture at texture coordinates (0..1 across it).
using Sampler = std::function<Rgba(float u, float v)>;

class FilterEffect {
public:
    virtual ~FilterEffect() = default;
    virtual const char* fragmentSource() const = 0;
    virtual void prepare(platform::render::Program* program, Textures& textures) {
        (void)program, (void)textures;
    }
};

// A filter that draws its object through one effect (the painter unbinds the effect's
// textures after the draw). The output is multiplied by the object's alpha, as every
// filter's is.
template <class Effect>
class EffectFilter : public platform::display::FragmentFilter {
public:
    const char* fragmentSource(int) const override { return effect().fragmentSource(); }
    void prepare(int, platform::render::Program* program, Textures& textures) override {
        effect().prepare(program, textures);
    }
    Effect& effect() const {
        if (!_effect) _effect = makeEffect();
        return *_effect;
    }
    bool hasEffect() const { return _effect != nullptr; }
    // Lets the effect and what it holds go; the next draw makes a new one.
    void releaseEffect() { _effect.reset(); }

protected:
    virtual std::unique_ptr<Effect> makeEffect() const { return std::make_unique<Effect>(); }

private:
    mutable std::unique_ptr<Effect> _effect;
};

// Yellow light in the object's shape, spread diagonally, added to the background.
class GoldenBodyEffect : public FilterEffect {
public:
    static constexpr float SHIFT = 0.0125f;  // of the filter texture's width and height
    const char* fragmentSource() const override;
    Rgba apply(const Sampler& source, float u, float v, float alpha = 1) const;
};
class GoldenBodyFilter : public EffectFilter<GoldenBodyEffect> {};

// Light parts turn clear, dark and clear parts black: a veil with holes where it is white.
class EraseEffect : public FilterEffect {
public:
    const char* fragmentSource() const override;
    Rgba apply(Rgba t, float alpha = 1) const;
};
class EraseFilter : public EffectFilter<EraseEffect> {};

// Displaces each pixel's lookup vertically by scrolling noise.
class WavesEffect : public FilterEffect {
public:
    static constexpr int NOISE_SIZE = 512;
    // Straight RGBA rows of NOISE_SIZE x NOISE_SIZE; empty makes fresh noise.
    explicit WavesEffect(std::vector<uint8_t> noise = {}, int baseX = 512, int baseY = 512,
                         double speed = 0.005);
    ~WavesEffect() override;
    const char* fragmentSource() const override;
    void prepare(platform::render::Program* program, Textures& textures) override;
    Rgba apply(const Sampler& source, const Sampler& noise, float u, float v, float alpha = 1) const;

    double offset() const { return _offset; }
    double speed() const { return _speed; }
    // Made at the first draw from the noise picture, kept until the effect goes.
    const std::shared_ptr<platform::display::Texture>& waves3dTexture() const { return _texture; }
    // The noise picture (straight RGBA), also once it lives in the texture.
    const std::vector<uint8_t>& noise() const;

private:
    std::vector<uint8_t> _noise;
    double _speed;
    // Only its fractional part shows; wrapped to 0..1 so it keeps its precision.
    double _offset = 0;
    std::shared_ptr<platform::display::Texture> _texture;
};

class WavesFilter : public EffectFilter<WavesEffect> {
public:
    explicit WavesFilter(int baseX = 512, int baseY = 512, double speed = 0.005)
        : baseX(baseX), baseY(baseY), speed(speed) {}
    const int baseX, baseY;
    const double speed;

protected:
    std::unique_ptr<WavesEffect> makeEffect() const override {
        return std::make_unique<WavesEffect>(std::vector<uint8_t>{}, baseX, baseY, speed);
    }
};

}  // namespace qxgame::filters
