// The HUD's own step over a world whose hero carries six timed buffs: the steps without the
// buff and hit-point refresh (three in four) should make no heap allocation; the refresh runs
// at most 30 times a second, every fourth step.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "game/role/GameRole.hpp"
#include "game/view/GameStateView.hpp"
#include "platform/assets/AssetStore.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/Texture.hpp"
#include "platform/display/TextureAtlas.hpp"
#include "platform/runtime/Clock.hpp"
#include "qxgame/buff/BuffRef.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/core/GameCore.hpp"
#include "qxgame/data/RoleFrameGroup.hpp"
#include "qxgame/display/World.hpp"
#include "qxgame/utils/MapAssestManage.hpp"
#include "qxgame/utils/RoleAssestManage.hpp"

#include "BenchSupport.hpp"

// Times GameStateView::onFrame alone: the loop does not call the world's own step, so its cost
// stays out of the figure. The set-up fills one asset source and publishes it through the DataCore
// statics, then builds stage, world, hero, buffs and HUD in that order, because the later ones are
// given or attached to the earlier ones. The clock, current stage, current world, asset sources
// and skeleton factory are process-wide, so the end of the benchmark resets them for whatever runs
// next.
MUDRIK_BENCH_COUNT_ALLOCATIONS()

using namespace qxgame;
namespace rt = platform::runtime;

namespace {

// The two JSON files serve twice: as parsed values under their "_ske" and "_tex" names, and as
// text fed to the shared skeleton factory. The factory must therefore exist before the call. The
// one-colour texture takes its size from the atlas JSON itself.
void addSet(bench::BenchAssets& src, const std::string& name) {
    auto ske = rt::parseJson(bench::demoText("role/dragon/" + name + "_ske.json"));
    auto tex = rt::parseJson(bench::demoText("role/dragon/" + name + "_tex.json"));
    src.json[name + "_ske"] = ske;
    src.json[name + "_tex"] = tex;
    core::DataCore::_factory->parseSkeletonData(rt::toJson(ske));
    core::DataCore::_factory->parseTextureAtlasData(
        rt::toJson(tex),
        platform::display::Texture::fromColor(static_cast<int>(rt::toNumber(tex.get("width"))),
                                              static_cast<int>(rt::toNumber(tex.get("height"))), 0xFFFFFFFF));
}

// A demo atlas on a blank picture of its size.
void addAtlas(bench::BenchAssets& src, const std::string& name) {
    std::string xml = bench::demoText("ui/" + name + ".xml");
    auto doc = bench::xmlDoc(xml);
    auto root = doc->document_element();
    int w = 1024, h = 1024;
    // The picture grows to the furthest right and bottom edge of the regions and never falls below
    // 1024. A region at x 1000 with width 100 gives w = 1100, while one ending at 300 leaves it at
    // 1024.
    for (auto st : root.children("SubTexture")) {
        w = std::max(w, st.attribute("x").as_int() + st.attribute("width").as_int());
        h = std::max(h, st.attribute("y").as_int() + st.attribute("height").as_int());
    }
    src.atlases[name] =
        platform::display::TextureAtlas::fromXml(platform::display::Texture::fromColor(w, h, 0), xml);
}

}  // namespace

static void BM_HudStepSixBuffs(benchmark::State& state) {
    auto clock = std::make_shared<rt::ManualClock>();
    // On this clock time moves only through advance() in the loop, so each step is 1/60 s long
    // however fast the machine runs.
    rt::setClock(clock);
    auto src = std::make_shared<bench::BenchAssets>();
    src->xml["flat"] = bench::xmlDoc(bench::kFlatMap);
    for (const char* a : {"main_key", "com", "icon", "gqq_state_icon", "role_head"}) addAtlas(*src, a);
    core::DataCore::otherAssets = src;
    core::DataCore::mapAssets = src;
    auto dir = std::filesystem::temp_directory_path() / "mudrik-bench-hud";
    core::DataCore::assetsMap =
        std::make_shared<utils::MapAssestManage>(std::make_shared<platform::assets::AssetStore>(dir));
    core::DataCore::assetsMap->roles->addRoleData("gqq1", bench::demoText("role/gqq1.data"));
    addSet(*src, "gqq1");
    display::registerRoleClasses();
    display::DisplayObjectContainer::disableIFMustDraw = true;

    auto stage = std::make_shared<platform::display::Stage>(978, 550);
    platform::display::Stage::setCurrent(stage);
    auto root = std::make_shared<platform::display::Sprite>();
    stage->addChild(root);
    auto world = std::make_shared<display::World>("flat");
    core::GameCore::currentWorld(world);
    root->addChild(world);
    auto attr = std::make_shared<data::RoleAttributeData>();
    attr->hpmax(100);
    attr->hp(100);
    attr->setValue("speed", 4);
    attr->setValue("jump", 20);
    attr->setValue("gravity", 100);
    auto hero = std::make_shared<game::role::GameRole>("gqq1", 300, 600, world, 24, 1, 1, attr);
    world->addRole(hero);
    world->role(hero);
    for (const char* name : {"attckUp", "hpMaxUp", "speedUp", "jumpUp", "critUp", "Fire"})
        attr->buffs.push_back(std::make_shared<buff::BuffRef>(name, hero, 100000));
    auto hud = std::make_shared<game::view::GameStateView>();
    world->addStateContent(hud);

    size_t allocs = 0, quiet = 0;
    for (auto _ : state) {
        clock->advance(1.0 / 60);
        // Worked out before onFrame runs, hence from the next frame number: curFrame 3 gives 4 and
        // a refresh, curFrame 4 gives 5 and a quiet step. Refresh steps are left out of the
        // allocation count but are still part of the measured time.
        bool refresh = (hud->curFrame + 1) % 60 % 4 == 0;
        size_t before = gAllocs;
        hud->onFrame();
        if (!refresh) {
            allocs += gAllocs - before;
            ++quiet;
        }
    }
    // A run of a single iteration may hold no quiet step at all; dividing by 1 then reports 0
    // instead of dividing by zero.
    state.counters["allocs/quiet step"] =
        static_cast<double>(allocs) / static_cast<double>(quiet ? quiet : 1);
    state.counters["buff cells"] = hud->buffList()->dataProvider()->length();

    hud->removeFromParent();
    hud->dispose();
    world->removeFromParent();
    world->dispose();
    data::RoleFrameGroupCache::cache().clearAll();
    core::GameCore::currentWorld(nullptr);
    platform::display::Stage::setCurrent(nullptr);
    display::DisplayObjectContainer::disableIFMustDraw = false;
    core::DataCore::assetsMap = nullptr;
    core::DataCore::otherAssets = nullptr;
    core::DataCore::mapAssets = nullptr;
    // Replaced by an empty factory, not by null: this drops what addSet parsed into the old one,
    // and the next addSet call uses the pointer without a check.
    core::DataCore::_factory = std::make_shared<platform::skeleton::SkeletonFactory>();
    rt::setClock(nullptr);
}
BENCHMARK(BM_HudStepSixBuffs)->Unit(benchmark::kMicrosecond);
