/*
 * Carries one report from the SDK wrapper to its listeners. The type selects the listeners, while
 * targetData and extendData hold what came with the report, and both may be left out.
 */
#pragma once
// What the SDK wrapper reports: a type, a text (a pay code, a gift-code reply...) and the
// extend object a purchase was started with.
#include <string>

#include "platform/runtime/EventDispatcher.hpp"

namespace sdk {

class ZarpSDKEvent : public platform::runtime::Event {
public:
    static constexpr const char* VIDEO_REWARD = "video_reward";
    static constexpr const char* VIDEO_ERROR = "video_error";
    static constexpr const char* VIDEO_START = "video_start";
    static constexpr const char* SHARE_SUCCESS = "share_success";
    static constexpr const char* SHARE_ERROR = "share_error";
    static constexpr const char* RECOMMENDS = "recommends";
    static constexpr const char* PAY_SUCCESS = "pay_success";
    static constexpr const char* PAY_ERROR = "pay_error";
    // The three ad types are matched by their text: the wrapper uses the native level as the type,
    // so these spellings must equal what the extension reports.
    static constexpr const char* AD_SHOW = "ad_show";
    static constexpr const char* AD_CLOSE = "ad_close";
    static constexpr const char* AD_ERROR = "ad_error";
    static constexpr const char* EXCHANGE_SUCCESS = "exchange_success";
    static constexpr const char* EXCHANGE_ERROR = "exchange_error";
    // The two sound names are compared with the native level to set the volume; the wrapper
    // doesn't send them as events.
    static constexpr const char* SOUND_CLOSE = "sound_close";
    static constexpr const char* SOUND_PLAY = "sound_play";
    static constexpr const char* NATIVE_AD = "native_ad";

    explicit ZarpSDKEvent(std::string type, std::string targetData = "",
                          platform::runtime::Value extendData = platform::runtime::Value::null())
        : Event(std::move(type)), targetData(std::move(targetData)), extendData(std::move(extendData)) {}

    // Empty for video and share results; for native ads and recommends it is the level as
    // received.
    std::string targetData;
    // Null except on payment results, where it is the object given to pay.
    platform::runtime::Value extendData;
};

}  // namespace sdk
