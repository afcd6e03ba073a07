// Index of this file:
//   profile timer     the stand-ins for Box2D's step clock
//   pairs             PairKey, PairState, PairTable (file-local), makeContact
//   contact rules     Space::Impl: filter, begin, end, pre-solve
//   bodies            add, remove, removeNow, clear
//   the step          step, validate, liveBodies, updateBullets
//   queries           bodiesInBody, bodiesUnderPoint, rayCast, debugScene
#include "platform/physics/Space.hpp"

#include <algorithm>
#include <stdexcept>
#include <unordered_map>
#include <utility>

#include "platform/physics/Internal.hpp"
#include "platform/runtime/Validate.hpp"

// Box2D times every island of every step for a profile that nothing here reads, and its clock
// calls were a sixth of a busy world's step. The shared library reaches its timer through the
// procedure linkage table, so these definitions, exported by the program that links this file,
// stand in for the library's own: b2World::GetProfile reads zeros.
b2Timer::b2Timer() : m_start_sec(0), m_start_usec(0) {}
void b2Timer::Reset() {}
float b2Timer::GetMilliseconds() const {
    return 0;
}

namespace platform::physics {

namespace {

struct PairKey {
    const Body* a;
    const Body* b;
    PairKey(const Body* x, const Body* y) : a(std::min(x, y)), b(std::max(x, y)) {}
    bool operator==(const PairKey&) const = default;
};

enum class Lasting : uint8_t { None, Accept, Ignore };

// What the space remembers of two bodies while any of their shapes touch.
struct PairState {
    int touching = 0;
    Lasting lasting = Lasting::None;
};

// The pair states by pair, asked on every contact of every step: open addressing with linear
// probing, and erasing shifts the run back so there are no tombstones. It only grows; once a
// level's pair count has peaked nothing is allocated. A pointer it returns lasts until the next
// insertion.
class PairTable {
public:
    PairState* find(const PairKey& k) {
        if (_slots.empty()) return nullptr;
        for (size_t i = home(k);; i = (i + 1) & _mask) {
            Slot& s = _slots[i];
            if (!s.key.a) return nullptr;
            if (s.key == k) return &s.state;
        }
    }
    // The state of the pair, a fresh one added when it has none.
    PairState& operator[](const PairKey& k) {
        if ((_count + 1) * 4 > _slots.size() * 3) grow();
        size_t i = home(k);
        for (; _slots[i].key.a; i = (i + 1) & _mask)
            if (_slots[i].key == k) return _slots[i].state;
        ++_count;
        _slots[i] = {k, {}};
        return _slots[i].state;
    }
    template <class F>
    void each(F fn) const {
        for (const Slot& s : _slots)
            if (s.key.a) fn(s.key, s.state);
    }
    void erase(const PairKey& k) {
        if (_slots.empty()) return;
        size_t i = home(k);
        for (; _slots[i].key != k; i = (i + 1) & _mask)
            if (!_slots[i].key.a) return;
        // Later entries of the run whose home is not after the hole move into it.
        for (size_t j = (i + 1) & _mask; _slots[j].key.a; j = (j + 1) & _mask) {
            size_t h = home(_slots[j].key);
            bool stays = i <= j ? (i < h && h <= j) : (i < h || h <= j);
            if (stays) continue;
            _slots[i] = _slots[j];
            i = j;
        }
        _slots[i] = Slot{};
        --_count;
    }

private:
    struct Slot {
        PairKey key{nullptr, nullptr};
        PairState state;
    };
    size_t home(const PairKey& k) const {
        auto x = reinterpret_cast<uintptr_t>(k.a) * 0x9E3779B97F4A7C15ull ^ reinterpret_cast<uintptr_t>(k.b);
        x ^= x >> 29;
        x *= 0xBF58476D1CE4E5B9ull;
        return static_cast<size_t>(x ^ (x >> 32)) & _mask;
    }
    void grow() {
        std::vector<Slot> old = std::move(_slots);
        _slots.assign(old.empty() ? 256 : old.size() * 2, Slot{});
        _mask = _slots.size() - 1;
        _count = 0;
        for (const Slot& s : old)
            if (s.key.a) (*this)[s.key] = s.state;
    }
    std::vector<Slot> _slots;
    size_t _mask = 0, _count = 0;
};

constexpr double kRayReach = 100000.0;  // px

}  // namespace

Contact makeContact(b2Contact* c) {
    Contact out;
    out.body1 = bodyOf(c->GetFixtureA())->shared_from_this();
    out.body2 = bodyOf(c->GetFixtureB())->shared_from_this();
    out.ignored = !c->IsEnabled();
    if (c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor()) {
        out.kind = Interaction::Sensor;
        return out;
    }
    b2WorldManifold wm;
    c->GetWorldManifold(&wm);
    out.normal = {wm.normal.x, wm.normal.y};
    if (c->GetManifold()->pointCount > 0) out.point = toPx(wm.points[0]);
    return out;
}

struct Space::Impl final : b2ContactListener, b2ContactFilter {
    Space& space;
    b2World world;
    PairTable pairs;
    // Begins recorded in the step, delivered once it is done; both keep their capacity.
    std::vector<Contact> begins, delivering;
    std::vector<Contact> one{1};  // what a begin listener is handed
    std::exception_ptr error;

    Impl(Space& s, Vec2 gravity) : space(s), world(toM(gravity)) {
        world.SetContactListener(this);
        world.SetContactFilter(this);
        // A busy step's begins fit from the start: a crowd that meets later allocates nothing.
        begins.reserve(64);
        delivering.reserve(64);
    }

    // A crowd's first meeting lies well after the start, so the room grows with the bodies.
    void roomForBegins(size_t bodies) {
        if (begins.capacity() >= bodies) return;
        begins.reserve(2 * bodies);
        delivering.reserve(2 * bodies);
    }

    bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
        Body* ba = bodyOf(fa);
        Body* bb = bodyOf(fb);
        if (!ba->contactFilter().meets(bb->contactFilter())) return false;
        const Shape& a = ba->shapes()[shapeIndexOf(fa)];
        const Shape& b = bb->shapes()[shapeIndexOf(fb)];
        return a.filter.meets(b.filter);
    }

    // Asks the listener about a pair that has no lasting answer. Without a listener (or after one
    // failed in this step) pairs collide and nothing is remembered, so a listener set later is asked.
    PreContactOutcome ask(Body& a, Body& b, Vec2 normal, Interaction kind) {
        const PreContactListener& l = space._pre;
        if (!l.handler || error) return PreContactOutcome::AcceptThisStep;
        bool swapped = l.first && !l.first(a) && l.first(b);
        PreContact pc{swapped ? b : a, swapped ? a : b, a, b, normal, kind, swapped};
        try {
            return l.handler(pc);
        } catch (...) {
            error = std::current_exception();
            return PreContactOutcome::AcceptThisStep;
        }
    }

    static Lasting lastingOf(PreContactOutcome o) {
        switch (o) {
            case PreContactOutcome::Accept:
                return Lasting::Accept;
            case PreContactOutcome::Ignore:
                return Lasting::Ignore;
            case PreContactOutcome::AcceptThisStep:
                break;
        }
        return Lasting::None;
    }

    void BeginContact(b2Contact* c) override {
        Body* a = bodyOf(c->GetFixtureA());
        Body* b = bodyOf(c->GetFixtureB());
        const PairKey key(a, b);
        PairState& st = pairs[key];
        bool gone = space._leavingCount && (SpaceAccess::leaving(*a) || SpaceAccess::leaving(*b));
        if (st.touching++ == 0 && !gone) begins.push_back(makeContact(c));
        // Sensors never reach PreSolve: they are asked once, as they start to overlap.
        if (!gone && st.lasting == Lasting::None &&
            (c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor())) {
            Lasting l = lastingOf(ask(*a, *b, {}, Interaction::Sensor));
            if (PairState* again = pairs.find(key)) settle(*again, *a, *b, l);
        }
    }

    // Records a lasting answer for a pair that had none.
    static void settle(PairState& st, Body& a, Body& b, Lasting l) {
        if (st.lasting != Lasting::None || l == Lasting::None) return;
        st.lasting = l;
        ++SpaceAccess::lastingPairs(a);
        ++SpaceAccess::lastingPairs(b);
    }

    static bool mayLast(Body& a, Body& b) {
        return SpaceAccess::lastingPairs(a) && SpaceAccess::lastingPairs(b);
    }

    void EndContact(b2Contact* c) override {
        Body* a = bodyOf(c->GetFixtureA());
        Body* b = bodyOf(c->GetFixtureB());
        const PairKey key(a, b);
        PairState* st = pairs.find(key);
        if (!st || --st->touching > 0) return;
        if (st->lasting != Lasting::None) {
            --SpaceAccess::lastingPairs(*a);
            --SpaceAccess::lastingPairs(*b);
        }
        pairs.erase(key);
    }

    // Box2D calls it for touching contacts only, every step. The usual pair (nobody leaving, no
    // moving surface, no lasting answer) is asked and let be when the answer is for this step; all
    // else goes the full way, so that little lives across the listener's call.
    void PreSolve(b2Contact* c, const b2Manifold*) override {
        Body& a = *bodyOf(c->GetFixtureA());
        Body& b = *bodyOf(c->GetFixtureB());
        if (space._leavingCount || space._surfaceMoving || c->GetTangentSpeed() != 0 || mayLast(a, b))
            [[unlikely]] {
            preSolveFully(c, a, b);
            return;
        }
        const b2Vec2 n = contactNormal(c);
        const PreContactOutcome o = ask(a, b, {n.x, n.y}, Interaction::Collision);
        if (o != PreContactOutcome::AcceptThisStep || space._leavingCount) [[unlikely]]
            answered(c, *bodyOf(c->GetFixtureA()), *bodyOf(c->GetFixtureB()), o);
    }

    [[gnu::noinline]] void preSolveFully(b2Contact* c, Body& a, Body& b) {
        if (space._leavingCount && (SpaceAccess::leaving(a) || SpaceAccess::leaving(b))) {
            c->SetEnabled(false);
            return;
        }
        const b2Vec2 normal = contactNormal(c);
        if (space._surfaceMoving || c->GetTangentSpeed() != 0) {
            Vec2 sa = a.surfaceVelocity(), sb = b.surfaceVelocity();
            if (sa != Vec2{} || sb != Vec2{} || c->GetTangentSpeed() != 0) {
                // Box2D's friction drives the relative tangential speed toward the tangent speed;
                // making it the surfaces' own difference lets friction act only on the rest.
                Vec2 t{normal.y, -normal.x};
                c->SetTangentSpeed(static_cast<float>((sb - sa).dot(t) / kPixelsPerMeter));
            }
        }
        if (mayLast(a, b)) {
            const PairState* st = pairs.find(PairKey(&a, &b));
            if (st && st->lasting == Lasting::Accept) return;
            if (st && st->lasting == Lasting::Ignore) {
                c->SetEnabled(false);
                return;
            }
        }
        const PreContactOutcome o = ask(a, b, {normal.x, normal.y}, Interaction::Collision);
        if (o != PreContactOutcome::AcceptThisStep || space._leavingCount) answered(c, a, b, o);
    }

    // What an answer other than "this step" leaves behind: a lasting answer, or a contact turned off.
    [[gnu::noinline]] void answered(b2Contact* c, Body& a, Body& b, PreContactOutcome o) {
        // The listener may have removed one of the two.
        if (space._leavingCount && (SpaceAccess::leaving(a) || SpaceAccess::leaving(b)))
            o = PreContactOutcome::Ignore;
        if (const Lasting l = lastingOf(o); l != Lasting::None) {
            const PairKey key(&a, &b);
            PairState* st = pairs.find(key);
            if (!st) {  // a touching pair whose begin the table never saw
                st = &pairs[key];
                st->touching = 1;
            }
            settle(*st, a, b, l);
        }
        if (o == PreContactOutcome::Ignore) c->SetEnabled(false);
    }
};

b2World& SpaceAccess::world(const Space& s) {
    return s._impl->world;
}

Space::Space(Vec2 gravity) : _impl(std::make_unique<Impl>(*this, gravity)) {}

Space::~Space() {
    // Box2D frees its bodies with the world; ours keep their state and outlive it.
    _impl->world.SetContactListener(nullptr);
    for (auto& b : _bodies) {
        b->destroyB2();
        b->_space = nullptr;
        b->_leaving = false;
        b->_whenFastIndex = Body::kUntracked;
        b->_listedMoving = false;
        b->_lastingPairs = 0;
    }
}

Vec2 Space::gravity() const {
    return tidyPx(_impl->world.GetGravity());
}
void Space::setGravity(Vec2 g) {
    _impl->world.SetGravity(toM(g));
}

void Space::add(const std::shared_ptr<Body>& body) {
    if (!body) throw std::invalid_argument("Space::add: no body");
    if (body->_space == this) {
        setLeaving(*body, false);  // taken back before a removal in this step was applied
        return;
    }
    if (body->_space) throw std::logic_error("Space::add: the body is in another space");
    body->_space = this;
    body->_index = _bodies.size();
    _bodies.push_back(body);
    // Room taken here, where adding allocates anyway, so that no step does: every moving body is
    // one of these, and a step's new contacts rarely outnumber the bodies.
    if (_moving.capacity() < _bodies.size()) _moving.reserve(_bodies.capacity());
    _impl->roomForBegins(_bodies.size());
    trackWhenFast(*body);
    if (body->_surfaceVelocity != Vec2{}) ++_surfaceMoving;
    if (_locked)
        defer([this, body] {
            if (body->_space == this && !body->_b2) body->buildIn(*this);
        });
    else
        body->buildIn(*this);
}

void Space::remove(Body& body) {
    if (body._space != this) return;
    if (_locked) {
        setLeaving(body, true);
        defer([this, self = body.shared_from_this()] {
            if (self->_space == this && self->_leaving) removeNow(*self);
        });
        return;
    }
    removeNow(body);
}

void Space::removeNow(Body& body) {
    if (b2Body* b = body._b2) {
        // Whatever rested on it must notice that it is gone.
        for (b2ContactEdge* e = b->GetContactList(); e; e = e->next) e->other->SetAwake(true);
        body.destroyB2();
        trackMoving(body);
    }
    size_t i = body._index;
    std::shared_ptr<Body> keep = std::move(_bodies[i]);  // the caller may hold only a reference
    if (i + 1 != _bodies.size()) {
        _bodies[i] = std::move(_bodies.back());
        _bodies[i]->_index = i;
    }
    _bodies.pop_back();
    body._space = nullptr;
    setLeaving(body, false);
    trackWhenFast(body);
    if (body._surfaceVelocity != Vec2{}) --_surfaceMoving;
}

void Space::setLeaving(Body& body, bool leaving) {
    if (body._leaving == leaving) return;
    body._leaving = leaving;
    _leavingCount += leaving ? 1 : -1;
}

void Space::trackWhenFast(Body& body) {
    bool want = body._space == this && body._bulletWhenFast;
    bool listed = body._whenFastIndex != Body::kUntracked;
    if (want == listed) return;
    if (want) {
        body._whenFastIndex = _whenFast.size();
        _whenFast.push_back({&body, body._b2});
        return;
    }
    size_t i = body._whenFastIndex;
    _whenFast[i] = _whenFast.back();
    _whenFast[i].body->_whenFastIndex = i;
    _whenFast.pop_back();
    body._whenFastIndex = Body::kUntracked;
}

void Space::rebuilt(Body& body) {
    if (body._whenFastIndex != Body::kUntracked) _whenFast[body._whenFastIndex].b2 = body._b2;
}

void Space::trackMoving(Body& body) {
    bool want = body._space == this && body._b2 && body._type != BodyType::Static;
    if (want == body._listedMoving) return;
    body._listedMoving = want;
    auto at = std::lower_bound(_moving.begin(), _moving.end(), body._builtAt,
                               [](const Listed& l, uint64_t t) { return l.body->_builtAt < t; });
    if (want)
        _moving.insert(at, {&body, body._b2});
    else
        _moving.erase(at);
}

void Space::clear() {
    if (_locked) {
        for (auto& b : _bodies) remove(*b);
        return;
    }
    while (!_bodies.empty()) removeNow(*_bodies.back());
}

void Space::step(double dt, int velocityIterations, int positionIterations) {
    if (_inStep) throw std::logic_error("Space::step: already stepping");
    _inStep = true;
    updateBullets(dt);
    _locked = true;
    _impl->world.Step(static_cast<float>(dt), velocityIterations, positionIterations);
    _locked = false;

    // Changes asked for inside the step, in the order they were asked; they may ask for more.
    for (size_t i = 0; i < _deferred.size(); ++i) {
        auto op = std::move(_deferred[i]);
        try {
            op();
        } catch (...) {
            if (!_impl->error) _impl->error = std::current_exception();
        }
    }
    _deferred.clear();

    std::vector<Contact>& begins = _impl->delivering;
    begins.swap(_impl->begins);
    if (_begin) {
        Contact& one = _impl->one.front();
        for (Contact& c : begins) {
            if (_impl->error) break;
            const PairState* st = Impl::mayLast(*c.body1, *c.body2)
                                      ? _impl->pairs.find(PairKey(c.body1.get(), c.body2.get()))
                                      : nullptr;
            c.ignored = st && st->lasting == Lasting::Ignore;
            std::swap(one, c);
            try {
                _begin(_impl->one);
            } catch (...) {
                _impl->error = std::current_exception();
            }
            one = Contact{};
        }
    }
    begins.clear();
    _inStep = false;
    if (auto e = std::exchange(_impl->error, nullptr)) std::rethrow_exception(e);
    MUDRIK_VALIDATE(validate());
}

void Space::validate() const {
    for (size_t i = 0; i < _bodies.size(); ++i) {
        const Body& b = *_bodies[i];
        if (b._index != i)
            runtime::validationFailed("body " + std::to_string(i) + " of the space says it is body " +
                                      std::to_string(b._index));
        if (b._space != this) runtime::validationFailed("body " + std::to_string(i) + " names another space");
        if (b._b2 && bodyOf(b._b2) != &b)
            runtime::validationFailed("the Box2D body of body " + std::to_string(i) + " points elsewhere");
        if ((b._whenFastIndex != Body::kUntracked) != b._bulletWhenFast)
            runtime::validationFailed("body " + std::to_string(i) + " is listed for bullets when fast amiss");
    }
    size_t leaving = 0, moving = 0;
    for (auto& b : _bodies) {
        leaving += b->_leaving;
        moving += b->_surfaceVelocity != Vec2{};
    }
    if (leaving != _leavingCount || moving != _surfaceMoving)
        runtime::validationFailed("the counts of leaving and surface-moving bodies are off");
    for (size_t i = 0; i < _whenFast.size(); ++i)
        if (_whenFast[i].body->_whenFastIndex != i || _whenFast[i].body->_space != this ||
            _whenFast[i].b2 != _whenFast[i].body->_b2)
            runtime::validationFailed("the bullets-when-fast list is out of order at " + std::to_string(i));
    for (size_t i = 0; i < _moving.size(); ++i)
        if (const Body* b = _moving[i].body; !b->_listedMoving || b->_space != this || !b->_b2 ||
                                             _moving[i].b2 != b->_b2 ||
                                             (i > 0 && _moving[i - 1].body->_builtAt >= b->_builtAt))
            runtime::validationFailed("the list of bodies that are not static is out of order at " +
                                      std::to_string(i));
    size_t listed = 0;
    for (size_t i = 0; i < _bodies.size(); ++i) {
        const Body& b = *_bodies[i];
        listed += b._listedMoving;
        if (b._listedMoving != (b._b2 && b._type != BodyType::Static))
            runtime::validationFailed("body " + std::to_string(i) + " is listed as not static amiss");
    }
    if (listed != _moving.size()) runtime::validationFailed("the list of bodies that are not static is off");
    std::unordered_map<const Body*, uint32_t> lasting;
    _impl->pairs.each([&](const PairKey& k, const PairState& st) {
        if (st.lasting == Lasting::None) return;
        ++lasting[k.a];
        ++lasting[k.b];
    });
    for (size_t i = 0; i < _bodies.size(); ++i) {
        auto it = lasting.find(_bodies[i].get());
        if (_bodies[i]->_lastingPairs != (it == lasting.end() ? 0 : it->second))
            runtime::validationFailed("body " + std::to_string(i) + " miscounts its lasting pairs");
    }
}

std::vector<std::shared_ptr<Body>> Space::liveBodies() const {
    std::vector<std::shared_ptr<Body>> out;
    liveBodies(out);
    return out;
}

// Both walk the space's own list of bodies that are not static instead of Box2D's list of all,
// which a level's terrain makes mostly static. The order is Box2D's: the copy-back lets the last
// of a display's bodies place it.
void Space::liveBodies(std::vector<std::shared_ptr<Body>>& out) const {
    out.clear();
    for (auto it = _moving.rbegin(); it != _moving.rend(); ++it)
        if (it->b2->IsAwake()) out.push_back(it->body->shared_from_this());
}

void Space::liveBodies(std::vector<Body*>& out) const {
    out.clear();
    for (auto it = _moving.rbegin(); it != _moving.rend(); ++it)
        if (it->b2->IsAwake()) out.push_back(it->body);
}

void Space::updateBullets(double dt) {
    b2World& w = _impl->world;
    const b2Vec2 g = w.GetGravity();
    const double limit = kBulletSpeed / kPixelsPerMeter;
    for (const Listed& l : _whenFast) {
        b2Body* b = l.b2;
        if (!b || b->GetType() != b2_dynamicBody || !b->IsAwake()) continue;
        // Its speed at the end of the step, had nothing stopped it.
        b2Vec2 v = b->GetLinearVelocity() + static_cast<float>(dt) * b->GetGravityScale() * g;
        b->SetBullet(v.LengthSquared() > limit * limit);
    }
}

namespace {
void pushUnique(std::vector<std::shared_ptr<Body>>& out, Body* b) {
    for (auto& o : out)
        if (o.get() == b) return;
    out.push_back(b->shared_from_this());
}

template <class F>
struct AabbQuery final : b2QueryCallback {
    F fn;
    explicit AabbQuery(F f) : fn(std::move(f)) {}
    bool ReportFixture(b2Fixture* f) override {
        fn(f);
        return true;
    }
};
template <class F>
void queryAabb(const b2World& w, const b2AABB& box, F fn) {
    AabbQuery<F> q(std::move(fn));
    w.QueryAABB(&q, box);
}
}  // namespace

std::vector<std::shared_ptr<Body>> Space::bodiesInBody(const Body& body) const {
    std::vector<std::shared_ptr<Body>> out;
    bodiesInBody(body, out);
    return out;
}

void Space::bodiesInBody(const Body& body, std::vector<std::shared_ptr<Body>>& out) const {
    overlapping(body, out, nullptr);
}

void Space::bodiesInBody(const Body& body, std::vector<std::shared_ptr<Body>>& out,
                         InteractionFilter filter) const {
    overlapping(body, out, &filter);
}

void Space::overlapping(const Body& body, std::vector<std::shared_ptr<Body>>& out,
                        const InteractionFilter* filter) const {
    out.clear();
    const b2Transform xf = SpaceAccess::transform(body);
    const b2Body* self = SpaceAccess::b2(body);
    for (const Shape& s : body.shapes()) {
        B2ShapeHolder h;
        const b2Shape* shape = h.set(s);
        b2AABB box;
        shape->ComputeAABB(&box, xf, 0);
        queryAabb(_impl->world, box, [&](b2Fixture* f) {
            if (f->GetBody() == self) return;
            Body* other = bodyOf(f);
            if (SpaceAccess::leaving(*other)) return;
            if (filter && !other->shapes()[shapeIndexOf(f)].filter.meets(*filter)) return;
            if (b2TestOverlap(shape, 0, f->GetShape(), 0, xf, f->GetBody()->GetTransform()))
                pushUnique(out, other);
        });
    }
}

std::vector<std::shared_ptr<Body>> Space::bodiesUnderPoint(Vec2 p) const {
    std::vector<std::shared_ptr<Body>> out;
    const b2Vec2 m = toM(p);
    b2AABB box;
    box.lowerBound = m - b2Vec2(1e-4f, 1e-4f);
    box.upperBound = m + b2Vec2(1e-4f, 1e-4f);
    queryAabb(_impl->world, box, [&](b2Fixture* f) {
        Body* other = bodyOf(f);
        if (!SpaceAccess::leaving(*other) && f->TestPoint(m)) pushUnique(out, other);
    });
    return out;
}

std::optional<RayHit> Space::rayCast(Vec2 origin, Vec2 direction, InteractionFilter filter) const {
    const double len = direction.length();
    if (!(len > 0) || !std::isfinite(len)) return std::nullopt;
    const Vec2 end = origin + direction * (kRayReach / len);
    struct Cast final : b2RayCastCallback {
        InteractionFilter filter;
        b2Fixture* hit = nullptr;
        b2Vec2 point, normal;
        float fraction = 1;
        float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float frac) override {
            Body* b = bodyOf(f);
            if (SpaceAccess::leaving(*b) || !b->shapes()[shapeIndexOf(f)].filter.meets(filter)) return -1;
            hit = f;
            point = p;
            normal = n;
            fraction = frac;
            return frac;  // clip: only nearer shapes from here on
        }
    } cast;
    cast.filter = filter;
    _impl->world.RayCast(&cast, toM(origin), toM(end));
    if (!cast.hit) return std::nullopt;
    return RayHit{cast.fraction * kRayReach,
                  bodyOf(cast.hit)->shared_from_this(),
                  toPx(cast.point),
                  {cast.normal.x, cast.normal.y}};
}

DebugScene Space::debugScene() const {
    DebugScene out;
    for (const auto& body : _bodies) {
        const b2Body* b = SpaceAccess::b2(*body);
        if (!b) continue;
        const b2Transform& xf = b->GetTransform();
        for (const Shape& s : body->shapes()) {
            DebugShape d{s.kind(), {}, {}, 0, b->GetAngle(), body->type(), s.sensor, b->IsAwake()};
            if (s.kind() == Shape::Kind::Circle) {
                d.center = toPx(b2Mul(xf, toM(s.center())));
                d.radius = s.radius();
            } else {
                for (const Vec2& v : s.vertices()) d.vertices.push_back(toPx(b2Mul(xf, toM(v))));
            }
            out.shapes.push_back(std::move(d));
        }
    }
    for (b2Contact* c = const_cast<b2World&>(_impl->world).GetContactList(); c; c = c->GetNext()) {
        if (!c->IsTouching()) continue;
        bool sensor = c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor();
        b2WorldManifold wm;
        c->GetWorldManifold(&wm);
        int n = sensor ? 0 : c->GetManifold()->pointCount;
        for (int i = 0; i < n; ++i)
            out.contacts.push_back({toPx(wm.points[i]), {wm.normal.x, wm.normal.y}, !c->IsEnabled()});
    }
    return out;
}

}  // namespace platform::physics
