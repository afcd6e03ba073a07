/*
 * Keeps plot progress as plain save values: one string per map object and one array, "poltEvents",
 * for story flags. Writers go through DataCore::updateValue and then dispatch PoltEvent::CHANGE on
 * the current world, if there is one, so listeners read the new value.
 */
#include "qxgame/core/PoltCore.hpp"

#include "platform/runtime/Convert.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/core/GameCore.hpp"
#include "qxgame/display/World.hpp"

namespace qxgame::core {

using platform::runtime::Value;

// For target "door" and map "town" the key is "polt_state_town_door". An empty map counts as none;
// without a current world either, the key becomes "polt_state__door".
std::string PoltCore::stateKey(const std::string& target, const std::optional<std::string>& map) {
    std::string m;
    if (map && !map->empty())
        m = *map;
    else if (auto w = GameCore::currentWorld())
        m = w->targetName();
    return "polt_state_" + m + "_" + target;
}

void PoltCore::dispatchChange() {
    if (auto w = GameCore::currentWorld()) w->dispatchEventWith(PoltEvent::CHANGE, true);
}

void PoltCore::changePoltState(const std::string& target, const std::string& state,
                               const std::optional<std::string>& map) {
    DataCore::updateValue(stateKey(target, map), Value(state));
    dispatchChange();
}

// Must build the same layout as stateKey. The result refers to room itself, so the next call with
// that room overwrites it.
const std::string& PoltCore::stateKeyInto(std::string& room, std::string_view target,
                                          std::string_view suffix) {
    room.assign("polt_state_");
    if (auto w = GameCore::currentWorld()) room += w->targetName();
    room += '_';
    room += target;
    room += suffix;
    return room;
}

std::string PoltCore::getPoltState(const std::string& target, const std::optional<std::string>& map) {
    return getPoltStateAt(stateKey(target, map));
}

std::string PoltCore::getPoltStateAt(const std::string& key) {
    auto s = DataCore::getString(key);
    // A missing and an empty state both read as the default.
    if (!s || s->empty()) return defaultState;
    return *s;
}

void PoltCore::addEvent(const std::string& name) {
    Value list = DataCore::getArray("poltEvents");
    // Builds a new array and stores that, also when no list was saved yet. Duplicates are kept.
    Value next = Value::array();
    if (list.isArray())
        for (auto& v : list.arrayRef()) next.arrayRef().push_back(v);
    next.arrayRef().push_back(Value(name));
    DataCore::updateValue("poltEvents", next);
    dispatchChange();
}

// Removes the first match only, so a flag added twice needs two removals. The change event goes
// out even when nothing matched.
void PoltCore::removeEvent(const std::string& name) {
    Value list = DataCore::getArray("poltEvents");
    if (list.isArray()) {
        auto& items = list.arrayRef();
        for (size_t i = 0; i < items.size(); ++i) {
            if (platform::runtime::toString(items[i]) == name) {
                Value next = Value::array();
                for (size_t j = 0; j < items.size(); ++j)
                    if (j != i) next.arrayRef().push_back(items[j]);
                DataCore::updateValue("poltEvents", next);
                break;
            }
        }
    }
    dispatchChange();
}

Value PoltCore::getEvents() {
    return DataCore::getArray("poltEvents");
}

bool PoltCore::hasEvent(const std::string& name) {
    Value list = DataCore::getArray("poltEvents");
    if (!list.isArray()) return false;
    for (auto& v : list.arrayRef())
        if (platform::runtime::toString(v) == name) return true;
    return false;
}

}  // namespace qxgame::core
