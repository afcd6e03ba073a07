/*
 * Asks the game server whether newer assets exist. It reads the local version text and checksum
 * list, turns the list into JSON and posts both with mode and signature. The answer arrives
 * through the callback: the parsed reply, or nullopt when the request fails or the body cannot be
 * parsed.
 */
#include "game/utils/AppDataUpdateUtils.hpp"

#include "game/data/ServiceSettings.hpp"
#include "game/utils/RTools.hpp"
#include "platform/files/Files.hpp"
#include "platform/net/Http.hpp"
#include "platform/runtime/Convert.hpp"
#include "platform/runtime/Json.hpp"
#include "platform/runtime/Trace.hpp"

namespace game::utils {

using platform::files::Folders;
using platform::runtime::Value;
namespace services = game::data::services;

static std::vector<std::string> split(const std::string& s, char sep) {
    return platform::runtime::splitText(s, sep);
}

void AppDataUpdateUtils::cheakUpdate(std::function<void(std::optional<Value>)> callback) {
    // An earlier update's copies win over the shipped files.
    auto folder = std::filesystem::exists(Folders::applicationStorage() / "md5.data")
                      ? Folders::applicationStorage()
                      : Folders::application();
    // Both files come from the folder chosen above, so version and checksums belong together.
    // There is no fallback for a single file: one that cannot be read counts as empty text.
    std::string code = RTools::readString(folder / "data/assetsversion.xml").value_or("");
    std::string list = RTools::readString(folder / "md5.data").value_or("");
    Value md5 = Value::object();
    // A list "a.png:12,b.png:34" becomes an object with a.png set to "12" and b.png to "34". An
    // entry without a colon keeps its name with an undefined value, and parts after a second colon
    // are ignored.
    for (auto& entry : split(list, ',')) {
        auto parts = split(entry, ':');
        md5.set(parts[0], parts.size() > 1 ? Value(parts[1]) : Value());
    }
    platform::net::Form form = {{"code", code},
                                {"md5", platform::runtime::stringifyJson(md5)},
                                {"mode", mode},
                                {"sign", services::sign(services::UPDATE, {code, mode})}};
    // The callback is captured by value, since the response may come after this method has
    // returned.
    platform::net::post(services::gameServerUrl("/mudrik/get_update.php"), std::move(form),
                        [callback](const platform::net::Response& r) {
                            if (!r.ok) {
                                // Calling an empty std::function throws, hence the test before
                                // each call.
                                if (callback) callback(std::nullopt);
                                return;
                            }
                            Value reply = platform::runtime::parseJson(r.body);
                            // Undefined is taken as unreadable JSON. The caller gets the same
                            // nullopt as for a failed request; only the log line tells the two
                            // apart.
                            if (reply.isUndefined()) {
                                platform::runtime::trace("数据异常！");
                                if (callback) callback(std::nullopt);
                                return;
                            }
                            if (callback) callback(reply);
                        });
}

}  // namespace game::utils
