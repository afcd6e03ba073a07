#pragma once
// The server's calendar date, from the SDK's time service, and the device's own clock.
#include <cstdint>
#include <functional>
#include <string>

namespace game::data {

class TimeData {
public:
    using DateCallback = std::function<void(int32_t year, int32_t month, int32_t day)>;
    // Calls back with the server's date in the device's time zone (month from 1), or -1, -1, -1
    // when the service cannot be reached; the story flag "无网络" says which was last.
    static void getTimer(DateCallback callback);

    // Milliseconds since the epoch on the device; tests replace it to change the day.
    static inline std::function<double()> deviceNowMs;
    static double nowMs();
    // The device's local date as "year,month,day" (month from 1).
    static std::string today();
};

}  // namespace game::data
