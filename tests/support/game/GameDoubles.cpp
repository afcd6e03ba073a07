/*
 * Sets up the game hub so that what it asks of the scene ends up in lists a test can read.
 * GameScope builds the data core, clears Game's statics, loads the tables and then installs hooks
 * that write short lines into its RecordingScene, and makers that hand out the fake books. The
 * test calls init() when the save is as it wants it. Hooks and makers point back into the scope,
 * so the destructor takes them out before its members go.
 */
#include "support/game/GameDoubles.hpp"

#include "game/data/Game.hpp"
#include "game/data/GameMsgManage.hpp"
#include "game/utils/DataConversion.hpp"
#include "game/world/StartWorld.hpp"
#include "platform/files/Files.hpp"
#include "platform/runtime/Convert.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/core/GameLinks.hpp"
#include "qxgame/data/GamePropsData.hpp"

namespace testing_support {

using game::data::Game;

// Needs the whole line to match, while count takes a prefix: after "drop 6001 4 @ 120,250",
// count("drop 6001") is 1 but has("drop 6001") is false.
bool RecordingScene::has(const std::string& line) const {
    for (auto& c : calls)
        if (c == line) return true;
    return false;
}

int RecordingScene::count(const std::string& prefix) const {
    int n = 0;
    for (auto& c : calls)
        if (c.rfind(prefix, 0) == 0) ++n;
    return n;
}

// Prints 120.0 as "120", where std::to_string would give "120.000000", so that expected lines stay
// short.
static std::string num(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

// Shared by GameScope at both ends and by BootRun at its end. A new static in Game needs a line
// here, or its value carries over from one test to the next.
void resetGameStatics() {
    Game::killData = nullptr;
    Game::taskData = nullptr;
    Game::bagData = nullptr;
    Game::warehouseData = nullptr;
    Game::equipData = nullptr;
    Game::menuData = nullptr;
    Game::monsterDropData = nullptr;
    Game::monsterAttrData = nullptr;
    Game::msgManage = nullptr;
    Game::mapData = nullptr;
    Game::localUserData = nullptr;
    Game::skinData = nullptr;
    Game::isShowNoticePoint = false;
    Game::isResetAll = false;
    Game::inviteNum = 0;
    Game::onPayCall = nullptr;
    Game::resumePayList.clear();
    Game::makers = {};
    Game::_userID.reset();
    Game::_uuid.reset();
    game::world::StartWorld::isStart = false;
    // The old hooks may hold lambdas that captured a scope, so they are replaced as a whole
    // instead of one by one.
    game::data::hooks() = game::data::GameHooks();
    qxgame::core::links() = qxgame::core::GameLinks();
}

// The data core comes first in the initializer list, since the body loads the tables through its
// assets. The statics are emptied before the hooks go in, because resetGameStatics would wipe
// them.
GameScope::GameScope(const std::filesystem::path& storage) : data(storage) {
    resetGameStatics();
    platform::files::Folders::documents() = storage / "documents";
    platform::files::Folders::application() = storage / "app";
    for (const char* t : {"game/props.xml", "game/equipData.xml", "game/titleDemand.xml"})
        data.assets->addXmlFile(t);
    // Reads the props table that the loop above has just loaded.
    game::utils::DataConversion::conversionPropsData(data.assets->xml["props"]->document_element());
    data.initData();

    auto& h = game::data::hooks();
    // Reads scene.hero at each call, so a test can set, change or clear the hero after the scope
    // is made.
    h.hero = [this] { return scene.hero; };
    h.worldBackground = [this] { return scene.background; };
    h.dropSpoils = [this](const std::string& id, int32_t n, double x, double y) {
        scene.calls.push_back("drop " + id + " " + std::to_string(n) + " @ " + num(x) + "," + num(y));
    };
    h.initTaskTag = [this] { scene.calls.push_back("initTaskTag"); };
    h.placeCampfire = [this](double x, double y) {
        scene.calls.push_back("campfire @ " + num(x) + "," + num(y));
    };
    h.updateEQ = [this] { scene.calls.push_back("updateEQ"); };
    // The callback is dropped and just the request is recorded, so nothing is bought and no code
    // waiting on it goes on. The diamond hook does the same.
    h.openGoldSupplement = [this](std::function<void()>, int32_t amount) {
        scene.calls.push_back("GoldSupplement " + std::to_string(amount));
    };
    h.openDiamondSupplement = [this](std::function<void()>) { scene.calls.push_back("DiamondSupplement"); };
    h.showGetThing = [this](const platform::runtime::Value& r) {
        scene.calls.push_back("GetThingView " + platform::runtime::toString(r.get("id")));
    };
    h.updateStoreCurrency = [this] { scene.calls.push_back("updateCurrency"); };
    h.noviceCanDisplay = [](const std::string&) { return true; };
    h.noviceShow = [this](const std::string& tag) { scene.calls.push_back("guide " + tag); };
    // Sounds have a list of their own, so has and count, which search calls, do not find them.
    h.playEffect = [this](const std::string& name) { scene.sounds.push_back(name); };
    // The delay is ignored and the function kept; it runs when the test takes it from
    // pendingCalls.
    h.delayedCall = [this](double, std::function<void()> fn) { scene.pendingCalls.push_back(std::move(fn)); };

    // The makers share the scope's own books, so what the game adds to them can be read through
    // menus, tasks and server.
    Game::makers.menuData = [this] { return menus; };
    Game::makers.taskData = [this] { return tasks; };
    Game::makers.localUserData = [this] { return server; };
}

void GameScope::init() {
    Game::init();
}

// Before a message manager exists there are no tips, and the list is empty.
std::vector<std::string> GameScope::tips() const {
    if (!Game::msgManage) return {};
    return {Game::msgManage->msgList.begin(), Game::msgManage->msgList.end()};
}

GameScope::~GameScope() {
    resetGameStatics();
    platform::files::Folders::documents().clear();
    platform::files::Folders::application().clear();
}

}  // namespace testing_support
