/*
 * Checks how the SDK wrapper turns its operations into named extension calls and the extension's
 * status reports into events, with a fake extension answering. Each test opens a WrapperScope
 * before it builds a ZarpSDK, because the extension context and the dropped flag are statics that
 * outlive a single wrapper. Calls are then compared as text through the fake's lines(), while
 * reports go in through fire() and come out as strings collected by Heard. The last test goes one
 * layer up and follows analytics operations through the wrapper to the same fake.
 */
#include "sdk/ZarpSDK.hpp"

#include <gtest/gtest.h>

#include "platform/audio/Sound.hpp"
#include "platform/net/Settings.hpp"
#include "platform/runtime/Convert.hpp"
#include "sdk/AnalyticsSDK.hpp"
#include "support/platform/FakeExtension.hpp"
#include "support/platform/Support.hpp"

using namespace sdk;
using platform::runtime::Value;
using testing_support::FakeExtension;
using testing_support::FakeExtensionScope;
using testing_support::TraceCapture;

namespace {

// A fresh process as far as the wrapper knows.
struct WrapperScope {
    // As a member, the fake is in place before the constructor body runs and goes away after the
    // destructor body, so both resets happen while it still exists.
    FakeExtensionScope fake;
    WrapperScope() { forget(); }
    ~WrapperScope() { forget(); }
    static void forget() {
        ZarpSDK::extContext = nullptr;
        // Clearing the context alone is not enough: after a failed init this flag keeps a new
        // wrapper from asking for the extension, and it would carry over into the next test.
        ZarpSDK::contextDropped = false;
    }
};

// "type|target|tag of extend" of every event the wrapper sends.
struct Heard {
    std::vector<std::string> lines;
    // The listeners capture this, so a Heard must not be copied or moved and has to live as long
    // as its sdk sends events.
    explicit Heard(ZarpSDK& sdk) {
        // An event type missing from this list goes unheard, so a test that expects silence proves
        // it only for these names.
        for (const char* t : {"video_reward", "video_error", "video_start", "share_success", "share_error",
                              "recommends", "pay_success", "pay_error", "ad_show", "ad_close", "ad_error",
                              "exchange_success", "exchange_error", "native_ad", "whatever"})
            sdk.addEventListener(t, [this](platform::runtime::Event& e) {
                auto& z = static_cast<ZarpSDKEvent&>(e);
                // A dash marks an event whose extend data is no object, which tells it apart from
                // an object with a tag.
                std::string tag =
                    z.extendData.isObject() ? platform::runtime::toString(z.extendData.get("tag")) : "-";
                lines.push_back(z.type + "|" + z.targetData + "|" + tag);
            });
    }
};

Value extend(const std::string& tag) {
    Value v = Value::object();
    v.set("tag", Value(tag));
    return v;
}

}  // namespace

TEST(ZarpSDK, WithoutTheExtensionEveryOperationAnswersItsDefault) {
    WrapperScope scope;
    // The refusal and the trace capture must both be set up before the wrapper is built, since its
    // constructor already asks for the extension and reports the missing id.
    scope.fake.refuse = true;
    TraceCapture trace;
    platform::net::Settings::set("extension_id", "com.example.ext");
    ZarpSDK sdk;
    platform::net::Settings::reset();
    EXPECT_TRUE(trace.contains("不存在这个SDK扩展：XML配置中需要附带com.example.ext"));
    Heard heard(sdk);

    EXPECT_FALSE(sdk.isOpen("announcement"));
    EXPECT_FALSE(sdk.isNotch());
    EXPECT_EQ(sdk.getTopHeight(), 0);
    // Unlike the other yes/no questions here, this one answers true when there is no extension.
    EXPECT_TRUE(sdk.isReview());
    EXPECT_FALSE(sdk.cheakApp("x"));
    EXPECT_EQ(sdk.getChannel(), "tavel");
    EXPECT_EQ(sdk.getDeviceId(), "ABCDEFG");
    // The caller's default "1" is not used without an extension; it replaces only an empty answer
    // from an extension that is there, as the next test shows.
    EXPECT_EQ(sdk.getOnlineString("error_video_reward", "1"), std::nullopt);
    sdk.init();
    sdk.showVideoAd();
    sdk.exchange("CODE");
    Value ext = extend("diamond");
    // The list checked below also proves that init, showVideoAd and exchange raised none of the
    // heard events, as pay_error is its sole entry.
    sdk.pay("1004", ext);
    // The refusal is answered at once, inside the call, with what the pay was given.
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"pay_error|1004|diamond"}));
}

TEST(ZarpSDK, OperationsCallTheExtensionByName) {
    WrapperScope scope;
    auto& ext = *scope.fake.ext;
    ext.answers["getOnlineString"] = Value(std::string(""));
    ext.answers["isOpen"] = Value(true);
    ext.answers["getChannel"] = Value(std::string("oppo"));
    ZarpSDK sdk;
    EXPECT_EQ(sdk.getOnlineString("error_video_reward", "1"), "1");  // empty text: the default
    ext.answers["getOnlineString"] = Value(std::string("25"));
    EXPECT_EQ(sdk.getOnlineString("video_reward"), "25");
    EXPECT_TRUE(sdk.isOpen("gameShareGet"));
    EXPECT_EQ(sdk.getChannel(), "oppo");
    // Drops the calls made by the questions above, so the list below starts at showAd.
    ext.calls.clear();

    sdk.showAd();
    sdk.showAd("gameOver", true);
    sdk.review(true);
    sdk.exchange();
    sdk.exchange("ABC");
    sdk.setVideoButtonUse(false);
    sdk.showBannerFromBottom();
    // The fifth, empty argument still reaches the extension, hence the trailing comma in
    // share(t,x,i,l,).
    sdk.share("t", "x", "i", "l");
    // Of the three argument lists, only the one with three entries gets through: a lone "api" and
    // a list of eight produce no call at all.
    sdk.doExtendsFunc({"api"});
    sdk.doExtendsFunc({"api", "a", "b", "c", "d", "e", "f", "g"});
    sdk.doExtendsFunc({"api", "startLevel", "3"});
    EXPECT_EQ(ext.lines(), (std::vector<std::string>{"showInterstitial()", "showInterstitial(gameOver,true)",
                                                     "reviewFromTips()", "exchangeMenu()", "exchange(ABC)",
                                                     "hideVideoButton(false)", "showBanner(bottom)",
                                                     "share(t,x,i,l,)", "extendsFunc(api,startLevel,3)"}));
}

TEST(ZarpSDK, AFailedInitDropsTheExtensionForGood) {
    WrapperScope scope;
    // Makes the fake's init call fail, after the wrapper has already obtained its context.
    scope.fake.ext->failing.insert("init");
    ZarpSDK sdk;
    sdk.init();
    EXPECT_FALSE(ZarpSDK::extContext);
    EXPECT_EQ(sdk.getDeviceId(), "ABCDEFG");
    ZarpSDK second;
    EXPECT_FALSE(ZarpSDK::extContext);
    // One request for two wrappers: the second one finds the dropped flag set and does not ask
    // again.
    EXPECT_EQ(scope.fake.askedIds.size(), 1u);
}

TEST(ZarpSDK, StatusReportsBecomeEvents) {
    WrapperScope scope;
    auto& ext = *scope.fake.ext;
    ZarpSDK sdk;
    Heard heard(sdk);
    struct Case {
        const char* code;
        const char* level;
        const char* event;  // "" for none
    } cases[] = {
        {"nativeAd", "{\"a\":1}", "native_ad|{\"a\":1}|-"},
        {"recommends", "list", "recommends|list|-"},
        {"showVideoAd", "success", "video_reward||-"},
        {"showVideoAd", "error", "video_error||-"},
        {"showVideoAd", "start", "video_start||-"},
        {"share", "success", "share_success||-"},
        {"share", "cancel", "share_error||-"},
        {"ad", "ad_close", "ad_close||-"},
        {"exchange", "{\"data\":[]}", "exchange_success|{\"data\":[]}|-"},
        {"exchange", "error", "exchange_error||-"},
        {"sound", "sound_play", ""},
        {"unknown", "success", ""},
    };
    for (auto& c : cases) {
        heard.lines.clear();
        ext.fire(c.code, c.level);
        std::vector<std::string> want;
        // An empty event name leaves want empty, so the comparison then demands that no event was
        // heard.
        if (*c.event) want.push_back(c.event);
        EXPECT_EQ(heard.lines, want) << c.code << " " << c.level;
    }
    // Sound reports act on the shared mixer instead of raising events. Closing comes first so that
    // the return to 1 is a visible change, and it also leaves the volume up for later tests.
    ext.fire("sound", "sound_close");
    EXPECT_EQ(platform::audio::Mixer::volume(), 0);
    ext.fire("sound", "sound_play");
    EXPECT_EQ(platform::audio::Mixer::volume(), 1);
}

TEST(ZarpSDK, PayResultsInBothFormsAnswerTheirPayOnce) {
    WrapperScope scope;
    auto& ext = *scope.fake.ext;
    ZarpSDK sdk;
    Heard heard(sdk);
    struct Case {
        const char* payCode;  // nullptr: no pay before the status
        const char* level;
        std::vector<std::string> events;
    } cases[] = {
        {"1004", R"({"isSuccess":"success","id":"1004"})", {"pay_success|1004|diamond"}},
        {"1004", R"({"isSuccess":"error","id":"1004"})", {"pay_error|1004|diamond"}},
        {"1003", "success", {"pay_success|1003|diamond"}},
        {"1003", "error", {"pay_error|1003|diamond"}},
        {"1003", "cancelled", {}},
        {"1003", R"({"isSuccess":"later"})", {}},
        // A status no pay preceded carries neither an old code nor an old extend object.
        {nullptr, R"({"isSuccess":"success","id":"1005"})", {"pay_success|1005|-"}},
        {nullptr, "success", {"pay_success||-"}},
    };
    for (auto& c : cases) {
        // The JSON form names its own id, while the plain form relies on the code this pay stored:
        // "success" after pay("1003") gives pay_success|1003|diamond, but without a pay the target
        // is empty.
        if (c.payCode) sdk.pay(c.payCode, extend("diamond"));
        // Whatever the pay itself sent or called is discarded here, so the first remaining call is
        // the log of the status.
        heard.lines.clear();
        ext.calls.clear();
        ext.fire("pay", c.level);
        EXPECT_EQ(heard.lines, c.events) << c.level;
        EXPECT_EQ(ext.lines().front(), std::string("sendLog(支付结果：") + c.level + ")");
        // The stored code and extend object are gone after every status in the table, even
        // "cancelled", which raises no event; otherwise a later status would be matched to an old
        // pay.
        EXPECT_FALSE(sdk.payCode());
        EXPECT_TRUE(sdk.payExtend().isNull());
    }
}

TEST(ZarpSDK, AFailingPayHandlerIsCaughtAndLogged) {
    WrapperScope scope;
    auto& ext = *scope.fake.ext;
    ZarpSDK sdk;
    sdk.addEventListener("pay_success",
                         [](platform::runtime::Event&) { throw std::runtime_error("no bag"); });
    sdk.pay("1003");
    ext.calls.clear();
    // The handler's exception must not escape from this call; it ends up as the third log line,
    // after the raw status and the stored pay code.
    ext.fire("pay", "success");
    auto lines = ext.lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], "sendLog(支付结果：直接返回计费信息1003)");
    EXPECT_EQ(lines[2], "sendLog(支付异常：0:no bag)");
}

TEST(AnalyticsSDK, PassesItsOperationsThroughTheWrappersExtendedCall) {
    WrapperScope scope;
    platform::net::Settings::set("analytics_api", "an.api");
    auto wrapper = std::make_shared<ZarpSDK>();
    AnalyticsSDK analytics;
    // Leaves no trace in the list below, which begins with finishLevel.
    analytics.startLevel("1");  // before init: nowhere to go
    analytics.init(wrapper);
    analytics.finishLevel("3");
    // Numbers travel as text, so 20 arrives as the last part of extendsFunc(an.api,bonus,1001,20).
    analytics.bonus("1001", 20);
    analytics.useProp("4001", 2);
    analytics.onProfileSignIn("U-1");
    // The second argument is passed on only when given; the call above ends at U-1 without an
    // empty part.
    analytics.onProfileSignIn("U-1", "vivo");
    platform::net::Settings::reset();
    EXPECT_EQ(
        scope.fake.ext->lines(),
        (std::vector<std::string>{"extendsFunc(an.api,finishLevel,3)", "extendsFunc(an.api,bonus,1001,20)",
                                  "extendsFunc(an.api,use,4001,2)", "extendsFunc(an.api,onProfileSignIn,U-1)",
                                  "extendsFunc(an.api,onProfileSignIn,U-1,vivo)"}));
}
