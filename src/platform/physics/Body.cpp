/*
 * Keeps a body's state in its own fields while it is out of a space and in a Box2D body while it
 * is in one. buildIn() copies the fields into a new Box2D body; destroyB2() reads the motion back
 * before letting it go, so the body can join again where it left off. Most setters refuse values
 * out of range, queue themselves if the space is in a step, then write the field and, if there is
 * one, the Box2D body. Shapes and fixtures run in parallel: fixture i is made from shape i.
 */
#include "platform/physics/Body.hpp"

#include <deque>
#include <stdexcept>
#include <string>

#include "platform/physics/Internal.hpp"
#include "platform/runtime/Trace.hpp"

namespace platform::physics {

namespace {
// A value from outside (a script, a save) that Box2D cannot hold leaves the body as it was. The
// report is kept out of line: the check runs on every set of a role's speed.
[[gnu::noinline, gnu::cold]] void reportRefused(const char* what, Vec2 v) {
    runtime::trace(std::string("physics: ") + what + " out of range, ignored: " + std::to_string(v.x) + ", " +
                   std::to_string(v.y));
}
// Setters ask this before deferring, so a bad value is reported at the call that gave it and is
// not queued. Plain numbers come as the x of a vector with y 0.
inline bool refused(const char* what, Vec2 v, double limit) {
    if (v.inReach(limit)) [[likely]]
        return false;
    reportRefused(what, v);
    return true;
}

b2BodyType toB2(BodyType t) {
    switch (t) {
        case BodyType::Static:
            return b2_staticBody;
        case BodyType::Kinematic:
            return b2_kinematicBody;
        case BodyType::Dynamic:
            break;
    }
    return b2_dynamicBody;
}
}  // namespace

// The constructor is private, which rules out make_shared. The body has to be owned by a
// shared_ptr, since later() calls shared_from_this().
std::shared_ptr<Body> Body::create(BodyType type) {
    return std::shared_ptr<Body>(new Body(type));
}

Body::~Body() = default;

// Testing _b2 first also spares a body without a space from reading a null _space. Such a body
// takes changes at once.
bool Body::deferred() const {
    return _b2 && _space->locked();
}

// Out of line, so that a setter's usual way (outside a step) keeps no room for the deferral.
template <class Op>
[[gnu::noinline]] void Body::later(Op op) {
    // The captured pointer keeps the body alive until the change runs. The change calls the same
    // setter again, so it acts on the body as it is by then: if it has lost its Box2D body, just
    // the fields are written.
    _space->defer([self = shared_from_this(), op = std::move(op)] { op(*self); });
}

Vec2 Body::position() const {
    return _b2 ? tidyPx(_b2->GetPosition()) : _position;
}
double Body::rotation() const {
    return _b2 ? _b2->GetAngle() : _rotation;
}
Vec2 Body::velocity() const {
    if (!_movable) return {};
    return _b2 ? tidyPx(_b2->GetLinearVelocity()) : _velocity;
}
double Body::angularVelocity() const {
    return _b2 ? _b2->GetAngularVelocity() : _angularVelocity;
}
bool Body::awake() const {
    return _b2 && _b2->IsAwake();
}

void Body::setType(BodyType type) {
    if (deferred()) {
        later([type](Body& b) { b.setType(type); });
        return;
    }
    _type = type;
    if (_b2) applyType();
}

// Fits the Box2D body to _type and _movable. _type itself is left alone, so that a thawed body
// finds its own type again.
void Body::applyType() {
    b2BodyType t = toB2(_type);
    // Forces and contacts do not move a kinematic body, so a frozen Dynamic one stands like a
    // wall. Static and Kinematic stay as they are.
    if (!_movable && t == b2_dynamicBody) t = b2_kinematicBody;
    _b2->SetType(t);
    if (!_movable) _b2->SetLinearVelocity(b2Vec2_zero);
    _space->trackMoving(*this);
}

void Body::setPosition(Vec2 p) {
    if (refused("position", p, kMaxCoordinate)) return;
    if (deferred()) {
        later([p](Body& b) { b.setPosition(p); });
        return;
    }
    _position = p;
    if (_b2) {
        _b2->SetTransform(toM(p), _b2->GetAngle());
        // SetTransform does not wake a sleeping body; without this, one moved into mid-air would
        // hang there.
        _b2->SetAwake(true);
    }
}

void Body::setRotation(double radians) {
    if (refused("rotation", {radians, 0}, kMaxCoordinate)) return;
    if (deferred()) {
        later([radians](Body& b) { b.setRotation(radians); });
        return;
    }
    _rotation = radians;
    if (_b2) {
        _b2->SetTransform(_b2->GetPosition(), static_cast<float>(radians));
        _b2->SetAwake(true);
    }
}

void Body::setVelocity(Vec2 v) {
    if (refused("velocity", v, kMaxSpeed)) return;
    if (deferred()) {
        later([v](Body& b) { b.setVelocity(v); });
        return;
    }
    // Tested after the deferral, so that calls queued in one step see each other's effect:
    // setMovable(true) and then setVelocity() gives the velocity.
    if (!_movable) return;
    _velocity = v;
    if (_b2) {
        _b2->SetLinearVelocity(toM(v));
        _b2->SetAwake(true);
    }
}

void Body::setAngularVelocity(double w) {
    if (refused("angular velocity", {w, 0}, kMaxSpeed)) return;
    if (deferred()) {
        later([w](Body& b) { b.setAngularVelocity(w); });
        return;
    }
    _angularVelocity = w;
    if (_b2) {
        _b2->SetAngularVelocity(static_cast<float>(w));
        _b2->SetAwake(true);
    }
}

void Body::setGravityScale(double scale) {
    if (refused("gravity scale", {scale, 0}, kMaxSpeed)) return;
    if (deferred()) {
        later([scale](Body& b) { b.setGravityScale(scale); });
        return;
    }
    _gravityScale = scale;
    if (_b2) {
        _b2->SetGravityScale(static_cast<float>(scale));
        _b2->SetAwake(true);
    }
}

void Body::setFixedRotation(bool fixed) {
    if (deferred()) {
        later([fixed](Body& b) { b.setFixedRotation(fixed); });
        return;
    }
    _fixedRotation = fixed;
    // Box2D zeroes its own spin when rotation is fixed; the field follows, so that a body outside
    // a space joins without spin too.
    if (fixed) _angularVelocity = 0;
    if (_b2) _b2->SetFixedRotation(fixed);
}

void Body::setBullet(bool bullet) {
    if (deferred()) {
        later([bullet](Body& b) { b.setBullet(bullet); });
        return;
    }
    _bullet = bullet;
    if (_b2) _b2->SetBullet(bullet);
}

// Box2D's flag can differ from _bullet while bulletWhenFast is on; _bullet keeps what setBullet()
// chose.
bool Body::bullet() const {
    return _b2 ? _b2->IsBullet() : _bullet;
}

void Body::setBulletWhenFast(bool on) {
    if (deferred()) {
        later([on](Body& b) { b.setBulletWhenFast(on); });
        return;
    }
    _bulletWhenFast = on;
    if (_space) _space->trackWhenFast(*this);
    // Brings back the choice of setBullet(), which the speed rule may have overruled.
    if (_b2 && !on) _b2->SetBullet(_bullet);
}

// The space's count moves only when the value turns from zero to non-zero or back: (0,0) to (50,0)
// adds one, (50,0) to (80,0) changes nothing, and back to (0,0) takes one off. Box2D holds no such
// value, so the change lands at once, even during a step.
void Body::setSurfaceVelocity(Vec2 v) {
    bool was = _surfaceVelocity != Vec2{}, is = v != Vec2{};
    _surfaceVelocity = v;
    if (_space && was != is) _space->_surfaceMoving += is ? 1 : -1;
}

void Body::setMovable(bool movable) {
    if (deferred()) {
        later([movable](Body& b) { b.setMovable(movable); });
        return;
    }
    if (_movable == movable) return;
    _movable = movable;
    // The old speed is dropped, not saved: a thawed body starts from rest.
    if (!movable) _velocity = {};
    if (_b2) {
        applyType();
        _b2->SetAwake(true);
    }
}

void Body::addShape(Shape shape) {
    if (deferred()) {
        later([shape](Body& b) { b.addShape(shape); });
        return;
    }
    // With the reserve below, the first shape makes room for at least 2 fixtures and a third, if
    // that is full, for at least 6.
    _shapes.push_back(std::move(shape));
    // Room for the fixtures now: a body kept out of the space (a role's attack bodies) then joins
    // it without allocating.
    if (_fixtures.capacity() < _shapes.size()) _fixtures.reserve(_shapes.size() * 2);
    if (_b2) refreshShapes();
}

void Body::setShapeFilter(size_t index, InteractionFilter filter) {
    // Checked before the deferral, so that the caller gets the exception and not the end of the
    // step. A shape added earlier in the same step is still queued, so its index is refused until
    // then.
    if (index >= _shapes.size()) throw std::out_of_range("Body::setShapeFilter: no such shape");
    if (deferred()) {
        later([index, filter](Body& b) { b.setShapeFilter(index, filter); });
        return;
    }
    _shapes[index].filter = filter;
    if (_b2) {
        _fixtures[index]->Refilter();
        // Box2D would look for the pairs this opens only at the end of the next step, one step late.
        const_cast<b2ContactManager&>(_b2->GetWorld()->GetContactManager()).FindNewContacts();
    }
}

void Body::setContactFilter(InteractionFilter filter) {
    if (deferred()) {
        later([filter](Body& b) { b.setContactFilter(filter); });
        return;
    }
    _contactFilter = filter;
    if (_b2) {
        // Every fixture is marked first, then one search for new pairs serves them all.
        for (b2Fixture* f : _fixtures) f->Refilter();
        const_cast<b2ContactManager&>(_b2->GetWorld()->GetContactManager()).FindNewContacts();
    }
}

void Body::setShapeMaterial(size_t index, Material material) {
    if (index >= _shapes.size()) throw std::out_of_range("Body::setShapeMaterial: no such shape");
    if (deferred()) {
        later([index, material](Body& b) { b.setShapeMaterial(index, material); });
        return;
    }
    _shapes[index].material = material;
    if (_b2) {
        b2Fixture* f = _fixtures[index];
        f->SetFriction(static_cast<float>(material.dynamicFriction));
        // A negative elasticity counts as 0, here as in refreshShapes().
        f->SetRestitution(static_cast<float>(std::max(0.0, material.elasticity)));
        f->SetDensity(static_cast<float>(material.density));
        // SetDensity leaves the body's mass as it was until this runs.
        _b2->ResetMassData();
    }
}

void Body::scaleShapes(double sx, double sy) {
    if (deferred()) {
        later([sx, sy](Body& b) { b.scaleShapes(sx, sy); });
        return;
    }
    std::vector<Shape> scaled = _shapes;  // all or nothing: a shape that collapses throws first
    for (Shape& s : scaled) s.scale(sx, sy);
    _shapes = std::move(scaled);
    if (!_b2) return;
    // Reshaping in place keeps the fixtures and so their contacts: no spurious end and begin.
    for (size_t i = 0; i < _shapes.size(); ++i) {
        // The new geometry is copied over the old by the fixture's kind: a circle, or else a
        // polygon. This holds only while Shape::scale keeps each shape's kind.
        b2Shape* target = _fixtures[i]->GetShape();
        B2ShapeHolder h;
        const b2Shape* src = h.set(_shapes[i]);
        if (target->GetType() == b2Shape::e_circle)
            *static_cast<b2CircleShape*>(target) = *static_cast<const b2CircleShape*>(src);
        else
            *static_cast<b2PolygonShape*>(target) = *static_cast<const b2PolygonShape*>(src);
    }
    _b2->ResetMassData();
    _b2->SetTransform(_b2->GetPosition(), _b2->GetAngle());  // refreshes the broad-phase boxes
    _b2->SetAwake(true);
}

// Fixtures for every shape that has none yet.
void Body::refreshShapes() {
    // Starting at the count of fixtures keeps both lists in step: with 3 shapes and 2 fixtures
    // only shape 2 gets one, and after destroyB2() all of them do.
    for (size_t i = _fixtures.size(); i < _shapes.size(); ++i) {
        const Shape& s = _shapes[i];
        // The holder has to outlive CreateFixture, which makes its own copy of the shape.
        B2ShapeHolder h;
        b2FixtureDef fd;
        fd.shape = h.set(s);
        fd.density = static_cast<float>(s.material.density);
        fd.friction = static_cast<float>(s.material.dynamicFriction);
        fd.restitution = static_cast<float>(std::max(0.0, s.material.elasticity));
        fd.isSensor = s.sensor;
        tagFixture(fd, *this, i);
        _fixtures.push_back(_b2->CreateFixture(&fd));
    }
}

// Expects a body without a Box2D body and without fixtures: an old _b2 would be overwritten, and
// old fixtures would make refreshShapes() skip their shapes.
void Body::buildIn(Space& space) {
    b2BodyDef def;
    def.type = toB2(_type);
    if (!_movable && def.type == b2_dynamicBody) def.type = b2_kinematicBody;
    def.position = toM(_position);
    def.angle = static_cast<float>(_rotation);
    if (_movable) def.linearVelocity = toM(_velocity);
    def.angularVelocity = static_cast<float>(_angularVelocity);
    def.gravityScale = static_cast<float>(_gravityScale);
    def.fixedRotation = _fixedRotation;
    def.bullet = _bullet;
    // The way back from Box2D to this object; a plain pointer that does not keep the body alive.
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    _b2 = SpaceAccess::world(space).CreateBody(&def);
    _builtAt = ++space._builds;
    space.rebuilt(*this);
    space.trackMoving(*this);
    refreshShapes();
}

// Takes the state back from Box2D and lets the Box2D body go.
void Body::destroyB2() {
    if (!_b2) return;
    // Only what a step can change is read back; the setters already keep the other fields up to
    // date. The bullet flag is left out because it may be just the current step's.
    _position = tidyPx(_b2->GetPosition());
    _rotation = _b2->GetAngle();
    if (_movable) _velocity = tidyPx(_b2->GetLinearVelocity());
    _angularVelocity = _b2->GetAngularVelocity();
    _b2->GetWorld()->DestroyBody(_b2);
    _b2 = nullptr;
    // DestroyBody has freed the fixtures, so these pointers must not be used again.
    _fixtures.clear();
    if (_space) _space->rebuilt(*this);
}

std::vector<Contact> Body::contacts() const {
    std::vector<Contact> out;
    contacts(out);
    return out;
}

bool Body::touches(const Body& other) const {
    if (!_b2 || !other._b2) return false;
    // An edge exists as soon as two shapes' boxes overlap, hence the IsTouching test. Two bodies
    // can share several edges, one per pair of shapes, so the search goes on past one that does
    // not touch.
    for (b2ContactEdge* e = _b2->GetContactList(); e; e = e->next)
        if (e->other == other._b2 && e->contact->IsTouching()) return true;
    return false;
}

void Body::contacts(std::vector<Contact>& out) const {
    out.clear();
    if (!_b2) return;
    // One entry per touching pair of shapes, so the same other body can appear more than once.
    for (b2ContactEdge* e = _b2->GetContactList(); e; e = e->next)
        if (e->contact->IsTouching()) out.push_back(makeContact(e->contact));
}

namespace {
// One list per nesting level; a deque keeps the outer levels' lists where they are.
std::deque<std::vector<Contact>> gContactLists;
// How many ContactsOf are alive. No lock guards it or the lists, so they belong to one thread.
size_t gContactDepth = 0;

// The depth grows one at a time, so one new list is enough. A loop inside another's body gets list
// 1 while the outer one still walks list 0.
std::vector<Contact>& contactListAt(size_t depth) {
    if (gContactLists.size() <= depth) gContactLists.emplace_back();
    return gContactLists[depth];
}
}  // namespace

// Objects must end in the reverse order of their making, as nested scopes do; otherwise a new one
// could be handed a list still in use.
ContactsOf::ContactsOf(const Body& body) : _list(contactListAt(gContactDepth)) {
    body.contacts(_list);
    ++gContactDepth;  // only once filled: a throw leaves the level free
}

ContactsOf::~ContactsOf() {
    _list.clear();  // keeps the room
    --gContactDepth;
}

}  // namespace platform::physics
