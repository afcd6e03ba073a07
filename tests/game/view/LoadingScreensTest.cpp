/*
 * Checks the loading cover, the black start-up cover and the network error view by building them
 * on the demo stage of 976 by 550 and measuring what they draw. Most layout checks go through a
 * DisplayDump, taken after the view is in place, which finds objects by class or text. Map names
 * come from the global Game::mapData, which the fixture sets up and clears again, and the trace
 * capture shows whether a picture was reported missing.
 */
#include <gtest/gtest.h>

#include "game/data/Game.hpp"
#include "game/data/GameMapData.hpp"
#include "game/view/LoadingView.hpp"
#include "game/view/MainLoading.hpp"
#include "game/view/NetWorkErrorView.hpp"
#include "platform/display/Image.hpp"
#include "platform/display/Quad.hpp"
#include "platform/runtime/Random.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/core/SceneCore.hpp"
#include "support/platform/DisplayDump.hpp"
#include "support/qxgame/DemoViews.hpp"

using namespace game::view;
using qxgame::core::DataCore;
using qxgame::core::SceneCore;
using testing_support::DisplayDump;

namespace {
struct LoadingScreens : ::testing::Test {
    testing_support::DemoViews views;
    testing_support::TraceCapture trace;
    LoadingScreens() { game::data::Game::mapData = std::make_shared<game::data::GameMapData>(); }
    ~LoadingScreens() override { game::data::Game::mapData = nullptr; }
};
}  // namespace

TEST_F(LoadingScreens, TheLoadingViewNamesListedMapsAndCountsItsLoads) {
    // A file without a value stands for a loading view that was given no map at all, as distinct
    // from a map that is not listed; both must give an empty name.
    struct Case {
        std::optional<std::string> file;
        std::string name;
    };
    for (const Case& c : {Case{"forest1.tmx", "森林"}, Case{"nowhere.tmx", ""}, Case{std::nullopt, ""}}) {
        SCOPED_TRACE(c.file.value_or("(none)"));
        EXPECT_EQ(LoadingView(c.file).displayName(), c.name);
    }
    game::data::Game::mapData = nullptr;  // before the game data exist: no name, no crash
    EXPECT_EQ(LoadingView("forest1.tmx").displayName(), "");

    // Set after the views built above, so those cannot affect the result: 3 plus the ten pushed
    // below makes 13.
    DataCore::updateValue("loading_times", platform::runtime::Value(3.0));
    for (int i = 0; i < 10; ++i) SceneCore::pushView(std::make_shared<LoadingView>("forest1.tmx"));
    EXPECT_EQ(LoadingView::loadingtimes(), 13);
    EXPECT_FALSE(trace.contains("缺少图片")) << trace.lines().size();
}

TEST_F(LoadingScreens, TheLoadingViewShowsAPictureAboveTheNameAndTheNextSceneTakesItDown) {
    // Seeded before the view is built, so that random choices come out the same on every run.
    platform::runtime::Random::seed(7);
    auto view = std::make_shared<LoadingView>("forest1.tmx");
    SceneCore::pushView(view);
    DisplayDump dump(*view);
    auto* ground = dump.find([](auto& e) { return e.cls == "platform.display.Quad"; });
    ASSERT_TRUE(ground) << dump.str();
    EXPECT_EQ(ground->width, 976);
    EXPECT_EQ(ground->height, 550);
    EXPECT_EQ(dynamic_cast<const platform::display::Quad*>(ground->object)->color(), 0x3B4B6Du);
    auto* picture = dump.find([](auto& e) { return e.cls == "platform.display.Image"; });
    ASSERT_TRUE(picture) << dump.str();
    // The stage centre is 976 / 2 = 488 by 550 / 2 = 275; the picture is centred 30 above it and
    // the name starts 30 below it.
    EXPECT_DOUBLE_EQ(picture->x + picture->width / 2, 488);
    EXPECT_DOUBLE_EQ(picture->y + picture->height / 2, 275 - 30);
    auto* name = dump.withText("森林");
    ASSERT_TRUE(name) << dump.str();
    EXPECT_EQ(name->y, 275 + 30);
    EXPECT_EQ(name->width, 976);
    EXPECT_EQ(name->height, 40);

    SceneCore::replaceScene(std::make_shared<platform::display::Sprite>());
    // The test still holds the view, so it can be asked whether the scene change disposed it and
    // did not merely detach it.
    EXPECT_TRUE(view->disposed());
}

TEST_F(LoadingScreens, MainLoadingCoversTheStageInBlack) {
    auto cover = std::make_shared<MainLoading>();
    views.root->addChild(cover);
    DisplayDump dump(*cover);
    // The cover itself and its quad. This must be an ASSERT, because entry 1 is read next and
    // would be out of range in a shorter dump.
    ASSERT_EQ(dump.entries().size(), 2u) << dump.str();
    auto* quad = dynamic_cast<const platform::display::Quad*>(dump.entries()[1].object);
    ASSERT_TRUE(quad);
    EXPECT_EQ(quad->color(), 0u);
    EXPECT_EQ(quad->width(), 976);
    EXPECT_EQ(quad->height(), 550);
}

TEST_F(LoadingScreens, TheNetworkErrorViewRunsRetryAndIgnoreAndStays) {
    int retries = 0, ignores = 0;
    auto view = std::make_shared<NetWorkErrorView>(
        "读不到存档", [&] { ++retries; }, [&] { ++ignores; });
    SceneCore::pushView(view);
    EXPECT_FALSE(trace.contains("缺少图片"));
    DisplayDump dump(*view);
    auto* text = dump.withText("读不到存档");
    ASSERT_TRUE(text) << dump.str();
    EXPECT_EQ(text->width, 976);
    EXPECT_EQ(text->height, 60);
    // Depth 1 restricts the search to images placed directly on the view, leaving out those nested
    // deeper, such as inside a button.
    auto* picture = dump.find([](auto& e) { return e.cls == "platform.display.Image" && e.depth == 1; });
    ASSERT_TRUE(picture) << dump.str();
    EXPECT_DOUBLE_EQ(picture->x + picture->width / 2, 488);
    EXPECT_DOUBLE_EQ(picture->y, 110);
    EXPECT_DOUBLE_EQ(text->y, picture->y + picture->height + 25);
    auto& retry = *view->retryButton();
    auto& ignore = *view->ignoreButton();
    // The two buttons are centred 100 to either side of the middle: 488 - 100 = 388 and 488 + 100
    // = 588.
    EXPECT_DOUBLE_EQ(retry.x() + retry.width() / 2, 388);
    EXPECT_DOUBLE_EQ(ignore.x() + ignore.width() / 2, 588);
    EXPECT_DOUBLE_EQ(retry.y(), 440);
    // A button without width would give the taps below nothing to hit.
    EXPECT_GT(retry.width(), 0);

    views.tap(388, 440 + retry.height() / 2);
    EXPECT_EQ(retries, 1);
    // Two taps must give two calls, which shows that the button keeps working while the view stays
    // up.
    views.tap(588, 440 + ignore.height() / 2);
    views.tap(588, 440 + ignore.height() / 2);
    EXPECT_EQ(ignores, 2);
    EXPECT_EQ(view->parent(), views.root.get());  // the functions take it down, not the view
}
