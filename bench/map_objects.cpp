// One logic step of a level full of the game's map objects: 100 hazards, platforms, switches and
// rewards along a 3200 px floor, a third of them on the world's update list (water, lava,
// pillars), the hero standing among them.
#include <benchmark/benchmark.h>

#include "game/actor/Hazards.hpp"
#include "game/actor/Platforms.hpp"
#include "game/actor/Rewards.hpp"
#include "platform/anim/Juggler.hpp"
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
namespace ga = game::actor;

// Times one whole step of a crowded level and counts its heap allocations. Synthetic one-picture
// sheets stand behind the map objects, while the hero uses demo data; all of it goes into one
// asset source shared by the DataCore statics. Every step, warm-up and measured alike, runs
// through the same lambda, which moves the clock, the shared juggler and the world together. The
// counters are read while the world still stands, before endWorld is called on it.
MUDRIK_BENCH_COUNT_ALLOCATIONS()

namespace {

// One 60 x 30 frame with its hit box, and a lever's 27 frames.
std::string sheet(const std::string& name, int frames) {
    std::string xml = "<TextureAtlas imagePath=\"" + name + ".png\">";
    // Numbering starts at 100 so that all names have three digits: 27 frames run from lever100 to
    // lever126, and sorting them as text keeps the frame order. All frames share one rectangle of
    // the picture. The hit box reaches from -30 to 30 across and from -30 to 0 down, which puts
    // the object's origin at the middle of its bottom edge.
    for (int i = 0; i < frames; ++i)
        xml += "<SubTexture name=\"" + name + std::to_string(100 + i) + "\" x=\"0\" y=\"0\" width=\"60\" " +
               "height=\"30\" hitPoint=\"-30,-30 30,-30 30,0 -30,0\"/>";
    return xml + "</TextureAtlas>";
}

// Gives every actor class a maker of the same signature, so that makers of different classes fit
// in one table of function pointers. T must derive from Actor and accept the sheet name alone.
template <class T>
std::shared_ptr<qxgame::display::Actor> make(const char* sheetName) {
    return std::make_shared<T>(sheetName);
}

}  // namespace

static void BM_MapObjectsStep(benchmark::State& state) {
    auto clock = std::make_shared<rt::ManualClock>();
    rt::setClock(clock);
    auto src = std::make_shared<bench::BenchAssets>();
    src->xml["flat"] = bench::xmlDoc(bench::kFlatMap);
    // Each sheet is registered both as a parsed document and as an atlas under the same name. The
    // 64 x 32 picture is just large enough for the 60 x 30 frame.
    for (auto [name, frames] : {std::pair{"obj", 1}, std::pair{"lever", 27}}) {
        std::string xml = sheet(name, frames);
        src->xml[name] = bench::xmlDoc(xml);
        src->atlases[name] = platform::display::TextureAtlas::fromXml(
            platform::display::Texture::fromColor(64, 32, 0xFFFFFFFF), xml);
    }
    std::string heroAtlas = bench::spriteHeroText("gqq1.xml");
    src->xml["gqq1"] = bench::xmlDoc(heroAtlas);
    src->atlases["gqq1"] = platform::display::TextureAtlas::fromXml(
        platform::display::Texture::fromColor(1002, 308, 0xFFFFFFFF), heroAtlas);
    core::DataCore::otherAssets = src;
    core::DataCore::mapAssets = src;
    auto dir = std::filesystem::temp_directory_path() / "mudrik-bench-map-objects";
    core::DataCore::assetsMap =
        std::make_shared<utils::MapAssestManage>(std::make_shared<platform::assets::AssetStore>(dir));
    core::DataCore::assetsMap->roles->addRoleData("gqq1", bench::spriteHeroText("gqq1.data"));
    core::DataCore::initSave();
    display::registerDisplayClasses();
    display::DisplayObjectContainer::disableIFMustDraw = true;

    auto stage = std::make_shared<platform::display::Stage>(978, 550);
    platform::display::Stage::setCurrent(stage);
    auto world = std::make_shared<display::World>("flat");
    core::GameCore::currentWorld(world);
    stage->addChild(world);
    auto attr = std::make_shared<data::RoleAttributeData>();
    // The hero stands among hazards for the whole run. With few hit points he could die part way,
    // and the later steps would then measure a different scene.
    attr->hpmax(1000000);
    attr->hp(1000000);
    attr->setValue("speed", 4);
    attr->setValue("jump", 20);
    attr->setValue("gravity", 100);
    auto hero = std::make_shared<display::SpriteRole>("gqq1", 1600, 590, world, 24, 1, 1, attr);
    world->addRole(hero);
    world->role(hero);

    // Two of every three objects step with the level only; the third is on the update list.
    using Maker = std::shared_ptr<display::Actor> (*)(const char*);
    const Maker levelOnly[] = {make<ga::Thorn>,       make<ga::DThorn>,         make<ga::SeaUrchin>,
                               make<ga::Cactus>,      make<ga::KillStone>,      make<ga::DisappearStep>,
                               make<ga::Fence>,       make<ga::Wood>,           make<ga::TreasureChest>,
                               make<ga::Cage>,        make<ga::RotateActore>,   make<ga::ScaleYSwitch>,
                               make<ga::LightSprite>, make<ga::JumpSpriteHead>, make<ga::Jigsaw>};
    const Maker listed[] = {make<ga::Water>, make<ga::Lava>, make<ga::Steel>, make<ga::Poison>};
    int onList = 0;
    for (int i = 0; i < 100; ++i) {
        // True for i = 2, 5, 8 up to 98, which makes 33 of the 100. For these i / 3 counts 0, 1, 2
        // and so on, so the four listed kinds take turns: i = 2 gives Water, 5 Lava, 8 Steel, 11
        // Poison, 14 Water again.
        bool list = i % 3 == 2;
        auto a = list ? listed[(i / 3) % 4]("obj") : levelOnly[i % 15]("obj");
        onList += list;
        // The last object lands at 40 + 99 * 31 = 3109, still within the floor's length.
        a->setX(40 + i * 31);
        a->setY(list ? 640 : 600);
        world->map()->addActor(a);
    }
    auto lever = std::make_shared<ga::OneSwitchDisplay>("lever");
    lever->setX(1500);
    lever->setY(600);
    world->map()->addActor(lever);

    rt::Event e("enterFrame");
    // The clock moves first, so whatever reads the time during the juggler's or the world's turn
    // already sees the new step. Both get the same 1/60 s.
    auto stepOnce = [&] {
        clock->advance(1.0 / 60);
        platform::anim::Juggler::shared().advanceTime(1.0 / 60);
        world->onFrameUpdate(&e);
    };
    // Two simulated seconds pass before the allocation count is taken, so first-time work in these
    // steps is neither timed nor counted.
    for (int i = 0; i < 120; ++i) stepOnce();
    size_t allocs = gAllocs;
    for (auto _ : state) stepOnce();
    // The total since the warm-up is handed over whole; kAvgIterations makes the library divide it
    // by the number of iterations.
    state.counters["allocs/step"] =
        benchmark::Counter(static_cast<double>(gAllocs - allocs), benchmark::Counter::kAvgIterations);
    state.counters["objects"] = static_cast<double>(world->map()->getNpcs().size());
    // This is the tally kept while placing the objects, 33 here, and not a number read back from
    // the world.
    state.counters["on update list"] = onList;

    bench::endWorld(world, stage);
}
BENCHMARK(BM_MapObjectsStep)->Unit(benchmark::kMicrosecond);
