#include "game/world/StartWorld.hpp"

#include <cmath>
#include <limits>

#include "game/actor/GameActor.hpp"
#include "game/actor/MapObjects.hpp"
#include "game/actor/Npcs.hpp"
#include "game/data/Game.hpp"
#include "game/data/GameBagData.hpp"
#include "game/data/GameEquipData.hpp"
#include "game/data/GameMsgManage.hpp"
#include "game/data/GameTaskData.hpp"
#include "game/data/TimeData.hpp"
#include "game/view/NoviceBootView.hpp"
#include "game/view/ViewInclude.hpp"
#include "platform/anim/Juggler.hpp"
#include "platform/anim/Tween.hpp"
#include "platform/display/Image.hpp"
#include "platform/display/Quad.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/runtime/Convert.hpp"
#include "platform/ui/Button.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/core/GameCore.hpp"
#include "qxgame/core/PoltCore.hpp"
#include "qxgame/core/SceneCore.hpp"
#include "qxgame/core/SoundCore.hpp"
#include "qxgame/display/Actor.hpp"
#include "qxgame/display/BaseRole.hpp"
#include "qxgame/display/EventDisplay.hpp"
#include "qxgame/display/ViewHabits.hpp"
#include "qxgame/display/WorldState.hpp"
#include "qxgame/log.hpp"
#include "qxgame/tmx/Map.hpp"
#include "qxgame/ui/BaseUiEffect.hpp"
#include "sdk/ZarpSDK.hpp"

namespace game::world {

using data::Game;
using platform::runtime::Args;
using platform::runtime::Value;
using qxgame::core::DataCore;
using qxgame::core::GameCore;
using qxgame::core::PoltCore;
namespace display = platform::display;
namespace habits = qxgame::display::habits;

namespace {

const double NaN = std::numeric_limits<double>::quiet_NaN();

std::string online(const std::string& key, const std::string& def) {
    if (!Game::zarpsdk) return def;
    return Game::zarpsdk->getOnlineString(key, def).value_or(def);
}

}  // namespace

StartWorld::StartWorld(std::string mapName, std::optional<std::string> targetName)
    : GameWorld(std::move(mapName), std::move(targetName)), _totalHappy(NaN), _lastHappy(NaN) {}

std::weak_ptr<StartWorld> StartWorld::weakStart() {
    return std::static_pointer_cast<StartWorld>(shared_from_this());
}

void StartWorld::createRole(const std::vector<std::string>& roles) {
    std::string saved = DataCore::getString("saveMap").value_or("");
    // Loaded at launch without being recorded: a save made elsewhere leaves the campsite heroless.
    if (saved.empty() || saved == targetName() + ".tmx")
        GameWorld::createRole(roles);
    else
        GameWorld::createRole({});
}

void StartWorld::addStateContent(const std::shared_ptr<qxgame::display::WorldState>& state) {
    GameWorld::addStateContent(state);
}

void StartWorld::onInit() {
    GameWorld::onInit();
    isLimitProp = true;
    if (online("newyeartime", "") == "true") _cookWait = COOK_WAIT_NEW_YEAR;
}

void StartWorld::onFrame() {
    GameWorld::onFrame();
}

void StartWorld::dispose() {
    if (disposed()) return;
    platform::anim::Juggler::shared().cancelOwner(static_cast<const platform::runtime::HostObject*>(this));
    GameWorld::dispose();
}

// ---- map objects ----

std::shared_ptr<qxgame::display::Actor> StartWorld::npc(const std::string& name) const {
    auto a = getActorFormName(name);
    if (!a) qxgame::log("营地地图缺少NPC：", name);
    return a;
}

std::shared_ptr<qxgame::display::EventDisplay> StartWorld::event(const std::string& name) const {
    auto e = getEventFormName(name);
    if (!e) qxgame::log("营地地图缺少事件：", name);
    return e;
}

void StartWorld::setEvent(const std::string& name, bool on) const {
    if (auto e = event(name)) e->available(on);
}

// ---- operations ----

void StartWorld::newEvent() {
    setEvent("ask", false);
    setEvent("a", true);
}

void StartWorld::cookTime() {
    DataCore::updateValue("cookAfterTime", Value(data::TimeData::nowMs()));
}

bool StartWorld::chargeCookTime() const {
    double since = data::TimeData::nowMs() - DataCore::getNumber("cookAfterTime");
    return since >= _cookWait * 1000;
}

void StartWorld::bind(platform::runtime::Binding<StartWorld>& b) {
    b.inherit<GameWorld>();
    b.property("isLockRoleRun", &StartWorld::isLockRoleRun);
}

}  // namespace game::world
