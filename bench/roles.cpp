// Roles of the bundled demo in a world step, with the heap allocations a step makes (a step of
// moving roles should make none): the hero running back and forth over a floor with a slope,
// and thirty monsters of which half stand far enough from the hero to be dormant.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <sstream>

#include "game/role/GQQRole.hpp"
#include "game/role/GameRole.hpp"
#include "platform/assets/AssetStore.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/Texture.hpp"
#include "platform/runtime/Clock.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/core/GameCore.hpp"
#include "qxgame/data/RoleFrameGroup.hpp"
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

// A demo data set of role/dragon in the store and the factory, on a blank picture of its size.
void addSet(bench::BenchAssets& src, const std::string& name) {
    namespace rt = platform::runtime;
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

std::shared_ptr<data::RoleAttributeData> attributes() {
    auto attr = std::make_shared<data::RoleAttributeData>();
    attr->hpmax(100);
    attr->hp(100);
    attr->setValue("speed", 4);
    attr->setValue("jump", 20);
    attr->setValue("gravity", 100);
    return attr;
}

// The demo's roles in a world on the sloped floor; taken down again at the end.
struct DemoWorld {
    std::shared_ptr<platform::display::Stage> stage = std::make_shared<platform::display::Stage>(978, 550);
    std::shared_ptr<display::World> world;
    // A step is a 60th of a second, so the once-a-second work (buffs, slow updates) runs as in the game.
    std::shared_ptr<platform::runtime::ManualClock> clock =
        std::make_shared<platform::runtime::ManualClock>();
    DemoWorld() {
        platform::runtime::setClock(clock);
        auto src = std::make_shared<bench::BenchAssets>();
        src->xml["ground"] = bench::xmlDoc(kGround);
        core::DataCore::otherAssets = src;
        core::DataCore::mapAssets = src;
        auto dir = std::filesystem::temp_directory_path() / "mudrik-bench-roles";
        core::DataCore::assetsMap =
            std::make_shared<utils::MapAssestManage>(std::make_shared<platform::assets::AssetStore>(dir));
        for (const char* role : {"gqq1", "tofu1"}) {
            core::DataCore::assetsMap->roles->addRoleData(
                role, bench::demoText(std::string("role/") + role + ".data"));
            addSet(*src, role);
        }
        display::registerRoleClasses();
        display::DisplayObjectContainer::disableIFMustDraw = true;
        platform::display::Stage::setCurrent(stage);
        world = std::make_shared<display::World>("ground");
        core::GameCore::currentWorld(world);
        stage->addChild(world);
    }
    ~DemoWorld() {
        world->removeFromParent();
        world->dispose();
        data::RoleFrameGroupCache::cache().clearAll();
        core::GameCore::currentWorld(nullptr);
        platform::display::Stage::setCurrent(nullptr);
        display::DisplayObjectContainer::disableIFMustDraw = false;
        core::DataCore::assetsMap = nullptr;
        core::DataCore::otherAssets = nullptr;
        core::DataCore::mapAssets = nullptr;
        core::DataCore::_factory = std::make_shared<platform::skeleton::SkeletonFactory>();
        platform::runtime::setClock(nullptr);
    }
    void step(int n = 1) {
        platform::runtime::Event e("enterFrame");
        for (int i = 0; i < n; ++i) {
            clock->advance(1.0 / 60);
            world->onFrameUpdate(&e);
        }
    }
};

}  // namespace

static void BM_RunningHeroStep(benchmark::State& state) {
    DemoWorld d;
    auto hero = std::make_shared<game::role::GQQRole>("gqq1", 300, 690, d.world, 24, 1, 1, attributes());
    d.world->addRole(hero);
    d.world->role(hero);
    d.step(60);

    uint32_t key = 68;
    hero->onDown(key);
    // Turns at the ends of the floor; the key change itself is not counted.
    auto turn = [&] {
        if ((key == 68 && hero->x() > 2200) || (key == 65 && hero->x() < 200)) {
            hero->onUp(key);
            key = key == 68 ? 65 : 68;
            hero->onDown(key);
        }
    };
    // Once there and back, so that the scratch lists of a step have grown to what it needs.
    for (int i = 0; i < 1200; ++i) {
        turn();
        d.step();
    }
    size_t allocs = 0, steps = 0;
    for (auto _ : state) {
        turn();
        size_t before = gAllocs;
        d.step();
        allocs += gAllocs - before;
        ++steps;
    }
    state.counters["allocs/step"] = static_cast<double>(allocs) / static_cast<double>(steps ? steps : 1);
}
BENCHMARK(BM_RunningHeroStep)->Unit(benchmark::kMicrosecond);

// Thirty monsters walking to and fro: fifteen near the hero, fifteen more than two stage widths
// away, whose keys are released and whose armatures stay frozen.
static void BM_ThirtyGameRolesHalfDormant(benchmark::State& state) {
    DemoWorld d;
    auto hero = std::make_shared<game::role::GameRole>("gqq1", 120, 690, d.world, 24, 1, 1, attributes());
    hero->ai = false;
    d.world->addRole(hero);
    d.world->role(hero);
    std::vector<std::shared_ptr<game::role::GameRole>> roles;
    for (int i = 0; i < 30; ++i) {
        bool far = i % 2 == 1;
        int x = far ? 2170 + 14 * (i / 2) : 200 + 45 * (i / 2);
        auto r = std::make_shared<game::role::GameRole>("tofu1", x, far ? 650 : 690, d.world, 24, 1, -1,
                                                        attributes());
        r->ai = true;
        d.world->addRole(r);
        roles.push_back(r);
    }
    int tick = 0;
    // Every near monster turns every 90 steps; the dormant ones let their keys go.
    auto turn = [&] {
        if (tick++ % 90 == 0)
            for (size_t i = 0; i < roles.size(); i += 2) {
                bool right = (tick / 90 + i) % 2 == 0;
                roles[i]->onUp(right ? 65 : 68);
                roles[i]->onDown(right ? 68 : 65);
            }
    };
    // A few turns first, so that the scratch lists of a step have grown to what it needs.
    for (int i = 0; i < 600; ++i) {
        turn();
        d.step();
    }
    size_t allocs = 0, steps = 0;
    for (auto _ : state) {
        turn();
        size_t before = gAllocs;
        d.step();
        allocs += gAllocs - before;
        ++steps;
    }
    int dormant = 0;
    for (auto& r : roles) dormant += !r->visible();
    state.counters["allocs/step"] = static_cast<double>(allocs) / static_cast<double>(steps ? steps : 1);
    state.counters["dormant"] = dormant;
}
BENCHMARK(BM_ThirtyGameRolesHalfDormant)->Unit(benchmark::kMicrosecond);
