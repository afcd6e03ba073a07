/*
 * Checks that showAlert puts a modal box on the current stage, reports the pressed button and
 * removes itself, and that it only traces its text when there is no stage. A last test covers the
 * theme, which buttons take on when they are created.
 */
#include <gtest/gtest.h>

#include "UiSupport.hpp"
#include "platform/ui/Alert.hpp"
#include "platform/ui/Theme.hpp"
#include "support/platform/Support.hpp"

using namespace platform::ui;

TEST(Alert, OneButtonClosesItAndTouchesStopAtTheBackdrop) {
    auto stage = ui_support::makeStage();
    auto under = Button::create("under");
    under->setDefaultSkin(platform::display::Quad::create(976, 550));
    int underTaps = 0;
    under->addEventListener("triggered", [&](platform::runtime::Event&) { ++underTaps; });
    stage->addChild(under);
    // showAlert finds its stage through this global. It is reset right after the call because a
    // stage left here would reach the later test that expects none.
    platform::display::Stage::setCurrent(stage);
    auto alert = showAlert("地图不存在", "错误");
    platform::display::Stage::setCurrent(nullptr);
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(stage->getChildAt(-1), alert.get());
    EXPECT_EQ(alert->titleLabel()->text(), "错误");
    EXPECT_EQ(alert->messageLabel()->text(), "地图不存在");
    ASSERT_EQ(alert->numButtons(), 1);
    Button* ok = alert->button(0);
    EXPECT_EQ(ok->label(), "确定");
    EXPECT_EQ(alert->width(), 976);

    // Centred on the stage.
    auto panel = ok->parent()->parent()->bounds();
    EXPECT_NEAR(panel.x + panel.width / 2, 488, 1);
    EXPECT_NEAR(panel.y + panel.height / 2, 275, 1);

    // This point is outside the centred panel but over the button beneath, so only the backdrop
    // can stop the tap.
    ui_support::tap(*stage, 5, 5);
    EXPECT_EQ(underTaps, 0);
    EXPECT_EQ(alert->parent(), stage.get());

    std::vector<int> closed;
    alert->addEventListener("close",
                            [&](platform::runtime::Event& e) { closed.push_back(e.data.asNumber()); });
    auto at = ok->localToGlobal({10, 10});
    ui_support::tap(*stage, at.x, at.y);
    // The close event carries the index of the pressed button.
    EXPECT_EQ(closed, (std::vector<int>{0}));
    EXPECT_EQ(alert->parent(), nullptr);
    EXPECT_TRUE(alert->disposed());
    ui_support::tap(*stage, 5, 5);
    EXPECT_EQ(underTaps, 1);
}

TEST(Alert, WithoutAStageItIsOnlySaid) {
    testing_support::TraceCapture trace;
    EXPECT_EQ(showAlert("地图不存在", "错误"), nullptr);
    EXPECT_TRUE(trace.contains("错误: 地图不存在"));
}

TEST(Theme, TheStockLookIsGivenAtConstructionAndCanBeOverridden) {
    setTheme(std::make_shared<MobileTheme>());
    auto themed = Button::create("确 认");
    auto format = themed->labelFormat();
    format.size = 18;
    themed->setLabelFormat(format);  // what a view sets afterwards wins
    // Dropping the theme leaves "themed" with its skins; only buttons created from here on go
    // without.
    setTheme(nullptr);
    auto bare = Button::create("x");
    EXPECT_NE(themed->defaultSkin(), nullptr);
    EXPECT_NE(themed->skinForState(ButtonState::DOWN), nullptr);
    EXPECT_EQ(themed->labelFormat().font, "黑体");
    EXPECT_EQ(themed->labelFormat().size, 18);
    EXPECT_EQ(bare->defaultSkin(), nullptr);
}
