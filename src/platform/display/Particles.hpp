#pragma once
// Particle systems from the common particle-emitter XML (root "particleEmitterConfig"):
// gravity emitters (type 0: speed and angle, gravity, radial and tangential acceleration)
// and radial ones (type 1: particles circle the emitter between a start and an end radius).
// Angles in the file are degrees; its y axis points down, as the stage's does. Particles are
// drawn as one mesh of quads; the blend factors of the file map to our blend modes.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/Juggler.hpp"
#include "platform/display/DisplayObject.hpp"
#include "platform/render/Painter.hpp"
#include "platform/runtime/Random.hpp"

namespace platform::display {

class Texture;

struct ParticleColor {
    double r = 0, g = 0, b = 0, a = 0;
};

struct ParticleConfig {
    std::string textureName;  // the file's texture element; the caller's texture wins
    double sourceX = 0, sourceY = 0, sourceVarianceX = 0, sourceVarianceY = 0;
    double speed = 0, speedVariance = 0;
    double lifespan = 1, lifespanVariance = 0;
    double angle = 0, angleVariance = 0;
    double gravityX = 0, gravityY = 0;
    double radialAcceleration = 0, radialAccelerationVariance = 0;
    double tangentialAcceleration = 0, tangentialAccelerationVariance = 0;
    ParticleColor startColor{1, 1, 1, 1}, startColorVariance, finishColor{1, 1, 1, 0}, finishColorVariance;
    int maxParticles = 100;
    double startSize = 10, startSizeVariance = 0, finishSize = 10, finishSizeVariance = 0;
    double duration = -1;  // seconds of emission; negative: until stopped
    int emitterType = 0;   // 0 gravity, 1 radial
    double maxRadius = 0, maxRadiusVariance = 0, minRadius = 0, minRadiusVariance = 0;
    double rotatePerSecond = 0, rotatePerSecondVariance = 0;
    double rotationStart = 0, rotationStartVariance = 0, rotationEnd = 0, rotationEndVariance = 0;
    int blendSource = 1, blendDestination = 0x0303;  // GL factor numbers

    // Null and a reason when the text is no particle-emitter XML.
    static std::shared_ptr<ParticleConfig> parse(std::string_view xml, std::string* error = nullptr);
};

class ParticleSystem : public DisplayObject, public anim::Animatable {
    MUDRIK_BINDABLE(ParticleSystem, "platform.display.ParticleSystem")
public:
    ParticleSystem(std::shared_ptr<const ParticleConfig> config, std::shared_ptr<Texture> texture);
    // Null and a reason when the XML cannot be read.
    static std::shared_ptr<ParticleSystem> fromXml(std::string_view xml, std::shared_ptr<Texture> texture,
                                                   std::string* error = nullptr);
    static void bind(runtime::Binding<ParticleSystem>& b);

    // Emits for the given seconds; negative takes the file's duration (negative there: until
    // stopped).
    void start(double duration = -1);
    // Emission ends; living particles play out unless cleared.
    void stop(bool clearParticles = false);
    bool isEmitting() const { return _emitting; }
    int numParticles() const { return static_cast<int>(_particles.size()); }
    double emitterX() const { return _emitterX; }
    double emitterY() const { return _emitterY; }
    void setEmitterX(double x) { _emitterX = x; }
    void setEmitterY(double y) { _emitterY = y; }
    const ParticleConfig& config() const { return *_config; }
    // The random source; tests seed it.
    runtime::Random& random() { return _random; }

    void advanceTime(double seconds) override;
    Rectangle getBounds(const DisplayObject* targetSpace) const override;
    DisplayObject* hitTest(Point) override { return nullptr; }
    void render(render::Painter& painter) override;
    void dispose() override;

private:
    struct Particle {
        double x, y, startX, startY, vx, vy;
        double timeLeft, radial, tangential;
        double emitRadius, emitRadiusDelta, emitRotation, emitRotationDelta;
        double size, sizeDelta, rotation, rotationDelta;
        ParticleColor color, colorDelta;
    };
    double vary(double base, double variance) { return base + variance * (_random.next() * 2 - 1); }
    void spawn();
    void step(Particle& p, double dt) const;

    std::shared_ptr<const ParticleConfig> _config;
    std::shared_ptr<Texture> _texture;
    std::vector<Particle> _particles;
    std::vector<render::MeshVertex> _vertices;
    std::vector<uint16_t> _indices;
    runtime::Random _random;
    double _emitterX, _emitterY, _frameTime = 0, _emissionLeft = 0;
    bool _emitting = false;
};

}  // namespace platform::display
