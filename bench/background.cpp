// The background's step (three layers and music placed for the camera) and the fog overlay's
// update with a handful of holes, per step: both run once per logic step.
#include <benchmark/benchmark.h>

#include <map>

#include "platform/runtime/Value.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/display/BackgroundSprite.hpp"
#include "qxgame/display/FogSprite.hpp"
#include "qxgame/display/FogSystem.hpp"

using namespace qxgame::display;
using platform::runtime::Value;

namespace {

// Times BackgroundSprite::place and FogSystem::update by themselves, without a world or stage.
// Both benchmarks first put a Pictures source into the static DataCore::otherAssets, which answers
// each texture name with the same picture, and take it out again at the end so it does not reach
// the next benchmark.
struct Pictures : qxgame::core::AssetSource {
    std::shared_ptr<platform::display::Texture> picture =
        platform::display::Texture::fromColor(1300, 300, 0xFF336633);
    std::shared_ptr<platform::display::Texture> getTexture(const std::string&) override { return picture; }
    std::shared_ptr<pugi::xml_document> getXml(const std::string&) override { return nullptr; }
    Value getJSON(const std::string&) override { return Value::null(); }
    void addXml(const std::string&, std::shared_ptr<pugi::xml_document>) override {}
    void removeXml(const std::string&) override {}
};

void BM_BackgroundStep(benchmark::State& state) {
    qxgame::core::DataCore::otherAssets = std::make_shared<Pictures>();
    Value set = Value::array();
    for (double move : {50.0, 75.0, 200.0})
        set.arrayRef().push_back(Value::object(
            {{"name", "layer"}, {"align", "bottom"}, {"move", move}, {"moveY", move}, {"scale", 1.1}}));
    BackgroundSprite bg(set);
    bg.setup({977, 550, 2400, 800, 1.05});
    double x = 0;
    for (auto _ : state) {
        // The camera slides 1 px a step from 0 to -1500 and then jumps back to 0, so x stays in
        // range for any number of iterations.
        x = x > -1500 ? x - 1 : 0;
        bg.place(x, -100);
        // Reading a placed value keeps the compiler from dropping the work.
        benchmark::DoNotOptimize(bg.layers()[0].image->x());
    }
    qxgame::core::DataCore::otherAssets = nullptr;
}
BENCHMARK(BM_BackgroundStep);

void BM_FogUpdateEightHoles(benchmark::State& state) {
    qxgame::core::DataCore::otherAssets = std::make_shared<Pictures>();
    FogSystem fog;
    std::vector<std::shared_ptr<DisplayObjectContainer>> lamps;
    for (int i = 0; i < 8; ++i) {
        lamps.push_back(std::make_shared<DisplayObjectContainer>());
        // Lamps stand at 0, 120 and so on to 840 and do not move between updates.
        lamps.back()->setX(i * 120);
        fog.addFog(lamps.back(), 1, 1);
    }
    for (auto _ : state) fog.update();
    fog.dispose();
    qxgame::core::DataCore::otherAssets = nullptr;
}
BENCHMARK(BM_FogUpdateEightHoles);

}  // namespace
