#pragma once
// Plain value types of the physics layer. Everything at this API is in pixels (y grows downward),
// radians and seconds; Box2D inside runs in meters.
#include <cmath>
#include <cstdint>
#include <memory>

namespace platform::runtime {
class HostObject;
}

namespace platform::physics {

class Body;

// 50 px make one Box2D meter: a role of 100 px is 2 m tall, the size Box2D is tuned for.
inline constexpr double kPixelsPerMeter = 50.0;

// Box2D keeps floats in meters and asserts (or goes NaN) on values that overflow them. Positions
// and shape points farther than this from the origin, speeds above kMaxSpeed (pixels a second)
// and values that are no number are refused: no level comes near either bound.
inline constexpr double kMaxCoordinate = 1e7;
inline constexpr double kMaxSpeed = 1e7;
inline bool inReach(double v, double limit = kMaxCoordinate) {
    return std::abs(v) <= limit;  // false for NaN
}

struct Vec2 {
    double x = 0, y = 0;

    Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    Vec2 operator*(double s) const { return {x * s, y * s}; }
    Vec2 operator-() const { return {-x, -y}; }
    bool operator==(const Vec2&) const = default;
    double dot(Vec2 o) const { return x * o.x + y * o.y; }
    double cross(Vec2 o) const { return x * o.y - y * o.x; }
    double length() const { return std::sqrt(x * x + y * y); }
    bool inReach(double limit = kMaxCoordinate) const {
        return physics::inReach(x, limit) && physics::inReach(y, limit);
    }
};

enum class BodyType : uint8_t { Static, Kinematic, Dynamic };

// Box2D has one friction coefficient. We give it the dynamic friction: its solver clamps friction at
// that coefficient whether the surfaces slide or stick, so a foot of friction 1 on ground of 0.8 holds
// a standing role on slopes up to about 41 degrees, while a shape of friction 0 (a role's trunk, the
// border walls) slides along whatever it touches. Static friction is kept for callers that read it.
// Pairs mix by Box2D's rules: friction sqrt(a * b), elasticity the larger of the two.
struct Material {
    double elasticity = 0;
    double dynamicFriction = 1;
    double staticFriction = 2;
    double density = 1;

    // Dull and grippy: no bounce, so dropped things settle where they land.
    static Material sand() { return {0, 0.5, 0.7, 1.6}; }
};

// Two shapes meet only when each one's group shares a bit with the other's mask. Both are the full
// 32-bit values; the space tests them itself instead of folding them into Box2D's 16-bit filter.
struct InteractionFilter {
    int32_t group = 1;
    int32_t mask = -1;

    bool meets(const InteractionFilter& o) const { return (group & o.mask) != 0 && (o.group & mask) != 0; }
    bool operator==(const InteractionFilter&) const = default;
};

// The tags the world's contact rules read. Owners are held weakly: a disposed owner reads as none.
// The fields a contact or a step reads come first, so that they share a line with the body's own.
struct UserData {
    // What the owner is, in bits the owner's layer defines (0 when set through `ref` alone).
    uint32_t kind = 0;
    bool noHit = false;
    bool isThrough = false;
    bool rolebase = false;  // on a role's main body, with `role`

private:
    runtime::HostObject* _owner = nullptr;

public:
    std::weak_ptr<runtime::HostObject> ref;

private:
    std::weak_ptr<runtime::HostObject> _ownerRef;  // what `ref` was when the owner was set

public:
    std::weak_ptr<runtime::HostObject> texture;
    // On a role's main body: the role once more, and the mark of its main body.
    std::weak_ptr<runtime::HostObject> role;

    // Sets ref, the raw owner and its kind together.
    void setOwner(const std::shared_ptr<runtime::HostObject>& o, uint32_t k) {
        ref = _ownerRef = o;
        _owner = o.get();
        kind = o ? k : 0;
    }
    // The owner without locking `ref` or casting, for paths that run per contact: none once it has
    // died, and none when `ref` was set on its own since (the kind would not be its).
    runtime::HostObject* owner() const {
        bool same = !ref.owner_before(_ownerRef) && !_ownerRef.owner_before(ref);
        return _owner && same && !ref.expired() ? _owner : nullptr;
    }
    // The owner when it is of every given kind bit.
    runtime::HostObject* ownerOfKind(uint32_t k) const { return (kind & k) == k ? owner() : nullptr; }

    void clear() { *this = UserData{}; }
};

enum class Interaction : uint8_t { Collision, Sensor };

// One touching shape pair. body1 and body2 are in the contact's own order; the normal points from
// body1 toward body2 (zero for sensors).
struct Contact {
    std::shared_ptr<Body> body1, body2;
    Vec2 normal;
    Vec2 point;  // a contact point in world pixels (zero for sensors)
    Interaction kind = Interaction::Collision;
    bool ignored = false;  // touching, but the pre-contact listener turned it off
};

}  // namespace platform::physics
