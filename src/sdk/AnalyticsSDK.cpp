/*
 * Turns game reports into lists of strings and passes them through the wrapper's doExtendsFunc.
 * Each public report names its event first and its values after it, and send puts the interface
 * name in front. init has to hand over the wrapper before any report is made, as reports without
 * one are dropped.
 */
#include "sdk/AnalyticsSDK.hpp"

#include "platform/net/Settings.hpp"
#include "sdk/ZarpSDK.hpp"

namespace sdk {

std::string AnalyticsSDK::API() {
    return platform::net::Settings::get("analytics_api", "com.tavelmoor.analytics");
}

void AnalyticsSDK::init(std::shared_ptr<ZarpSDK> wrapper) {
    zarpsdk = std::move(wrapper);
}

void AnalyticsSDK::send(std::initializer_list<std::string> args) {
    if (!zarpsdk) return;
    // The interface name counts towards the 2 to 7 arguments the wrapper passes on: startLevel
    // makes 3, bonus makes 4.
    std::vector<std::string> all{API()};
    all.insert(all.end(), args.begin(), args.end());
    zarpsdk->doExtendsFunc(all);
}

void AnalyticsSDK::startLevel(const std::string& level) {
    send({"startLevel", level});
}
void AnalyticsSDK::failLevel(const std::string& level) {
    send({"failLevel", level});
}
void AnalyticsSDK::finishLevel(const std::string& level) {
    send({"finishLevel", level});
}
void AnalyticsSDK::onEvent(const std::string& name) {
    send({"onEvent", name});
}
void AnalyticsSDK::bonus(const std::string& propId, int32_t count) {
    send({"bonus", propId, std::to_string(count)});
}
void AnalyticsSDK::useProp(const std::string& propId, int32_t count) {
    send({"use", propId, std::to_string(count)});
}
// Without a channel the argument is left out altogether, not sent as an empty text.
void AnalyticsSDK::onProfileSignIn(const std::string& uuid, const std::optional<std::string>& channel) {
    if (channel)
        send({"onProfileSignIn", uuid, *channel});
    else
        send({"onProfileSignIn", uuid});
}

}  // namespace sdk
