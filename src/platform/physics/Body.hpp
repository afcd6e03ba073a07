#pragma once
#include <memory>
#include <vector>

#include "platform/physics/Shape.hpp"
#include "platform/physics/Types.hpp"

class b2Body;
class b2Fixture;

namespace platform::physics {

class Space;

// A rigid body that lives on its own or in one Space. It keeps its shapes and state while out of a
// space (a display's cached bodies, a foot probe that is only ever queried), so it can join, leave
// and join again. While its space is stepping, every change is recorded and applied after the step.
class alignas(64) Body : public std::enable_shared_from_this<Body> {
public:
    static std::shared_ptr<Body> create(BodyType type = BodyType::Dynamic);
    ~Body();
    Body(const Body&) = delete;
    Body& operator=(const Body&) = delete;

    BodyType type() const { return _type; }
    void setType(BodyType type);

    Vec2 position() const;
    void setPosition(Vec2 p);
    double rotation() const;  // radians
    void setRotation(double radians);
    Vec2 velocity() const;  // px/s
    void setVelocity(Vec2 v);
    double angularVelocity() const;  // rad/s
    void setAngularVelocity(double w);

    // How strongly the space's gravity pulls the body: 1 normally, 0 for none.
    double gravityScale() const { return _gravityScale; }
    void setGravityScale(double scale);
    bool fixedRotation() const { return _fixedRotation; }
    void setFixedRotation(bool fixed);
    // Continuous collision against moving bodies too, not only against static ones. In a space
    // this is the state of the current step.
    bool bullet() const;
    void setBullet(bool bullet);
    // A bullet only in the steps it starts faster than kBulletSpeed (setBullet is then overruled):
    // continuous collision costs, and a slow body needs none.
    bool bulletWhenFast() const { return _bulletWhenFast; }
    void setBulletWhenFast(bool on);
    // A frozen body keeps its place whatever pushes it (others collide with it as with a wall) and
    // ignores the velocity it is given; it takes up its own type again when allowed to move.
    bool movable() const { return _movable; }
    void setMovable(bool movable);
    // The speed at which the body's surface runs along what it touches: friction works on the
    // difference. A body given its own velocity here is not braked by friction while it moves.
    Vec2 surfaceVelocity() const { return _surfaceVelocity; }
    void setSurfaceVelocity(Vec2 v);
    bool awake() const;

    const std::vector<Shape>& shapes() const { return _shapes; }
    void addShape(Shape shape);
    void setShapeFilter(size_t index, InteractionFilter filter);
    // Whether the space keeps contacts between this body and another at all (collisions, begin
    // events, contact lists): only when both bodies' contact filters meet, besides their shapes'
    // filters. Queries and rays read the shapes' filters alone.
    const InteractionFilter& contactFilter() const { return _contactFilter; }
    void setContactFilter(InteractionFilter filter);
    void setShapeMaterial(size_t index, Material material);
    // Scales every shape about the body's origin (Shape::scale).
    void scaleShapes(double sx, double sy);

private:
    // Read for every body in every step and for every contact (with userData's first fields):
    // together on the object's first line.
    b2Body* _b2 = nullptr;
    // Pairs of this body with a lasting pre-contact answer: while either body of a contact has
    // none, the contact skips the space's pair table.
    uint32_t _lastingPairs = 0;
    bool _leaving = false;  // removed during a step: takes no further part in it
    bool _movable = true;

public:
    UserData userData;

    Space* space() const { return _space; }
    // The shapes of other bodies this body touches now, including contacts the pre-contact
    // listener ignores. Normals point from body1 toward body2 as Contact says.
    std::vector<Contact> contacts() const;
    // Whether one of those contacts has the other body on its far side; allocates nothing.
    bool touches(const Body& other) const;
    void contacts(std::vector<Contact>& out) const;  // into out, cleared first

private:
    friend class Space;
    friend struct SpaceAccess;
    explicit Body(BodyType type) : _type(type) {}
    bool deferred() const;
    // Records a change to apply once the space's step is done.
    template <class Op>
    void later(Op op);
    void buildIn(Space& space);
    void destroyB2();
    void applyType();
    void refreshShapes();

    BodyType _type;
    Vec2 _position, _velocity, _surfaceVelocity;
    double _rotation = 0, _angularVelocity = 0, _gravityScale = 1;
    bool _fixedRotation = false, _bullet = false, _bulletWhenFast = false;
    std::vector<Shape> _shapes;
    InteractionFilter _contactFilter;
    std::vector<b2Fixture*> _fixtures;
    Space* _space = nullptr;
    size_t _index = 0;  // in the space's body list
    static constexpr size_t kUntracked = static_cast<size_t>(-1);
    size_t _whenFastIndex = kUntracked;  // in the space's list of bodies that are bullets when fast
    uint64_t _builtAt = 0;               // when its Box2D body was made, in the space's count
    bool _listedMoving = false;          // on the space's list of bodies that are not static
};

// A body's contacts() in a list kept from use to use, one per nesting level, so that a loop over
// them allocates nothing once warm: `for (auto& c : ContactsOf(body))`. The list is a copy, so the
// loop may change the space; it lets the bodies go when it ends.
class ContactsOf {
public:
    explicit ContactsOf(const Body& body);
    ~ContactsOf();
    ContactsOf(const ContactsOf&) = delete;
    ContactsOf& operator=(const ContactsOf&) = delete;

    std::vector<Contact>::const_iterator begin() const { return _list.cbegin(); }
    std::vector<Contact>::const_iterator end() const { return _list.cend(); }
    bool empty() const { return _list.empty(); }

private:
    std::vector<Contact>& _list;
};

}  // namespace platform::physics
