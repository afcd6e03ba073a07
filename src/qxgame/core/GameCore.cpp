/*
 * Takes the game from a created display root to a running world. The constructor fills the static
 * access points; onRootCreated prepares scenes, data and script, then loads the project file and
 * what it lists, and GAME_CORE_INIT_COMPLETE ends that chain. Map loading is a second chain:
 * initTMXMap or loadTMXMap settles the map name, target and role list, the shared map store loads
 * them, and its callback goes on to createWorld unless the caller of initTMXMap gave its own
 * onCreate. The callbacks of both chains capture this, so the core has to outlive pending loads.
 */
#include "qxgame/core/GameCore.hpp"

#include "platform/anim/Juggler.hpp"
#include "platform/display/TextField.hpp"
#include "platform/runtime/ClassRegistry.hpp"
#include "platform/runtime/Clock.hpp"
#include "platform/runtime/Trace.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/core/SceneCore.hpp"
#include "qxgame/core/WDAssetsManager.hpp"
#include "qxgame/debug/Debug.hpp"
#include "qxgame/debug/QXError.hpp"
#include "qxgame/display/World.hpp"
#include "qxgame/event/GameEvents.hpp"
#include "qxgame/log.hpp"
#include "qxgame/script/Script.hpp"
#include "qxgame/utils/MapAssestManage.hpp"

namespace qxgame::core {

using event::GameCoreEvent;
using platform::runtime::Value;

GameCore::GameCore(std::string configPath, std::shared_ptr<platform::display::Stage> stage,
                   platform::runtime::EventDispatcher& nativeStage, bool useGl)
    : GameRenderCore(std::move(stage), useGl), _configPath(std::move(configPath)) {
    // The access points are static, so constructing another core replaces the sound and keyboard
    // cores for the whole program.
    currentCore = this;
    soundCore = std::make_unique<SoundCore>();
    keyCore = std::make_unique<KeyCore>(nativeStage);
    // A broken install says which files failed, in the stage's top-left corner.
    DataCore::showErrorText = [this](const std::string& text) {
        std::weak_ptr<platform::display::Stage> weak = this->stage();
        // The text is shown later, after DataCore::delay divided by 1000. The stage is captured
        // weakly because it may be gone by the time the call fires.
        platform::anim::Juggler::shared().delayedCall(
            [weak, text] {
                auto st = weak.lock();
                if (!st) return;
                platform::display::TextFormat f;
                f.font = "Verdana";
                f.size = 12;
                f.color = 0x00FF00;
                f.horizontalAlign = "left";
                st->addChild(platform::display::TextField::create(800, 64, text, f));
            },
            DataCore::delay / 1000.0);
    };
}

GameCore::~GameCore() {
    // The function captures this, so it is emptied before the core goes away.
    DataCore::showErrorText = nullptr;
    if (currentCore == this) currentCore = nullptr;
    // The keyboard core's destructor removes its listeners from the native stage, so that
    // dispatcher must still exist here.
    keyCore.reset();
    soundCore.reset();
}

// Keeps the static reference and the script name "world" in step; a null world is published to
// scripts as null. Before the interpreter exists only the reference changes.
void GameCore::currentWorld(std::shared_ptr<display::World> w) {
    _currentWorld = w;
    if (script::Script::vm)
        script::Script::addAPI(
            "world", w ? Value(std::static_pointer_cast<platform::runtime::HostObject>(w)) : Value::null());
}

void GameCore::onRootCreated() {
    SceneCore::init(root());
    DataCore::init();
    if (initScript)
        initScript();
    else
        script::Script::init(Value());
    if (_configPath.empty()) {
        // Without a project file start-up completes on the next turn of the event loop.
        platform::anim::Juggler::shared().delayedCall(
            [this] {
                DataCore::initData();
                dispatchEventWith(GameCoreEvent::GAME_CORE_INIT_COMPLETE);
            },
            0.0005, this);
        return;
    }
    auto store = DataCore::otherStore();
    store->enqueue(_configPath);
    // Progress below 1 is ignored: the list of further files can be read only once the project
    // file itself is in.
    store->loadQueue([this](double r) {
        if (r < 1) return;
        loadProjectFiles();
    });
}

void GameCore::loadProjectFiles() {
    DataCore::setConfig(DataCore::getXml(platform::assets::baseName(_configPath)));
    auto loads = DataCore::config->getLoads();
    for (auto& p : loads) log("GameCore Data:", p);
    DataCore::assetsBundle->enqueueOtherAssets(loads);
    // The manager's gate passes no progress on once a load error is recorded.
    DataCore::assetsBundle->loadQueue([this](double r) {
        if (r >= 1) {
            // Order matters to listeners: FILELOADED goes out before initData runs,
            // GAME_CORE_INIT_COMPLETE after it and after the loading picture is cleared. The final
            // LOAD_NUMBER with 1 therefore arrives last.
            dispatchEventWith(GameCoreEvent::FILELOADED);
            DataCore::initData();
            if (clearLoadingPicture) clearLoadingPicture();
            dispatchEventWith(GameCoreEvent::GAME_CORE_INIT_COMPLETE);
        }
        dispatchEventWith(GameCoreEvent::LOAD_NUMBER, true, Value(r));
    });
}

// Cuts at the last dot: "town.tmx" gives "town", "a.b.tmx" gives "a.b", and a name without a dot
// is returned unchanged.
static std::string withoutExtension(const std::string& file) {
    size_t dot = file.rfind('.');
    return dot == std::string::npos ? file : file.substr(0, dot);
}

void GameCore::initTMXMap(const std::string& dic, const std::optional<std::string>& pmainMap,
                          const std::optional<std::string>& pTarget,
                          const std::optional<std::vector<std::string>>& roles, OnCreate onCreate) {
    // The role list is chosen by priority: testRoles, then testRole, then the roles argument, then
    // the remembered _roleAssets.
    std::vector<std::string> list = testRole ? std::vector<std::string>{*testRole}
                                    : roles  ? *roles
                                             : _roleAssets;
    if (testRoles) list = *testRoles;
    // Kept for later loadTMXMap calls as well: "ch1" becomes "ch1/", so "town.tmx" is fetched from
    // webAssetsPath + "ch1/tmx/town.tmx".
    _loadHeader = dic.empty() ? "" : dic + "/";
    // A saved map wins over the project's main map and brings its saved target along; the main map
    // is used only when nothing was saved. Arguments passed by the caller override either value.
    std::optional<std::string> map = DataCore::getString("saveMap");
    std::optional<std::string> target;
    if (!map && DataCore::config)
        map = DataCore::config->getMainMap();
    else
        target = DataCore::getString("saveMapTarget");
    if (pmainMap) map = pmainMap;
    if (pTarget) target = pTarget;
    std::string file = map.value_or("");
    dispatchEventWith(GameCoreEvent::WORLD_LOADING_START, false, Value(file));
    auto maps = DataCore::assetsMap;
    maps->loadMap(
        DataCore::webAssetsPath + _loadHeader + "tmx/" + file,
        [this, file, target, list, onCreate](int) {
            std::string mapName = withoutExtension(file);
            if (onCreate)
                onCreate(mapName, target, list);
            else
                createWorldReporting(mapName, target, list);
        },
        &list);
}

void GameCore::loadTMXMap(const std::string& urlIn, const std::optional<std::string>& target, bool isSave,
                          const std::optional<std::vector<std::string>>& rolesIn) {
    std::optional<std::vector<std::string>> roles = rolesIn;
    auto& roleLoader = *DataCore::assetsMap->roles;
    if (testRole) {
        roles = std::vector<std::string>{*testRole};
        roleLoader.removeRole(*testRole);
    }
    if (testRoles) {
        roles = *testRoles;
        for (auto& r : *testRoles) roleLoader.removeRole(r);
    }
    std::string url = urlIn;
    // An empty url means the current map again: a world whose targetName is "town" reloads
    // "town.tmx".
    if (url.empty() && _world) url = _world->targetName() + ".tmx";
    std::vector<std::string> list = roles ? *roles : _roleAssets;
    // The old world is told to stop before the load starts, yet _world keeps pointing at it until
    // createWorld puts the new one in its place.
    if (_world) _world->discarded();
    dispatchEventWith(GameCoreEvent::WORLD_LOADING_START, false, Value(url));
    DataCore::assetsMap->loadMap(
        DataCore::webAssetsPath + _loadHeader + "tmx/" + url,
        [this, url, target, list](int) { createWorldReporting(withoutExtension(url), target, list); }, &list);
    if (isSave) {
        // The url is saved with its extension, the form initTMXMap reads back from "saveMap". The
        // save happens as soon as the load has been requested, without waiting for the world.
        DataCore::updateValue("saveMap", Value(url));
        DataCore::updateValue("saveMapTarget", target ? Value(*target) : Value::null());
        DataCore::save();
    }
}

void GameCore::createWorld(const std::string& mapName, const std::optional<std::string>& targetName,
                           const std::optional<std::vector<std::string>>& roles) {
    if (_world) _world->clearKeyLient();
    auto doc = DataCore::assetsMap->assets->getXml(mapName);
    std::string cls = display::World::defalutClass;
    // The world class comes from the "world" attribute on the map's root element. A missing
    // attribute or the literal "<null>" selects the default class, while a name that is not
    // registered throws before anything is built.
    pugi::xml_attribute attr = doc ? doc->document_element().attribute("world") : pugi::xml_attribute();
    if (attr) {
        log("世界类:", attr.value());
        std::string name = attr.value();
        if (name != "<null>") {
            if (!platform::runtime::ClassRegistry::global().has(name))
                throw debug::QXError("世界类" + name + "未定义");
            cls = name;
        }
    } else {
        log("世界类:no find!");
    }
    Value args[] = {Value(mapName), targetName ? Value(*targetName) : Value::null()};
    auto world = platform::runtime::ClassRegistry::global().create<display::World>(cls, args);
    // A registered class may still yield no world; the default class is then tried with the same
    // arguments before giving up.
    if (!world)
        world = platform::runtime::ClassRegistry::global().create<display::World>(
            display::World::defalutClass, args);
    if (!world) throw debug::QXError("世界类" + cls + "未定义");
    // A list passed in becomes the remembered one, so a later load without roles reuses it.
    if (roles) _roleAssets = *roles;
    world->createRole(roles ? *roles : _roleAssets);
    world->setScale(display::World::worldScale);
    world->setTouchable(false);
    // The new world is published before the scene changes and before WORLD_CREATED, so listeners
    // and scripts already find it as the current one.
    _world = world;
    currentWorld(world);
    SceneCore::replaceScene(world);
    dispatchEventWith(GameCoreEvent::WORLD_CREATED);
}

void GameCore::createWorldReporting(const std::string& mapName, const std::optional<std::string>& targetName,
                                    const std::vector<std::string>& roles) {
    // The load ends in an asset callback: an unknown world class is reported there and the
    // screen stays as it was.
    try {
        // Only QXError is caught here; any other exception passes on to the caller of the load
        // callback.
        createWorld(mapName, targetName, roles);
    } catch (const debug::QXError& e) {
        platform::runtime::trace(e.what());
    }
}

// Answers with the same name when the registry knows it, so callers can test the result instead of
// catching an error.
std::optional<std::string> GameCore::getClass(const std::string& className) {
    if (!platform::runtime::ClassRegistry::global().has(className)) return std::nullopt;
    log("自定义类", className);
    return className;
}

void GameCore::physicsDebug(bool on) {
    debug::Debug::IS_DRAW_DEBUG_PHYSICS = on;
}
void GameCore::clearSaveData() {
    // Raises a flag only; no stored value is touched here.
    debug::Debug::IS_UNSAVE = true;
}

// Does nothing without a world, so repeated calls are harmless. Only the core's own reference is
// dropped; the static current world changes through its setter alone.
void GameCore::removeWorld() {
    if (!_world) return;
    _world->discarded();
    _world = nullptr;
}

}  // namespace qxgame::core
