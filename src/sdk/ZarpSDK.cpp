/*
 * Carries game requests to the native extension by function name and turns its status reports into
 * ZarpSDKEvents. Requests go through call, which absorbs a missing context and extension errors;
 * only init calls the context directly. Reports come in at onStatus, which sorts them by code and
 * dispatches through send, with payment results taking their own path through onPayStatus. The
 * context is shared by all wrappers, but just one wrapper at a time receives its reports.
 */
#include "sdk/ZarpSDK.hpp"

#include "platform/audio/Sound.hpp"
#include "platform/net/Settings.hpp"
#include "platform/runtime/Convert.hpp"
#include "platform/runtime/Json.hpp"
#include "platform/runtime/Trace.hpp"

namespace sdk {

using platform::runtime::toBoolean;
using platform::runtime::toInt32;
using platform::runtime::toString;
using platform::runtime::trace;

namespace {
// The wrapper that hears the context's reports; the last one made.
ZarpSDK* g_listening = nullptr;
}  // namespace

std::string ZarpSDK::extensionId() {
    return platform::net::Settings::get("extension_id", "com.tavelmoor.zarpsdk");
}

ZarpSDK::ZarpSDK() {
    // A context dropped by a failed init isn't made again, so later wrappers run without the
    // extension too.
    if (!extContext && !contextDropped) {
        extContext = platform::sdk::createExtensionContext(extensionId());
        if (!extContext) trace("不存在这个SDK扩展：XML配置中需要附带" + extensionId());
    }
    if (extContext) {
        extContext->onStatus(
            [this](const std::string& code, const std::string& level) { onStatus(code, level); });
        // The new callback takes the place of the former wrapper's, so the latest wrapper hears
        // the reports.
        g_listening = this;
    }
}

ZarpSDK::~ZarpSDK() {
    // Just the listening wrapper unhooks. The callback holds a bare this, so it must not outlive
    // that wrapper, while an older wrapper that goes away must leave the newer one's callback
    // alone.
    if (g_listening == this) {
        if (extContext) extContext->onStatus(nullptr);
        g_listening = nullptr;
    }
}

// Gives an empty Value both without a context and after an extension error, so callers need no try
// of their own. Other exception types pass through.
Value ZarpSDK::call(const std::string& function, const platform::sdk::ExtensionContext::Args& args) {
    if (!extContext) return {};
    try {
        return extContext->call(function, args);
    } catch (const platform::sdk::ExtensionError& e) {
        trace(std::string("SDK call failed: ") + e.what());
        return {};
    }
}

// Arguments travel as text, so booleans are spelled out.
static const char* flag(bool b) {
    return b ? "true" : "false";
}

void ZarpSDK::showAd(const std::optional<std::string>& position, bool isNative) {
    if (position)
        call("showInterstitial", {*position, flag(isNative)});
    else
        call("showInterstitial");
}
bool ZarpSDK::isOpen(const std::string& name) {
    // The context is tested here as well, so that the default is stated outright and doesn't
    // depend on how an empty Value converts; the other queries do the same.
    return extContext ? toBoolean(call("isOpen", {name})) : false;
}
bool ZarpSDK::isNotch() {
    return extContext ? toBoolean(call("isNotch")) : false;
}
int32_t ZarpSDK::getLeftWidth() {
    return extContext ? toInt32(call("getLeftWidth")) : 0;
}
int32_t ZarpSDK::getRightWidth() {
    return extContext ? toInt32(call("getRightWidth")) : 0;
}
int32_t ZarpSDK::getTopHeight() {
    return extContext ? toInt32(call("getTopHeight")) : 0;
}
int32_t ZarpSDK::getBottomHeight() {
    return extContext ? toInt32(call("getBottomHeight")) : 0;
}
void ZarpSDK::showVideoAd() {
    call("showVideoAd");
}
void ZarpSDK::moreGame() {
    call("moreGame");
}
void ZarpSDK::feedback() {
    call("feedback");
}
void ZarpSDK::review(bool isTips) {
    call(isTips ? "reviewFromTips" : "review");
}

void ZarpSDK::pay(const std::string& code, Value extend) {
    if (!extContext) {
        // With no extension no status will ever come, so the error event goes out before pay
        // returns, carrying the caller's code and extend.
        send(ZarpSDKEvent::PAY_ERROR, code, std::move(extend));
        return;
    }
    // Stored before the call, so that a status arriving while the call is still running finds its
    // purchase. One pair is held, and a new pay replaces it.
    _payCode = code;
    _payExtend = std::move(extend);
    call("pay", {code});
}

void ZarpSDK::log(const std::string& message) {
    call("sendLog", {message});
}
void ZarpSDK::concern() {
    call("concern");
}
void ZarpSDK::share(const std::string& title, const std::string& text, const std::string& image,
                    const std::string& link, const std::string& appId) {
    call("share", {title, text, image, link, appId});
}

void ZarpSDK::init() {
    if (!extContext) return;
    try {
        // Goes past call(), which would swallow the very error that decides whether the extension
        // is kept.
        extContext->call("init", {});
    } catch (const platform::sdk::ExtensionError& e) {
        trace(std::string("SDK init failed, going on without it: ") + e.what());
        // The callback is taken off before the context is released, because someone else may still
        // hold the context and report through it.
        if (g_listening) extContext->onStatus(nullptr);
        g_listening = nullptr;
        extContext.reset();
        contextDropped = true;
    }
}

std::optional<std::string> ZarpSDK::getOnlineString(const std::string& key,
                                                    const std::optional<std::string>& def) {
    if (!extContext) return std::nullopt;
    Value v = call("getOnlineString", {key});
    // An empty text counts as no answer, so def is returned for it as well as for a reply that
    // isn't a string.
    if (v.isString() && !v.asString().empty()) return v.asString();
    return def;
}

bool ZarpSDK::isReview() {
    // Answers true without the extension, unlike the other yes or no queries, which answer false.
    return extContext ? toBoolean(call("isReview")) : true;
}
void ZarpSDK::showBannerFromTop() {
    call("showBanner", {"top"});
}
void ZarpSDK::showBannerFromBottom() {
    call("showBanner", {"bottom"});
}
void ZarpSDK::closeBanner() {
    call("closeBanner");
}
void ZarpSDK::openApp(const std::string& project) {
    call("openApp", {project});
}
void ZarpSDK::exit() {
    call("exit");
}
void ZarpSDK::pause() {
    call("pause");
}
void ZarpSDK::gameWin(const std::string& level) {
    call("gameWin", {level});
}
void ZarpSDK::gameOver(const std::string& level) {
    call("gameOver", {level});
}
void ZarpSDK::exchange(const std::optional<std::string>& code) {
    // Without a code a different function is called, so the native side never gets an empty code.
    if (code)
        call("exchange", {*code});
    else
        call("exchangeMenu");
}
void ZarpSDK::setVideoButtonUse(bool f) {
    call("hideVideoButton", {flag(f)});
}
void ZarpSDK::download(const std::string& path) {
    call("download", {path});
}
bool ZarpSDK::cheakApp(const std::string& package) {
    return extContext ? toBoolean(call("cheakApp", {package})) : false;
}
void ZarpSDK::openWebPage(const std::string& path) {
    call("openWebPage", {path});
}
void ZarpSDK::showNativeText(const std::string& text) {
    call("showNativeText", {text});
}
std::string ZarpSDK::getChannel() {
    return extContext ? toString(call("getChannel")) : "tavel";
}
void ZarpSDK::openAnnouncement() {
    call("openAnnouncement");
}
void ZarpSDK::closeNativeAd() {
    call("closeNativeAd");
}
void ZarpSDK::clickNativeAd() {
    call("clickNativeAd");
}
void ZarpSDK::openMoreGameToAppStore() {
    call("openMoreGameToAppStore");
}
std::string ZarpSDK::getDeviceId() {
    return extContext ? toString(call("getDeviceId")) : "ABCDEFG";
}
void ZarpSDK::doExtendsFunc(const std::vector<std::string>& args) {
    if (args.size() >= 2 && args.size() <= 7) call("extendsFunc", args);
}

void ZarpSDK::send(const std::string& type, const std::string& target, Value extend) {
    ZarpSDKEvent e(type, target, std::move(extend));
    // The event is a local object and ends with this call; a listener that needs its data later
    // has to copy it.
    dispatchEvent(e);
}

// Codes not listed here are ignored. Most branches send an event, while "sound" acts on the mixer
// directly and sends none.
void ZarpSDK::onStatus(const std::string& code, const std::string& level) {
    try {
        if (code == "nativeAd") {
            send(ZarpSDKEvent::NATIVE_AD, level);
        } else if (code == "recommends") {
            send(ZarpSDKEvent::RECOMMENDS, level);
        } else if (code == "showVideoAd") {
            // Any level other than success or error counts as the start of the video, so an
            // unexpected text never grants a reward.
            send(level == "success" ? ZarpSDKEvent::VIDEO_REWARD
                 : level == "error" ? ZarpSDKEvent::VIDEO_ERROR
                                    : ZarpSDKEvent::VIDEO_START);
        } else if (code == "share") {
            // Here every level but success is an error, since sharing has no start event.
            send(level == "success" ? ZarpSDKEvent::SHARE_SUCCESS : ZarpSDKEvent::SHARE_ERROR);
        } else if (code == "pay") {
            onPayStatus(level);
        } else if (code == "ad") {
            // The level itself becomes the event type, so "ad_show" reaches the listeners of
            // AD_SHOW.
            send(level);
        } else if (code == "exchange") {
            if (level == "error")
                send(ZarpSDKEvent::EXCHANGE_ERROR);
            else
                send(ZarpSDKEvent::EXCHANGE_SUCCESS, level);
        } else if (code == "sound") {
            if (level == ZarpSDKEvent::SOUND_CLOSE) platform::audio::Mixer::setVolume(0);
            if (level == ZarpSDKEvent::SOUND_PLAY) platform::audio::Mixer::setVolume(1);
        }
    } catch (const std::exception& e) {
        // A failing handler must not unwind into the runtime's frame.
        trace("SDK status " + code + " failed in a handler: " + e.what());
    }
}

// Takes two forms of result. An object such as {"id":"p1","isSuccess":"success"} sends PAY_SUCCESS
// with p1 as its target; the bare word success isn't JSON and sends it with the code kept by pay.
// Both carry the stored extend. JSON that isn't an object sends nothing.
void ZarpSDK::onPayStatus(const std::string& level) {
    log("支付结果：" + level);
    // Copies are taken and the fields cleared before any event is sent, so a handler may start the
    // next pay without having it wiped afterwards.
    std::string code = _payCode.value_or("");
    Value extend = _payExtend;
    // Each status is answered with the pay it belongs to, once: a later status that no pay
    // preceded must not grant through an old extend object.
    _payCode.reset();
    _payExtend = Value::null();

    bool direct = false;
    Value j = platform::runtime::parseJson(level);
    if (j.isUndefined()) {
        direct = true;
    } else if (j.isObject()) {
        try {
            Value id = j.get("id");
            // A missing or null id becomes an empty target instead of the text of an empty value.
            std::string target = id.isUndefined() || id.isNull() ? "" : toString(id);
            // Compared as text: a state other than these two words sends no event.
            std::string state = toString(j.get("isSuccess"));
            if (state == "success") send(ZarpSDKEvent::PAY_SUCCESS, target, extend);
            if (state == "error") send(ZarpSDKEvent::PAY_ERROR, target, extend);
        } catch (const std::exception&) {
            // A throwing handler also ends up here. The level is still the object's text, equal to
            // neither word below, so the result isn't sent a second time.
            direct = true;
        }
    }
    if (!direct) return;
    // log is itself a call into the extension, so these lines reach the native side.
    log("支付结果：直接返回计费信息" + code);
    try {
        if (level == "success") send(ZarpSDKEvent::PAY_SUCCESS, code, extend);
        if (level == "error") send(ZarpSDKEvent::PAY_ERROR, code, extend);
    } catch (const std::exception& e) {
        log(std::string("支付异常：0:") + e.what());
    }
}

}  // namespace sdk
