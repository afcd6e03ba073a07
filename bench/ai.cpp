// Thirty monsters of the demo's black tomato, each thinking through its AI2 description
// (front_enemy, attack, chaseenemy, move2) and moving by the keys it presses, around a hero on a
// 3200 px floor: one world step.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <vector>

#include "game/data/AI.hpp"
#include "platform/assets/AssetStore.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/Texture.hpp"
#include "platform/runtime/Random.hpp"
#include "platform/runtime/Trace.hpp"
#include "qxgame/ai/AiHeart.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/core/GameCore.hpp"
#include "qxgame/data/RoleFrameGroup.hpp"
#include "qxgame/display/DragonRole.hpp"
#include "qxgame/display/World.hpp"
#include "qxgame/script/Script.hpp"
#include "qxgame/utils/MapAssestManage.hpp"
#include "qxgame/utils/RoleAssestManage.hpp"

#include "BenchSupport.hpp"

using namespace qxgame;
namespace rt = platform::runtime;

// Builds the level and its roles from documents held in memory, lets them run for 120 untimed
// steps, then times World::onFrameUpdate alone. The order matters: static asset sources, factory
// data and script objects come first, then the stage and world, then the roles, which take the
// world in their constructors. The benchmark library may call the function several times to choose
// an iteration count, so each call sets up and tears down its own scene.
static void BM_ThirtyAi2MonstersStep(benchmark::State& state) {
    // Trace text is dropped, so writing it out is not part of the measured step.
    rt::setTraceSink([](std::string_view) {});
    auto src = std::make_shared<bench::BenchAssets>();
    src->xml["ground"] = bench::xmlDoc(bench::kFlatMap);
    src->xml["ai_tomato_black"] = bench::xmlDoc(bench::demoText("data/ai/ai_tomato_black.xml"));
    core::DataCore::otherAssets = src;
    core::DataCore::mapAssets = src;
    core::DataCore::assetsMap = std::make_shared<utils::MapAssestManage>(
        std::make_shared<platform::assets::AssetStore>(std::filesystem::temp_directory_path()));
    core::DataCore::assetsMap->roles->addRoleData("tomato_black", bench::demoText("role/tomato_black.data"));
    auto ske = rt::parseJson(bench::demoText("role/dragon/tomato_black_ske.json"));
    auto tex = rt::parseJson(bench::demoText("role/dragon/tomato_black_tex.json"));
    src->json["tomato_black_ske"] = ske;
    src->json["tomato_black_tex"] = tex;
    // The factory is handed the documents as text again, while the store keeps the parsed values.
    // A plain white texture takes the place of the atlas picture, so no image file is read.
    core::DataCore::_factory->parseSkeletonData(rt::toJson(ske));
    core::DataCore::_factory->parseTextureAtlasData(
        rt::toJson(tex), platform::display::Texture::fromColor(128, 64, 0xFFFFFFFF));
    script::Script::init(rt::Value());
    script::Script::addAPI(
        "AI2", rt::Value(std::static_pointer_cast<rt::HostObject>(std::make_shared<game::data::AI>())));
    ai::AiHeart::install();
    display::registerRoleClasses();
    display::DisplayObjectContainer::disableIFMustDraw = true;
    // A fixed seed starts the random draws of each call at the same point, which keeps runs
    // comparable.
    rt::Random::seed(1);

    auto stage = std::make_shared<platform::display::Stage>(978, 550);
    platform::display::Stage::setCurrent(stage);
    auto world = std::make_shared<display::World>("ground");
    core::GameCore::currentWorld(world);
    stage->addChild(world);
    // Makes a new object per call, so each role loses its own hit points.
    auto attr = [] {
        auto a = std::make_shared<data::RoleAttributeData>();
        a->hpmax(1000000);
        a->hp(1000000);
        a->setValue("speed", 2);
        a->setValue("jump", 20);
        a->setValue("gravity", 100);
        a->setValue("desire", 50);
        return a;
    };
    auto hero = std::make_shared<display::DragonRole>("tomato_black", 1600, 600, world, 24, 1, 1, attr());
    hero->ai = false;
    world->addRole(hero);
    world->role(hero);
    std::vector<std::shared_ptr<display::DragonRole>> monsters;
    // Places run from 100 to 3000, inside the 3200 px floor; i = 15 gives 1600, the hero's own
    // spot.
    for (int i = 0; i < 30; ++i) {
        monsters.push_back(std::make_shared<display::DragonRole>("tomato_black", 100 + i * 100, 600, world,
                                                                 24, 1, 0, attr()));
        world->addRole(monsters.back());
    }
    platform::runtime::Event e("enterFrame");
    for (int i = 0; i < 120; ++i) world->onFrameUpdate(&e);
    for (auto _ : state) world->onFrameUpdate(&e);
    // Monsters that walked off their places: the descriptions did move them.
    int moved = 0;
    // Each comparison adds 0 or 1: a monster placed at 100 counts when it stands at 125, not at
    // 115.
    for (int i = 0; i < 30; ++i) moved += std::abs(monsters[i]->x() - (100 + i * 100)) > 20;
    state.counters["moved"] = moved;

    core::GameCore::currentWorld(nullptr);
    world->removeFromParent();
    world->dispose();
    stage->dispose();
    platform::display::Stage::setCurrent(nullptr);
    script::Script::shutdown();
    // The cache and the asset pointers are static and outlive this call, so they are emptied once
    // the world and stage are gone.
    data::RoleFrameGroupCache::cache().clearAll();
    core::DataCore::assetsMap = nullptr;
    core::DataCore::otherAssets = nullptr;
    core::DataCore::mapAssets = nullptr;
    rt::setTraceSink({});
}
BENCHMARK(BM_ThirtyAi2MonstersStep)->Unit(benchmark::kMillisecond);
