#pragma once
// What the world benchmarks share: the demo's files, an asset store of documents made in
// memory, and a heap-allocation counter.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <new>
#include <sstream>
#include <stdexcept>
#include <string>

#include <pugixml.hpp>

#include "platform/assets/AssetStore.hpp"
#include "platform/display/Texture.hpp"
#include "platform/runtime/Json.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/utils/MapAssestManage.hpp"
#include "qxgame/utils/RoleAssestManage.hpp"

namespace bench {

// The bundled demo folder: the one the build names when it is there, else the first
// "assets/demo" above the working folder or the program. Not __FILE__: compiler caches make it
// relative to the build folder.
inline std::filesystem::path demoRoot() {
    namespace fs = std::filesystem;
    std::error_code ec;
    auto isDemo = [&](const fs::path& p) { return fs::is_regular_file(p / "project.xml", ec); };
#ifdef MUDRIK_DEFAULT_ASSETS
    if (isDemo(MUDRIK_DEFAULT_ASSETS)) return MUDRIK_DEFAULT_ASSETS;
#endif
    for (fs::path start : {fs::current_path(ec), fs::read_symlink("/proc/self/exe", ec).parent_path()})
        for (fs::path p = start; !p.empty(); p = p.parent_path()) {
            if (isDemo(p / "assets/demo")) return p / "assets/demo";
            if (p == p.parent_path()) break;
        }
    throw std::runtime_error("benchmark: no assets/demo folder above the working folder or the program");
}

// A file of the bundled demo, as text; a missing file throws with its path.
inline std::string demoText(const std::string& rel) {
    auto file = demoRoot() / rel;
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("benchmark: cannot read " + file.string());
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A file of the framework's sprite hero the tests play (the demo's own hero is skeletal).
inline std::string spriteHeroText(const std::string& file) {
    return demoText("../../tests/fixtures/sprite_hero/" + file);
}

inline std::shared_ptr<pugi::xml_document> xmlDoc(const std::string& text) {
    auto d = std::make_shared<pugi::xml_document>();
    d->load_string(text.c_str());
    return d;
}

// A level of one floor, 3200 px wide, at y 600.
inline const char* const kFlatMap =
    R"(<map width="100" height="25" tilewidth="32" tileheight="32"><objectgroup name="hit_layer">)"
    R"(<object id="1" x="0" y="600"><properties><property name="mode" value="not_penetrate"/></properties>)"
    R"(<polygon points="0,0 3200,0 3200,40 0,40"/></object></objectgroup></map>)";

// Documents, JSON and atlases by name; a name it lacks gives none.
class BenchAssets : public qxgame::core::AssetSource {
public:
    std::map<std::string, std::shared_ptr<pugi::xml_document>> xml;
    std::map<std::string, platform::runtime::Value> json;
    std::map<std::string, std::shared_ptr<platform::display::TextureAtlas>> atlases;
    std::shared_ptr<pugi::xml_document> getXml(const std::string& n) override {
        auto it = xml.find(n);
        return it == xml.end() ? nullptr : it->second;
    }
    platform::runtime::Value getJSON(const std::string& n) override {
        auto it = json.find(n);
        return it == json.end() ? platform::runtime::Value::null() : it->second;
    }
    std::shared_ptr<platform::display::TextureAtlas> getTextureAtlas(const std::string& n) override {
        auto it = atlases.find(n);
        return it == atlases.end() ? nullptr : it->second;
    }
    void addXml(const std::string&, std::shared_ptr<pugi::xml_document>) override {}
    void removeXml(const std::string&) override {}
};

// A skeletal role "hero" of one bone and every action a role plays, from the description text
// given: its skeleton and atlas in the store and the factory, its description in the role loader.
inline void installSkeletalHero(BenchAssets& src, const char* description) {
    namespace rt = platform::runtime;
    auto ske = rt::parseJson(
        R"({"name":"hero","version":"5.5","frameRate":10,"armature":[{"name":"hero","type":"Armature","bone":[{"name":"root"}],"slot":[{"name":"body","parent":"root"}],"skin":[{"name":"","slot":[{"name":"body","display":[{"name":"body","transform":{"y":-50}}]}]}],"animation":[{"name":"待机","duration":10,"playTimes":0,"bone":[]},{"name":"行走","duration":5,"playTimes":0,"bone":[]},{"name":"跑步","duration":12,"playTimes":0,"bone":[]},{"name":"跳跃","duration":3,"playTimes":0,"bone":[]},{"name":"降落","duration":3,"playTimes":0,"bone":[]},{"name":"落地","duration":3,"playTimes":0,"bone":[]},{"name":"防御","duration":3,"playTimes":0,"bone":[]},{"name":"受伤","duration":3,"playTimes":0,"bone":[]},{"name":"打飞","duration":3,"playTimes":0,"bone":[]},{"name":"倒落","duration":3,"playTimes":0,"bone":[]},{"name":"起身","duration":3,"playTimes":0,"bone":[]},{"name":"普通攻击","duration":4,"playTimes":0,"bone":[]},{"name":"空中攻击","duration":3,"playTimes":0,"bone":[]},{"name":"旋风","duration":3,"playTimes":0,"bone":[]},{"name":"挣脱","duration":3,"playTimes":0,"bone":[]},{"name":"飞踢","duration":3,"playTimes":0,"bone":[]},{"name":"冲刺","duration":3,"playTimes":0,"bone":[]}]}]})");
    auto tex = rt::parseJson(
        R"({"name":"hero","imagePath":"hero_tex.png","width":20,"height":100,"SubTexture":[{"name":"body","x":0,"y":0,"width":20,"height":100}]})");
    src.json["hero_ske"] = ske;
    src.json["hero_tex"] = tex;
    qxgame::core::DataCore::assetsMap = std::make_shared<qxgame::utils::MapAssestManage>(
        std::make_shared<platform::assets::AssetStore>(std::filesystem::temp_directory_path()));
    qxgame::core::DataCore::assetsMap->roles->addRoleData("hero", description);
    qxgame::core::DataCore::_factory->parseSkeletonData(rt::toJson(ske));
    qxgame::core::DataCore::_factory->parseTextureAtlasData(
        rt::toJson(tex), platform::display::Texture::fromColor(64, 64, 0xFFFFFFFF));
}

}  // namespace bench

// Replaces the global allocation functions of the benchmark program with counting ones; use
// once, at file scope, in a program that reports allocations per step.
#define MUDRIK_BENCH_COUNT_ALLOCATIONS()                \
    static size_t gAllocs = 0;                          \
    void* operator new(size_t n) {                      \
        ++gAllocs;                                      \
        if (void* p = std::malloc(n ? n : 1)) return p; \
        throw std::bad_alloc();                         \
    }                                                   \
    void operator delete(void* p) noexcept {            \
        std::free(p);                                   \
    }                                                   \
    void operator delete(void* p, size_t) noexcept {    \
        std::free(p);                                   \
    }
