/*
 * Feeds HUD key presses into the native stage as keyboard events and keeps a short message log
 * that expires as a whole. pushLog and onSUpdate share one countdown, so the log clears only if
 * onSUpdate keeps being called. onInit subscribes to gold changes, and bind exposes the log, key
 * and role updates to scripts.
 */
#include "qxgame/display/WorldState.hpp"

#include "qxgame/core/GameCore.hpp"
#include "qxgame/core/ScriptCore.hpp"

namespace qxgame::display {

void WorldState::onKey(uint32_t key, const std::string& phase) {
    auto& k = core::GameCore::keyCore;
    if (!k) return;
    namespace EventType = platform::input::EventType;
    // Without this check any other phase would go out as KEY_UP, since the choice below tests only
    // for "began".
    if (phase != "began" && phase != "ended") return;
    platform::input::KeyboardEvent e(phase == "began" ? EventType::KEY_DOWN : EventType::KEY_UP, key, 0,
                                     true);
    k->nativeStage().dispatchEvent(e);
}

void WorldState::pushLog(const std::string& text) {
    _logs.push_back(text);
    if (_logs.size() > 5) _logs.pop_front();
    // One countdown serves all lines, so a new line also prolongs the older ones; with no further
    // push, the fifth onSUpdate call empties the log.
    _seconds = 5;
}

void WorldState::onSUpdate() {
    if (_seconds > 0) --_seconds;
    if (_seconds <= 0 && !_logs.empty()) _logs.clear();
}

std::string WorldState::logText() const {
    std::string out;
    for (auto& l : _logs) out += l + "\n";
    return out;
}

void WorldState::onInit() {
    // Gold changes come from the script agent.
    auto agent = core::ScriptCore::scriptCore;
    if (!agent) return;
    // A weak pointer keeps the listener from holding this object alive; once it is gone, lock()
    // yields null and the event is ignored.
    std::weak_ptr<platform::runtime::HostObject> self = weak_from_this();
    agent->addEventListener("gold_update", [self](platform::runtime::Event& e) {
        if (auto s = std::dynamic_pointer_cast<WorldState>(self.lock())) s->onGoldUpdate(e);
    });
}

void WorldState::bind(platform::runtime::Binding<WorldState>& b) {
    b.inherit<KeyDisplayObject>();
    b.method("pushLog", &WorldState::pushLog).method("onKey", &WorldState::onKey);
    b.method("onSUpdate", &WorldState::onSUpdate);
    b.method("updateTextLog",
             std::function<platform::runtime::Value(WorldState&, platform::runtime::Args)>(
                 [](WorldState& s, platform::runtime::Args a) {
                     // An argument of another type makes the call do nothing.
                     if (auto f = platform::runtime::arg(a, 0).host<platform::display::TextField>())
                         s.updateTextLog(*f);
                     return platform::runtime::Value();
                 }));
    b.method("onRoleStateUpdate",
             std::function<platform::runtime::Value(WorldState&, platform::runtime::Args)>(
                 [](WorldState& s, platform::runtime::Args a) {
                     if (auto r = platform::runtime::arg(a, 0).host<data::RoleAttributeData>())
                         s.onRoleStateUpdate(*r);
                     return platform::runtime::Value();
                 }));
}

}  // namespace qxgame::display
