#pragma once
// The saved story flags and the per-map states of map objects that choose which plot entry
// an object plays next. Changes go into the in-memory save; they reach storage with its next save.
#include <optional>
#include <string>

#include "platform/runtime/Value.hpp"

namespace qxgame::core {

struct PoltEvent {
    static inline const std::string CHANGE = "polt_event_change";
};

class PoltCore {
public:
    static inline const std::string defaultState = "默认";

    static void changePoltState(const std::string& target, const std::string& state,
                                const std::optional<std::string>& map = std::nullopt);
    static std::string getPoltState(const std::string& target,
                                    const std::optional<std::string>& map = std::nullopt);
    static void addEvent(const std::string& name);
    static void removeEvent(const std::string& name);
    // The saved list, or null when it was never stored.
    static platform::runtime::Value getEvents();
    static bool hasEvent(const std::string& name);

    // "polt_state_" + (map, else the current world's map name) + "_" + target.
    static std::string stateKey(const std::string& target, const std::optional<std::string>& map);

private:
    static void dispatchChange();
};

}  // namespace qxgame::core
