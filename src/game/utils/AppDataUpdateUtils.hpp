#pragma once
// Asks the game server whether newer assets exist, sending the current asset version and the
// digests of the asset files. Start-up never runs it: the update stays dormant.
#include <functional>
#include <optional>
#include <string>

#include "platform/runtime/Value.hpp"

namespace game::utils {

class AppDataUpdateUtils {
public:
    // The update channel sent with the query; the document class sets it.
    static inline std::string mode;
    // Calls back with the server's reply, or none when it failed or was not JSON.
    static void cheakUpdate(std::function<void(std::optional<platform::runtime::Value>)> callback);
};

}  // namespace game::utils
