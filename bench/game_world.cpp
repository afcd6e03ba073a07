// What the game's rules add to one logic step: the same level with 30 talking NPCs and 20 roles
// in the framework's world (argument 0) and in the game world (argument 1), on the game's clock.
// The game world's step marks tasks over every NPC and role, eases the talk hint and checks for
// warps, play time and the hero's death.
#include <benchmark/benchmark.h>

#include "game/actor/GameActor.hpp"
#include "game/world/GameWorld.hpp"
#include "platform/anim/Juggler.hpp"
#include "platform/assets/AssetStore.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/Texture.hpp"
#include "platform/display/TextureAtlas.hpp"
#include "platform/runtime/Clock.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/core/GameCore.hpp"
#include "qxgame/data/RoleFrameGroup.hpp"
#include "qxgame/display/SpriteRole.hpp"
#include "qxgame/display/World.hpp"
#include "qxgame/tmx/Map.hpp"
#include "qxgame/utils/MapAssestManage.hpp"
#include "qxgame/utils/RoleAssestManage.hpp"

#include "BenchSupport.hpp"
#include "WorldBench.hpp"

using namespace qxgame;
namespace rt = platform::runtime;

// Runs one scene through either world class and reports the time and heap allocations of a step.
// Static assets and the clock are set first, then the stage and world, then the NPCs and roles,
// and bench::endWorld clears the shared state at the end. The macro has to stand at file scope
// because it defines the program's operator new and delete along with gAllocs, the counter read
// around the timed loop.
MUDRIK_BENCH_COUNT_ALLOCATIONS()

namespace {}  // namespace

static void BM_GameWorldStep(benchmark::State& state) {
    const bool gameRules = state.range(0) == 1;
    auto clock = std::make_shared<rt::ManualClock>();
    rt::setClock(clock);
    auto src = std::make_shared<bench::BenchAssets>();
    src->xml["flat"] = bench::xmlDoc(bench::kFlatMap);
    std::string heroAtlas = bench::spriteHeroText("gqq1.xml");
    src->xml["gqq1"] = bench::xmlDoc(heroAtlas);
    // The same text serves as a document and as the atlas description, over a plain white texture
    // of the size given here.
    src->atlases["gqq1"] = platform::display::TextureAtlas::fromXml(
        platform::display::Texture::fromColor(1002, 308, 0xFFFFFFFF), heroAtlas);
    core::DataCore::otherAssets = src;
    core::DataCore::mapAssets = src;
    auto dir = std::filesystem::temp_directory_path() / "mudrik-bench-game-world";
    core::DataCore::assetsMap =
        std::make_shared<utils::MapAssestManage>(std::make_shared<platform::assets::AssetStore>(dir));
    core::DataCore::assetsMap->roles->addRoleData("gqq1", bench::spriteHeroText("gqq1.data"));
    display::registerDisplayClasses();
    display::DisplayObjectContainer::disableIFMustDraw = true;

    auto stage = std::make_shared<platform::display::Stage>(978, 550);
    platform::display::Stage::setCurrent(stage);
    // Both cases are stepped through this base pointer; game stays null for argument 0 and so also
    // tells the cases apart below.
    std::shared_ptr<display::World> world;
    std::shared_ptr<game::world::GameWorld> game;
    if (gameRules) {
        game = std::make_shared<game::world::GameWorld>("flat");
        world = game;
    } else {
        world = std::make_shared<display::World>("flat");
    }
    core::GameCore::currentWorld(world);
    stage->addChild(world);

    // The marks are built in both cases but handed over only to the game world.
    auto marks = rt::Value::object();
    for (int i = 0; i < 30; ++i) {
        auto npc = std::make_shared<game::actor::GameActor>("npc");
        npc->setX(100 + i * 100);
        npc->setY(590);
        npc->setName("村民" + std::to_string(i));  // names past the short-text size
        world->map()->addActor(npc);
        // Every third NPC gets a mark, ten in all: 0, 6, 12, 18 and 24 "submit", 3, 9, 15, 21 and
        // 27 "canReceive".
        if (i % 3 == 0) marks.set("村民" + std::to_string(i), rt::Value(i % 2 ? "canReceive" : "submit"));
    }
    // Ten pairs 40 px apart, from 300 and 340 to 2820 and 2860; the first role of the first pair
    // becomes the world's own.
    for (int i = 0; i < 10; ++i) {
        auto a = std::make_shared<display::SpriteRole>("gqq1", 300 + i * 280, 590, world, 24, 1, 1,
                                                       bench::fighter());
        auto b = std::make_shared<display::SpriteRole>("gqq1", 340 + i * 280, 590, world, 24, 1, 2,
                                                       bench::fighter());
        world->addRole(a);
        world->addRole(b);
        if (i == 0) world->role(a);
    }
    if (game) game->taskTagList = marks;

    rt::Event e("enterFrame");
    auto stepOnce = [&] {
        clock->advance(1.0 / 60);
        // The shared juggler does not run by itself here, so it is advanced by the same sixtieth
        // of a second as the clock, before the world's step.
        platform::anim::Juggler::shared().advanceTime(1.0 / 60);
        world->onFrameUpdate(&e);
    };
    for (int i = 0; i < 120; ++i) stepOnce();  // past the game world's ready time, marks given
    // Taken after the warm-up, so allocations made by the setup and the first 120 steps stay out
    // of the figure.
    size_t allocs = gAllocs;
    for (auto _ : state) stepOnce();
    // kAvgIterations divides the total by the iterations: 600 allocations over 300 steps show as
    // 2.
    state.counters["allocs/step"] =
        benchmark::Counter(static_cast<double>(gAllocs - allocs), benchmark::Counter::kAvgIterations);
    // These two counts let a reader check that both arguments stepped equally full worlds.
    state.counters["npcs"] = static_cast<double>(world->map()->getNpcs().size());
    state.counters["roles"] = static_cast<double>(world->roles().size());

    bench::endWorld(world, stage);
}
BENCHMARK(BM_GameWorldStep)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
