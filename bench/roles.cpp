// The demo hero running back and forth over a floor with a slope: one world step, and the heap
// allocations a step makes (the step of a moving role should make none).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <sstream>

#include "platform/assets/AssetStore.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/Texture.hpp"
#include "platform/display/TextureAtlas.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/core/GameCore.hpp"
#include "qxgame/data/RoleFrameGroup.hpp"
#include "qxgame/display/SpriteRole.hpp"
#include "qxgame/display/World.hpp"
#include "qxgame/utils/MapAssestManage.hpp"
#include "qxgame/utils/RoleAssestManage.hpp"

#include "BenchSupport.hpp"

MUDRIK_BENCH_COUNT_ALLOCATIONS()

using namespace qxgame;

namespace {

const char* kGround = R"(<map width="75" height="25" tilewidth="32" tileheight="32" type="peace">
 <objectgroup name="hit_layer">
  <object id="1" x="0" y="0"><properties><property name="mode" value="not_penetrate"/></properties>
   <polygon points="0,700 900,700 1300,660 2400,660 2400,800 0,800"/></object>
 </objectgroup></map>)";

}  // namespace

static void BM_RunningHeroStep(benchmark::State& state) {
    auto src = std::make_shared<bench::BenchAssets>();
    src->xml["ground"] = bench::xmlDoc(kGround);
    std::string atlasText = bench::demoText("role/gqq1.xml");
    src->xml["gqq1"] = bench::xmlDoc(atlasText);
    src->atlases["gqq1"] = platform::display::TextureAtlas::fromXml(
        platform::display::Texture::fromColor(1002, 308, 0xFFFFFFFF), atlasText);
    core::DataCore::otherAssets = src;
    core::DataCore::mapAssets = src;
    auto dir = std::filesystem::temp_directory_path() / "mudrik-bench-roles";
    core::DataCore::assetsMap =
        std::make_shared<utils::MapAssestManage>(std::make_shared<platform::assets::AssetStore>(dir));
    core::DataCore::assetsMap->roles->addRoleData("gqq1", bench::demoText("role/gqq1.data"));
    display::registerRoleClasses();
    display::DisplayObjectContainer::disableIFMustDraw = true;

    auto stage = std::make_shared<platform::display::Stage>(978, 550);
    platform::display::Stage::setCurrent(stage);
    auto world = std::make_shared<display::World>("ground");
    core::GameCore::currentWorld(world);
    stage->addChild(world);
    auto attr = std::make_shared<data::RoleAttributeData>();
    attr->hpmax(100);
    attr->hp(100);
    attr->setValue("speed", 4);
    attr->setValue("jump", 20);
    attr->setValue("gravity", 100);
    auto hero = std::make_shared<display::SpriteRole>("gqq1", 300, 690, world, 24, 1, 1, attr);
    world->addRole(hero);
    platform::runtime::Event e("enterFrame");
    for (int i = 0; i < 60; ++i) world->onFrameUpdate(&e);

    uint32_t key = 68;
    hero->onDown(key);
    size_t allocs = 0, steps = 0;
    for (auto _ : state) {
        // Turns at the ends of the floor; the key change itself is not counted.
        if ((key == 68 && hero->x() > 2200) || (key == 65 && hero->x() < 200)) {
            hero->onUp(key);
            key = key == 68 ? 65 : 68;
            hero->onDown(key);
        }
        size_t before = gAllocs;
        world->onFrameUpdate(&e);
        allocs += gAllocs - before;
        ++steps;
    }
    state.counters["allocs/step"] = static_cast<double>(allocs) / static_cast<double>(steps ? steps : 1);

    world->removeFromParent();
    world->dispose();
    data::RoleFrameGroupCache::cache().clearAll();
    core::GameCore::currentWorld(nullptr);
    platform::display::Stage::setCurrent(nullptr);
    display::DisplayObjectContainer::disableIFMustDraw = false;
    core::DataCore::assetsMap = nullptr;
    core::DataCore::otherAssets = nullptr;
    core::DataCore::mapAssets = nullptr;
}
BENCHMARK(BM_RunningHeroStep)->Unit(benchmark::kMicrosecond);
