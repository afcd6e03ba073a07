/*
 * Carries the game from the core's first events to the first map, then looks after each world that
 * follows. The constructor fills slots, registrations and links before it listens to the core,
 * since the later steps draw on them. From there control mostly passes by callback: onInitCreate,
 * startGame, onSaveData, afterSave, goGame, and onLoad once the queued art is in. A start-up that
 * throws jumps straight to goGame, and _saveChecked decides whether the stored save may be
 * uploaded.
 */
#include "app/GameMain.hpp"

#include "app/FileWorker.hpp"
#include "game/actor/ActorInclude.hpp"
#include "game/actor/Props.hpp"
#include "game/data/AI.hpp"
#include "game/data/Game.hpp"
#include "game/data/GameHooks.hpp"
#include "game/data/LocalUserData.hpp"
#include "game/data/StoryFlags.hpp"
#include "game/other/DisplayHooks.hpp"
#include "game/other/GameMessage.hpp"
#include "game/other/GamePoltSelect.hpp"
#include "game/other/OtherInclude.hpp"
#include "game/role/GQQRole.hpp"
#include "game/role/RoleInclude.hpp"
#include "game/scenery/SceneryInclude.hpp"
#include "game/skill/SkillInclude.hpp"
#include "game/utils/DataConversion.hpp"
#include "game/view/GameStateView.hpp"
#include "game/view/LoadingView.hpp"
#include "game/view/MainLoading.hpp"
#include "game/view/NetWorkErrorView.hpp"
#include "game/view/NoviceBootView.hpp"
#include "game/view/TipsMsgView.hpp"
#include "game/view/ViewInclude.hpp"
#include "game/world/GameWorld.hpp"
#include "game/world/WorldInclude.hpp"
#include "platform/display/Quad.hpp"
#include "platform/files/Files.hpp"
#include "platform/runtime/Convert.hpp"
#include "platform/runtime/Json.hpp"
#include "platform/runtime/Trace.hpp"
#include "platform/ui/Theme.hpp"
#include "qxgame/core/CoreStarup.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/core/GameLinks.hpp"
#include "qxgame/core/PoltCore.hpp"
#include "qxgame/core/PoltSystem.hpp"
#include "qxgame/core/RestoreLoadingView.hpp"
#include "qxgame/core/SceneCore.hpp"
#include "qxgame/core/WDAssetsManager.hpp"
#include "qxgame/data/GamePropsData.hpp"
#include "qxgame/data/GameTroopData.hpp"
#include "qxgame/debug/QXError.hpp"
#include "qxgame/display/Actor.hpp"
#include "qxgame/display/BaseRole.hpp"
#include "qxgame/display/Spoils.hpp"
#include "qxgame/display/World.hpp"
#include "qxgame/display/WorldState.hpp"
#include "qxgame/event/GameEvents.hpp"
#include "qxgame/log.hpp"
#include "qxgame/script/Script.hpp"
#include "qxgame/utils/MapAssestManage.hpp"
#include "qxgame/utils/RoleAssestManage.hpp"
#include "sdk/ZarpSDK.hpp"

namespace app {

using game::data::Game;
using platform::runtime::Event;
using platform::runtime::Value;
using qxgame::core::CoreStarup;
using qxgame::core::DataCore;
using qxgame::core::GameCore;
using qxgame::event::GameCoreEvent;

// The slots are static, so they hold for the whole process and not for one GameMain.
void installClassSlots() {
    qxgame::display::World::worldScale = 1.05;
    qxgame::core::PoltSystem::moveMaxX = 100;
    qxgame::data::ItemPropsData::ItemMaxCount = 999;
    qxgame::display::Actor::defaultDragonClass = "game.actor.GameActor";
    qxgame::core::PoltSystem::defaultDialogClass = [](const std::string& text) {
        return std::static_pointer_cast<qxgame::display::Dialog>(game::other::GameMessage::create(text));
    };
    // The callback is moved into the new selection, which then owns it.
    qxgame::core::PoltSystem::defaultPoltSelectClass = [](pugi::xml_node select,
                                                          std::function<void(pugi::xml_node)> back) {
        return std::static_pointer_cast<qxgame::display::PoltSelect>(
            std::make_shared<game::other::GamePoltSelect>(select, std::move(back)));
    };
    qxgame::display::Spoils::defaultClass = "game.other.GameSpoils";
    qxgame::display::BaseRole::feedbackType = "game.other.GameNumber";
    qxgame::display::World::defalutClass = "game.world.GameWorld";
    qxgame::display::BaseRole::defalutDragonRoleClass = "game.role.GameRole";
    // Copies the slot set just above, so it has to come after it; placed earlier it would pick up
    // whatever the slot held before.
    qxgame::utils::RoleAssestManage::defalutDragonRoleClass =
        qxgame::display::BaseRole::defalutDragonRoleClass;
}

namespace {

// The message is dropped when there is no restore helper or when its display is of another class;
// the cast then gives null.
void loadingMessage(const std::string& msg, double ratio) {
    auto& utils = CoreStarup::restoreTextureUtils;
    if (auto* view =
            utils ? dynamic_cast<qxgame::core::RestoreLoadingView*>(utils->display().get()) : nullptr)
        view->showMsg(msg, ratio);
}

// Goes up when start-up begins and again after a retry or an ignore; clearPicture takes it down
// for the network error view and once a world is created.
void showPicture() {
    if (CoreStarup::restoreTextureUtils) CoreStarup::restoreTextureUtils->showBitmap();
}

void clearPicture() {
    if (CoreStarup::restoreTextureUtils) CoreStarup::restoreTextureUtils->clearBitmap();
}

// Null when there is no client or it is of another class. Callers test for that and carry on
// without the server.
std::shared_ptr<game::data::LocalUserData> serverClient() {
    return std::dynamic_pointer_cast<game::data::LocalUserData>(Game::localUserData);
}

// Without the SDK wrapper the line goes to the trace, so a start-up error still leaves a mark.
void sdkLog(const std::string& line) {
    if (Game::zarpsdk)
        Game::zarpsdk->log(line);
    else
        platform::runtime::trace(line);
}

// Casts a pointer and not the reference, so an object that is no role gives null; a failed
// reference cast would throw.
qxgame::display::BaseRole* roleOf(platform::runtime::HostObject& o) {
    return dynamic_cast<qxgame::display::BaseRole*>(&o);
}

// Looked up afresh on each call, so the links below follow the current world and keep no role of
// an earlier one. Null while there is no world.
std::shared_ptr<qxgame::display::BaseRole> hero() {
    auto w = GameCore::currentWorld();
    return w ? w->role() : nullptr;
}

// What the game data and the framework's data reach of the running world, through the slots
// they declare for it.
void fillLinks() {
    auto& h = game::data::hooks();
    h.hero = []() -> std::optional<game::data::HeroState> {
        auto r = hero();
        if (!r) return std::nullopt;
        // Only the sign of the scale is passed on: a scaleX of -1.2 becomes -1, while 0 and 1.2
        // both become 1.
        return game::data::HeroState{r->x(), r->y(), r->scaleX() < 0 ? -1.0 : 1.0, r->hp()};
    };
    // Gives an empty string when there is no world, no document under its target name, or no bg
    // attribute in it.
    h.worldBackground = [] {
        auto w = GameCore::currentWorld();
        auto doc = w ? DataCore::getXml(w->targetName()) : nullptr;
        return std::string(doc ? doc->document_element().attribute("bg").value() : "");
    };
    h.heroRole = [] { return std::static_pointer_cast<platform::runtime::HostObject>(hero()); };
    h.attributeOf = [](const platform::runtime::HostObject& o) {
        auto* r = dynamic_cast<const qxgame::display::BaseRole*>(&o);
        return r ? r->attribute : nullptr;
    };
    // The raise is taken off the role's y: at y 300 with a raise of 40 the number is given y 260.
    h.hurtNumber = [](platform::runtime::HostObject& o, int32_t hurt, double raise) {
        if (auto* r = roleOf(o)) r->hurtNumber(hurt, nullptr, {r->x(), r->y() - raise});
    };
    h.goldenTime = [](platform::runtime::HostObject& o, int32_t seconds) {
        if (auto* r = roleOf(o)) r->goldenTime(seconds);
    };
    h.heroTroopId = [](int32_t troop) {
        if (auto r = hero()) r->troopid = troop;
    };
    game::other::fillDisplayHooks();
    game::world::fillWorldHooks();
    game::view::fillPopUpHooks();
    game::view::fillNoviceHooks();
    h.hurtHero = [](int32_t hurt) {
        if (auto r = std::dynamic_pointer_cast<game::role::GameRole>(hero())) r->hurt(hurt);
    };
    // Does nothing unless the hero is a GQQRole; another kind of hero, or none, is left alone.
    h.updateAttackUp = [] {
        if (auto r = std::dynamic_pointer_cast<game::role::GQQRole>(hero())) r->updateAttackUp();
    };

    auto& l = qxgame::core::links();
    l.pushWorldLog = [](const std::string& text) {
        auto w = GameCore::currentWorld();
        if (w && w->state()) w->state()->pushLog(text);
    };
    // A script that throws a standard exception is traced together with its code and goes no
    // further, so the game data that asked for it carry on.
    l.executeScript = [](const std::string& code) {
        try {
            qxgame::script::Script::execute(code);
        } catch (const std::exception& e) {
            platform::runtime::trace("脚本执行失败：" + code + " " + e.what());
        }
    };

    // Story flags are PoltCore's events, the same ones goGame asks about the prologue.
    auto& flags = game::data::storyFlags();
    flags.hasEvent = [](const std::string& name) { return qxgame::core::PoltCore::hasEvent(name); };
    flags.addEvent = [](const std::string& name) { qxgame::core::PoltCore::addEvent(name); };
    flags.removeEvent = [](const std::string& name) { qxgame::core::PoltCore::removeEvent(name); };
}

// What the game data ask of the HUD: the one of the run, held weakly.
void fillHudLinks(const std::shared_ptr<game::view::GameStateView>& hud) {
    auto& h = game::data::hooks();
    std::weak_ptr<game::view::GameStateView> weak = hud;
    h.updateEQ = [weak] {
        if (auto s = weak.lock()) s->updateEQ();
    };
    h.updateHead = [weak] {
        if (auto s = weak.lock()) s->updateHead();
    };
    // An enemy that is no role reaches the HUD as null.
    h.hitRole = [weak](std::shared_ptr<platform::runtime::HostObject> enemy) {
        if (auto s = weak.lock()) s->hitRole(std::dynamic_pointer_cast<qxgame::display::BaseRole>(enemy));
    };
    // A toast that fails to show must not break what pushed the tip.
    h.showTips = [weak] {
        // The locked pointer is kept to the end of the call, so the HUD cannot go away while its
        // tip is being shown.
        auto s = weak.lock();
        if (!s || !s->tipsMsgView) return;
        try {
            s->tipsMsgView->showMsg();
        } catch (const std::exception& e) {
            platform::runtime::trace(std::string("提示无法显示：") + e.what());
        }
    };
}

// Everything the first Game::init and the first map need registered.
void registerGameClasses() {
    game::data::registerGameBooks();
    game::data::registerServiceMakers(Game::makers);
    registerFileWorker();
    // The assets map is tested when the table arrives and not now, as it may not exist yet;
    // without one the table is dropped.
    Game::makers.setBackgroundConfig = [](const Value& table) {
        if (DataCore::assetsMap) DataCore::assetsMap->backgroundConfig = table;
    };
    game::view::registerViewClasses();
    game::skill::registerSkillClasses();
    game::actor::registerActorClasses();
    game::world::GameWorld::actorBuilder = game::actor::ActorBuilder::create;
    game::other::registerOtherClasses();
    game::world::registerWorldClasses();
    game::scenery::registerSceneryTables();
    game::role::registerRoleClasses();
}

}  // namespace

const std::vector<std::string>& GameMain::roleList() {
    static const std::vector<std::string> list = {"gqq1", "durian", "yuanbao", "turkey2", "xianyu3"};
    return list;
}

// These are base names: goGame adds "_ske" to find the skeleton document, so "durian" is looked up
// as "durian_ske".
const std::vector<std::string>& GameMain::dragonSets() {
    static const std::vector<std::string> sets = {"AllDB",  "gqq_pf",  "volcano_fireball", "MooncakeBomb",
                                                  "durian", "yuanbao", "xianyu3",          "turkey2"};
    return sets;
}

// The core is kept by reference and must outlive this object, whose destructor still calls it.
GameMain::GameMain(qxgame::core::GameCore& core) : _core(core) {
    platform::ui::setTheme(std::make_shared<platform::ui::MobileTheme>());
    _core.showStats(false);  // the players never see the figures
    installClassSlots();
    registerGameClasses();
    fillLinks();

    // Keeps each listener's id, because the handlers capture this and have to be removed before
    // the object goes.
    auto on = [this](const std::string& type, std::function<void(Event&)> fn) {
        _listeners.push_back(_core.addEventListener(type, std::move(fn)));
    };
    on(GameCoreEvent::GAME_CORE_INIT_COMPLETE, [this](Event&) { onInitCreate(); });
    on(GameCoreEvent::LOAD_NUMBER, [this](Event& e) { onLoadNumber(platform::runtime::toNumber(e.data)); });
    on(GameCoreEvent::FILELOADED, [this](Event&) { onFileLoaded(); });
    on(GameCoreEvent::WORLD_CREATED, [this](Event&) { onWorldCreated(); });
    on(GameCoreEvent::WORLD_LOADING_START,
       [this](Event& e) { onWorldStartLoad(platform::runtime::toString(e.data)); });

    _core.runderType(qxgame::core::RunderType::LOW);
    addChild(std::make_shared<game::view::MainLoading>());
}

// Without this the core would go on calling handlers of a destroyed object.
GameMain::~GameMain() {
    for (auto id : _listeners) _core.removeEventListener(id);
}

// ---- the start-up road ----

void GameMain::onFileLoaded() {
    // The framework inventory, built right after this, looks its items up in the nested document.
    if (auto table = DataCore::getXml("props"))
        game::utils::DataConversion::conversionPropsData(table->document_element());
}

void GameMain::onLoadNumber(double ratio) {
    loadingMessage("正在载入甘丘丘的背包", ratio);
}

// A standard exception from any step here does not end the run: it is logged and goGame takes
// over. If no fetch had settled by then, _saveChecked is still false and nothing is uploaded.
void GameMain::onInitCreate() {
    try {
        Game::init();
        Game::initSDK();
        auto name = Game::GameUserName();
        auto client = serverClient();
        // The flag is set and saved only on a 200, so any other answer leaves it unset and the
        // name is sent again at the next start.
        if (!DataCore::getBoolean("isUpdateName") && name && client) {
            client->createNickName(*name, [](int32_t code) {
                if (code != 200) return;
                DataCore::updateValue("isUpdateName", Value(true));
                DataCore::save();
            });
        }
        showPicture();
        startGame();
    } catch (const std::exception& e) {
        // A QXError is logged with its own id, any other exception with 0: a runtime_error saying
        // "x" gives "0:x".
        auto* qx = dynamic_cast<const qxgame::debug::QXError*>(&e);
        sdkLog(std::to_string(qx ? qx->errorID() : 0) + ":" + e.what());
        goGame();
    }
}

// Also the way back in for a retry, which is why it shows the picture again after onSaveData
// cleared it. Without a client there is nothing to fetch and the road goes straight on.
void GameMain::startGame() {
    showPicture();
    auto client = serverClient();
    if (!client) return afterSave();
    client->getLocalSaveData([this](int32_t code) { onSaveData(code); });
}

void GameMain::onSaveData(int32_t code) {
    using game::data::LocalUserData;
    // These three answers settle the save. Any other one halts start-up at the error view until
    // the player picks retry or ignore.
    if (code == LocalUserData::GET_GAME_OK || code == LocalUserData::NEW_GAME ||
        code == LocalUserData::IN_GAME) {
        _saveChecked = true;
        return afterSave();
    }
    clearPicture();
    auto retry = [this] {
        // The member is emptied before startGame runs: a fetch that fails at once would store a
        // new error view there, and this callback must remove only the old one.
        auto view = std::exchange(_errorView, nullptr);
        startGame();
        qxgame::core::SceneCore::removeView(view, nullptr, true);
    };
    auto ignore = [this] {
        auto view = std::exchange(_errorView, nullptr);
        showPicture();
        qxgame::core::SceneCore::removeView(view, nullptr, true);
        // With an error code the removal does not throw, so an absent or locked file does not stop
        // the start.
        std::error_code ec;
        std::filesystem::remove(platform::files::Folders::documents() / "com.tavelmoor.plomvane/uuid", ec);
        // The player chose to drop the server's copy: the local save is theirs to upload.
        _saveChecked = true;
        afterSave();
    };
    _errorView = std::make_shared<game::view::NetWorkErrorView>(NETWORK_ERROR_TEXT, retry, ignore);
    qxgame::core::SceneCore::pushView(_errorView);
}

// An id of -1 takes a detour through the server first. The callback ignores both numbers it gets,
// so an answer without a usable id still leads to goGame.
void GameMain::afterSave() {
    auto client = serverClient();
    if (Game::USERID() == -1 && client) {
        client->getUserID2([this](int32_t, int32_t) { goGame(); });
        return;
    }
    goGame();
}

// Reached from afterSave and from the catch in onInitCreate, so it cannot count on a client, a
// settled save or a user id; that is why most steps test what they use.
void GameMain::goGame() {
    auto& bundle = DataCore::assetsBundle;
    if (bundle) {
        // The prologue art is queued only as long as its event has not been recorded.
        if (!qxgame::core::PoltCore::hasEvent("已出现过序章"))
            bundle->enqueueOtherAssets({"prologue/MH.png", "prologue/MH.xml"});
        bundle->enqueue("maps", {"maps/maps.bytes", "maps/maps.png", "maps/maps.xml"});
    }
    // The rest needs none of that art; it runs now, before the queue starts.
    if (auto& sound = GameCore::soundCore; sound && sound->volume() == 0) sound->volume(0);
    if (DataCore::troop) DataCore::troop->joinAttrudetes("gqq1");
    // Scripts reach this object under the name AI2; with no interpreter there is nowhere to add
    // it.
    if (qxgame::script::Script::vm)
        qxgame::script::Script::addAPI("AI2", Value(std::static_pointer_cast<platform::runtime::HostObject>(
                                                  std::make_shared<game::data::AI>())));
    for (auto& set : dragonSets()) {
        // A set goes on to parsing if it is already known or its skeleton document is a JSON
        // object. Otherwise it is logged and passed over, so content that lacks one still starts.
        if (!DataCore::hasDragon(set) && !DataCore::getJSON(set + "_ske").isObject()) {
            qxgame::log("骨骼数据缺失，跳过：", set);
            continue;
        }
        DataCore::parsingDragonAessets(set);
    }
    uploadStoredSave();
    // Nothing queued above loads until this call. With no bundle, a ratio of 1 is reported by hand
    // so that the stage opens all the same.
    if (bundle)
        bundle->loadQueue([this](double p) { onLoad(p); });
    else
        onLoad(1);
}

// A ratio of 0.4 only updates the message; 1 opens the stage. The _stageOpened flag makes that
// happen once, as a second report of 1 would build another HUD and start the first map again.
void GameMain::onLoad(double ratio) {
    if (ratio < 1) return loadingMessage("正在载入甘丘丘的舞台", ratio);
    if (_stageOpened) return;
    _stageOpened = true;
    // Menus and tasks are converted before the HUD and the first map are made. A missing table is
    // passed over.
    if (auto menus = DataCore::getXml("menus"))
        game::utils::DataConversion::conversionMenusData(menus->document_element());
    if (auto tasks = DataCore::getXml("tasks"))
        game::utils::DataConversion::conversionTasksData(tasks->document_element());
    // The hooks hold the HUD weakly, so _gameState is what keeps it alive after this function.
    // Both are set before onInit, because a world that is created takes its HUD from there.
    auto hud = std::make_shared<game::view::GameStateView>();
    fillHudLinks(hud);
    _gameState = hud;
    onInit(FIRST_MAP);
    fixProfiteersView();
}

// Called from goGame and again each time the application is deactivated, which can happen before
// start-up is through; hence the tests. It sends what storage holds, not the live state of the
// game.
void GameMain::uploadStoredSave() const {
    auto client = serverClient();
    if (!_saveChecked || !Game::UUID() || !client || !DataCore::shareData) return;
    client->save(platform::runtime::fromJson(DataCore::shareData->data()));
}

// Swaps one element of a layout document for a nine-slice image. It acts only while that element
// is named "com_bottom"; the replacement has another name, so a second run changes nothing.
void GameMain::fixProfiteersView() {
    try {
        auto store = DataCore::otherStore();
        auto doc = store ? store->getJson("profiteersView") : nullptr;
        if (!doc) return;
        // Works on a copy: the stored document is shared and read-only, and others may be holding
        // it. The finished copy is then stored under the same name.
        platform::runtime::Json fixed = *doc;
        // The first child of the layout's second child. A document without that path throws here
        // and ends in the catch, unchanged.
        auto& el = fixed.at("layout").at("children").at(1).at("children").at(0);
        if (el.at("params").value("name", "") != "com_bottom") return;
        platform::runtime::Json grid = {112, 118, 149, 157};
        el = {{"cls", "Scale9Image"},
              {"constructorParams", {"storage_bottom", grid}},
              {"params",
               {{"name", "storage_bottom"},
                {"textureName", "storage_bottom"},
                {"scale9Grid", grid},
                {"scaleX", 1.4},
                {"scaleY", 1.12},
                {"x", 15.26},
                {"y", 1.16}}}};
        store->addJson("profiteersView", std::make_shared<const platform::runtime::Json>(std::move(fixed)));
    } catch (const std::exception&) {
        // The shipped document has the fixed form already; an older one simply keeps its look.
    }
}

// ---- every map ----

void GameMain::onInit(const std::string& mapName, bool debug) {
    // Only the exact text "true" turns the notice point on; nothing here turns it off again.
    if (Game::zarpsdk && Game::zarpsdk->getOnlineString("isShowNoticePoint", "false") == "true")
        Game::isShowNoticePoint = true;
    if (GameCore::soundCore) GameCore::soundCore->bgvolume(0.5);
    if (DataCore::props) DataCore::props->savePropsType(qxgame::data::SavePropsType::ONE);
    // A test path wins over mapName and debug alike, and opens its map with no named entry.
    if (auto& test = CoreStarup::testPath) {
        GameCore::physicsDebug(false);
        _core.initTMXMap("", *test, std::nullopt, roleList());
        return;
    }
    // Without debug the name is ignored: "forest1.tmx" still opens the campsite. With debug that
    // map opens, but the entry asked for remains FIRST_ENTRY.
    _core.initTMXMap("", debug ? mapName : FIRST_MAP, std::string(FIRST_ENTRY), roleList());
}

void GameMain::onWorldCreated() {
    clearPicture();
    // Index 0 puts the quad beneath everything already on the root.
    _core.root()->addChildAt(platform::display::Quad::create(1000, 1000, 0x222F88), 0);
    // The same HUD object is handed to each new world; it is not rebuilt per map.
    if (auto w = GameCore::currentWorld()) w->addStateContent(_gameState);
    if (Game::isResetAll) {
        // The flag is lowered first, so one request resets the spoils for one new world and not
        // for those after it.
        Game::isResetAll = false;
        qxgame::data::SpoilsRefresh::singleton().resetAll();
    }
}

void GameMain::onWorldStartLoad(const std::string& mapFile) {
    // The run's first map is covered by the start-up picture and messages, so only later maps push
    // a loading view.
    if (isInitMap) {
        isInitMap = false;
        return;
    }
    qxgame::core::SceneCore::pushView(std::make_shared<game::view::LoadingView>(mapFile));
}

// onLoad's virtual call lands here. Both arguments are dropped, and the base is called by name to
// avoid calling this override again. A test path still takes precedence there.
void RuntimeMain::onInit(const std::string&, bool) {
    GameMain::onInit(FIRST_MAP, false);
}

}  // namespace app
