#pragma once
// The one door to the maker's native SDK. Every operation is a call of the extension by
// function name; status reports come back as ZarpSDKEvent. Without the extension every
// operation still works: actions do nothing and queries answer fixed defaults, so the game
// runs the same with or without it.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/EventDispatcher.hpp"
#include "platform/sdk/Extension.hpp"
#include "sdk/ZarpSDKEvent.hpp"

namespace sdk {

using platform::runtime::Value;

class ZarpSDK : public platform::runtime::EventDispatcher {
public:
    // One context per process, made by the first wrapper; dropped for good when init fails.
    static inline std::shared_ptr<platform::sdk::ExtensionContext> extContext;
    static inline bool contextDropped = false;
    // The setting naming the extension to look up.
    static std::string extensionId();

    ZarpSDK();
    ~ZarpSDK() override;

    void showAd(const std::optional<std::string>& position = std::nullopt, bool isNative = false);
    bool isOpen(const std::string& name);
    bool isNotch();
    int32_t getLeftWidth();
    int32_t getRightWidth();
    int32_t getTopHeight();
    int32_t getBottomHeight();
    void showVideoAd();
    void moreGame();
    void feedback();
    void review(bool isTips = false);
    // extend: {tag, num, money, fn}, handed back with the result.
    void pay(const std::string& code, Value extend = Value::null());
    void log(const std::string& message);
    void concern();
    void share(const std::string& title, const std::string& text, const std::string& image,
               const std::string& link, const std::string& appId = "");
    void init();
    std::optional<std::string> getOnlineString(const std::string& key,
                                               const std::optional<std::string>& def = std::nullopt);
    bool isReview();
    void showBannerFromTop();
    void showBannerFromBottom();
    void closeBanner();
    void openApp(const std::string& project);
    void exit();
    void pause();
    void gameWin(const std::string& level);
    void gameOver(const std::string& level);
    void exchange(const std::optional<std::string>& code = std::nullopt);
    void setVideoButtonUse(bool flag);
    void download(const std::string& path);
    bool cheakApp(const std::string& package);
    void openWebPage(const std::string& path);
    void showNativeText(const std::string& text);
    std::string getChannel();
    void openAnnouncement();
    void closeNativeAd();
    void clickNativeAd();
    void openMoreGameToAppStore();
    std::string getDeviceId();
    // Passed on only with 2 to 7 arguments.
    void doExtendsFunc(const std::vector<std::string>& args);

    // The pay in progress: code until its status arrives, extend object likewise.
    const std::optional<std::string>& payCode() const { return _payCode; }
    const Value& payExtend() const { return _payExtend; }

private:
    Value call(const std::string& function, const platform::sdk::ExtensionContext::Args& args = {});
    void onStatus(const std::string& code, const std::string& level);
    void onPayStatus(const std::string& level);
    void send(const std::string& type, const std::string& target = "", Value extend = Value::null());

    std::optional<std::string> _payCode = std::string();
    Value _payExtend = Value::null();
};

}  // namespace sdk
