/*
 * Loads role descriptions one after another, then the files they name in one batch, and later
 * releases files that no needed role uses. Callers queue paths with load and then call start; next
 * works through _roleList, and once it is empty loadOtherData fills the store's queue.
 * _xmlRoleData keeps the parsed descriptions, while _assetsReference keeps the file paths for each
 * role. Those paths drive release, so a file missing from them is not released with its role.
 */
#include "qxgame/utils/RoleAssestManage.hpp"

#include <algorithm>

#include <pugixml.hpp>

#include "platform/runtime/ClassRegistry.hpp"
#include "platform/runtime/Trace.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/core/GameCore.hpp"
#include "qxgame/log.hpp"

namespace qxgame::utils {

using core::DataCore;
using platform::assets::baseName;
using platform::assets::Kind;

static bool contains(const std::string& s, const char* part) {
    return s.find(part) != std::string::npos;
}

static std::string replaceFirst(std::string s, const std::string& from, const std::string& to) {
    size_t i = s.find(from);
    if (i != std::string::npos) s.replace(i, from.size(), to);
    return s;
}

std::string RoleAssestManage::getTargetName(const std::string& url) {
    return baseName(url);
}

// The duplicate check covers only paths still waiting in the list, not those already taken out by
// next.
void RoleAssestManage::load(const std::string& url) {
    for (auto& w : _roleList)
        if (w.path == url) return;
    _roleList.push_back({getTargetName(url), url});
    log("角色加载：", url);
}

void RoleAssestManage::start(std::function<void(double)> onPro) {
    _back = std::move(onPro);
    next();
}

void RoleAssestManage::next() {
    if (_roleList.empty()) {
        loadOtherData();
        return;
    }
    Waiting w = _roleList.front();
    // The entry is taken out before the fetch, so that the callback's call to next moves on to the
    // following one.
    _roleList.erase(_roleList.begin());
    std::weak_ptr<platform::assets::AssetStore> weak = _assets;
    _assets->fetchText(w.path, [this, w, weak](bool ok, std::string text) {
        // Once the store is gone the callback returns before it touches this.
        if (!weak.lock()) return;
        // A description that cannot be fetched is skipped, so the load still completes.
        if (!ok)
            platform::runtime::trace("角色描述无法读取：" + w.path + " " + text);
        else
            addRoleData(w.name, text);
        next();
    });
}

// Each "bind" element puts a further description into _roleList. This has to happen before the
// callback calls next, which would otherwise see an empty list and go on to the files too early.
void RoleAssestManage::addRoleData(const std::string& target, const std::string& data) {
    log("add", target, "to roleData");
    auto doc = std::make_shared<pugi::xml_document>();
    auto r = doc->load_buffer(data.data(), data.size());
    if (!r) platform::runtime::trace("角色描述解析失败：" + target + " " + r.description());
    _xmlRoleData[target] = doc;
    for (auto b : doc->document_element().children("bind"))
        load(DataCore::webAssetsPath + core::GameCore::loadHeader() + b.attribute("path").value());
}

void RoleAssestManage::loadOtherData() {
    std::string head = DataCore::webAssetsPath + core::GameCore::loadHeader();
    for (auto& [name, doc] : _xmlRoleData) {
        // A role with an entry here had its files queued by an earlier run.
        if (_assetsReference.count(name)) continue;
        std::vector<std::string> list;
        pugi::xml_node root = doc->document_element();
        std::string skeleton;
        // A description's own files are the children of its content elements.
        std::vector<pugi::xml_node> content;
        for (auto group : root.children("content"))
            for (auto c : group.children())
                if (c.type() == pugi::node_element) content.push_back(c);
        // The skeleton name is needed before any file is judged, since the texture may be listed
        // ahead of it; hence two passes. "role/hero_ske.json" gives "hero".
        for (auto c : content) {
            std::string p = c.attribute("path").value();
            if (contains(p, "_ske")) {
                std::string file = p.substr(p.rfind('/') == std::string::npos ? 0 : p.rfind('/') + 1);
                skeleton = file.substr(0, file.rfind('_'));
            }
        }
        for (auto c : content) {
            std::string p = c.attribute("path").value();
            if (!contains(p, "_ske.json") && !skeleton.empty() && DataCore::hasDragon(skeleton)) continue;
            list.push_back(p);
            _assets->enqueue(head + p);
        }
        // Pushed only after the file loop, so that the hasDragon test there is not affected by
        // this role's own push.
        if (std::string(root.attribute("type").value()) == "dragonbone" && !skeleton.empty() &&
            !DataCore::hasDragon(skeleton))
            DataCore::pushDragon(skeleton);
        for (auto group : root.children("loads"))
            for (auto c : group.children()) {
                if (c.type() != pugi::node_element) continue;
                std::string p = c.attribute("path").value();
                // A sprites path has no extension and stands for an xml plus its picture. With
                // compressed effects "effect/a" becomes "atf_effect/a.xml" and "atf_effect/a.atf".
                if (std::string(c.name()) == "sprites") {
                    std::string pic = ".png";
                    if (IS_COMPRESSED_EFFECT && contains(p, "effect")) {
                        p = replaceFirst(p, "effect", "atf_effect");
                        pic = ".atf";
                    }
                    if (std::find(list.begin(), list.end(), p + ".xml") != list.end()) continue;
                    list.push_back(p + ".xml");
                    list.push_back(p + pic);
                    _assets->enqueue(head + p + ".xml");
                    _assets->enqueue(head + p + pic);
                } else {
                    list.push_back(p);
                    _assets->enqueue(head + p);
                }
            }
        // The ai file is not added to the list, so removeRole leaves it in the store.
        if (auto ai = root.attribute("ai")) _assets->enqueue(std::string("data/ai/") + ai.value());
        _assetsReference[name] = std::move(list);
    }
    // The copy lets the progress callback work without this. DataCore::onProgress sees each value
    // first, and a true result keeps it from the caller.
    auto back = _back;
    _assets->loadQueue([back](double r) {
        if (!DataCore::onProgress(r) && back) back(r);
    });
}

std::shared_ptr<pugi::xml_document> RoleAssestManage::getXmlData(const std::string& pname) const {
    auto it = _xmlRoleData.find(pname);
    return it == _xmlRoleData.end() ? nullptr : it->second;
}

// A description decides first, and within it a "class" element goes before the type: a registered
// src is used as is, an unregistered one falls back to the sprite class. Without a description,
// skeleton JSON under the target's name plus "_ske" selects the dragon class; otherwise there is
// no class.
std::optional<std::string> RoleAssestManage::getClass(const std::string& target) const {
    auto doc = getXmlData(target);
    if (doc) {
        pugi::xml_node root = doc->document_element();
        if (auto cls = root.child("class")) {
            std::string src = cls.attribute("src").value();
            if (platform::runtime::ClassRegistry::global().has(src)) {
                log("自定义类", src);
                return src;
            }
            return defalutSpriteRoleClass;
        }
        if (std::string(root.attribute("type").value()) == "dragonbone") return defalutDragonRoleClass;
        return defalutSpriteRoleClass;
    }
    if (DataCore::otherAssets && !DataCore::otherAssets->getJSON(target + "_ske").isNullish())
        return defalutDragonRoleClass;
    return std::nullopt;
}

// The pointer leads into _assetsReference and must not be used after removeRole has erased that
// role.
const std::vector<std::string>* RoleAssestManage::referenceList(const std::string& target) const {
    auto it = _assetsReference.find(target);
    return it == _assetsReference.end() ? nullptr : &it->second;
}

void RoleAssestManage::clear(const std::vector<std::string>& need) {
    std::vector<std::string> keep;
    for (auto& n : need)
        if (auto* l = referenceList(n)) keep.insert(keep.end(), l->begin(), l->end());
    // Names are collected first because removeRole erases from _assetsReference, which must not
    // happen while that map is being walked.
    std::vector<std::string> release;
    for (auto& [name, list] : _assetsReference)
        if (std::find(need.begin(), need.end(), name) == need.end()) release.push_back(name);
    for (auto& r : release) removeRole(r, need, keep);
}

// Compares base names rather than paths, because the store is keyed by base name: two paths ending
// in the same name share one entry.
bool RoleAssestManage::cheakNeed(const std::string& fileName, const std::vector<std::string>& need) const {
    for (auto& n : need)
        if (auto* l = referenceList(n))
            for (auto& p : *l)
                if (baseName(p) == fileName) return true;
    return false;
}

void RoleAssestManage::removeRole(const std::string& target, const std::vector<std::string>& need,
                                  const std::vector<std::string>& arr) {
    auto it = _assetsReference.find(target);
    if (it == _assetsReference.end()) return;
    for (auto& p : it->second) {
        std::string name = baseName(p);
        // A file stays if a needed role lists the same path or another path with the same base
        // name.
        if (std::find(arr.begin(), arr.end(), p) != arr.end() || cheakNeed(name, need)) continue;
        for (Kind k : {Kind::Texture, Kind::Xml, Kind::Atlas}) _assets->remove(k, name);
        _xmlRoleData.erase(name);
    }
    _assetsReference.erase(target);
}

// The roles are removed one by one before the maps are cleared, since their lists tell which files
// to drop from the store.
void RoleAssestManage::clearAllRoleData() {
    std::vector<std::string> all;
    for (auto& [n, l] : _assetsReference) all.push_back(n);
    for (auto& n : all) removeRole(n);
    _roleList.clear();
    _xmlRoleData.clear();
    _assetsReference.clear();
}

}  // namespace qxgame::utils
