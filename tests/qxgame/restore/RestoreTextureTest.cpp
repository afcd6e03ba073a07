/*
 * Exercises RestoreTextureUtils, which covers the screen with a picture while textures are being
 * restored, on a manual clock and a bare root sprite. Building the object with a texture already
 * shows the picture and stops the render core; clearing it starts the core again. A new GPU
 * context brings the picture back until the stores given to initAssetses are done or the timeout
 * passes. The context count and the display factory are shared by the whole process, so the
 * fixture makes a first context if there is none and puts the factory back.
 */
#include <gtest/gtest.h>

#include "platform/assets/AssetStore.hpp"
#include "platform/assets/MainThread.hpp"
#include "platform/display/Image.hpp"
#include "platform/display/Quad.hpp"
#include "platform/render/GpuContext.hpp"
#include "qxgame/core/GameRenderCore.hpp"
#include "qxgame/core/RestoreLoadingView.hpp"
#include "qxgame/core/RestoreTextureUtils.hpp"
#include "support/platform/Support.hpp"

using namespace qxgame::core;
using platform::render::GpuContext;
using testing_support::TempDir;
using testing_support::TraceCapture;

namespace {

// Counts the hooks the picture's display gets.
struct CountingSprite : RestoreTextureSprite {
    int inits = 0, shows = 0, clears = 0;
    double scale = 0;
    void init(double s) override {
        ++inits;
        scale = s;
    }
    void show() override { ++shows; }
    void clear() override { ++clears; }
};

// The clock is declared before the timers that refer to it, and so outlives them. make() hands out
// raw pointers to root and timers, so a picture must be destroyed before the fixture; the tests
// keep theirs in locals.
struct Picture : ::testing::Test {
    platform::runtime::ManualClock clock;
    platform::runtime::Timers timers{clock};
    std::shared_ptr<platform::display::Sprite> root = std::make_shared<platform::display::Sprite>();
    GameRenderCore core{std::make_shared<platform::display::Stage>(800, 550), false};
    std::shared_ptr<CountingSprite> last;
    // Read while the fixture is built, before SetUp swaps the factory. Without putting it back, a
    // static function would go on using a `this` that is gone.
    std::function<std::shared_ptr<RestoreTextureSprite>()> savedClass = RestoreTextureUtils::defalutClass;

    void SetUp() override {
        // The host made the first context before any picture existed.
        if (GpuContext::creations() == 0) GpuContext::created();
        RestoreTextureUtils::defalutClass = [this] { return last = std::make_shared<CountingSprite>(); };
        core.start();
    }
    void TearDown() override { RestoreTextureUtils::defalutClass = savedClass; }

    // A picW of 0 passes a null texture, and picH is then ignored.
    std::unique_ptr<RestoreTextureUtils> make(double w, double h, int picW = 800, int picH = 600) {
        auto bmd = picW ? platform::display::Texture::fromColor(picW, picH, 0xFF336699) : nullptr;
        return std::make_unique<RestoreTextureUtils>(NativeScreen{root.get(), w, h, 0x000000, &timers}, core,
                                                     bmd);
    }
    void newContext() {
        GpuContext::lost();
        GpuContext::created();
    }
};

// The scale is the screen height over the picture's 600, and x is half of what the scaled width
// leaves over. For 300 by 300: 300 / 600 = 0.5, the picture becomes 800 * 0.5 = 400 wide, and (300
// - 400) / 2 = -50, so 50 px are cut off at each side. The height fits exactly, hence y is 0.
TEST_F(Picture, ScaledToTheScreenHeightAndCentred) {
    struct Case {
        double w, h, scale, x;
    } cases[] = {
        {400, 300, 0.5, 0},     // same aspect
        {300, 300, 0.5, -50},   // narrower: the picture's middle
        {600, 300, 0.5, 100},   // wider: stage colour at both sides
        {1200, 1200, 2, -200},  // scaled up
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.w);
        auto u = make(c.w, c.h);
        ASSERT_TRUE(u->display());
        EXPECT_TRUE(u->isShown());
        EXPECT_FALSE(core.isStarted());
        EXPECT_EQ(last->inits, 1);
        EXPECT_DOUBLE_EQ(last->scale, c.scale);
        EXPECT_EQ(last->shows, 1);
        auto* fill = dynamic_cast<platform::display::Quad*>(u->display()->getChildAt(0));
        ASSERT_TRUE(fill);
        EXPECT_DOUBLE_EQ(fill->width(), c.w);
        EXPECT_DOUBLE_EQ(fill->height(), c.h);
        auto* pic = dynamic_cast<platform::display::Image*>(u->display()->getChildAt(1));
        ASSERT_TRUE(pic);
        EXPECT_DOUBLE_EQ(pic->scaleX(), c.scale);
        EXPECT_DOUBLE_EQ(pic->scaleY(), c.scale);
        EXPECT_DOUBLE_EQ(pic->x(), c.x);
        EXPECT_DOUBLE_EQ(pic->y(), 0);
        u->clearBitmap();
        EXPECT_FALSE(u->isShown());
        EXPECT_TRUE(core.isStarted());
    }
}

// Construction is the first showing, so a showBitmap right after it adds neither a show() nor a
// second child to root. The hooks run only on a real change between hidden and shown.
TEST_F(Picture, ShowAndClearAreIdempotentButAlwaysSetTheCore) {
    auto u = make(400, 300);
    u->showBitmap();
    EXPECT_EQ(last->shows, 1);
    EXPECT_EQ(root->numChildren(), 1);
    u->clearBitmap();
    u->clearBitmap();
    EXPECT_EQ(last->clears, 1);
    EXPECT_TRUE(core.isStarted());
    u->showBitmap();
    EXPECT_EQ(last->shows, 2);
    EXPECT_FALSE(core.isStarted());

    // Without a picture only the core stops and starts.
    u->clearBitmap();
    // u is cleared before this because both objects drive the same core; left showing, it would
    // have stopped the core before `none` did anything.
    auto none = make(400, 300, 0);
    EXPECT_FALSE(none->display());
    EXPECT_TRUE(core.isStarted());
    none->showBitmap();
    EXPECT_FALSE(core.isStarted());
    none->clearBitmap();
    EXPECT_TRUE(core.isStarted());
}

TEST_F(Picture, ANewContextShowsThePictureUntilEveryStoreHasItsTexturesBack) {
    TempDir dir;
    testing_support::writeText(dir / "a.txt", "a");
    auto idle = std::make_shared<platform::assets::AssetStore>(dir.path());
    auto busy = std::make_shared<platform::assets::AssetStore>(dir.path());
    auto u = make(400, 300);
    u->initAssetses({idle, busy});
    // Hidden by hand, so the second show() can only come from the new context.
    u->clearBitmap();
    int restored = 0;
    core.addEventListener(RestoreTextureUtils::TEXTURES_RESTORED, [&](platform::runtime::Event& e) {
        EXPECT_TRUE(e.bubbles);
        ++restored;
    });

    // Both idle: the stores restore as the context comes, and the picture goes at once.
    newContext();
    EXPECT_EQ(last->shows, 2);
    EXPECT_FALSE(u->isShown());
    EXPECT_TRUE(core.isStarted());
    EXPECT_EQ(restored, 1);

    // One store still loading keeps the picture up; its queue's end clears it.
    busy->enqueue("a.txt");
    busy->loadQueue([](double) {});
    ASSERT_TRUE(busy->isLoading());
    newContext();
    EXPECT_TRUE(u->isShown());
    EXPECT_FALSE(core.isStarted());
    EXPECT_EQ(restored, 1);
    ASSERT_TRUE(platform::assets::pumpUntil([&] { return !busy->isLoading(); }));
    EXPECT_FALSE(u->isShown());
    EXPECT_TRUE(core.isStarted());
    EXPECT_EQ(restored, 2);
}

// Made before the host's first context, the picture does not take that one for a lost one.
TEST(PictureBeforeAnyContext, TheFirstCreationShowsNothingTheSecondDoes) {
    // The creation count belongs to the process, so the test means something only while it is
    // still 0. The fixture above raises it, so the body runs only if no such test went before.
    if (GpuContext::creations() != 0) GTEST_SKIP() << "a context was made earlier in this process";
    platform::runtime::ManualClock clock;
    platform::runtime::Timers timers{clock};
    auto root = std::make_shared<platform::display::Sprite>();
    GameRenderCore core{std::make_shared<platform::display::Stage>(800, 550), false};
    RestoreTextureUtils u({root.get(), 400, 300, 0, &timers}, core,
                          platform::display::Texture::fromColor(8, 6, ~0u));
    u.clearBitmap();
    int restored = 0;
    core.addEventListener(RestoreTextureUtils::TEXTURES_RESTORED,
                          [&](platform::runtime::Event&) { ++restored; });
    GpuContext::created();
    EXPECT_FALSE(u.isShown());
    EXPECT_TRUE(core.isStarted());
    EXPECT_EQ(restored, 0);
    GpuContext::lost();
    GpuContext::created();
    EXPECT_EQ(restored, 1);  // shown, and with no store to wait for cleared again
    EXPECT_TRUE(core.isStarted());
}

TEST_F(Picture, AStoreThatNeverReportsBackIsGivenUpOn) {
    TempDir dir;
    testing_support::writeText(dir / "a.txt", "a");
    auto stuck = std::make_shared<platform::assets::AssetStore>(dir.path());
    auto u = make(400, 300);
    u->initAssetses({stuck});
    u->clearBitmap();
    stuck->enqueue("a.txt");
    stuck->loadQueue([](double) {});  // never pumped: it never finishes
    newContext();
    ASSERT_TRUE(u->isShown());
    TraceCapture trace;
    // The clock counts seconds, the constant milliseconds. The first move stops 0.1 s short of the
    // limit and the second ends 0.1 s past it, which pins the timeout from both sides.
    clock.advance(RestoreTextureUtils::RESTORE_TIMEOUT_MS / 1000 - 0.1);
    timers.update();
    EXPECT_TRUE(u->isShown());
    clock.advance(0.2);
    timers.update();
    EXPECT_FALSE(u->isShown());
    EXPECT_TRUE(core.isStarted());
    EXPECT_TRUE(trace.contains("纹理恢复超时"));
    // Lets the pending load finish while the store, the picture and the temporary directory still
    // exist.
    platform::assets::pumpUntil([&] { return !stuck->isLoading(); });
}

// The fraction is cut off, not rounded: 0.999 gives 99%, so 100% is not shown before p reaches 1.
TEST(LoadingViewText, WholePercentBehindALineBreak) {
    struct Case {
        double p;
        const char* text;
    } cases[] = {{0.5, "m\n50%"}, {0.999, "m\n99%"}, {0, "m\n0%"}, {1, "m\n100%"}, {0.014, "m\n1%"}};
    for (auto& c : cases) EXPECT_EQ(RestoreLoadingView::progressText("m", c.p), c.text) << c.p;
}

TEST_F(Picture, LoadingViewDotsCycleAcrossShowingsAndAMessageStopsThem) {
    RestoreTextureUtils::defalutClass = [] { return std::make_shared<RestoreLoadingView>(); };
    auto u = make(400, 300);
    auto* view = dynamic_cast<RestoreLoadingView*>(u->display().get());
    ASSERT_TRUE(view && view->loading);
    EXPECT_EQ(view->loading->text(), "加载中...");
    EXPECT_DOUBLE_EQ(view->loading->scaleX(), 0.5);
    EXPECT_DOUBLE_EQ(view->loading->x(), (400 - 250) / 2.0);
    EXPECT_DOUBLE_EQ(view->loading->y(), 300 - 40);
    EXPECT_FALSE(view->loading->touchable());
    EXPECT_EQ(view->loading->format().color, 0xFFFFFFu);
    EXPECT_EQ(view->loading->format().size, 20);

    auto tick = [&] {
        clock.advance(0.5);
        timers.update();
        return view->loading->text();
    };
    // The dots go 3, 1, 2 and round again, one step per half second. The count outlives the timer:
    // the clear comes at 2, so the first tick of the next showing gives 3.
    EXPECT_EQ(tick(), "加载中.");
    EXPECT_EQ(tick(), "加载中..");
    u->clearBitmap();
    EXPECT_EQ(view->func, -1);
    EXPECT_EQ(tick(), "加载中..");  // stopped with the picture
    u->showBitmap();
    EXPECT_EQ(tick(), "加载中...");  // the count goes on where it stopped
    EXPECT_EQ(tick(), "加载中.");

    view->showMsg("正在载入", 0.5);
    EXPECT_EQ(view->loading->text(), "正在载入\n50%");
    // -1 means that no dot timer is running. A running one would write over the message at its
    // next tick.
    EXPECT_EQ(view->func, -1);
    EXPECT_EQ(tick(), "正在载入\n50%");  // the message stays until the next showing
    u->clearBitmap();
    u->showBitmap();
    EXPECT_EQ(tick(), "加载中..");
}

}  // namespace
