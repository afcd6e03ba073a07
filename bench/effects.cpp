// Sixty looping effects on a flat level: the cost they add to one logic step, moving on their
// own, and owned by a role with live hit polygons over one of its own side (the hit pass runs
// every step; nothing lands, so the step stays the effects' own). The striking case stacks all
// sixty polygons on one spot: the worst a crowded fight can give the overlap queries.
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
#include "qxgame/display/EffectDisplay.hpp"
#include "qxgame/display/World.hpp"
#include "qxgame/utils/MapAssestManage.hpp"
#include "qxgame/utils/RoleAssestManage.hpp"

#include "BenchSupport.hpp"

// Counts heap allocations: the step with sixty effects should make none.
MUDRIK_BENCH_COUNT_ALLOCATIONS()

using namespace qxgame;
namespace rt = platform::runtime;

namespace {

// A skeletal role of one bone that only stands.
const char* kDescription = R"(<role type="dragonbone" hitEffectName="">
  <action>
    <g name="待机"><f/><f/></g><g name="行走"><f/><f/></g><g name="跑步"><f/><f/></g>
    <g name="跳跃"><f/></g><g name="降落"><f/></g><g name="落地"><f/><f/></g><g name="防御"><f/></g>
    <g name="受伤"><f/></g><g name="空中攻击" type="air"><f/><f/></g><g name="普通攻击"><f/></g>
  </action>
</role>)";

std::shared_ptr<bench::BenchAssets> makeAssets() {
    auto src = std::make_shared<bench::BenchAssets>();
    src->xml["flat"] = bench::xmlDoc(bench::kFlatMap);
    // Frames 1 to 7 loop; frame 1 carries a long-lived polygon that re-hits every 6 ticks.
    std::string xml = R"(<TextureAtlas imagePath="spin.png" start="1" end="7">)";
    for (int i = 0; i < 8; ++i)
        xml += "<SubTexture name=\"spin" + std::to_string(i) + "\" x=\"" + std::to_string(i * 32) +
               "\" y=\"0\" width=\"32\" height=\"32\"" +
               (i == 1 ? " hitPoint=\"-40,-80 40,-80 40,0 -40,0\" hitEffect=\"100000\" hurtInterval=\"6\""
                       : "") +
               "/>";
    xml += "</TextureAtlas>";
    src->xml["spin"] = bench::xmlDoc(xml);
    src->atlases["spin"] = platform::display::TextureAtlas::fromXml(
        platform::display::Texture::fromColor(256, 32, 0xFFFFFFFF), xml);
    return src;
}

std::shared_ptr<display::DragonRole> standingRole(const std::shared_ptr<display::World>& world, double x) {
    auto attr = std::make_shared<data::RoleAttributeData>();
    attr->hpmax(100);
    attr->hp(100);
    for (auto [k, v] : {std::pair{"speed", 4}, {"jump", 20}, {"gravity", 100}}) attr->setValue(k, v);
    auto r = std::make_shared<display::DragonRole>("hero", x, 600, world, 24, 1, 1, attr);
    r->ai = false;
    world->addRole(r);
    return r;
}

void worldStep(benchmark::State& state, int effects, bool owned) {
    // Frames advance on the clock: one logic step of it per step.
    auto clock = std::make_shared<rt::ManualClock>();
    rt::setClock(clock);
    auto src = makeAssets();
    core::DataCore::otherAssets = src;
    bench::installSkeletalHero(*src, kDescription);
    display::registerDisplayClasses();
    auto stage = std::make_shared<platform::display::Stage>(978, 550);
    platform::display::Stage::setCurrent(stage);
    auto world = std::make_shared<display::World>("flat");
    core::GameCore::currentWorld(world);
    stage->addChild(world);
    std::shared_ptr<display::DragonRole> owner, ally;
    if (owned) {
        owner = standingRole(world, 200);
        ally = standingRole(world, 600);
    }
    rt::Value data = rt::Value::object({{"time", 1e9}, {"y", 0}});
    for (int i = 0; i < effects; ++i) {
        if (owned) data.set("x", rt::Value(380 + i % 40));
        auto fx = std::make_shared<display::EffectDisplay>("spin", data, owner.get());
        if (!owned) {
            fx->setX(50 + 50 * i);
            fx->setY(500);
            fx->gox(i % 2 ? 1 : -1);
        }
        world->addChild(fx);
    }
    rt::Event e("enterFrame");
    auto stepOnce = [&] {
        clock->advance(1.0 / 60);
        world->onFrameUpdate(&e);
    };
    for (int i = 0; i < 60; ++i) stepOnce();
    size_t allocs = 0, steps = 0;
    for (auto _ : state) {
        size_t before = gAllocs;
        stepOnce();
        allocs += gAllocs - before;
        ++steps;
    }
    state.counters["live"] = static_cast<double>(world->getEffects().size());
    state.counters["allocs/step"] = static_cast<double>(allocs) / static_cast<double>(steps ? steps : 1);
    if (ally) state.counters["allyHp"] = ally->hp();
    core::GameCore::currentWorld(nullptr);
    world->removeFromParent();
    world->dispose();
    owner = ally = nullptr;
    stage->dispose();
    platform::display::Stage::setCurrent(nullptr);
    data::RoleFrameGroupCache::cache().clearAll();
    core::DataCore::assetsMap = nullptr;
    core::DataCore::otherAssets = nullptr;
    rt::setClock(nullptr);
}

}  // namespace

static void BM_StepWithoutEffects(benchmark::State& state) {
    worldStep(state, 0, false);
}
static void BM_StepWithSixtyEffects(benchmark::State& state) {
    worldStep(state, 60, false);
}
static void BM_StepWithSixtyStrikingEffects(benchmark::State& state) {
    worldStep(state, 60, true);
}
BENCHMARK(BM_StepWithoutEffects)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StepWithSixtyEffects)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StepWithSixtyStrikingEffects)->Unit(benchmark::kMicrosecond);
