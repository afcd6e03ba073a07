#include "game/data/TimeData.hpp"

#include <chrono>
#include <cmath>
#include <ctime>
#include <string>

#include "game/data/ServiceSettings.hpp"
#include "game/data/StoryFlags.hpp"
#include "platform/net/Http.hpp"
#include "platform/runtime/Convert.hpp"

namespace game::data {

static const char* const NO_NETWORK = "无网络";

static std::tm localDate(double ms) {
    std::time_t t = static_cast<std::time_t>(std::floor(ms / 1000.0));
    std::tm tm{};
    localtime_r(&t, &tm);
    return tm;
}

void TimeData::getTimer(DateCallback callback) {
    platform::net::get(services::timeAddress("/getServerTimeMsec"),
                       [callback](const platform::net::Response& r) {
                           if (!r.ok) {
                               if (callback) callback(-1, -1, -1);
                               storyFlags().addEvent(NO_NETWORK);
                               return;
                           }
                           // Blank counts as the time 0; a text that is no number gives no date at all.
                           double ms = platform::runtime::stringToNumber(r.body);
                           if (callback) {
                               if (!std::isfinite(ms)) {
                                   callback(0, 0, 0);
                               } else {
                                   std::tm tm = localDate(ms);
                                   callback(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
                               }
                           }
                           if (storyFlags().hasEvent(NO_NETWORK)) storyFlags().removeEvent(NO_NETWORK);
                       });
}

double TimeData::nowMs() {
    if (deviceNowMs) return deviceNowMs();
    using namespace std::chrono;
    return static_cast<double>(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

std::string TimeData::today() {
    std::tm tm = localDate(nowMs());
    return std::to_string(tm.tm_year + 1900) + "," + std::to_string(tm.tm_mon + 1) + "," +
           std::to_string(tm.tm_mday);
}

}  // namespace game::data
