#include "qxgame/core/DataCore.hpp"

#include "platform/anim/Juggler.hpp"
#include "platform/crypto/Crypto.hpp"
#include "platform/display/Stage.hpp"
#include "platform/files/Files.hpp"
#include "platform/runtime/Convert.hpp"
#include "platform/runtime/Json.hpp"
#include "platform/runtime/Trace.hpp"
#include "platform/ui/LayoutBuilder.hpp"
#include "qxgame/core/IProgress.hpp"
#include "qxgame/core/WDAssetsManager.hpp"
#include "qxgame/data/GameFightData.hpp"
#include "qxgame/data/GamePropsData.hpp"
#include "qxgame/data/GameTroopData.hpp"
#include "qxgame/data/RoleAttributeData.hpp"
#include "qxgame/debug/Debug.hpp"
#include "qxgame/utils/MapAssestManage.hpp"

namespace qxgame::core {

using namespace platform::runtime;

void DataCore::initSave() {
    shareData = std::make_unique<LocalStore>(saveID, platform::files::Folders::applicationStorage());
    if (debug::Debug::IS_UNSAVE) shareData->clear();
    backSaveData();
}

void DataCore::fillSaveDefaults() {
    if (!_saveData.isObject()) _saveData = Value::object();
    Value p = _saveData.get("props");
    if (!toBoolean(p))
        _saveData.set("props", Value::object({{"material", Value::array()},
                                              {"consumables", Value::array()},
                                              {"crest", Value::array()},
                                              {"task", Value::array()}}));
    for (const char* k : {"roles", "statisticalProps"})
        if (_saveData.get(k).isNullish()) _saveData.set(k, Value::object());
}

Value* DataCore::find(const std::string& key) {
    if (!_saveData.isObject()) return nullptr;
    Value* v = _saveData.objectRef().find(key);
    return (v && !v->isNullish()) ? v : nullptr;
}

void DataCore::updateValue(const std::string& key, Value data, const std::optional<std::string>& child) {
    if (!_saveData.isObject()) _saveData = Value::object();
    if (!child) {
        _saveData.set(key, std::move(data));
        return;
    }
    Value holder = _saveData.get(*child);
    if (!toBoolean(holder)) {
        holder = Value::object();
        _saveData.set(*child, holder);
    }
    holder.set(key, std::move(data));
}

int32_t DataCore::getInt(const std::string& key, int32_t defaultValue) {
    Value* v = find(key);
    return v ? toInt32(*v) : defaultValue;
}

double DataCore::getNumber(const std::string& key, double defaultNumber) {
    Value* v = find(key);
    return v ? toNumber(*v) : defaultNumber;
}

std::optional<std::string> DataCore::getString(const std::string& key) {
    Value* v = find(key);
    if (!v) return std::nullopt;
    return toString(*v);
}

bool DataCore::getBoolean(const std::string& key) {
    Value* v = find(key);
    return v && toBoolean(*v);
}

Value DataCore::getArray(const std::string& key, Value defaultArr) {
    Value* v = find(key);
    if (!v) return defaultArr;
    return v->isArray() ? *v : Value::null();
}

Value DataCore::getObject(const std::string& key) {
    Value* v = find(key);
    return v ? *v : Value::null();
}

void DataCore::save() {
    if (!_saveData.isObject()) _saveData = Value::object();
    if (troop) {
        for (auto& set : troop->getAttrudetes()) {
            Value roles = _saveData.get("roles");
            if (!roles.isObject()) {
                roles = Value::object();
                _saveData.set("roles", roles);
            }
            std::string t = set->target.value_or("");
            roles.objectRef().erase(t);
            roles.set(t, set->toObject());
        }
    }
    savePropsDatas();
    if (!shareData) return;
    Json& stored = shareData->data();
    for (auto& [k, v] : _saveData.objectRef().entries()) {
        if (v.isUndefined() || v.isFunction() || v.isHost()) {
            stored[k] = nullptr;
            continue;
        }
        // A value holding itself cannot be written; the stored copy of that key stays.
        try {
            stored[k] = toJson(v);
        } catch (const std::exception& e) {
            trace("DataCore: save key " + k + " not written: " + e.what());
        }
    }
    // A refused write keeps the previous copy on disk; the in-memory save is untouched.
    if (!shareData->flush())
        trace("DataCore: the save could not be written to " + shareData->path().string());
}

void DataCore::savePropsDatas() {
    if (!props) return;
    if (!_saveData.isObject()) _saveData = Value::object();
    _saveData.objectRef().erase("props");
    _saveData.set("props", props->getSaveData());
}

void DataCore::backSaveData() {
    if (!shareData) {
        _saveData = Value::object();
        return;
    }
    _saveData = fromJson(shareData->data());
    if (!_saveData.isObject()) _saveData = Value::object();
}

void DataCore::clear(bool flush) {
    if (shareData) {
        if (flush) {
            shareData->clear();
            shareData->flush();
        } else {
            shareData->data() = platform::runtime::Json::object();
        }
    }
    _saveData = Value::object();
    props = std::make_shared<data::GamePropsData>();
    if (troop) troop->reset();
}

std::shared_ptr<data::RoleAttributeData> DataCore::getRoleConfig(const std::string& target, bool isNew) {
    if (!isNew && troop)
        if (auto live = troop->getAttrudete(target)) return live;
    auto set = std::make_shared<data::RoleAttributeData>(target);
    Value roles = getObject("roles");
    if (roles.isObject()) {
        Value entry = roles.get(target);
        if (entry.isObject())
            for (auto& [k, v] : entry.objectRef().entries()) set->setValue(k, toInt32(v));
    }
    return set;
}

void DataCore::statisticalProps(const std::string& target) {
    Value stats = getObject("statisticalProps");
    if (!stats.isObject()) {
        stats = Value::object();
        updateValue("statisticalProps", stats);
    }
    int32_t n = toInt32(stats.get(target));
    stats.set(target, Value(n == 0 ? 1 : n + 1));
}

int32_t DataCore::getStatisticalProps(const std::string& target) {
    Value stats = getObject("statisticalProps");
    if (!stats.isObject()) {
        stats = Value::object();
        updateValue("statisticalProps", stats);
    }
    return toInt32(stats.get(target));
}

std::string DataCore::formBase64(const Value& ob) {
    return platform::crypto::base64Encode(stringifyJson(ob));
}

std::shared_ptr<pugi::xml_document> DataCore::getXml(const std::string& name) {
    for (auto* s : {&otherAssets, &mapAssets})
        if (*s)
            if (auto x = (*s)->getXml(name)) return x;
    return nullptr;
}

Value DataCore::getJSON(const std::string& name) {
    for (auto* s : {&otherAssets, &mapAssets})
        if (*s) {
            Value v = (*s)->getJSON(name);
            if (!v.isNullish()) return v;
        }
    return Value::null();
}

std::shared_ptr<platform::audio::Sound> DataCore::getSound(const std::string& name) {
    for (auto* s : {&otherAssets, &mapAssets})
        if (*s)
            if (auto x = (*s)->getSound(name)) return x;
    return nullptr;
}

std::shared_ptr<platform::display::Texture> StoreSource::getTexture(const std::string& name) {
    // The store also answers with atlas sub-textures; here only a picture of its own counts.
    return _store->has(platform::assets::Kind::Texture, name) ? _store->getTexture(name) : nullptr;
}

std::shared_ptr<platform::display::TextureAtlas> DataCore::getTextureAtlas(const std::string& name) {
    for (auto* s : {&otherAssets, &mapAssets})
        if (*s)
            if (auto x = (*s)->getTextureAtlas(name)) return x;
    return nullptr;
}

std::shared_ptr<platform::display::Texture> DataCore::getTexture(const std::string& name) {
    for (auto* s : {&otherAssets, &mapAssets})
        if (*s)
            if (auto x = (*s)->getTexture(name)) return x;
    if (auto atlas = getTextureAtlas(name)) return atlas->texture();
    return nullptr;
}

Value StoreSource::getJSON(const std::string& name) {
    auto j = _store->getJson(name);
    return j ? fromJson(*j) : Value::null();
}

std::string ConfigData::getMainMap() const {
    return _xml ? _xml->document_element().attribute("mapMain").value() : "";
}

std::vector<std::string> ConfigData::getLoads() const {
    std::vector<std::string> out;
    if (!_xml) return out;
    for (auto f : _xml->document_element().children("file")) out.emplace_back(f.attribute("path").value());
    return out;
}

std::string RUtils::annotationText(const std::string& str) {
    size_t i = str.find('#');
    return i == std::string::npos ? str : str.substr(i + 1);
}

std::string RUtils::getPathName(const std::string& path) {
    return platform::assets::baseName(path);
}

void DataCore::init() {
    initSave();
    assetsBundle =
        std::make_shared<WDAssetsManager>(platform::files::Folders::application(), !RUtils::isLocalGame());
    auto store = assetsBundle->otherAssets();
    store->addEventListener(platform::assets::AssetStore::IO_ERROR,
                            [](Event& e) { onDataError(toString(e.data)); });
    otherAssets = std::make_shared<StoreSource>(store);
    auto mapStore = std::make_shared<platform::assets::AssetStore>(platform::files::Folders::application());
    assetsMap = std::make_shared<utils::MapAssestManage>(mapStore);
    mapAssets = std::make_shared<StoreSource>(mapStore);
    _dragonParsings.clear();
    fillSaveDefaults();
}

void DataCore::parsingDragons() {
    auto names = std::move(_dragonParsings);
    _dragonParsings.clear();
    for (auto& n : names) parsingDragonAessets(n);
}

void DataCore::parsingDragonAessets(const std::string& name) {
    if (hasDragon(name)) return;
    Value ske = getJSON(name + "_ske");
    if (!ske.isObject()) return;
    _factory->removeSkeletonData(toString(ske.get("name")));
    _factory->parseSkeletonData(toJson(ske));
    Value tex = getJSON(name + "_tex");
    if (!tex.isObject()) return;
    _factory->removeTextureAtlasData(toString(tex.get("name")));
    parsingDragonTexture(name + "_tex");
}

void DataCore::parsingDragonTexture(const std::string& target) {
    Value tex = getJSON(target);
    if (!tex.isObject()) return;
    _factory->parseTextureAtlasData(toJson(tex), getTexture(target));
}

std::shared_ptr<platform::skeleton::ArmatureDisplay> DataCore::createDragonDisplay(const std::string& name,
                                                                                   bool isAuto) {
    auto d = _factory->buildArmatureDisplay(name);
    if (d && isAuto) platform::anim::Juggler::shared().add(d);
    return d;
}

std::shared_ptr<platform::display::DisplayObject> DataCore::buildUi(const std::string& uiName,
                                                                    bool trimLeadingSpace,
                                                                    Bindable* bindObject) {
    // Textures by name: the other-assets store first, as every lookup here.
    platform::ui::AssetLookup lookup;
    lookup.texture = [](std::string_view n) {
        std::string name(n);
        if (auto t = getTexture(name)) return t;
        auto store = otherStore();
        return store ? store->getTexture(name) : nullptr;
    };
    return platform::ui::build(getJSON(uiName), bindObject, lookup, {trimLeadingSpace, uiName});
}

std::shared_ptr<platform::assets::AssetStore> DataCore::otherStore() {
    auto s = std::dynamic_pointer_cast<StoreSource>(otherAssets);
    return s ? s->store() : nullptr;
}

void DataCore::initData() {
    props = std::make_shared<data::GamePropsData>(getPropsConfig());
    fightData = std::make_shared<data::GameFightData>(getXml("fight"));
    troop = std::make_shared<data::GameTroopData>();
}

bool DataCore::onProgress(double num) {
    auto* stage = platform::display::Stage::current();
    if (progress) {
        if (stage) stage->addChild(progress);  // on top
        if (auto* p = dynamic_cast<IProgress*>(progress.get())) p->onPro(num);
    }
    if (num >= 1 && _isError) {
        // The text reaches the stage once per failed queue, with or without a display.
        if (showErrorText) showErrorText(_errorMessage);
    } else if (num >= 1 && progress) {
        std::weak_ptr<platform::display::DisplayObject> shown = progress;
        platform::anim::Juggler::shared().delayedCall(
            [shown] {
                if (auto p = shown.lock()) p->removeFromParent();
            },
            delay / 1000.0);
    }
    return _isError;
}

void DataCore::clearMapRoleData() {
    if (!assetsMap) return;
    if (assetsMap->roles) assetsMap->roles->clearAllRoleData();
    assetsMap->clearAllMapData();
}

void DataCore::onDataError(const std::string& url) {
    trace(url);
    _isError = true;
    _errorMessage += "Load Error:" + url + "\n";
}

}  // namespace qxgame::core
