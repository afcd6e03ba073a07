// The world's physics step at 1/60 s with 10 and 10 iterations, over a level's worth of static terrain,
// with listeners that do what the world's contact rules do: read tags and owners, measure one-way pairs.
#include <benchmark/benchmark.h>

#include <cmath>

#include "platform/physics/Decompose.hpp"
#include "platform/physics/Space.hpp"
#include "platform/runtime/Value.hpp"

using namespace platform::physics;

namespace {

struct Owner : platform::runtime::HostObject {};

struct Level {
    Space space{{0, 5000}};
    std::shared_ptr<Owner> map = std::make_shared<Owner>();
    std::vector<std::shared_ptr<Owner>> owners;
    int begins = 0;

    // 500 pieces: a rolling floor of 40 px slabs (their tops sloped, some concave), every fifth one
    // also a one-way ledge above it.
    Level() {
        int pieces = 0;
        for (int i = 0; pieces < 500; ++i) {
            double x = i * 40, top = 600 + 40 * std::sin(i * 0.3), next = 600 + 40 * std::sin((i + 1) * 0.3);
            std::vector<Vec2> outline{{0, top}, {20, (top + next) / 2 + 6}, {40, next}, {40, 700}, {0, 700}};
            addPiece(x, outline, false);
            ++pieces;
            if (i % 5 == 0 && pieces < 500) {
                addPiece(x, {{0, 450}, {120, 450}, {120, 470}, {0, 470}}, true);
                ++pieces;
            }
        }
        space.setPreContactListener({[this](const PreContact& c) { return preContact(c); }});
        space.setBeginContactListener([this](const std::vector<Contact>& cs) {
            if (cs.empty()) return;
            const Contact& c = cs[0];
            if (c.body1->userData.noHit || c.body2->userData.noHit) return;
            if (c.normal.y > 0.5 && c.body1->userData.ref.lock()) ++begins;
        });
    }

    void addPiece(double x, const std::vector<Vec2>& outline, bool oneWay) {
        auto body = Body::create(BodyType::Static);
        for (auto& piece : decomposeConvex(outline).pieces) {
            Shape s = Shape::polygon(piece);
            s.material = {0, 0.8, 1, 1};
            s.filter = {2, -1};
            body->addShape(s);
        }
        body->setPosition({x, 0});
        body->userData.ref = map;
        body->userData.isThrough = oneWay;
        space.add(body);
    }

    PreContactOutcome preContact(const PreContact& c) {
        if (c.kind != Interaction::Collision) return PreContactOutcome::Accept;
        auto o1 = c.first.userData.ref.lock(), o2 = c.second.userData.ref.lock();
        bool roleFirst = o1 && o1 != map;
        Vec2 v = roleFirst ? -c.normal : c.normal;
        if (c.first.userData.noHit || c.second.userData.noHit) return PreContactOutcome::Ignore;
        if (c.first.userData.isThrough || c.second.userData.isThrough) {
            if (distance(c.first, c.second).distance < -15) return PreContactOutcome::Ignore;
            if (v.x < -0.95 || v.x > 0.95) return PreContactOutcome::Ignore;
            if (!c.swapped && v.y > 0) return PreContactOutcome::Ignore;
        }
        return PreContactOutcome::AcceptThisStep;
    }

    std::shared_ptr<Body> addBox(Vec2 at) {
        auto owner = std::make_shared<Owner>();
        owners.push_back(owner);
        auto b = Body::create();
        b->addShape(Shape::box(-7, -7, 14, 14));
        b->setPosition(at);
        b->setFixedRotation(true);
        b->setBullet(true);
        b->userData.ref = owner;
        space.add(b);
        return b;
    }

    // A role's main body: trunk and foot, the trunk in the role group, no gravity while airborne.
    std::shared_ptr<Body> addRole(Vec2 at) {
        auto owner = std::make_shared<Owner>();
        owners.push_back(owner);
        auto b = Body::create();
        Shape trunk = Shape::box(-7, -105, 14, 100);
        trunk.material = {0, 0, 0, 1};
        trunk.filter = {8, -1};
        Shape foot = Shape::circle(6, {0, -6});
        foot.material = {0, 1, 1, 1};
        b->addShape(trunk);
        b->addShape(foot);
        b->setPosition(at);
        b->setFixedRotation(true);
        b->userData.ref = owner;
        space.add(b);
        return b;
    }

    // What the world does with the step's result: copy every live body's place to its owner.
    double copyBack() {
        double sum = 0;
        for (const auto& b : space.liveBodies())
            if (b->userData.ref.lock()) sum += b->position().x + b->position().y + b->rotation();
        return sum;
    }
};

void BM_BoxesFallingOnTerrain(benchmark::State& state) {
    std::unique_ptr<Level> level;
    int steps = 0;
    auto rebuild = [&] {
        level = std::make_unique<Level>();
        for (int i = 0; i < 200; ++i) level->addBox({200.0 + i * 97 % 16000, 100.0 + (i % 7) * 40});
        steps = 0;
    };
    rebuild();
    for (auto _ : state) {
        if (steps == state.range(0)) {  // start over, unmeasured
            state.PauseTiming();
            rebuild();
            state.ResumeTiming();
        }
        level->space.step(1.0 / 60, 10, 10);
        benchmark::DoNotOptimize(level->copyBack());
        ++steps;
    }
}
// 45 steps: the boxes are all still falling or landing; 180: three seconds, most of it at rest.
BENCHMARK(BM_BoxesFallingOnTerrain)->Arg(45)->Arg(180)->Unit(benchmark::kMicrosecond);

void BM_RolesWalkingOnTerrain(benchmark::State& state) {
    Level level;
    std::vector<std::shared_ptr<Body>> roles;
    for (int i = 0; i < 50; ++i) roles.push_back(level.addRole({300.0 + i * 320, 500}));
    auto probe = Body::create();
    probe->addShape(Shape::box(-5, -10, 10, 10));
    int t = 0;
    for (auto _ : state) {
        ++t;
        for (size_t i = 0; i < roles.size(); ++i) {
            Body& r = *roles[i];
            // Ground test: the contacts first, then the foot probe below the body.
            bool grounded = false;
            for (const Contact& c : r.contacts()) grounded = grounded || std::abs(c.normal.y) > 0.35;
            probe->setPosition(r.position() + Vec2{0, 10});
            grounded = grounded || !level.space.bodiesInBody(*probe).empty();
            r.setGravityScale(grounded ? 1 : 0);
            double vx = ((t / 120 + static_cast<int>(i)) % 2 ? 1 : -1) * 240.0;
            r.setVelocity({vx, grounded ? 600.0 : r.velocity().y});
            r.setSurfaceVelocity({grounded ? vx : 0, 0});
        }
        level.space.step(1.0 / 60, 10, 10);
        benchmark::DoNotOptimize(level.copyBack());
    }
}
BENCHMARK(BM_RolesWalkingOnTerrain)->Unit(benchmark::kMicrosecond);

void BM_DecomposeConcaveOutline(benchmark::State& state) {
    const double pi = std::acos(-1.0);
    std::vector<Vec2> star;
    for (int i = 0; i < 40; ++i) {
        double r = i % 2 ? 40 : 100, a = 2 * pi * i / 40;
        star.push_back({r * std::cos(a), r * std::sin(a)});
    }
    for (auto _ : state) benchmark::DoNotOptimize(decomposeConvex(star));
}
BENCHMARK(BM_DecomposeConcaveOutline)->Unit(benchmark::kMicrosecond);

// A comb of teeth: half its corners reflex, the ear clipping's worst kind of outline. Four times
// the points should cost at most sixteen times as long.
void BM_DecomposeComb(benchmark::State& state) {
    std::vector<Vec2> comb{{0, 0}, {0, -50}};
    for (int t = 0; t < state.range(0) / 5; ++t) {
        double x = t * 40;
        comb.insert(comb.end(), {{x + 10, -50}, {x + 10, -80}, {x + 30, -80}, {x + 30, -50}, {x + 40, -50}});
    }
    comb.push_back({comb.back().x, 0});
    for (auto _ : state) benchmark::DoNotOptimize(decomposeConvex(comb));
    state.SetComplexityN(static_cast<int64_t>(comb.size()));
}
BENCHMARK(BM_DecomposeComb)->Arg(1000)->Arg(4000)->Complexity()->Unit(benchmark::kMillisecond);

}  // namespace
