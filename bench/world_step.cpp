// One logic step of a busy world on the game's clock (1/60 s a step): a level of 150 terrain pieces
// with 30 roles fighting in pairs, 60 live effects, 40 loot lying about and 20 map actors. The
// argument lays that many such levels side by side, so a step should cost that many times as much.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "platform/anim/Juggler.hpp"
#include "platform/assets/AssetStore.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/Texture.hpp"
#include "platform/display/TextureAtlas.hpp"
#include "platform/runtime/Clock.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/core/GameCore.hpp"
#include "qxgame/data/GamePropsData.hpp"
#include "qxgame/data/RoleFrameGroup.hpp"
#include "qxgame/display/Actor.hpp"
#include "qxgame/display/EffectDisplay.hpp"
#include "qxgame/display/Spoils.hpp"
#include "qxgame/display/SpriteRole.hpp"
#include "qxgame/display/World.hpp"
#include "qxgame/utils/MapAssestManage.hpp"
#include "qxgame/utils/RoleAssestManage.hpp"

#include "BenchSupport.hpp"
#include "WorldBench.hpp"

using namespace qxgame;
namespace rt = platform::runtime;

MUDRIK_BENCH_COUNT_ALLOCATIONS()

namespace {

// A floor under the whole level and 150 * scale - 1 bumps and platforms along it.
std::string busyMap(int scale) {
    std::ostringstream s;
    s << R"(<map width=")" << 600 * scale
      << R"(" height="25" tilewidth="32" tileheight="32" type="adventure">)"
      << R"(<objectgroup name="hit_layer"><object id="0" x="0" y="700"><properties>)"
      << R"(<property name="mode" value="not_penetrate"/></properties>)"
      << R"(<polygon points="0,0 )" << 19200 * scale << ",0 " << 19200 * scale << R"(,80 0,80"/></object>)";
    for (int i = 1; i < 150 * scale; ++i) {
        const char* mode = i % 3 == 0 ? "visible_stes" : "not_penetrate";
        int y = i % 3 == 0 ? 520 : 700;
        s << "<object id=\"" << i << "\" x=\"" << 100 + i * 128 << "\" y=\"" << y
          << "\"><properties><property name=\"mode\" value=\"" << mode
          << "\"/></properties><polygon points=\"0,0 30,-8 60,0 60,12 0,12\"/></object>";
    }
    s << "</objectgroup></map>";
    return s.str();
}

std::string spinAtlas() {
    std::string xml = R"(<TextureAtlas imagePath="spin.png">)";
    for (int i = 0; i < 8; ++i)
        xml += "<SubTexture name=\"spin" + std::to_string(i) + "\" x=\"" + std::to_string(i * 32) +
               "\" y=\"0\" width=\"32\" height=\"32\"/>";
    return xml + "</TextureAtlas>";
}

std::shared_ptr<data::RoleAttributeData> fighter() {
    auto a = bench::fighter();
    a->setValue("shooting", 100);
    a->beatBack(0);  // as the monster table's rows carry it: a first hit adds no key
    return a;
}

// Out of line so that callgrind can count the measured steps alone (--toggle-collect=*measuredSteps*).
template <class Step>
[[gnu::noinline]] void measuredSteps(benchmark::State& state, Step& step) {
    for (auto _ : state) step();
}

}  // namespace

static void BM_BusyWorldStep(benchmark::State& state) {
    const int scale = static_cast<int>(state.range(0));
    auto clock = std::make_shared<rt::ManualClock>();
    rt::setClock(clock);
    auto src = std::make_shared<bench::BenchAssets>();
    src->xml["busy"] = bench::xmlDoc(busyMap(scale));
    std::string heroAtlas = bench::spriteHeroText("gqq1.xml");
    src->xml["gqq1"] = bench::xmlDoc(heroAtlas);
    src->atlases["gqq1"] = platform::display::TextureAtlas::fromXml(
        platform::display::Texture::fromColor(1002, 308, 0xFFFFFFFF), heroAtlas);
    std::string spin = spinAtlas();
    src->xml["spin"] = bench::xmlDoc(spin);
    src->atlases["spin"] = platform::display::TextureAtlas::fromXml(
        platform::display::Texture::fromColor(256, 32, 0xFFFFFFFF), spin);
    core::DataCore::otherAssets = src;
    core::DataCore::mapAssets = src;
    auto dir = std::filesystem::temp_directory_path() / "mudrik-bench-world-step";
    core::DataCore::assetsMap =
        std::make_shared<utils::MapAssestManage>(std::make_shared<platform::assets::AssetStore>(dir));
    core::DataCore::assetsMap->roles->addRoleData("gqq1", bench::spriteHeroText("gqq1.data"));
    display::registerDisplayClasses();
    data::SpoilsRefresh::singleton().resetAll();  // no loot left over from an earlier run
    // Everything here is on the level, most of it off the screen: every object does its work.
    display::DisplayObjectContainer::disableIFMustDraw = true;

    auto stage = std::make_shared<platform::display::Stage>(978, 550);
    platform::display::Stage::setCurrent(stage);
    auto world = std::make_shared<display::World>("busy");
    core::GameCore::currentWorld(world);
    stage->addChild(world);

    std::vector<std::shared_ptr<display::BaseRole>> roles;
    platform::runtime::Value forever = platform::runtime::Value::object({{"time", 1e9}});
    for (int k = 0; k < scale; ++k) {  // one reference fight every 19200 px
        const int ox = 19200 * k;
        for (int i = 0; i < 15; ++i) {
            int x = ox + 300 + i * 600;
            auto a = std::make_shared<display::SpriteRole>("gqq1", x, 690, world, 24, 1, 1, fighter());
            auto b = std::make_shared<display::SpriteRole>("gqq1", x + 40, 690, world, 24, 1, 2, fighter());
            b->face(true);
            world->addRole(a);
            world->addRole(b);
            roles.push_back(a);
            roles.push_back(b);
        }
        for (int i = 0; i < 20; ++i) {
            auto actor = std::make_shared<display::Actor>("spin");
            actor->setX(ox + 150 + i * 900);
            actor->setY(690);
            world->addChild(actor);
        }
        for (int i = 0; i < 60; ++i) {
            auto fx = std::make_shared<display::EffectDisplay>("spin", forever);
            fx->setX(ox + 100 + 300 * i);
            fx->setY(600);
            fx->gox(i % 2 ? 1 : -1);
            world->addChild(fx);
        }
        for (int i = 0; i < 40; ++i)
            world->addChild(
                std::make_shared<display::Spoils>(world, nullptr, ox + 120 + 450 * i, 600, "6001", true));
    }

    // What the game does each native frame at 60 frames a second, the stage's broadcast aside.
    rt::Event e("enterFrame");
    int step = 0;
    auto stepOnce = [&] {
        if (++step % 30 == 0)
            for (auto& r : roles) r->playSkill("普通攻击");
        clock->advance(1.0 / 60);
        platform::anim::Juggler::shared().advanceTime(1.0 / 60);
        world->onFrameUpdate(&e);
    };
    for (int i = 0; i < 120; ++i) stepOnce();  // roles stood, loot at rest, every cache warm
    size_t allocs = gAllocs;
    measuredSteps(state, stepOnce);
    state.counters["allocs/step"] =
        benchmark::Counter(static_cast<double>(gAllocs - allocs), benchmark::Counter::kAvgIterations);
    int64_t lost = 0;
    for (auto& r : roles) lost += 1000000 - r->hp();
    state.counters["hp lost"] = static_cast<double>(lost);
    state.counters["roles"] = static_cast<double>(world->roles().size());
    state.counters["effects"] = static_cast<double>(world->getEffects().size());
    state.counters["loot"] = static_cast<double>(world->spoils().size());

    bench::endWorld(world, stage);
}
// MUDRIK_BENCH_STEPS=N measures exactly N steps a scale: the same work every run, for callgrind.
static const bool registered = [] {
    auto* b = benchmark::RegisterBenchmark("BM_BusyWorldStep", BM_BusyWorldStep);
    b->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMicrosecond);
    if (const char* n = std::getenv("MUDRIK_BENCH_STEPS")) b->Iterations(std::max(1, std::atoi(n)));
    return true;
}();
