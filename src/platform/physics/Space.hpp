#pragma once
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/physics/Body.hpp"

namespace platform::physics {

// What the pre-contact listener answers for a pair of bodies.
enum class PreContactOutcome : uint8_t {
    Accept,          // collide, and keep colliding without asking while the two stay in contact
    AcceptThisStep,  // collide in this step; asked again in the next one
    Ignore,          // pass through while the two stay in contact; asked again once they part and meet anew
};

// A pair about to be resolved. body1 and body2 are presented in the listener's order (its `first`
// predicate), first and second are the contact's own order, and the normal points from first to
// second. swapped tells that body1 is the contact's second body.
struct PreContact {
    Body& body1;
    Body& body2;
    Body& first;
    Body& second;
    Vec2 normal;
    Interaction kind;
    bool swapped;
};

struct PreContactListener {
    using Handler = std::function<PreContactOutcome(const PreContact&)>;
    using First = std::function<bool(const Body&)>;
    PreContactListener() = default;
    PreContactListener(Handler h, First f = {}) : handler(std::move(h)), first(std::move(f)) {}

    Handler handler;
    // Which body the listener wants as body1; without it, the contact's own order.
    First first;
};

// Called once when two bodies start touching (also for pairs the pre-contact listener ignores) with
// the contacts of that beginning.
using BeginContactListener = std::function<void(const std::vector<Contact>&)>;

// The speed (px/s) above which a body that asks for it (Body::setBulletWhenFast) is a bullet in a
// step: 12 px a logic step of 1/60 s, the thinnest terrain pieces of a level, so a slower body
// meets them in some step. Roles pressed to the ground (10 px a step) stay below it.
inline constexpr double kBulletSpeed = 720;

struct RayHit {
    double distance = 0;  // px from the origin
    std::shared_ptr<Body> body;
    Vec2 point, normal;
};

struct BodyDistance {
    double distance = 0;  // px; negative by the depth of the overlap while the bodies overlap
    Vec2 point1, point2;  // the closest (or, overlapping, the deepest) points on each body
};

// What a debug renderer draws: every shape of every body in world pixels, and every touching contact.
struct DebugShape {
    Shape::Kind kind;
    std::vector<Vec2> vertices;  // polygons
    Vec2 center;                 // circles
    double radius = 0;           // circles
    double rotation = 0;         // the body's, to draw a circle's spoke
    BodyType type;
    bool sensor = false;
    bool awake = false;
};
struct DebugContact {
    Vec2 point, normal;
    bool ignored = false;
};
struct DebugScene {
    std::vector<DebugShape> shapes;
    std::vector<DebugContact> contacts;
};

// A space must outlive its own step: listeners may remove bodies, never destroy the space.
class Space {
public:
    explicit Space(Vec2 gravity = {});
    ~Space();
    Space(const Space&) = delete;
    Space& operator=(const Space&) = delete;

    Vec2 gravity() const;
    void setGravity(Vec2 g);

    // A body belongs to one space at a time; adding it to another throws std::logic_error.
    void add(const std::shared_ptr<Body>& body);
    // Nothing when the body is not in this space.
    void remove(Body& body);
    // Removes every body.
    void clear();

    // Advances by dt seconds. The listeners run inside; what they change is applied once the step is
    // done. A step started from inside a step throws std::logic_error; an exception from a listener
    // stops the listeners for the rest of the step and is rethrown after it.
    void step(double dt, int velocityIterations, int positionIterations);
    bool stepping() const { return _inStep; }

    void setPreContactListener(PreContactListener listener) { _pre = std::move(listener); }
    void setBeginContactListener(BeginContactListener listener) { _begin = std::move(listener); }

    const std::vector<std::shared_ptr<Body>>& bodies() const { return _bodies; }
    // The bodies being simulated: awake and not static.
    std::vector<std::shared_ptr<Body>> liveBodies() const;
    void liveBodies(std::vector<std::shared_ptr<Body>>& out) const;  // into out, cleared first
    // The same without taking shares, for the copy after every step: valid until the space
    // changes.
    void liveBodies(std::vector<Body*>& out) const;

    // Bodies of this space whose shapes overlap the given body's (which need not be in the space),
    // the body itself left out.
    std::vector<std::shared_ptr<Body>> bodiesInBody(const Body& body) const;
    void bodiesInBody(const Body& body,
                      std::vector<std::shared_ptr<Body>>& out) const;  // into out, cleared first
    // Only the other bodies' shapes whose filter meets the given one count; the others are
    // passed over before the exact overlap test.
    void bodiesInBody(const Body& body, std::vector<std::shared_ptr<Body>>& out,
                      InteractionFilter filter) const;

    std::vector<std::shared_ptr<Body>> bodiesUnderPoint(Vec2 p) const;
    // The nearest shape whose filter meets the given one, along the direction (any length) from the
    // origin; shapes that hold the origin do not stop the ray. Rays reach 100000 px at most.
    std::optional<RayHit> rayCast(Vec2 origin, Vec2 direction, InteractionFilter filter) const;

    DebugScene debugScene() const;

    // Throws platform::runtime::ValidationError unless every body knows its place in the body
    // list and this space, and its Box2D body points back to it. Run after each step where
    // validation is compiled in.
    void validate() const;

private:
    friend class Body;
    friend struct SpaceAccess;
    struct Impl;
    void defer(std::function<void()> op) { _deferred.push_back(std::move(op)); }
    bool locked() const { return _locked; }
    void addNow(const std::shared_ptr<Body>& body);
    void removeNow(Body& body);

    void updateBullets(double dt);
    // Puts the body on the list updateBullets walks, or takes it off, as its flag and place say.
    void trackWhenFast(Body& body);
    // The body's Box2D body was built or let go.
    void rebuilt(Body& body);
    // Puts the body on the list liveBodies walks, or takes it off, as its type and place say.
    void trackMoving(Body& body);
    void setLeaving(Body& body, bool leaving);
    void overlapping(const Body& body, std::vector<std::shared_ptr<Body>>& out,
                     const InteractionFilter* filter) const;

    std::unique_ptr<Impl> _impl;
    std::vector<std::shared_ptr<Body>> _bodies;
    // A listed body with its Box2D body (none until built), so that the walks over every body in
    // every step read Box2D's bodies alone.
    struct Listed {
        Body* body;
        b2Body* b2;
    };
    std::vector<Listed> _whenFast;  // the bodies that asked for bullets when fast, a level's few
    // The bodies built in Box2D that are not static, oldest first: liveBodies gives them newest
    // first, in the order of Box2D's own list.
    std::vector<Listed> _moving;
    uint64_t _builds = 0;
    size_t _leavingCount = 0;   // bodies removed in this step, not yet gone
    size_t _surfaceMoving = 0;  // bodies with a surface velocity
    std::vector<std::function<void()>> _deferred;
    PreContactListener _pre;
    BeginContactListener _begin;
    bool _inStep = false;  // from the start of step() until its begin events are delivered
    bool _locked = false;  // while Box2D steps: changes wait
};

// The signed distance between two bodies, each where it stands (in a space or not). Bodies without
// shapes are infinitely far apart.
BodyDistance distance(const Body& a, const Body& b);

}  // namespace platform::physics
