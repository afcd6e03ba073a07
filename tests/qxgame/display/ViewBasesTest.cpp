#include <gtest/gtest.h>

#include "platform/display/Quad.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/display/Stage.hpp"
#include "platform/runtime/Json.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/LayoutBuilder.hpp"
#include "qxgame/display/LayoutDisplayObject.hpp"
#include "qxgame/display/ViewHabits.hpp"
#include "support/FakeAssets.hpp"
#include "support/Support.hpp"

using namespace qxgame::display;
using platform::runtime::Binding;

namespace {

class FixtureView : public LayoutDisplayObject {
    MUDRIK_BINDABLE(FixtureView, "test.FixtureView")
public:
    explicit FixtureView(const std::string& document, std::initializer_list<const char*> required = {})
        : LayoutDisplayObject(std::make_shared<platform::ui::AnchorLayout>()) {
        buildLayout(document, required);
    }
    static void bind(Binding<FixtureView>& b) {
        b.inherit<LayoutDisplayObject>();
        b.property("_bgColor", &FixtureView::_bgColor).property("_content", &FixtureView::_content);
        b.property("_btn", &FixtureView::_btn);
    }
    void onInit() override {
        LayoutDisplayObject::onInit();
        if (built()) habits::fitToStage(_bgColor.get(), _content.get());
    }
    using LayoutDisplayObject::addTriggeredEvent;
    std::shared_ptr<platform::display::Quad> _bgColor;
    std::shared_ptr<platform::display::Sprite> _content;
    std::shared_ptr<platform::ui::Button> _btn;
    int triggered = 0;

protected:
    void onTriggered(platform::runtime::Event&) override { ++triggered; }
};

const char* DIALOG =
    R"({"version": "2.0", "layout": {"cls": "Sprite", "params": {"name": "root"}, "children": [
    {"cls": "Quad", "params": {"name": "_bgColor"}, "constructorParams": [800, 550, 0]},
    {"cls": "Sprite", "params": {"name": "_content", "x": 160, "y": 100}, "children": [
        {"cls": "Quad", "constructorParams": [480, 300, 255]},
        {"cls": "Button", "params": {"name": "_btn", "x": 10, "y": 10, "width": 80, "height": 40}}]}]}})";

struct ViewBases : ::testing::Test {
    testing_support::TempDir dir;
    testing_support::DataCoreScope scope{dir.path()};
    std::shared_ptr<platform::display::Stage> stage = std::make_shared<platform::display::Stage>(976, 550);
    testing_support::TraceCapture trace;
    ViewBases() {
        platform::display::Stage::setCurrent(stage);
        scope.assets->json["dialog"] = platform::runtime::parseJson(DIALOG);
    }
    ~ViewBases() override {
        stage->dispose();
        platform::display::Stage::setCurrent(nullptr);
    }
    void document(const std::string& name, const std::string& text) {
        scope.assets->json[name] = platform::runtime::parseJson(text);
    }
};

}  // namespace

TEST_F(ViewBases, TheBuiltTreeLandsInTheStageSizedGroupAndTheDialogStaysCentred) {
    auto view =
        std::make_shared<FixtureView>("dialog", std::initializer_list<const char*>{"_bgColor", "_content"});
    ASSERT_TRUE(view->built());
    ASSERT_TRUE(view->_bgColor && view->_content && view->_btn);
    EXPECT_EQ(view->numChildren(), 0);  // the group joins the view in onInit
    EXPECT_EQ(view->layout()->numChildren(), 1);
    stage->addChild(view);
    ASSERT_EQ(view->numChildren(), 1);
    EXPECT_EQ(view->getChildAt(0), view->layout().get());
    EXPECT_EQ(view->layout()->width(), 976);
    EXPECT_EQ(view->layout()->height(), 550);
    EXPECT_EQ(view->_bgColor->width(), 976);
    EXPECT_EQ(view->_bgColor->height(), 550);
    EXPECT_EQ(view->_content->x(), 160 + 88);
    // Added again, onInit does not run again: the dialog does not move twice.
    view->removeFromParent();
    stage->addChild(view);
    EXPECT_EQ(view->_content->x(), 248);
    // addChildAt puts other children into the group too.
    view->addChildAt(platform::display::Quad::create(1, 1), 0);
    EXPECT_EQ(view->numChildren(), 1);
    EXPECT_EQ(view->layout()->numChildren(), 2);
}

TEST_F(ViewBases, ButtonsReachOnTriggeredWhenAddedStraightOrRoutedOnly) {
    auto view = std::make_shared<FixtureView>("dialog");
    stage->addChild(view);
    view->_btn->dispatchEventWith("triggered", true);
    EXPECT_EQ(view->triggered, 0);  // inside the built tree: not routed yet
    view->addTriggeredEvent({view->_btn.get(), nullptr});
    view->_btn->dispatchEventWith("triggered", true);
    EXPECT_EQ(view->triggered, 1);

    auto straight = platform::ui::Button::create("ok");
    view->addChild(straight);
    EXPECT_EQ(straight->parent(), view->layout().get());
    straight->dispatchEventWith("triggered", true);
    EXPECT_EQ(view->triggered, 2);
    // A plain sprite added straight is not routed.
    auto sprite = std::make_shared<platform::display::Sprite>();
    view->addChild(sprite);
    sprite->dispatchEventWith("triggered", true);
    EXPECT_EQ(view->triggered, 2);
}

TEST_F(ViewBases, BadDocumentsAreNamedAndTheViewDoesNotOpen) {
    document("stray", R"({"version": "2.0", "layout": {"cls": "Sprite", "children": [
        {"cls": "Quad", "params": {"name": "_x"}, "constructorParams": [1, 1, 0]}]}})");
    try {
        FixtureView view("stray");
        FAIL() << "a stray field was bound";
    } catch (const platform::ui::BuildError& e) {
        EXPECT_STREQ(e.what(), "Property name not defined: _x");
    }

    struct Case {
        const char* document;
        const char* logged;
    };
    document("lacking", R"({"version": "2.0", "layout": {"cls": "Sprite"}})");
    for (Case c :
         {Case{"absent", "ui/view/absent.json"}, Case{"lacking", "ui/view/lacking.json _bgColor,_content"}}) {
        SCOPED_TRACE(c.document);
        trace.clear();
        auto view = std::make_shared<FixtureView>(c.document,
                                                  std::initializer_list<const char*>{"_bgColor", "_content"});
        EXPECT_FALSE(view->built());
        ASSERT_EQ(trace.lines().size(), 1u);
        EXPECT_TRUE(trace.contains(c.logged)) << trace.lines()[0];
        stage->addChild(view);
        EXPECT_EQ(view->parent(), nullptr);  // it left the stage at once
    }
}

TEST_F(ViewBases, HabitsPressButtonsAndStyleLabels) {
    testing_support::ManualClockScope clock;
    auto button = std::make_shared<platform::display::Sprite>();
    button->addChild(platform::display::Quad::create(10, 10));
    habits::asButton(button.get());
    EXPECT_TRUE(button->touchGroup());
    auto& j = platform::anim::Juggler::shared();
    habits::pressDown(*button);
    j.advanceTime(0.1);
    EXPECT_NEAR(button->scaleX(), 0.95, 1e-9);
    EXPECT_NEAR(button->scaleY(), 0.95, 1e-9);
    habits::pressUp(*button);
    j.advanceTime(0.05);
    habits::pressDown(*button);  // a new press takes over from the running tween
    habits::pressUp(*button);
    j.advanceTime(0.1);
    EXPECT_NEAR(button->scaleX(), 1, 1e-9);

    auto label = platform::ui::Label::create("x");
    habits::labelStyle(label.get(), 24, 0xFFFFFF);
    EXPECT_EQ(label->textFormat().font, "黑体");
    EXPECT_EQ(label->textFormat().size, 24);
    EXPECT_EQ(label->textFormat().color, 0xFFFFFFu);
    habits::labelStyle(nullptr, 24, 0);  // views pass fields that a broken document left empty
}
