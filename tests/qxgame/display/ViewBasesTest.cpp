/*
 * Tests the base classes of views and list cells: building a tree from a JSON document, centring
 * it on the stage, routing button events, selecting by tap and drawing a sprite into a picture.
 * FixtureView is a small dialog whose bound fields are filled from the document by name. The
 * ViewBases fixture serves documents from fake assets and makes its stage the current one, so
 * views must be built while it lives. A view is built in its constructor but laid out only in
 * onInit, on joining the stage, and many checks compare the two moments. The last test renders
 * real pixels instead.
 */
#include <gtest/gtest.h>

#include "platform/display/Quad.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/display/Stage.hpp"
#include "platform/render/Offscreen.hpp"
#include "platform/runtime/Json.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/LayoutBuilder.hpp"
#include "qxgame/display/BaseItem.hpp"
#include "qxgame/display/BindSpriteImage.hpp"
#include "qxgame/display/LayoutDisplayObject.hpp"
#include "qxgame/display/LayoutItem.hpp"
#include "qxgame/display/ViewHabits.hpp"
#include "support/platform/Support.hpp"
#include "support/qxgame/FakeAssets.hpp"

using namespace qxgame::display;
using platform::runtime::Binding;

namespace {

// The names given in bind() are the only ones a document can fill. A name in the document that is
// not bound raises BuildError, and one listed as required but missing leaves the view unbuilt.
class FixtureView : public LayoutDisplayObject {
    MUDRIK_BINDABLE(FixtureView, "test.FixtureView")
public:
    explicit FixtureView(const std::string& document, std::initializer_list<const char*> required = {})
        : LayoutDisplayObject(std::make_shared<platform::ui::AnchorLayout>()) {
        // Called from the constructor body, when the field initialisers have already run; any
        // earlier and they would reset the bound pointers to null.
        buildLayout(document, required);
    }
    static void bind(Binding<FixtureView>& b) {
        b.inherit<LayoutDisplayObject>();
        b.property("_bgColor", &FixtureView::_bgColor).property("_content", &FixtureView::_content);
        b.property("_btn", &FixtureView::_btn);
    }
    void onInit() override {
        LayoutDisplayObject::onInit();
        // An unbuilt view has null fields and nothing to fit, yet onInit still runs when it is
        // added, hence the check.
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

// Designed for a stage 800 wide: the content is 480 wide at x 160, so 160 px remain on either
// side. The quad inside it has no name and so needs no field.
const char* DIALOG =
    R"({"version": "2.0", "layout": {"cls": "Sprite", "params": {"name": "root"}, "children": [
    {"cls": "Quad", "params": {"name": "_bgColor"}, "constructorParams": [800, 550, 0]},
    {"cls": "Sprite", "params": {"name": "_content", "x": 160, "y": 100}, "children": [
        {"cls": "Quad", "constructorParams": [480, 300, 255]},
        {"cls": "Button", "params": {"name": "_btn", "x": 10, "y": 10, "width": 80, "height": 40}}]}]}})";

// Member order matters: `scope` takes its path from `dir`, so `dir` must be declared first, and it
// is then destroyed last.
struct ViewBases : ::testing::Test {
    testing_support::TempDir dir;
    testing_support::DataCoreScope scope{dir.path()};
    // Wider than the 800 the dialog was drawn for, so that centring has something to do.
    std::shared_ptr<platform::display::Stage> stage = std::make_shared<platform::display::Stage>(976, 550);
    testing_support::TraceCapture trace;
    ViewBases() {
        platform::display::Stage::setCurrent(stage);
        scope.assets->json["dialog"] = platform::runtime::parseJson(DIALOG);
    }
    ~ViewBases() override {
        stage->dispose();
        // The current stage is global; cleared here, it cannot reach the next test as a disposed
        // one.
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
    // Before the view joins a stage, the tree already sits in the group, which itself is not yet a
    // child of the view.
    EXPECT_EQ(view->layout()->numChildren(), 1);
    stage->addChild(view);
    ASSERT_EQ(view->numChildren(), 1);
    EXPECT_EQ(view->getChildAt(0), view->layout().get());
    EXPECT_EQ(view->layout()->width(), 976);
    EXPECT_EQ(view->layout()->height(), 550);
    EXPECT_EQ(view->_bgColor->width(), 976);
    EXPECT_EQ(view->_bgColor->height(), 550);
    // The stage is 976 - 800 = 176 px wider than the design, and half of that, 88, is added to the
    // x of 160.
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
    // Nulls in the list are skipped, so a view can pass fields that its document did not fill.
    view->addTriggeredEvent({view->_btn.get(), nullptr});
    view->_btn->dispatchEventWith("triggered", true);
    EXPECT_EQ(view->triggered, 1);

    // A button given to addChild is routed without a further call, although its parent is the
    // group and not the view.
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
    // The stray name throws out of the constructor, so no view exists afterwards. The cases below
    // behave otherwise: the view is made, but reports itself unbuilt.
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
        // Each case must log exactly one line, so the lines of the case before have to go.
        trace.clear();
        auto view = std::make_shared<FixtureView>(c.document,
                                                  std::initializer_list<const char*>{"_bgColor", "_content"});
        EXPECT_FALSE(view->built());
        ASSERT_EQ(trace.lines().size(), 1u);
        // One logged line names all the missing fields together, so a broken document can be
        // mended in one go.
        EXPECT_TRUE(trace.contains(c.logged)) << trace.lines()[0];
        stage->addChild(view);
        EXPECT_EQ(view->parent(), nullptr);  // it left the stage at once
    }
}

TEST_F(ViewBases, HabitsPressButtonsAndStyleLabels) {
    // Puts time under the test's control; the tweens below advance only by the amounts given.
    testing_support::ManualClockScope clock;
    auto button = std::make_shared<platform::display::Sprite>();
    button->addChild(platform::display::Quad::create(10, 10));
    habits::asButton(button.get());
    // As a touch group the sprite takes touches itself, and the quad inside is never their target.
    EXPECT_TRUE(button->touchGroup());
    auto& j = platform::anim::Juggler::shared();
    habits::pressDown(*button);
    j.advanceTime(0.1);
    EXPECT_NEAR(button->scaleX(), 0.95, 1e-9);
    EXPECT_NEAR(button->scaleY(), 0.95, 1e-9);
    habits::pressUp(*button);
    // Stops the release halfway, so the next press meets a tween that is still running.
    j.advanceTime(0.05);
    habits::pressDown(*button);  // a new press takes over from the running tween
    habits::pressUp(*button);
    j.advanceTime(0.1);
    // Back to exactly 1: the tweens replaced on the way no longer pull the scale to a value of
    // their own.
    EXPECT_NEAR(button->scaleX(), 1, 1e-9);

    auto label = platform::ui::Label::create("x");
    habits::labelStyle(label.get(), 24, 0xFFFFFF);
    EXPECT_EQ(label->textFormat().font, "黑体");
    EXPECT_EQ(label->textFormat().size, 24);
    EXPECT_EQ(label->textFormat().color, 0xFFFFFFu);
    habits::labelStyle(nullptr, 24, 0);  // views pass fields that a broken document left empty
}

namespace {
// Both cell bases against the one contract: the events a selection change sends, and taps.
template <class Cell>
void checkCell(platform::display::Stage& stage) {
    auto cell = std::make_shared<Cell>();
    cell->setSize(100, 40);
    cell->addChild(platform::display::Quad::create(100, 40));  // what the cell draws, touched
    stage.addChild(cell);
    // Taken by reference in the listeners, so one list shows the order across both event types.
    std::vector<std::string> events;
    for (const char* type : {"change", "stageChange"})
        cell->addEventListener(type, [&](platform::runtime::Event& e) { events.push_back(e.type); });
    // A new cell is already unselected, so setting false changes nothing and must send nothing.
    cell->setIsSelected(false);
    EXPECT_TRUE(events.empty());
    cell->setIsSelected(true);
    EXPECT_EQ(events, (std::vector<std::string>{"change", "stageChange"}));
    cell->setIsSelected(false);
    events.clear();
    // A tap selects; a second tap leaves it selected and sends nothing.
    for (int tap = 0; tap < 2; ++tap) {
        // Brings the cell up to date before the touch is matched against what lies at (50, 20),
        // the middle of its 100 by 40 area.
        cell->validate();
        stage.processTouch(0, platform::display::TouchPhase::BEGAN, 50, 20);
        stage.processTouch(0, platform::display::TouchPhase::ENDED, 50, 20);
        EXPECT_TRUE(cell->isSelected());
    }
    // Both come from the first tap, change and stageChange; the second tap adds none.
    EXPECT_EQ(events.size(), 2u);
    // The cell's fields as data reach them.
    EXPECT_TRUE(cell->setField("isSelected", platform::runtime::Value(false)));
    EXPECT_FALSE(cell->isSelected());
    cell->setField("data", platform::runtime::Value("row"));
    EXPECT_EQ(cell->data().asString(), "row");
    // Disposes the cell and frees the spot, so the cell of the next type, on the same stage, gets
    // its taps alone.
    cell->removeFromParent(true);
}
}  // namespace

TEST_F(ViewBases, CellsSelectOnTapAndSignalOnlyChanges) {
    {
        // Names the cell class in a failure message; both runs share the same lines and would
        // otherwise look alike.
        SCOPED_TRACE("BaseItem");
        checkCell<BaseItem>(*stage);
    }
    {
        SCOPED_TRACE("LayoutItem");
        checkCell<LayoutItem>(*stage);
    }
}

TEST_F(ViewBases, BindSpriteImageTakesTheSpriteSizeWhenGivenNone) {
    auto sprite = std::make_shared<platform::display::Sprite>();
    sprite->addChild(platform::display::Quad::create(30, 12));
    BindSpriteImage own(sprite);
    EXPECT_EQ(own.width(), 30);
    EXPECT_EQ(own.height(), 12);
    // A size of 0 means "take the sprite's" for that side alone, so the width of 50 stands while
    // the height comes out as 12.
    BindSpriteImage wide(sprite, 50, 0);
    EXPECT_EQ(wide.width(), 50);
    EXPECT_EQ(wide.height(), 12);
    sprite->addChild(platform::display::Quad::create(60, 60));
    own.updateTexture();
    // The sprite now measures 60 by 60, but a redraw keeps the picture and its texture at 30, so a
    // growing cell cannot shift the layout around it.
    EXPECT_EQ(own.width(), 30);  // fixed at construction
    EXPECT_EQ(own.texture()->width(), 30);
}

using CellPicture = offscreen::Render;

// Uses the offscreen renderer as its fixture, since only drawn pixels can tell an old picture from
// a new one.
TEST_F(CellPicture, BindSpriteImageClipsLaterGrowthAndRedrawsOnUpdate) {
    auto sprite = std::make_shared<platform::display::Sprite>();
    auto red = platform::display::Quad::create(20, 10, 0xFF0000);
    sprite->addChild(red);
    auto image = std::make_shared<BindSpriteImage>(sprite);
    // Hiding the source must not blank the picture, neither the one already drawn nor the one
    // updateTexture draws.
    sprite->setVisible(false);  // cells hide the tree and show the picture
    auto green = platform::display::Quad::create(20, 10, 0x00FF00);
    // Placed from x 20 to 40, just beyond the picture's width of 20, so any of it showing at x 25
    // would mean the picture had grown.
    green->setX(20);
    sprite->addChild(green);
    red->setColor(0x0000FF);
    platform::display::Stage stage(100, 100);
    stage.setColor(0x000000);
    stage.addChild(image);
    auto before = draw(stage);
    // Colours are read back with alpha as the last byte. The quad is blue by now, but the picture
    // still shows the red it was drawn with.
    EXPECT_TRUE(offscreen::near(before.at(5, 5), 0xFF0000FF));  // drawn once, at construction
    image->updateTexture();
    auto after = draw(stage);
    EXPECT_TRUE(offscreen::near(after.at(5, 5), 0x0000FFFF));
    EXPECT_TRUE(offscreen::near(after.at(25, 5), 0x000000FF));  // the growth is cut off
    // The stage is declared after the image and so is destroyed first; the image is detached while
    // both still exist.
    stage.removeChildren();
}
