#include <gtest/gtest.h>

#include "platform/assets/AssetStore.hpp"
#include "platform/assets/MainThread.hpp"
#include "platform/display/BitmapFont.hpp"
#include "support/Support.hpp"

using namespace platform::assets;

TEST(AssetStoreFonts, TextFontDescriptionsRegisterWithTheirPageByBaseName) {
    testing_support::TempDir dir;
    testing_support::writeText(dir / "ui/broken.fnt", "info face=\"broken\"\n");  // no glyphs
    testing_support::writeText(
        dir / "ui/lonely.fnt",
        "info face=\"x\" size=8\ncommon lineHeight=8 base=6\npage id=0 file=\"none.png\"\n"
        "char id=49 x=0 y=0 width=4 height=8 xoffset=0 yoffset=0 xadvance=4\n");
    auto store = std::make_shared<AssetStore>(MUDRIK_DEMO_ASSETS);
    auto other = std::make_shared<AssetStore>(dir.path());
    std::vector<std::string> errors;
    other->addEventListener(AssetStore::IO_ERROR,
                            [&](platform::runtime::Event& e) { errors.push_back(e.data.asString()); });
    bool done = false, otherDone = false;
    // The description before its picture: the font waits for the queue's end.
    store->enqueue(std::vector<std::string>{"ui/fCount.fnt", "ui/fCount.png"});
    store->loadQueue([&](double r) { done = r == 1; });
    other->enqueue(std::vector<std::string>{"ui/broken.fnt", "ui/lonely.fnt"});
    other->loadQueue([&](double r) { otherDone = r == 1; });
    ASSERT_TRUE(pumpUntil([&] { return done && otherDone; }));

    auto* font = platform::display::bitmapFont("fCount");
    ASSERT_TRUE(font);
    const auto* seven = font->glyph('7');
    ASSERT_TRUE(seven);
    ASSERT_TRUE(seven->texture);
    EXPECT_EQ(seven->texture->data(), store->getTexture("fCount")->data());  // one shared page
    EXPECT_FALSE(store->getXml("fCount"));                                   // not taken for XML

    EXPECT_EQ(errors, std::vector<std::string>{"broken"});
    EXPECT_FALSE(platform::display::bitmapFont("lonely"));  // without its picture: skipped
    platform::display::unregisterBitmapFont("fCount");
}
