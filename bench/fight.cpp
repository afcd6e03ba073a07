// Thirty roles fighting in pairs on a floor: one logic step of their world, with the attack
// bodies, the hits they land and the damage they take.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/assets/AssetStore.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/Texture.hpp"
#include "platform/runtime/Clock.hpp"
#include "platform/runtime/Json.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/core/GameCore.hpp"
#include "qxgame/data/RoleFrameGroup.hpp"
#include "qxgame/display/DragonRole.hpp"
#include "qxgame/display/World.hpp"
#include "qxgame/utils/MapAssestManage.hpp"
#include "qxgame/utils/RoleAssestManage.hpp"

#include "BenchSupport.hpp"

using namespace qxgame;
namespace rt = platform::runtime;

namespace {

// A skeletal role of one bone whose attack opens a 60 px body at its fourth frame.
const char* kDescription = R"(<role type="dragonbone" hitEffectName="">
  <action>
    <g name="待机"><f/><f/></g><g name="行走"><f/><f/></g><g name="跑步"><f/><f/></g>
    <g name="跳跃"><f/></g><g name="降落"><f/></g><g name="落地"><f/><f/></g><g name="防御"><f/></g>
    <g name="受伤"><f/></g><g name="空中攻击" type="air"><f/><f/></g>
    <g name="普通攻击" fps="60"><f/><f/><f/><f hitPoint="0,-80 60,-80 60,-20 0,-20" hitEffect="3"/><f/><f/><f/><f/><f/><f/><f/><f/></g>
  </action>
</role>)";
// Fields pairs * 2 roles, steps them for a second untimed, then times one step per iteration. With
// swing false the scene is the same but no key is pressed, so the gap between the two benchmarks
// is the price of the attacks.
void fight(benchmark::State& state, int pairs, bool swing) {
    // Frames advance on the clock: one logic step of it per step.
    auto clock = std::make_shared<rt::ManualClock>();
    // The clock is shared by the whole program: it is set before the scene is built and taken away
    // at the end.
    rt::setClock(clock);
    auto src = std::make_shared<bench::BenchAssets>();
    src->xml["flat"] = bench::xmlDoc(bench::kFlatMap);
    core::DataCore::otherAssets = src;
    bench::installSkeletalHero(*src, kDescription);
    display::registerDisplayClasses();
    display::DisplayObjectContainer::disableIFMustDraw = true;
    auto stage = std::make_shared<platform::display::Stage>(978, 550);
    platform::display::Stage::setCurrent(stage);
    auto world = std::make_shared<display::World>("flat");
    core::GameCore::currentWorld(world);
    stage->addChild(world);
    std::vector<std::shared_ptr<display::DragonRole>> roles;
    for (int i = 0; i < pairs * 2; ++i) {
        auto attr = std::make_shared<data::RoleAttributeData>();
        // 1 << 30 is 1,073,741,824, which still fits an int and is far more than hits with a power
        // of 10 use up in a run.
        attr->hpmax(1 << 30);
        attr->hp(1 << 30);
        for (auto [k, v] : {std::pair{"speed", 4},
                            {"jump", 20},
                            {"gravity", 100},
                            {"power", 10},
                            {"shooting", 90},
                            {"crit", 10},
                            {"critHurt", 150},
                            {"desire", 50}})
            attr->setValue(k, v);
        // Odd roles stand 40 px to the right of their partner with both signs turned: i = 0 and 1
        // stand at 100 and 140, i = 2 and 3 at 200 and 240. The 40 px gap lies within the 60 px
        // attack body.
        bool left = i % 2 == 1;
        auto r = std::make_shared<display::DragonRole>("hero", 100 + 100 * (i / 2) + (left ? 40 : 0), 600,
                                                       world, 24, left ? -1 : 1, left ? -1 : 1, attr);
        // With the AI off, the keys pressed below are what makes a role attack.
        r->ai = false;
        world->addRole(r);
        roles.push_back(r);
    }
    rt::Event e("enterFrame");
    auto stepOnce = [&] {
        // Time moves first, so the update sees the new frame time.
        clock->advance(1.0 / 60);
        world->onFrameUpdate(&e);
    };
    for (int i = 0; i < 60; ++i) stepOnce();  // standing
    int step = 0;
    for (auto _ : state) {
        // Every role swings twice a second, a pair at a time so the steps stay alike.
        if (swing) {
            // With 30 roles, step 0 picks role 0, step 1 its partner, and step 30 role 0 again.
            auto& r = roles[step % roles.size()];
            // The key stays down after a role's turn, so it is let go first; the press that
            // follows is then a new one.
            r->onUp(74);
            r->onDown(74);
        }
        stepOnce();
        ++step;
    }
    int landed = 0;
    // Sums each role's hit value as it stands after the last step; 90 over 300 steps reports 0.3,
    // and no steps report 0.
    for (auto& r : roles) landed += r->hit;
    state.counters["hits/step"] = step ? static_cast<double>(landed) / step : 0;
    core::GameCore::currentWorld(nullptr);
    world->removeFromParent();
    world->dispose();
    roles.clear();
    stage->dispose();
    platform::display::Stage::setCurrent(nullptr);
    data::RoleFrameGroupCache::cache().clearAll();
    display::DisplayObjectContainer::disableIFMustDraw = false;
    core::DataCore::assetsMap = nullptr;
    core::DataCore::otherAssets = nullptr;
    rt::setClock(nullptr);
}
}  // namespace

static void BM_StepThirtyRolesStanding(benchmark::State& state) {
    fight(state, 15, false);
}
static void BM_StepThirtyRolesFighting(benchmark::State& state) {
    fight(state, 15, true);
}
BENCHMARK(BM_StepThirtyRolesStanding)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StepThirtyRolesFighting)->Unit(benchmark::kMicrosecond);
