/*
 * Runs the find-and-pull dialogue shared by the kitchen tools. A talk stops the world's auto mode
 * and opens a two-answer panel, whose choice comes back to answer; that tries the bag, saves the
 * flag, moves an NPC's story on and restarts auto mode. isShowPolt blocks a second talk meanwhile.
 * The subclasses supply a WeaponFindInfo and, where more should follow, an afterPull.
 */
#include "game/actor/WeaponFinds.hpp"

#include "game/data/Game.hpp"
#include "game/data/GameBagData.hpp"
#include "game/data/GameHooks.hpp"
#include "game/data/StoryFlags.hpp"
#include "game/other/GamePoltSelect.hpp"
#include "qxgame/core/GameCore.hpp"
#include "qxgame/core/PoltCore.hpp"
#include "qxgame/core/SceneCore.hpp"
#include "qxgame/display/World.hpp"

namespace game::actor {

namespace {
// The label is also the identifier: answer compares the chosen text with it, so panel and test
// must share this constant.
const char* kPull = "拔出！";
const char* kLeave = "离开。";

void setAuto(bool on) {
    if (auto w = qxgame::core::GameCore::currentWorld()) w->autoOn(on);
}
}  // namespace

WeaponFind::WeaponFind(const std::string& target, int fps, WeaponFindInfo info)
    : Actor(target, fps), _info(std::move(info)) {}

void WeaponFind::onInit() {
    // The base sets the actor up first; a tool whose flag was saved in an earlier visit is then
    // hidden.
    Actor::onInit();
    if (_info.flag->get()) setShow(false);
}

bool WeaponFind::hasPolt() const {
    if (isShowPolt) return false;
    if (!_info.needsFlag) return true;
    auto& flags = data::storyFlags();
    // hasEvent is tested before the call because it may be unset; a tool that needs a flag then
    // stays silent.
    return flags.hasEvent && flags.hasEvent(*_info.needsFlag);
}

void WeaponFind::onPoltEvent() {
    Actor::onPoltEvent();
    setAuto(false);
    // Set before the panel is pushed, so hasPolt refuses further talks while the question is open.
    isShowPolt = true;
    // The step is built here, not read from story data; the callback keeps it alive.
    auto doc = std::make_shared<pugi::xml_document>();
    auto root = doc->append_child("xml");
    root.append_attribute("message") = _info.question.c_str();
    for (const char* answer : {kPull, kLeave}) root.append_child("s").append_attribute("message") = answer;
    // The panel holds the tool weakly: if the map drops the actor before an answer, the choice is
    // ignored.
    std::weak_ptr<WeaponFind> weak = std::static_pointer_cast<WeaponFind>(shared_from_this());
    auto panel = std::make_shared<other::GamePoltSelect>(root, [weak, doc](pugi::xml_node option) {
        if (auto self = weak.lock(); self && !self->disposed())
            self->answer(option.attribute("message").value());
    });
    qxgame::core::SceneCore::pushView(panel, false, nullptr);
}

void WeaponFind::answer(const std::string& message) {
    if (message == kPull) {
        auto& bag = data::Game::bagData;
        // The flag and the story move only after the bag accepts the tool, so a refused pull
        // leaves both untouched. On success isShowPolt stays true, which keeps the hidden tool
        // from being talked to.
        if (bag && bag->addProp(_info.prop, 1, false, true)) {
            setShow(false);
            _info.flag->set(true);
            if (!_info.npc.empty())
                qxgame::core::PoltCore::changePoltState(_info.npc, _info.state, _info.map);
        } else {
            isShowPolt = false;  // owned already, or the bag is full: it can be tried again
        }
        setAuto(true);
        // Reached after a refused pull as well as a successful one, but not after leaving.
        afterPull();
        return;
    }
    isShowPolt = false;
    setAuto(true);
}

WeaponsItem::WeaponsItem(const std::string& target, int fps)
    : WeaponFind(target, fps,
                 {&data::keys::weaponCaidaoOk, "发现一把菜刀！", "2003", std::nullopt, "businessman",
                  "已获取咔嚓", "campsite"}) {}

void WeaponsItem::afterPull() {
    auto& h = data::hooks();
    h.openDoor();
    if (h.noviceCanDisplay("006")) h.noviceShow("006");
}

TreeKuaizi::TreeKuaizi(const std::string& target, int fps)
    : WeaponFind(target, fps,
                 {&data::keys::treeKuaziOk, "发现一双筷子！", "2001", "已经打败咸鱼", "egg3_2", "已获取咻咻",
                  "shtimp6"}) {}

Guochan::Guochan(const std::string& target, int fps)
    : WeaponFind(target, fps, {&data::keys::guochanOk, "发现一把锅铲！", "2002", std::nullopt, "", "", ""}) {}

namespace {
// WeaponFind has no script binding of its own, so each tool inherits from Actor and registers the
// shared isShowPolt itself.
template <class T>
void bindFind(platform::runtime::Binding<T>& b) {
    b.template inherit<qxgame::display::Actor>();
    b.property("isShowPolt", &T::isShowPolt);
}
}  // namespace

void WeaponsItem::bind(platform::runtime::Binding<WeaponsItem>& b) {
    bindFind(b);
}
void TreeKuaizi::bind(platform::runtime::Binding<TreeKuaizi>& b) {
    bindFind(b);
}
void Guochan::bind(platform::runtime::Binding<Guochan>& b) {
    bindFind(b);
}

}  // namespace game::actor
