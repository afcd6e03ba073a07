/*
 * Calls an extension context by method name and checks what it answers on a desktop: plain values
 * for queries, and an error status for payment, video, share and exchange requests. Statuses reach
 * the onStatus listener when the main-thread pump runs, so the test has to pump before it reads
 * them. The storage folder is a global setting that outlives a test, which is why each test points
 * it at a temporary directory and clears it at the end.
 */
#include "platform/sdk/DesktopExtension.hpp"

#include <gtest/gtest.h>

#include "platform/assets/MainThread.hpp"
#include "platform/files/Files.hpp"
#include "platform/runtime/Convert.hpp"
#include "support/platform/Support.hpp"

using namespace platform::sdk;
using platform::files::Folders;
using platform::runtime::Value;
using testing_support::TempDir;

TEST(DesktopExtension, AnswersAsADeviceWithoutTheMakersServices) {
    TempDir dir;
    Folders::applicationStorage() = dir.path();
    auto ext = createExtensionContext("com.example.ext");
    ASSERT_TRUE(ext);
    EXPECT_FALSE(createExtensionContext(""));

    EXPECT_EQ(ext->call("isReview").asBool(), true);
    EXPECT_EQ(ext->call("isOpen", {"announcement"}).asBool(), false);
    EXPECT_EQ(ext->call("getOnlineString", {"video_reward"}).asString(), "");
    EXPECT_EQ(ext->call("getTopHeight").asNumber(), 0);
    EXPECT_TRUE(ext->call("showInterstitial").isUndefined());

    std::vector<std::string> reports;
    ext->onStatus(
        [&](const std::string& code, const std::string& level) { reports.push_back(code + ":" + level); });
    ext->call("pay", {"1004"});
    ext->call("showVideoAd");
    ext->call("share", {"t", "x", "i", "l", ""});
    ext->call("exchange", {"CODE"});
    EXPECT_TRUE(reports.empty());  // reports come between frames, not inside the call
    platform::assets::pump();
    // One status per request, in the order of the calls; showInterstitial adds none.
    EXPECT_EQ(reports,
              (std::vector<std::string>{"pay:error", "showVideoAd:error", "share:error", "exchange:error"}));
    Folders::applicationStorage().clear();
}

TEST(DesktopExtension, DeviceIdIsMadeOncePerInstall) {
    TempDir a, b;
    Folders::applicationStorage() = a.path();
    auto first = DesktopExtension::deviceId();
    EXPECT_EQ(first.size(), 32u);
    EXPECT_EQ(DesktopExtension::deviceId(), first);
    Folders::applicationStorage() = b.path();
    EXPECT_NE(DesktopExtension::deviceId(), first);
    // Back in the first folder the first id must return, which an id made afresh on each folder
    // change would fail.
    Folders::applicationStorage() = a.path();
    EXPECT_EQ(createExtensionContext("x")->call("getDeviceId").asString(), first);
    Folders::applicationStorage().clear();
}
