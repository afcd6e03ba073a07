// Our physics layer against raw Box2D on the same scene: a level of 500 static pieces (every fifth
// with a one-way ledge above it), 150 boxes dropped on it and 50 roles walking to and fro, with
// listeners that read tags and owners as the world's contact rules do (the one-way rule by the
// normal alone: the depth query is the world's own work, not the layer's) and a copy of every live
// body's place after each step. A pair the one-way rule lets through stays let through while the
// two touch, as the layer's lasting answer does: raw Box2D keeps that memory for the pairs with a
// one-way body only, so both scenes move alike. Raw Box2D builds every polygon from the same
// corners as the layer does (b2PolygonShape::Set, not SetAsBox): a box whose corners start
// elsewhere in its list sends the distance and time-of-impact searches other ways, a cost of the
// order of the layer's own. The two step in turn inside each iteration, so the machine's load
// falls on both alike; the counter "ratio" is ours over raw, in the thread's own time.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <ctime>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/physics/Decompose.hpp"
#include "platform/physics/Space.hpp"
#include "platform/runtime/Value.hpp"

namespace {

namespace ph = platform::physics;
constexpr double kStep = 1.0 / 60;
constexpr int kRebuildEvery = 300;

struct Piece {
    double x;
    std::vector<ph::Vec2> outline;
    bool oneWay;
};

// The level both scenes build, in pixels.
std::vector<Piece> levelPieces() {
    std::vector<Piece> out;
    for (int i = 0; out.size() < 500; ++i) {
        double x = i * 40, top = 600 + 40 * std::sin(i * 0.3), next = 600 + 40 * std::sin((i + 1) * 0.3);
        out.push_back({x, {{0, top}, {20, (top + next) / 2 + 6}, {40, next}, {40, 700}, {0, 700}}, false});
        if (i % 5 == 0 && out.size() < 500)
            out.push_back({x, {{0, 450}, {120, 450}, {120, 470}, {0, 470}}, true});
    }
    return out;
}
ph::Vec2 boxAt(int i) {
    return {200.0 + i * 97 % 16000, 100.0 + (i % 7) * 40};
}
ph::Vec2 roleAt(int i) {
    return {300.0 + i * 320, 500};
}
double walkSpeed(int step, int i) {
    return ((step / 120 + i) % 2 ? 1 : -1) * 240.0;
}

// ---- ours ----

struct Owner : platform::runtime::HostObject {};
constexpr uint32_t kMap = 1, kThing = 2;

struct Ours {
    ph::Space space{{0, 5000}};
    std::shared_ptr<Owner> map = std::make_shared<Owner>();
    std::vector<std::shared_ptr<Owner>> owners;
    std::vector<std::shared_ptr<ph::Body>> roles;
    std::vector<ph::Body*> live;
    int begins = 0;
    int step = 0;

    explicit Ours(const std::vector<Piece>& level) {
        for (const Piece& p : level) {
            auto body = ph::Body::create(ph::BodyType::Static);
            for (auto& piece : ph::decomposeConvex(p.outline).pieces) {
                ph::Shape s = ph::Shape::polygon(piece);
                s.material = {0, 0.8, 1, 1};
                s.filter = {2, -1};
                body->addShape(s);
            }
            body->setPosition({p.x, 0});
            body->userData.setOwner(map, kMap);
            body->userData.isThrough = p.oneWay;
            space.add(body);
        }
        space.setPreContactListener({[this](const ph::PreContact& c) { return preContact(c); }});
        space.setBeginContactListener([this](const std::vector<ph::Contact>& cs) {
            const ph::Contact& c = cs[0];
            if (c.body1->userData.noHit || c.body2->userData.noHit) return;
            if (c.normal.y > 0.5 && c.body1->userData.ownerOfKind(kThing)) ++begins;
        });
        for (int i = 0; i < 150; ++i) {
            auto b = thing();
            b->addShape(ph::Shape::box(-7, -7, 14, 14));
            b->setPosition(boxAt(i));
            space.add(b);
        }
        for (int i = 0; i < 50; ++i) {
            auto b = thing();
            ph::Shape trunk = ph::Shape::box(-7, -105, 14, 100);
            trunk.material = {0, 0, 0, 1};
            trunk.filter = {8, -1};
            ph::Shape foot = ph::Shape::circle(6, {0, -6});
            foot.material = {0, 1, 1, 1};
            b->addShape(trunk);
            b->addShape(foot);
            b->setPosition(roleAt(i));
            space.add(b);
            roles.push_back(b);
        }
    }
    std::shared_ptr<ph::Body> thing() {
        auto owner = std::make_shared<Owner>();
        owners.push_back(owner);
        auto b = ph::Body::create();
        b->setFixedRotation(true);
        b->setBulletWhenFast(true);
        b->userData.setOwner(owner, kThing);
        return b;
    }

    ph::PreContactOutcome preContact(const ph::PreContact& c) {
        if (c.kind != ph::Interaction::Collision) return ph::PreContactOutcome::Accept;
        bool roleFirst = c.first.userData.kind == kThing;
        ph::Vec2 v = roleFirst ? -c.normal : c.normal;
        if (c.first.userData.noHit || c.second.userData.noHit) return ph::PreContactOutcome::Ignore;
        if ((c.first.userData.isThrough || c.second.userData.isThrough) &&
            (v.x < -0.95 || v.x > 0.95 || v.y > 0))
            return ph::PreContactOutcome::Ignore;
        return ph::PreContactOutcome::AcceptThisStep;
    }

    double once() {
        ++step;
        for (size_t i = 0; i < roles.size(); ++i) {
            ph::Body& r = *roles[i];
            r.setVelocity({walkSpeed(step, static_cast<int>(i)), r.velocity().y});
        }
        space.step(kStep, 10, 10);
        double sum = 0;
        space.liveBodies(live);
        for (ph::Body* b : live)
            if (b->userData.owner()) {
                const ph::Vec2 p = b->position();
                sum += p.x + p.y + b->rotation();
            }
        return sum;
    }
};

// ---- raw Box2D ----

struct Tags {
    int32_t group = 1, mask = -1;
    bool isThrough = false, map = false;
};

// A pair of bodies, one of them one-way, while any of their shapes touch.
struct OneWayPair {
    int touching = 0;
    bool letThrough = false;
};

struct Raw final : b2ContactListener, b2ContactFilter {
    b2World world{b2Vec2(0, 100)};
    std::vector<std::unique_ptr<Tags>> tags;
    std::vector<b2Body*> roles;
    std::unordered_map<uint64_t, OneWayPair> oneWay;
    uintptr_t bodies = 0;
    int begins = 0;
    int step = 0;

    static b2Vec2 m(ph::Vec2 p) { return b2Vec2(static_cast<float>(p.x / 50), static_cast<float>(p.y / 50)); }
    static Tags& tagsOf(b2Fixture* f) { return *reinterpret_cast<Tags*>(f->GetUserData().pointer); }
    // Bodies are numbered as they are made; the key does not depend on the contact's order.
    static uint64_t pairKey(b2Contact* c) {
        auto a = static_cast<uint32_t>(c->GetFixtureA()->GetBody()->GetUserData().pointer);
        auto b = static_cast<uint32_t>(c->GetFixtureB()->GetBody()->GetUserData().pointer);
        return a < b ? uint64_t{a} << 32 | b : uint64_t{b} << 32 | a;
    }
    static bool oneWayPair(b2Contact* c) {
        return tagsOf(c->GetFixtureA()).isThrough || tagsOf(c->GetFixtureB()).isThrough;
    }

    explicit Raw(const std::vector<Piece>& level) {
        world.SetContactListener(this);
        world.SetContactFilter(this);
        for (const Piece& p : level) {
            b2BodyDef def;
            def.position = m({p.x, 0});
            def.userData.pointer = ++bodies;
            b2Body* body = world.CreateBody(&def);
            for (auto& piece : ph::decomposeConvex(p.outline).pieces) {
                b2Vec2 pts[b2_maxPolygonVertices];
                int n = 0;
                for (auto& v : piece) pts[n++] = m(v);
                b2PolygonShape shape;
                shape.Set(pts, n);
                addFixture(body, shape, 0.8f, 1, {2, -1, p.oneWay, true});
            }
        }
        for (int i = 0; i < 150; ++i) {
            b2Body* b = thing(boxAt(i));
            b2PolygonShape box;
            b2Vec2 pts[4] = {m({-7, -7}), m({7, -7}), m({7, 7}), m({-7, 7})};
            box.Set(pts, 4);
            addFixture(b, box, 1, 1, {});
        }
        for (int i = 0; i < 50; ++i) {
            b2Body* b = thing(roleAt(i));
            b2PolygonShape trunk;
            b2Vec2 tp[4] = {m({-7, -105}), m({7, -105}), m({7, -5}), m({-7, -5})};
            trunk.Set(tp, 4);
            addFixture(b, trunk, 0, 1, {8, -1});
            b2CircleShape foot;
            foot.m_p = m({0, -6});
            foot.m_radius = 6.f / 50;
            addFixture(b, foot, 1, 1, {});
            roles.push_back(b);
        }
    }
    b2Body* thing(ph::Vec2 at) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position = m(at);
        def.fixedRotation = true;
        def.userData.pointer = ++bodies;
        return world.CreateBody(&def);
    }
    void addFixture(b2Body* b, const b2Shape& shape, float friction, float density, Tags t) {
        tags.push_back(std::make_unique<Tags>(t));
        b2FixtureDef fd;
        fd.shape = &shape;
        fd.friction = friction;
        fd.density = density;
        fd.userData.pointer = reinterpret_cast<uintptr_t>(tags.back().get());
        b->CreateFixture(&fd);
    }

    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        const Tags &x = tagsOf(a), &y = tagsOf(b);
        return (x.group & y.mask) != 0 && (y.group & x.mask) != 0;
    }
    void BeginContact(b2Contact* c) override {
        if (oneWayPair(c)) ++oneWay[pairKey(c)].touching;
        b2WorldManifold wm;
        c->GetWorldManifold(&wm);
        if (wm.normal.y > 0.5f && !tagsOf(c->GetFixtureA()).map) ++begins;
    }
    void EndContact(b2Contact* c) override {
        if (!oneWayPair(c)) return;
        auto it = oneWay.find(pairKey(c));
        if (it != oneWay.end() && --it->second.touching == 0) oneWay.erase(it);
    }
    void PreSolve(b2Contact* c, const b2Manifold*) override {
        const Tags &a = tagsOf(c->GetFixtureA()), &b = tagsOf(c->GetFixtureB());
        if (!a.isThrough && !b.isThrough) return;
        OneWayPair& pair = oneWay[pairKey(c)];
        if (!pair.letThrough) {
            b2WorldManifold wm;
            c->GetWorldManifold(&wm);
            b2Vec2 v = a.map ? wm.normal : -wm.normal;
            pair.letThrough = v.x < -0.95 || v.x > 0.95 || v.y > 0;
        }
        if (pair.letThrough) c->SetEnabled(false);
    }

    double once() {
        ++step;
        for (size_t i = 0; i < roles.size(); ++i) {
            b2Body* r = roles[i];
            r->SetLinearVelocity(b2Vec2(static_cast<float>(walkSpeed(step, static_cast<int>(i)) / 50),
                                        r->GetLinearVelocity().y));
        }
        // The layer's rule for bodies that ask for it: bullets only while fast.
        const double limit = ph::kBulletSpeed / 50;
        for (b2Body* b = world.GetBodyList(); b; b = b->GetNext())
            if (b->GetType() == b2_dynamicBody && b->IsAwake()) {
                b2Vec2 v = b->GetLinearVelocity() + static_cast<float>(kStep) * world.GetGravity();
                b->SetBullet(v.LengthSquared() > limit * limit);
            }
        world.Step(static_cast<float>(kStep), 10, 10);
        double sum = 0;
        for (b2Body* b = world.GetBodyList(); b; b = b->GetNext())
            if (b->GetType() != b2_staticBody && b->IsAwake())
                sum += b->GetPosition().x * 50.0 + b->GetPosition().y * 50.0 + b->GetAngle();
        return sum;
    }
};

// The time this thread ran: a step during which the machine ran something else is not charged
// the wait, so a busy machine moves the ratio less.
double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

template <class Scene>
double timedStep(Scene& scene) {
    const double t0 = threadSeconds();
    benchmark::DoNotOptimize(scene.once());
    return threadSeconds() - t0;
}

// The scene that steps first in an iteration runs measurably slower (about 1.4 % with both sides
// raw), and the one built first a little too: the order of both alternates, so neither side
// carries it.
void BM_OursOverRawBox2D(benchmark::State& state) {
    const auto level = levelPieces();
    std::unique_ptr<Ours> ours;
    std::unique_ptr<Raw> raw;
    int steps = kRebuildEvery, builds = 0;
    double oursSeconds = 0, rawSeconds = 0;
    for (auto _ : state) {
        if (steps == kRebuildEvery) {  // start over, unmeasured
            state.PauseTiming();
            ours.reset();
            raw.reset();
            if (builds++ % 2 == 0) {
                ours = std::make_unique<Ours>(level);
                raw = std::make_unique<Raw>(level);
            } else {
                raw = std::make_unique<Raw>(level);
                ours = std::make_unique<Ours>(level);
            }
            steps = 0;
            state.ResumeTiming();
        }
        if (steps++ % 2 == 0) {
            oursSeconds += timedStep(*ours);
            rawSeconds += timedStep(*raw);
        } else {
            rawSeconds += timedStep(*raw);
            oursSeconds += timedStep(*ours);
        }
    }
    state.counters["ours us"] = benchmark::Counter(oursSeconds * 1e6, benchmark::Counter::kAvgIterations);
    state.counters["raw us"] = benchmark::Counter(rawSeconds * 1e6, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = rawSeconds > 0 ? oursSeconds / rawSeconds : 0;
}
BENCHMARK(BM_OursOverRawBox2D)->Unit(benchmark::kMicrosecond)->MinTime(3);

}  // namespace
