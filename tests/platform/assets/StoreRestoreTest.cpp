/*
 * Checks when an asset store reports its textures as restored after a new graphics context
 * appears. An idle store sends the event inside GpuContext::created() itself, while a store with a
 * running load holds it back until that load is done. Listeners and the progress callback append
 * to one list, so the order of its entries is the result.
 */
#include <gtest/gtest.h>

#include "platform/assets/AssetStore.hpp"
#include "platform/assets/MainThread.hpp"
#include "platform/render/GpuContext.hpp"
#include "support/platform/Support.hpp"

using namespace platform::assets;
using platform::render::GpuContext;

TEST(AssetStore, SaysItsTexturesAreBackAfterANewContextOnceItIsDoneLoading) {
    testing_support::TempDir dir;
    testing_support::writeText(dir / "data/a.xml", "<a/>");
    auto idle = std::make_shared<AssetStore>(dir.path());
    auto busy = std::make_shared<AssetStore>(dir.path());
    std::vector<std::string> heard;
    idle->addEventListener(AssetStore::TEXTURES_RESTORED,
                           [&](platform::runtime::Event&) { heard.push_back("idle"); });
    busy->addEventListener(AssetStore::TEXTURES_RESTORED, [&](platform::runtime::Event&) {
        heard.push_back(busy->isLoading() ? "busy while loading" : "busy");
    });
    if (GpuContext::creations() == 0) GpuContext::created();  // the first context restores nothing
    EXPECT_TRUE(heard.empty());

    busy->enqueue("data/a.xml");
    // The event has to come before progress reaches 1, with isLoading() already false.
    busy->loadQueue([&](double r) {
        if (r == 1) heard.push_back("busy loaded");
    });
    GpuContext::created();
    EXPECT_EQ(heard, std::vector<std::string>{"idle"});
    ASSERT_TRUE(pumpUntil([&] { return heard.size() == 3; }));
    EXPECT_EQ(heard, (std::vector<std::string>{"idle", "busy", "busy loaded"}));
}
