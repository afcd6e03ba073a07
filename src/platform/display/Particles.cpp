/*
 * Reads a particle emitter description from XML and simulates and draws the particles it
 * describes. ParticleConfig::parse() fills a configuration that the system then only reads.
 * start() opens an emission window, and each advanceTime() moves the living particles, removes the
 * expired ones and then emits new ones through spawn(). spawn() turns start and end values into
 * rates per second, which step() applies. render() rebuilds one quad per visible particle from the
 * current state and hands them all to the painter in one call.
 */
#include "platform/display/Particles.hpp"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>

#include "platform/display/Texture.hpp"

namespace platform::display {

namespace {

// Files from different tools spell some names in different cases.
pugi::xml_node child(const pugi::xml_node& root, const char* name) {
    // The sizes are compared first, so std::equal never reads past the shorter name. The first
    // match wins.
    for (auto c : root.children())
        if (std::string_view(c.name()).size() == std::string_view(name).size() &&
            std::equal(name, name + std::string_view(name).size(), c.name(),
                       [](char a, char b) { return std::tolower(a) == std::tolower(b); }))
            return c;
    // An empty node is fine for the callers: pugixml answers attribute queries on it with empty
    // results.
    return {};
}

double number(const pugi::xml_node& root, const char* name, double fallback,
              const char* attribute = "value") {
    pugi::xml_node n = child(root, name);
    // The fallback serves both for a missing element and for an element without the attribute.
    return n && n.attribute(attribute) ? n.attribute(attribute).as_double(fallback) : fallback;
}

// A whole number of the file: bounded before the cast, which 1e300 or NaN would make undefined.
int whole(double v, int lo, int hi, int fallback) {
    // The NaN test has to come first, since clamping would let NaN through to the cast. With
    // limits 0 and 16384, 1e300 becomes 16384 and -5 becomes 0.
    return std::isnan(v) ? fallback : static_cast<int>(std::clamp(v, double(lo), double(hi)));
}
// Blend factors and the emitter type may be any int; values the code does not know end in its
// default branches.
constexpr int kIntMin = std::numeric_limits<int>::min(), kIntMax = std::numeric_limits<int>::max();

// A missing element yields the whole fallback, a missing attribute only that channel's.
ParticleColor color(const pugi::xml_node& root, const char* name, ParticleColor fallback) {
    pugi::xml_node n = child(root, name);
    if (!n) return fallback;
    return {n.attribute("red").as_double(fallback.r), n.attribute("green").as_double(fallback.g),
            n.attribute("blue").as_double(fallback.b), n.attribute("alpha").as_double(fallback.a)};
}

double radians(double degrees) {
    return degrees * std::numbers::pi / 180;
}

// Blend factors of the file for premultiplied colours: their source alpha is already in.
std::string blendName(int source, int destination) {
    // The source factor is tested first, so DST_COLOR gives "multiply" whatever the destination
    // is. Source 1 with destination 1 gives "add", and the defaults 1 and 0x0303 give "normal".
    constexpr int ONE = 1, ONE_MINUS_SRC_COLOR = 0x0301, DST_COLOR = 0x0306;
    if (source == DST_COLOR) return "multiply";
    if (destination == ONE) return "add";
    if (destination == ONE_MINUS_SRC_COLOR) return "screen";
    return "normal";
}

}  // namespace

// Returns null on failure and writes the reason if error is given. Only broken XML or a missing
// root element fails; absent settings take their defaults.
std::shared_ptr<ParticleConfig> ParticleConfig::parse(std::string_view xml, std::string* error) {
    pugi::xml_document doc;
    auto r = doc.load_buffer(xml.data(), xml.size());
    pugi::xml_node root = doc.child("particleEmitterConfig");
    if (!r || !root) {
        // When r is good the XML was well formed, so the root element must be what is missing.
        if (error)
            *error = r ? "not a particle emitter description" : std::string("bad XML: ") + r.description();
        return nullptr;
    }
    auto c = std::make_shared<ParticleConfig>();
    c->textureName = child(root, "texture").attribute("name").as_string();
    c->sourceX = number(root, "sourcePosition", 0, "x");
    c->sourceY = number(root, "sourcePosition", 0, "y");
    c->sourceVarianceX = number(root, "sourcePositionVariance", 0, "x");
    c->sourceVarianceY = number(root, "sourcePositionVariance", 0, "y");
    c->speed = number(root, "speed", 0);
    c->speedVariance = number(root, "speedVariance", 0);
    // The floor keeps the emission rate finite, because advanceTime() divides by the lifespan.
    c->lifespan = std::max(0.01, number(root, "particleLifeSpan", 1));
    c->lifespanVariance = number(root, "particleLifespanVariance", 0);
    c->angle = number(root, "angle", 0);
    c->angleVariance = number(root, "angleVariance", 0);
    c->gravityX = number(root, "gravity", 0, "x");
    c->gravityY = number(root, "gravity", 0, "y");
    c->radialAcceleration = number(root, "radialAcceleration", 0);
    c->radialAccelerationVariance = number(root, "radialAccelVariance", 0);
    c->tangentialAcceleration = number(root, "tangentialAcceleration", 0);
    c->tangentialAccelerationVariance = number(root, "tangentialAccelVariance", 0);
    c->startColor = color(root, "startColor", c->startColor);
    c->startColorVariance = color(root, "startColorVariance", c->startColorVariance);
    c->finishColor = color(root, "finishColor", c->finishColor);
    c->finishColorVariance = color(root, "finishColorVariance", c->finishColorVariance);
    // At four vertices per particle, 16384 particles make 65536 vertices, exactly what the 16-bit
    // indices in render() can address.
    c->maxParticles = whole(number(root, "maxParticles", 100), 0, 16384, 100);
    c->startSize = number(root, "startParticleSize", 10);
    c->startSizeVariance = number(root, "startParticleSizeVariance", 0);
    c->finishSize = number(root, "finishParticleSize", 10);
    c->finishSizeVariance = number(root, "finishParticleSizeVariance", 0);
    // A negative duration means endless emission, see start().
    c->duration = number(root, "duration", -1);
    c->emitterType = whole(number(root, "emitterType", 0), kIntMin, kIntMax, 0);
    c->maxRadius = number(root, "maxRadius", 0);
    c->maxRadiusVariance = number(root, "maxRadiusVariance", 0);
    c->minRadius = number(root, "minRadius", 0);
    c->minRadiusVariance = number(root, "minRadiusVariance", 0);
    c->rotatePerSecond = number(root, "rotatePerSecond", 0);
    c->rotatePerSecondVariance = number(root, "rotatePerSecondVariance", 0);
    c->rotationStart = number(root, "rotationStart", 0);
    c->rotationStartVariance = number(root, "rotationStartVariance", 0);
    c->rotationEnd = number(root, "rotationEnd", 0);
    c->rotationEndVariance = number(root, "rotationEndVariance", 0);
    c->blendSource = whole(number(root, "blendFuncSource", 1), kIntMin, kIntMax, 1);
    c->blendDestination = whole(number(root, "blendFuncDestination", 0x0303), kIntMin, kIntMax, 0x0303);
    return c;
}

// The configuration is required and stays constant, so several systems can share one; the texture
// may be null. The emitter position is copied out of it and can then move per system.
ParticleSystem::ParticleSystem(std::shared_ptr<const ParticleConfig> config, std::shared_ptr<Texture> texture)
    : _config(std::move(config)), _texture(std::move(texture)) {
    if (!_config) throw std::invalid_argument("ParticleSystem: no configuration");
    _emitterX = _config->sourceX;
    _emitterY = _config->sourceY;
    setBlendMode(blendName(_config->blendSource, _config->blendDestination));
    // Emission stops at maxParticles, so the list does not have to grow while running.
    _particles.reserve(_config->maxParticles);
}

std::shared_ptr<ParticleSystem> ParticleSystem::fromXml(std::string_view xml,
                                                        std::shared_ptr<Texture> texture,
                                                        std::string* error) {
    auto config = ParticleConfig::parse(xml, error);
    return config ? std::make_shared<ParticleSystem>(std::move(config), std::move(texture)) : nullptr;
}

void ParticleSystem::bind(runtime::Binding<ParticleSystem>& b) {
    using P = ParticleSystem;
    b.inherit<DisplayObject>()
        .property("emitterX", &P::emitterX, &P::setEmitterX)
        .property("emitterY", &P::emitterY, &P::setEmitterY)
        .readonly("numParticles", &P::numParticles)
        .readonly("isEmitting", &P::isEmitting);
}

// A negative argument asks for the configured duration, and if that is negative too, emission has
// no end. Zero emits nothing. Particles already alive are kept.
void ParticleSystem::start(double duration) {
    if (duration < 0) duration = _config->duration;
    _emissionLeft = duration < 0 ? INFINITY : duration;
    _emitting = _emissionLeft > 0;
}

void ParticleSystem::stop(bool clearParticles) {
    _emitting = false;
    _emissionLeft = 0;
    if (clearParticles) _particles.clear();
}

// Draws all random values of one particle at birth, so that step() needs none. The current emitter
// position is used, not the configured one.
void ParticleSystem::spawn() {
    const ParticleConfig& c = *_config;
    double life = vary(c.lifespan, c.lifespanVariance);
    // The rates below divide by life, so a particle without any is not born.
    if (life <= 0) return;
    Particle p{};
    p.timeLeft = life;
    p.x = vary(_emitterX, c.sourceVarianceX);
    p.y = vary(_emitterY, c.sourceVarianceY);
    // The unvaried emitter position is kept as the centre for radial and tangential acceleration;
    // it stays put for this particle when the emitter moves later.
    p.startX = _emitterX, p.startY = _emitterY;
    double angle = radians(vary(c.angle, c.angleVariance));
    double speed = vary(c.speed, c.speedVariance);
    p.vx = speed * std::cos(angle);
    p.vy = speed * std::sin(angle);
    p.emitRadius = vary(c.maxRadius, c.maxRadiusVariance);
    // The radius runs from the maximum to the minimum over the life: from 100 to 20 in 2 seconds
    // is -40 per second.
    p.emitRadiusDelta = (vary(c.minRadius, c.minRadiusVariance) - p.emitRadius) / life;
    p.emitRotation = angle;
    p.emitRotationDelta = radians(vary(c.rotatePerSecond, c.rotatePerSecondVariance));
    p.radial = vary(c.radialAcceleration, c.radialAccelerationVariance);
    p.tangential = vary(c.tangentialAcceleration, c.tangentialAccelerationVariance);
    // Both sizes have a floor of 0.1, so variance cannot make them zero or negative.
    double startSize = std::max(0.1, vary(c.startSize, c.startSizeVariance));
    double endSize = std::max(0.1, vary(c.finishSize, c.finishSizeVariance));
    p.size = startSize;
    p.sizeDelta = (endSize - startSize) / life;
    auto varyColor = [this](const ParticleColor& base, const ParticleColor& var) {
        return ParticleColor{vary(base.r, var.r), vary(base.g, var.g), vary(base.b, var.b),
                             vary(base.a, var.a)};
    };
    p.color = varyColor(c.startColor, c.startColorVariance);
    // The end colour is varied independently of the start colour; only the difference per second
    // is stored.
    ParticleColor end = varyColor(c.finishColor, c.finishColorVariance);
    p.colorDelta = {(end.r - p.color.r) / life, (end.g - p.color.g) / life, (end.b - p.color.b) / life,
                    (end.a - p.color.a) / life};
    p.rotation = radians(vary(c.rotationStart, c.rotationStartVariance));
    p.rotationDelta = (radians(vary(c.rotationEnd, c.rotationEndVariance)) - p.rotation) / life;
    _particles.push_back(p);
}

void ParticleSystem::step(Particle& p, double dt) const {
    // The last step is cut to the time left. Thus timeLeft ends at exactly 0, which advanceTime()
    // looks for, and size, colour and rotation do not run past their end values.
    dt = std::min(dt, p.timeLeft);
    p.timeLeft -= dt;
    // Type 1 circles the emitter at a changing radius and follows it when it moves, as the
    // position is computed afresh from _emitterX and _emitterY. Velocity, gravity and the varied
    // start position have no effect here.
    if (_config->emitterType == 1) {
        p.emitRotation += p.emitRotationDelta * dt;
        p.emitRadius += p.emitRadiusDelta * dt;
        p.x = _emitterX - std::cos(p.emitRotation) * p.emitRadius;
        p.y = _emitterY - std::sin(p.emitRotation) * p.emitRadius;
    } else {
        double dx = p.x - p.startX, dy = p.y - p.startY;
        // The floor avoids dividing by zero at the centre, where the direction is then (0, 0) and
        // only gravity acts.
        double dist = std::max(0.01, std::hypot(dx, dy));
        double rx = dx / dist, ry = dy / dist;
        // Tangential acceleration turns the radial direction a quarter.
        double ax = _config->gravityX + rx * p.radial - ry * p.tangential;
        // For a particle straight to the right of its centre (rx 1, ry 0), radial acceleration
        // acts along x and tangential along y.
        double ay = _config->gravityY + ry * p.radial + rx * p.tangential;
        // Velocity is updated before position, so the new acceleration already counts in this
        // step.
        p.vx += ax * dt, p.vy += ay * dt;
        p.x += p.vx * dt, p.y += p.vy * dt;
    }
    p.size += p.sizeDelta * dt;
    p.rotation += p.rotationDelta * dt;
    p.color.r += p.colorDelta.r * dt, p.color.g += p.colorDelta.g * dt;
    p.color.b += p.colorDelta.b * dt, p.color.a += p.colorDelta.a * dt;
}

void ParticleSystem::advanceTime(double seconds) {
    if (seconds <= 0 || disposed()) return;
    for (auto& p : _particles) step(p, seconds);
    // Expired particles go before emission, so their places can be filled in the same call. The
    // others keep their order, which is also the drawing order.
    std::erase_if(_particles, [](const Particle& p) { return p.timeLeft <= 0; });
    if (!_emitting) return;
    double rate = _config->maxParticles / _config->lifespan;  // keeps the system full at steady state
    // With maxParticles at 0 the interval would be a division by zero; emission time still runs
    // down below.
    if (rate > 0) {
        // In the last frame only the rest of the emission window counts. What remains of
        // _frameTime after the loop carries over, which keeps the spacing even across frames.
        _frameTime += std::min(seconds, _emissionLeft);
        // 100 particles with a lifespan of 2 seconds give a rate of 50 and an interval of 0.02, so
        // a frame of 0.1 seconds brings about five.
        double between = 1 / rate;
        while (_frameTime > 0) {
            if (numParticles() < _config->maxParticles) {
                spawn();
                // A particle born inside this frame has already lived the rest of it.
                if (!_particles.empty() && _frameTime < seconds) step(_particles.back(), _frameTime);
            }
            // The interval is also used up when the system is full, so missed births do not pile
            // up into a burst once places are free.
            _frameTime -= between;
        }
    }
    // For endless emission this stays infinite, and the test below never holds.
    _emissionLeft -= seconds;
    if (_emissionLeft <= 0) stop();
}

Rectangle ParticleSystem::getBounds(const DisplayObject* target) const {
    // The loop below would leave infinities if there were no particles.
    if (_particles.empty()) return DisplayObject::getBounds(target);
    double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (auto& p : _particles) {
        // Each particle counts as an upright square of its current size around its centre.
        double h = std::max(0.0, p.size) / 2;
        x0 = std::min(x0, p.x - h), y0 = std::min(y0, p.y - h), x1 = std::max(x1, p.x + h),
        y1 = std::max(y1, p.y + h);
    }
    // The box is gathered in local space and transformed once as a rectangle.
    return getTransformationMatrix(target).transformRect(x0, y0, x1 - x0, y1 - y0);
}

void ParticleSystem::render(render::Painter& painter) {
    if (_particles.empty()) return;
    _vertices.clear();
    _indices.clear();
    double tw = _texture ? _texture->width() : 1, th = _texture ? _texture->height() : 1;
    for (auto& p : _particles) {
        // Fully transparent particles and those without size add no vertices.
        if (p.size <= 0 || p.color.a <= 0) continue;
        // Four more vertices must still fit the 16-bit indices; the particles after this point are
        // not drawn.
        if (_vertices.size() + 4 > 65536) break;
        // The texture keeps its shape; its larger side is the particle's size.
        double scale = p.size / std::max(tw, th);
        // A 64 by 32 texture at size 16 has a scale of 0.25, so the half extents are 8 and 4.
        double hw = tw * scale / 2, hh = th * scale / 2;
        double cs = std::cos(p.rotation), sn = std::sin(p.rotation);
        // Variance can push a channel outside 0 to 1, so it is clamped before the cast. Adding 0.5
        // rounds: 0.5 becomes 128.
        auto c = [](double v) { return static_cast<uint32_t>(std::clamp(v, 0.0, 1.0) * 255 + 0.5); };
        uint32_t rgb = c(p.color.r) << 16 | c(p.color.g) << 8 | c(p.color.b);
        auto a = static_cast<float>(std::clamp(p.color.a, 0.0, 1.0));
        auto base = static_cast<uint16_t>(_vertices.size());
        // Corners are offsets from the centre, so the rotation below turns the quad about its
        // middle. Their order matches the index pattern 0,1,2, 1,3,2.
        const double cx[4] = {-hw, hw, -hw, hw}, cy[4] = {-hh, -hh, hh, hh};
        const float u[4] = {0, 1, 0, 1}, v[4] = {0, 0, 1, 1};
        for (int i = 0; i < 4; ++i)
            _vertices.push_back({static_cast<float>(p.x + cx[i] * cs - cy[i] * sn),
                                 static_cast<float>(p.y + cx[i] * sn + cy[i] * cs), u[i], v[i], rgb, a});
        for (int i : {0, 1, 2, 1, 3, 2}) _indices.push_back(static_cast<uint16_t>(base + i));
    }
    painter.batchMesh(_vertices.data(), _vertices.size(), _indices.data(), _indices.size(), _texture.get());
}

// Also takes the system off the shared juggler and drops its particles. advanceTime() does nothing
// on a disposed system.
void ParticleSystem::dispose() {
    if (disposed()) return;
    DisplayObject::dispose();
    anim::Juggler::shared().remove(this);
    _particles.clear();
}

}  // namespace platform::display
