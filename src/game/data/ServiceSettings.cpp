#include "game/data/ServiceSettings.hpp"

#include "platform/crypto/Crypto.hpp"
#include "platform/net/Settings.hpp"

namespace game::data::services {

using platform::net::Settings;

static std::string join(std::string base, const std::string& path) {
    if (base.empty()) return "";
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base + path;
}

std::string serverAddress() {
    return Settings::get("server_address");
}
std::string gameServerUrl(const std::string& path) {
    return join(serverAddress(), path);
}
std::string timeAddress(const std::string& path) {
    return join(Settings::get("time_address"), path);
}
std::string landingLink() {
    return Settings::get("landing_link");
}
std::string appId() {
    return Settings::get("app_id", "com.tavelmoor.plomvane");
}

std::string signWord(const char* wordName) {
    return Settings::get(wordName);
}

std::string sign(const char* wordName, std::initializer_list<std::string> values) {
    std::string text = signWord(wordName);
    for (auto& v : values) text += v;
    return platform::crypto::md5Hex(text);
}

}  // namespace game::data::services
