// Forty loot lying on a floor: the cost they add to one logic step of their world.
#include <benchmark/benchmark.h>

#include "platform/display/Stage.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/core/GameCore.hpp"
#include "qxgame/display/Spoils.hpp"
#include "qxgame/display/World.hpp"

#include "BenchSupport.hpp"

using namespace qxgame;

namespace {
// Builds a world with the given number of loot, lets it settle for 120 unmeasured steps, then
// times onFrameUpdate alone. Both benchmarks go through it and differ only in the count, so the
// cost of the loot is the difference between their two times. The stage and world are made current
// before the loot is added, and the statics are cleared at the end so the next run starts afresh.
void worldStep(benchmark::State& state, int loot) {
    auto src = std::make_shared<bench::BenchAssets>();
    src->xml["flat"] = bench::xmlDoc(bench::kFlatMap);
    core::DataCore::otherAssets = src;
    display::registerSpoilsClasses();
    auto stage = std::make_shared<platform::display::Stage>(978, 550);
    platform::display::Stage::setCurrent(stage);
    auto world = std::make_shared<display::World>("flat");
    core::GameCore::currentWorld(world);
    stage->addChild(world);
    // The loot stands 70 px apart, from x = 100 to x = 2830 for forty; with a count of 0 the loop
    // adds nothing.
    for (int i = 0; i < loot; ++i)
        world->addChild(std::make_shared<display::Spoils>(world, nullptr, 100 + 70 * i, 500, "6001", true));
    platform::runtime::Event e("enterFrame");
    for (int i = 0; i < 120; ++i) world->onFrameUpdate(&e);  // popped, fallen, at rest
    for (auto _ : state) world->onFrameUpdate(&e);
    core::GameCore::currentWorld(nullptr);
    world->removeFromParent();
    world->dispose();
    stage->dispose();
    platform::display::Stage::setCurrent(nullptr);
    core::DataCore::otherAssets = nullptr;
}
}  // namespace

static void BM_StepWithoutLoot(benchmark::State& state) {
    worldStep(state, 0);
}
static void BM_StepWithFortyLoot(benchmark::State& state) {
    worldStep(state, 40);
}
BENCHMARK(BM_StepWithoutLoot)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StepWithFortyLoot)->Unit(benchmark::kMicrosecond);
