/*
 * Loads one map at a time: loadMap fetches the map document, onLoadMapAssest reads it and queues
 * the files it names, onMapAssets reports their progress, and nextMap takes the next waiting path
 * or moves on to the roles. Paths asked for while a load is running wait in _mapLoads, guarded by
 * _isLoading. The steps share _loadHead as the path prefix, _inAssets as the record of files
 * queued for the current map, and _roleLoads, which gathers role names across chained maps. The
 * completion callback stays in _back until the last map is done.
 */
#include "qxgame/utils/MapAssestManage.hpp"

#include <pugixml.hpp>

#include "platform/runtime/Convert.hpp"
#include "platform/runtime/Json.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/data/GameFightData.hpp"
#include "qxgame/log.hpp"
#include "qxgame/tmx/TMXData.hpp"
#include "qxgame/utils/AlertUtils.hpp"

namespace qxgame::utils {

using namespace platform;
using core::DataCore;
using runtime::Value;

MapAssestManage::MapAssestManage(std::shared_ptr<assets::AssetStore> a) : assets(std::move(a)) {
    // Files the map store cannot load are skipped; the load goes on without them.
    assets->addEventListener(assets::AssetStore::IO_ERROR, [](runtime::Event&) {});
    roles = std::make_shared<RoleAssestManage>(assets);
}

// Cuts at the first dot of the whole path, so "npc/a.1.xml" becomes "npc/a"; without a dot the
// path comes back unchanged.
static std::string cutAtFirstDot(const std::string& p) {
    size_t i = p.find('.');
    return i == std::string::npos ? p : p.substr(0, i);
}

void MapAssestManage::loadMap(const std::string& mapPath, std::function<void(int)> backFunc,
                              const std::vector<std::string>* needRoles) {
    if (_isLoading) {
        _mapLoads.push_back(mapPath);
        return;
    }
    // "res/tmx/m1.xml" gives the head "res/", to which later paths such as "bg/" are appended; a
    // path without "tmx" gives an empty head.
    size_t t = mapPath.find("tmx");
    _loadHead = t == std::string::npos ? std::string() : mapPath.substr(0, t);
    _currentLoadMapName = assets::baseName(mapPath);
    _isLoading = true;
    if (needRoles) {
        _roleAssets = *needRoles;
        _roleLoads = *needRoles;
    }
    // nextMap starts follow-up maps without a callback, so the stored one must survive a call that
    // brings none.
    if (backFunc) _back = std::move(backFunc);
    log("load map:", mapPath);
    assets->enqueue(mapPath);
    assets->loadQueue([this](double r) { onLoadMapAssest(r); });
}

// The first path carries the callback and the role list and starts the load; while it runs, the
// later calls just queue their paths.
void MapAssestManage::loadMaps(const std::vector<std::string>& mapPaths, std::function<void(int)> backFunc,
                               const std::vector<std::string>* needRoles) {
    for (size_t i = 0; i < mapPaths.size(); ++i) {
        if (i == 0)
            loadMap(mapPaths[i], backFunc, needRoles);
        else
            loadMap(mapPaths[i]);
    }
}

// Skips a file when the store already has an entry of its kind under the same base name; a png
// also counts as present when an atlas has that name. Other extensions are queued unconditionally.
void MapAssestManage::enqueueAssets(const std::vector<std::string>& paths) {
    for (auto& p : paths) {
        size_t dot = p.rfind('.');
        std::string ext = dot == std::string::npos ? "" : p.substr(dot + 1);
        std::string name = assets::baseName(p);
        bool queue;
        if (ext == "xml")
            queue = !assets->has(assets::Kind::Xml, name);
        else if (ext == "png")
            queue = !assets->has(assets::Kind::Texture, name) && !assets->has(assets::Kind::Atlas, name);
        else if (ext == "json")
            queue = !assets->has(assets::Kind::Json, name);
        else
            queue = true;
        if (!queue) continue;
        assets->enqueue(p);
        _inAssets.push_back(p);
    }
}

void MapAssestManage::onLoadMapAssest(double num) {
    if (num < 1) return;
    _inAssets.clear();
    auto doc = assets->getXml(_currentLoadMapName);
    if (!doc) {
        AlertUtils::show("地图不存在", "错误");
        // Without this reset every later loadMap would only queue its path and start nothing.
        _isLoading = false;
        return;
    }
    // Works on a repaired copy with "/" separators, which the search for the last "/" below relies
    // on; the stored document keeps its own text.
    auto map = tmx::TMXData::repair(*doc);
    pugi::xml_node root = map->document_element();
    const std::string& head = _loadHead;

    if (auto bg = root.attribute("bg"); bg && backgroundConfig.isObject()) {
        Value set = backgroundConfig.get(bg.value());
        if (set.isArray())
            for (auto& item : set.arrayRef()) {
                std::string n = runtime::toString(item.get("name"));
                if (runtime::toString(item.get("type")) == "sound")
                    enqueueAssets({head + "bgm/" + n + ".mp3"});
                else
                    enqueueAssets({head + "bg/" + n + ".png"});
            }
    }
    if (auto tex = root.attribute("texture"); tex && std::string(tex.value()) != "<null>")
        enqueueAssets({head + tex.value() + ".xml", head + tex.value() + ".png"});
    for (auto a : root.child("assets").children()) enqueueAssets({head + a.attribute("path").value()});

    for (auto prop : root.child("properties").children("property")) {
        if (std::string(prop.attribute("name").value()) != "extend") continue;
        std::string err;
        Value ext = runtime::parseJson(prop.attribute("value").value(), &err);
        if (!ext.isObject()) {
            log("extend 无法解析", _currentLoadMapName, err);
            continue;
        }
        std::vector<Value> npcLists;
        // With a version, each layer of type "npc" names by its id the key of its own list;
        // otherwise there is a single list under "npc".
        if (runtime::toBoolean(ext.get("version"))) {
            Value layers = ext.get("layers");
            if (layers.isArray())
                for (auto& l : layers.arrayRef())
                    if (runtime::toString(l.get("type")) == "npc")
                        npcLists.push_back(ext.get(runtime::toString(l.get("id"))));
        } else {
            npcLists.push_back(ext.get("npc"));
        }
        for (auto& list : npcLists) {
            if (!list.isArray()) continue;
            for (auto& npc : list.arrayRef()) {
                std::string name = runtime::toString(npc.get("name"));
                std::string path = npc.get("path").isString() ? npc.get("path").asString() : "";
                if (DataCore::fightData && DataCore::fightData->hasData(name)) {
                    _roleLoads.push_back(name);
                } else if (path.find("_tex") != std::string::npos) {
                    // "npc/a_tex.json" is cut to "npc/a_tex"; this queues "npc/a_ske.json",
                    // "npc/a_tex.json" and "npc/a_tex.png" and pushes the dragon name "a".
                    std::string cut = cutAtFirstDot(path);
                    std::string ske = cut;
                    ske.replace(ske.find("_tex"), 4, "_ske");
                    enqueueAssets({head + ske + ".json", head + cut + ".json", head + cut + ".png"});
                    std::string file =
                        cut.substr(cut.rfind('/') == std::string::npos ? 0 : cut.rfind('/') + 1);
                    DataCore::pushDragon(file.substr(0, file.rfind('_')));
                } else if (!path.empty()) {
                    enqueueAssets({head + path, head + cutAtFirstDot(path) + ".png"});
                }
            }
        }
        Value scenery = ext.get("scenery");
        if (scenery.isArray())
            for (auto& s : scenery.arrayRef()) {
                std::string path = runtime::toString(s.get("path"));
                enqueueAssets({head + path, head + cutAtFirstDot(path) + ".png"});
            }
    }
    // If everything was already in the store there is nothing to wait for, so the chain continues
    // directly.
    if (!_inAssets.empty())
        assets->loadQueue([this](double r) { onMapAssets(r); });
    else
        nextMap();
}

void MapAssestManage::onMapAssets(double num) {
    // Maps fill the first half of the bar and roles the second. With one map still waiting a
    // finished map reports 1 / 2 * 0.5 = 0.25, with none waiting 0.5.
    dispatchEventWith("load_number", false, Value(num / (static_cast<double>(_mapLoads.size()) + 1) * 0.5));
    if (num >= 1) nextMap();
}

void MapAssestManage::nextMap() {
    // Must be cleared before loadMap(next), which would otherwise put the path back into the
    // queue.
    _isLoading = false;
    if (!_mapLoads.empty()) {
        std::string next = _mapLoads.front();
        _mapLoads.erase(_mapLoads.begin());
        loadMap(next);
        return;
    }
    auto back = _back;
    if (!_roleLoads.empty()) {
        // Releases the files of roles that are not in the new list before the listed ones are
        // queued for loading.
        roles->clear(_roleLoads);
        for (auto& n : _roleLoads) roles->load(_loadHead + "role/" + n + ".data");
        roles->start([this, back](double r) {
            dispatchEventWith("load_number", false, Value(0.5 + r * 0.5));
            if (r >= 1) {
                DataCore::parsingDragons();
                if (back) back(0);
            }
        });
        return;
    }
    DataCore::parsingDragons();
    if (back) back(0);
}

void MapAssestManage::clearAllMapData() {
    assets->purge();
    _mapLoads.clear();
    _inAssets.clear();
    _roleLoads.clear();
}

}  // namespace qxgame::utils
