// A level of 150 terrain pieces with skins and fills: building it, and one logic step of its world.
#include <benchmark/benchmark.h>

#include <sstream>

#include "platform/display/Sprite.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/Texture.hpp"
#include "platform/display/TextureAtlas.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/core/GameCore.hpp"
#include "qxgame/display/World.hpp"
#include "qxgame/tmx/Map.hpp"

using namespace qxgame;

namespace {
// Answers each request with the same document or atlas, whatever name is asked for. Adding and
// removing do nothing, so a level cannot alter what later passes are given. doc stays null until
// the benchmark sets it.
class DocSource : public core::AssetSource {
public:
    std::shared_ptr<pugi::xml_document> doc;
    std::shared_ptr<platform::display::TextureAtlas> atlas = platform::display::TextureAtlas::fromXml(
        platform::display::Texture::fromColor(256, 128, 0xFF806040),
        R"(<TextureAtlas imagePath="ground.png"><SubTexture name="dipi" x="0" y="0" width="64" height="24"/>)"
        R"(<SubTexture name="bian" x="64" y="0" width="20" height="20"/>)"
        R"(<SubTexture name="wenli" x="128" y="0" width="64" height="64"/></TextureAtlas>)");
    std::shared_ptr<pugi::xml_document> getXml(const std::string&) override { return doc; }
    std::shared_ptr<platform::display::TextureAtlas> getTextureAtlas(const std::string&) override {
        return atlas;
    }
    platform::runtime::Value getJSON(const std::string&) override { return platform::runtime::Value::null(); }
    void addXml(const std::string&, std::shared_ptr<pugi::xml_document>) override {}
    void removeXml(const std::string&) override {}
};

std::shared_ptr<pugi::xml_document> bigMap() {
    std::ostringstream s;
    s << R"(<map width="600" height="25" tilewidth="32" tileheight="32" texture="terrain/ground"><objectgroup name="hit_layer">)";
    // Pieces start 128 px apart and are 120 px wide: the last, at 149 * 128 = 19072, ends at
    // 19192, just inside the map's 600 * 32 = 19200. Heights cycle through 600 down to 480, and
    // every third piece, 50 in all, is a "visible_stes".
    for (int i = 0; i < 150; ++i) {
        const char* mode = i % 3 == 0 ? "visible_stes" : "not_penetrate";
        s << "<object id=\"" << i << "\" x=\"" << i * 128 << "\" y=\"" << 600 - (i % 7) * 20
          << "\"><properties><property name=\"mode\" value=\"" << mode
          << "\"/></properties><polygon points=\"0,0 60,-20 120,0 120,40 60,60 0,40\"/></object>";
    }
    s << "</objectgroup></map>";
    auto doc = std::make_shared<pugi::xml_document>();
    // load_string parses a copy of its own, so the temporary string may go when the statement
    // ends.
    doc->load_string(s.str().c_str());
    return doc;
}
}  // namespace

static void BM_BuildLevel(benchmark::State& state) {
    auto src = std::make_shared<DocSource>();
    src->doc = bigMap();
    core::DataCore::otherAssets = src;
    // Parsed once and shared by all passes: the time below leaves out reading the XML.
    auto doc = src->doc;
    for (auto _ : state) {
        auto world = std::make_shared<display::World>("big");
        auto map = std::make_shared<tmx::Map>(doc, world);
        benchmark::DoNotOptimize(map->terrainBodies().size());
        state.counters["skinVertices"] = map->mapLayers().at(0)->_skin->numVertices();
        // Inside the timed loop, so teardown counts as part of the result.
        world->dispose();
    }
    // The static would otherwise keep the source and its document alive after the benchmark
    // returns.
    core::DataCore::otherAssets = nullptr;
}
BENCHMARK(BM_BuildLevel)->Unit(benchmark::kMillisecond);

static void BM_WorldStep(benchmark::State& state) {
    auto src = std::make_shared<DocSource>();
    src->doc = bigMap();
    core::DataCore::otherAssets = src;
    auto stage = std::make_shared<platform::display::Stage>(978, 550);
    platform::display::Stage::setCurrent(stage);
    auto world = std::make_shared<display::World>("big");
    stage->addChild(world);
    platform::runtime::Event e("enterFrame");
    // The handler is called directly with one reused event, so the stage's own dispatch is not
    // timed.
    for (auto _ : state) world->onFrameUpdate(&e);
    world->removeFromParent();
    world->dispose();
    // The stage and the asset source are cleared only once the world is disposed, so its teardown
    // still finds both.
    platform::display::Stage::setCurrent(nullptr);
    core::DataCore::otherAssets = nullptr;
}
BENCHMARK(BM_WorldStep)->Unit(benchmark::kMicrosecond);
