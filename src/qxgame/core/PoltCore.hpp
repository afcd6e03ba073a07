#pragma once
// The saved story flags and the per-map states of map objects that choose which plot entry
// an object plays next. Changes go into the in-memory save; they reach storage with its next save.
#include <optional>
#include <string>
#include <string_view>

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
    // The current world's key of target + suffix, written into kept room: no allocation once it
    // has grown, for states read every step.
    static const std::string& stateKeyInto(std::string& room, std::string_view target,
                                           std::string_view suffix);
    // The state stored under a key from stateKeyInto.
    static std::string getPoltStateAt(const std::string& key);

private:
    static void dispatchChange();
};

}  // namespace qxgame::core
