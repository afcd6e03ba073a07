// Sixty looping, moving effects on a flat level: the cost they add to one logic step.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>

#include "platform/display/Stage.hpp"
#include "platform/display/Texture.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/core/GameCore.hpp"
#include "qxgame/display/EffectDisplay.hpp"
#include "qxgame/display/World.hpp"

// Counts heap allocations: the step with sixty effects should make none.
static size_t gAllocs = 0;
void* operator new(size_t n) {
    ++gAllocs;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, size_t) noexcept {
    std::free(p);
}

using namespace qxgame;

namespace {

const char* kMap =
    R"(<map width="100" height="25" tilewidth="32" tileheight="32"><objectgroup name="hit_layer">)"
    R"(<object id="1" x="0" y="600"><properties><property name="mode" value="not_penetrate"/></properties>)"
    R"(<polygon points="0,0 3200,0 3200,40 0,40"/></object></objectgroup></map>)";

class Source : public core::AssetSource {
public:
    Source() {
        map->load_string(kMap);
        std::string xml = R"(<TextureAtlas imagePath="spin.png" start="1" end="7">)";
        for (int i = 0; i < 8; ++i)
            xml += "<SubTexture name=\"spin" + std::to_string(i) + "\" x=\"" + std::to_string(i * 32) +
                   "\" y=\"0\" width=\"32\" height=\"32\"/>";
        xml += "</TextureAtlas>";
        spin->load_string(xml.c_str());
        atlas = platform::display::TextureAtlas::fromXml(
            platform::display::Texture::fromColor(256, 32, 0xFFFFFFFF), xml);
    }
    std::shared_ptr<pugi::xml_document> map = std::make_shared<pugi::xml_document>();
    std::shared_ptr<pugi::xml_document> spin = std::make_shared<pugi::xml_document>();
    std::shared_ptr<platform::display::TextureAtlas> atlas;
    std::shared_ptr<pugi::xml_document> getXml(const std::string& name) override {
        return name == "spin" ? spin : map;
    }
    platform::runtime::Value getJSON(const std::string&) override { return platform::runtime::Value::null(); }
    std::shared_ptr<platform::display::TextureAtlas> getTextureAtlas(const std::string& name) override {
        return name == "spin" ? atlas : nullptr;
    }
    void addXml(const std::string&, std::shared_ptr<pugi::xml_document>) override {}
    void removeXml(const std::string&) override {}
};

void worldStep(benchmark::State& state, int effects) {
    core::DataCore::otherAssets = std::make_shared<Source>();
    auto stage = std::make_shared<platform::display::Stage>(978, 550);
    platform::display::Stage::setCurrent(stage);
    auto world = std::make_shared<display::World>("flat");
    core::GameCore::currentWorld(world);
    stage->addChild(world);
    platform::runtime::Value data = platform::runtime::Value::object({{"time", 1e9}});
    for (int i = 0; i < effects; ++i) {
        auto fx = std::make_shared<display::EffectDisplay>("spin", data);
        fx->setX(50 + 50 * i);
        fx->setY(500);
        fx->gox(i % 2 ? 1 : -1);
        world->addChild(fx);
    }
    platform::runtime::Event e("enterFrame");
    size_t allocs = 0, steps = 0;
    for (auto _ : state) {
        size_t before = gAllocs;
        world->onFrameUpdate(&e);
        allocs += gAllocs - before;
        ++steps;
    }
    state.counters["live"] = static_cast<double>(world->getEffects().size());
    state.counters["allocs/step"] = static_cast<double>(allocs) / static_cast<double>(steps ? steps : 1);
    core::GameCore::currentWorld(nullptr);
    world->removeFromParent();
    world->dispose();
    stage->dispose();
    platform::display::Stage::setCurrent(nullptr);
    core::DataCore::otherAssets = nullptr;
}

}  // namespace

static void BM_StepWithoutEffects(benchmark::State& state) {
    worldStep(state, 0);
}
static void BM_StepWithSixtyEffects(benchmark::State& state) {
    worldStep(state, 60);
}
BENCHMARK(BM_StepWithoutEffects)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StepWithSixtyEffects)->Unit(benchmark::kMicrosecond);
