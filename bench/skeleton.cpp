// Many armatures advance every logic step: 50 armatures of a 20-bone skeleton per step.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "platform/display/Stage.hpp"
#include "platform/display/Texture.hpp"
#include "platform/render/Painter.hpp"
#include "platform/skeleton/SkeletonFactory.hpp"

using namespace platform::skeleton;

namespace {

// Raised by the replaced operator new for the whole program. The benchmarks only use differences
// of it, so allocations made at startup do not matter.
std::atomic<long> g_allocations{0};

// A walking figure's worth of bones: a chain of 20, each turning and moving, with a slot each.
Json figure() {
    Json bones = Json::array(), slots = Json::array(), skinSlots = Json::array(), boneTl = Json::array(),
         slotTl = Json::array();
    for (int i = 0; i < 20; ++i) {
        std::string n = "b" + std::to_string(i);
        Json bone = {{"name", n}, {"transform", {{"x", 10}, {"skX", 5}, {"skY", 5}}}};
        // The parent index is i / 2, so the bones branch: b2 and b3 hang on b1, and b19 on b9. A
        // parent always comes earlier in the array than its children.
        if (i > 0) bone["parent"] = "b" + std::to_string(i / 2);
        bones.push_back(bone);
        slots.push_back({{"name", "s" + std::to_string(i)}, {"parent", n}});
        skinSlots.push_back(
            {{"name", "s" + std::to_string(i)}, {"display", {{{"name", "part"}}, {{"name", "part2"}}}}});
        // Both timelines add up to the clip's 24 frames: 12 + 12 + 0 for rotation, 24 + 0 for
        // movement. The zero-length last key holds the end value. Numeric easing and a curve both
        // occur, so both kinds are in the data.
        boneTl.push_back(
            {{"name", n},
             {"rotateFrame",
              {{{"duration", 12}, {"tweenEasing", 0}, {"rotate", 0}},
               {{"duration", 12}, {"curve", {0.3, 0, 0.7, 1}}, {"rotate", 30}},
               {{"duration", 0}, {"rotate", 0}}}},
             {"translateFrame",
              {{{"duration", 24}, {"tweenEasing", 0.5}, {"x", 0}}, {{"duration", 0}, {"x", 4}}}}});
        // Slots 0, 4, 8, 12 and 16 switch between their two displays halfway through the clip.
        if (i % 4 == 0)
            slotTl.push_back(
                {{"name", "s" + std::to_string(i)},
                 {"displayFrame", {{{"duration", 12}, {"value", 0}}, {{"duration", 12}, {"value", 1}}}}});
    }
    Json anim = {{"name", "walk"}, {"duration", 24}, {"playTimes", 0}, {"bone", boneTl}, {"slot", slotTl}};
    // Same timelines under a second name, which gives the cross-fade a target as costly as its
    // source.
    Json run = anim;
    run["name"] = "run";
    return {{"name", "figure"},
            {"frameRate", 24},
            {"armature",
             {{{"name", "figure"},
               {"bone", bones},
               {"slot", slots},
               {"skin", {{{"name", ""}, {"slot", skinSlots}}}},
               {"animation", {anim, run}}}}}};
}

}  // namespace

// Replaces the global operator, so allocations in the libraries linked to it count too. A size of
// 0 asks for 1 byte, because malloc(0) may return null and that would look like a failure. Relaxed
// order is enough for a plain counter.
void* operator new(std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
// Must use free, since the memory comes from malloc above.
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

static void BM_Advance50Armatures(benchmark::State& state) {
    SkeletonFactory factory;
    factory.parseSkeletonData(figure());
    std::vector<std::shared_ptr<Armature>> armatures;
    for (int i = 0; i < 50; ++i) {
        armatures.push_back(factory.buildArmature("figure"));
        armatures.back()->animation().play("walk");
        // Spreads the armatures over the clip, from 0 to 0.637 seconds, so they do not all cross
        // the same key in one step.
        armatures.back()->advanceTime(i * 0.013);
    }
    // Half of them cross-fade, as roles changing action do.
    for (int i = 0; i < 50; i += 2) armatures[i]->animation().fadeIn("run", 1e9);
    // Read after the setup, so building the armatures is not counted. The quotient below is per
    // step of all 50, not per armature.
    long before = g_allocations.load();
    for (auto _ : state)
        for (auto& a : armatures) a->advanceTime(1.0 / 60);
    state.counters["allocs/step"] =
        benchmark::Counter(static_cast<double>(g_allocations.load() - before) / state.iterations());
}
BENCHMARK(BM_Advance50Armatures)->Unit(benchmark::kMicrosecond);

// The same with the display objects placed after every advance, as roles in a world are.
static void BM_Advance50ArmatureDisplays(benchmark::State& state) {
    SkeletonFactory factory;
    factory.parseSkeletonData(figure());
    // The two regions split the 32 by 8 texture into halves and bear the display names used in the
    // skin.
    factory.parseTextureAtlasData(
        {{"name", "figure"},
         {"SubTexture",
          {{{"name", "part"}, {"x", 0}, {"y", 0}, {"width", 16}, {"height", 8}},
           {{"name", "part2"}, {"x", 16}, {"y", 0}, {"width", 16}, {"height", 8}}}}},
        platform::display::Texture::fromColor(32, 8, 0xFFFFFFFF));
    std::vector<std::shared_ptr<ArmatureDisplay>> displays;
    for (int i = 0; i < 50; ++i) {
        displays.push_back(factory.buildArmatureDisplay("figure"));
        displays.back()->animation().play("walk");
        displays.back()->advanceTime(i * 0.013);
    }
    for (int i = 0; i < 50; i += 2) displays[i]->animation().fadeIn("run", 1e9);
    // Drawn as a frame is, through the renderer's pass (batching and vertices, no GL here).
    platform::display::Stage stage(1000, 550);
    platform::render::Painter painter(false);
    bool draw = state.range(0) != 0;
    if (draw)
        for (auto& d : displays) stage.addChild(d);
    // Runs before the count starts, so what a first pass allocates is left out. It runs for
    // argument 0 too, on a stage without displays, and drawCalls then reports that pass.
    painter.renderStage(stage, 1000, 550);
    long before = g_allocations.load();
    for (auto _ : state) {
        for (auto& d : displays) d->advanceTime(1.0 / 60);
        if (draw) painter.renderStage(stage, 1000, 550);
    }
    state.counters["allocs/step"] =
        benchmark::Counter(static_cast<double>(g_allocations.load() - before) / state.iterations());
    state.counters["drawCalls"] = painter.drawCalls();
}
// Argument 0 times the advance alone and 1 adds the render pass, so their difference is the cost
// of drawing.
BENCHMARK(BM_Advance50ArmatureDisplays)->Arg(0)->Arg(1)->ArgName("drawn")->Unit(benchmark::kMicrosecond);
