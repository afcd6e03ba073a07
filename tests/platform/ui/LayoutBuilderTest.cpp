/*
 * Checks that build turns a layout document into a display tree, fills the target's fields from
 * elements whose names start with an underscore, and attaches the tree to the target. Textures
 * come from a lookup function, and the options choose trimming and the document name used in log
 * lines. The targets differ in how they take the result: a plain view, a view with its own
 * addChild and an object that cannot be displayed. Binding errors throw a BuildError, while bad
 * content is logged and the build goes on.
 */
#include <gtest/gtest.h>

#include "platform/display/Image.hpp"
#include "platform/display/Quad.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/runtime/Json.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/LayoutBuilder.hpp"
#include "platform/ui/LayoutGroup.hpp"
#include "platform/ui/List.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/TextInput.hpp"
#include "support/platform/Support.hpp"

using namespace platform::ui;
using platform::display::DisplayObject;
using platform::display::Image;
using platform::display::Quad;
using platform::display::Sprite;
using platform::display::Texture;
using platform::runtime::Binding;
using platform::runtime::Value;

namespace {

// The usual target: a container whose fields bear the names of elements in the fixture document.
// The fields are typed, so binding an element of another class to one fails.
class TestView : public Sprite {
    MUDRIK_BINDABLE(TestView, "test.ui.TestView")
public:
    std::shared_ptr<Quad> _bgColor;
    std::shared_ptr<Sprite> _content;
    std::shared_ptr<Image> _icon, _frame;
    std::shared_ptr<Label> _title;
    std::shared_ptr<Button> _closeBtn;
    std::shared_ptr<List> _bag;
    std::shared_ptr<TextInput> _nameTxtInp;
    // The builder finds fields by these strings, so an underscore name in the document that is not
    // registered here stops the build.
    static void bind(Binding<TestView>& b) {
        b.inherit<Sprite>()
            .property("_bgColor", &TestView::_bgColor)
            .property("_content", &TestView::_content)
            .property("_icon", &TestView::_icon)
            .property("_frame", &TestView::_frame)
            .property("_title", &TestView::_title)
            .property("_closeBtn", &TestView::_closeBtn)
            .property("_bag", &TestView::_bag)
            .property("_nameTxtInp", &TestView::_nameTxtInp);
    }
};

// A view whose own addChild puts children into an inner group.
class RoutingView : public TestView {
    MUDRIK_BINDABLE(RoutingView, "test.ui.RoutingView")
public:
    // This group is never added to the view itself, which is why the view still counts no children
    // after a build.
    std::shared_ptr<LayoutGroup> inner = LayoutGroup::create();
    static void bind(Binding<RoutingView>& b) {
        // Registered under the name addChild, so a caller that goes through the binding gets this
        // function instead of the container's own. It hands back the child it was given.
        b.inherit<TestView>().method("addChild", std::function<Value(RoutingView&, platform::runtime::Args)>(
                                                     [](RoutingView& v, platform::runtime::Args a) {
                                                         v.inner->addChild(a[0].host<DisplayObject>());
                                                         return a[0];
                                                     }));
    }
};

// Not a display object: gets its fields and nothing else.
class PlainTarget : public platform::runtime::Bindable {
    MUDRIK_BINDABLE(PlainTarget, "test.ui.PlainTarget")
public:
    // Untyped values take an element of whatever class, so the tests read them back with
    // host<T>().
    Value _bgColor, _content, _icon, _frame, _title, _closeBtn, _bag, _nameTxtInp;
    static void bind(Binding<PlainTarget>& b) {
        b.property("_bgColor", &PlainTarget::_bgColor)
            .property("_content", &PlainTarget::_content)
            .property("_icon", &PlainTarget::_icon)
            .property("_frame", &PlainTarget::_frame)
            .property("_title", &PlainTarget::_title)
            .property("_closeBtn", &PlainTarget::_closeBtn)
            .property("_bag", &PlainTarget::_bag)
            .property("_nameTxtInp", &PlainTarget::_nameTxtInp);
    }
};

// googletest makes a new fixture object for each test, so the document is parsed afresh and one
// test's changes to it cannot reach another.
struct Builder : ::testing::Test {
    Value document =
        platform::runtime::parseJson(testing_support::readText(MUDRIK_FIXTURES "/ui/every_kind.json"));
    // Stands in for the game's textures. A name it does not know gives null, which is how
    // "no_such_picture" becomes a missing picture. The 16 by 16 icon size is used in the width
    // check below.
    AssetLookup assets{[](std::string_view name) -> std::shared_ptr<Texture> {
        if (name == "com_icon" || name == "com_frame") return Texture::fromColor(16, 16, 0xFFFFFFFF);
        if (name == "com_btn" || name == "com_btn_down") return Texture::fromColor(100, 40, 0xFF3366CC);
        return nullptr;
    }};
    // The second value is the document name that log lines must quote.
    BuildOptions options(bool trim) { return {trim, "everyKind"}; }
    static Value element(const std::string& cls, const std::string& name) {
        return Value::object({{"cls", cls}, {"params", Value::object({{"name", name}})}});
    }
    // Wraps the elements in a root Sprite under version 2.0, so a test has to spell out only the
    // part it is about.
    static Value documentOf(std::vector<Value> children) {
        return Value::object(
            {{"version", "2.0"},
             {"layout", Value::object({{"cls", "Sprite"}, {"children", Value::array(children)}})}});
    }
};

}  // namespace

TEST_F(Builder, BuildsEveryKindAndBindsTheUnderscoreNames) {
    testing_support::TraceCapture trace;
    auto view = std::make_shared<TestView>();
    auto root = build(document, view.get(), assets, options(true));

    ASSERT_EQ(root->parent(), view.get());
    EXPECT_EQ(root->name(), "root");
    ASSERT_NE(layoutData(*root), nullptr);
    EXPECT_EQ(layoutData(*root)->horizontalCenter, 0);

    // Checked together and fatally, since the lines below dereference these fields and a null one
    // would crash the run.
    ASSERT_TRUE(view->_bgColor && view->_content && view->_icon && view->_frame && view->_title &&
                view->_closeBtn);
    EXPECT_EQ(view->_bgColor->parent(), root.get());
    EXPECT_EQ(view->_bgColor->quadWidth(), 800);
    EXPECT_EQ(view->_bgColor->scaleX(), 1);  // sized, not scaled
    EXPECT_EQ(view->_bgColor->color(), 0x333333u);
    EXPECT_EQ(view->_bgColor->alpha(), 0.5);
    EXPECT_EQ(view->_icon->parent(), view->_content.get());
    EXPECT_EQ(view->_icon->bounds().x, 1);  // x 5, pivot 2 at scale 2
    // The 16 pixel texture at scale 2 gives 32.
    EXPECT_EQ(view->_icon->width(), 32);
    EXPECT_TRUE(view->_frame->scale9Grid().has_value());
    // With a 9-slice grid the quad itself takes the asked width, so the borders are not stretched
    // along with it.
    EXPECT_EQ(view->_frame->quadWidth(), 200);
    EXPECT_EQ(view->_title->text(), "仓库");
    EXPECT_EQ(view->_title->width(), 120);
    EXPECT_TRUE(view->_title->wordWrap());
    EXPECT_EQ(view->_closeBtn->label(), "确 认");
    EXPECT_EQ(view->_closeBtn->width(), 100);
    EXPECT_NE(view->_closeBtn->skinForState(ButtonState::DOWN), nullptr);
    ASSERT_TRUE(view->_bag);
    EXPECT_NE(dynamic_cast<FlowLayout*>(view->_bag->layout().get()), nullptr);
    EXPECT_EQ(view->_bag->horizontalScrollPolicy(), ScrollPolicy::OFF);
    EXPECT_EQ(view->_bag->width(), 340);
    ASSERT_TRUE(view->_nameTxtInp);
    EXPECT_EQ(view->_nameTxtInp->prompt(), "请输入");
    EXPECT_EQ(view->_nameTxtInp->maxChars(), 8);
    auto* jump = dynamic_cast<Slider*>(findByName(*root, "jump"));
    ASSERT_NE(jump, nullptr);
    EXPECT_EQ(jump->value(), 40);

    // Names without "_" are not bound but can be found; the row's layout placed its children.
    auto* b = findByName(*root, "b");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->x(), 15);
    EXPECT_NE(dynamic_cast<LayoutGroup*>(findByName(*root, "row")), nullptr);

    // The missing picture is said, with the document and the element, and built empty.
    auto* lost = dynamic_cast<Image*>(findByName(*root, "lost"));
    ASSERT_NE(lost, nullptr);
    // The element stays in the tree with no size, so its siblings and lookups by name are not
    // disturbed.
    EXPECT_EQ(lost->width(), 0);
    EXPECT_TRUE(trace.contains("\"everyKind\""));
    EXPECT_TRUE(trace.contains("\"lost\""));
    EXPECT_TRUE(trace.contains("no_such_picture"));
}

TEST_F(Builder, TrimsLeadingSpaceOnlyWhenAsked) {
    // Without a target nothing is bound or attached, even for underscore names; the tree is just
    // returned.
    auto trimmed = build(document, nullptr, assets, options(true));
    auto* bg = findByName(*trimmed, "_bgColor");
    auto* content = findByName(*trimmed, "_content");
    EXPECT_EQ(bg->x(), 0);
    EXPECT_EQ(bg->y(), 0);
    EXPECT_EQ(content->x(), 100);
    EXPECT_EQ(content->y(), 50);

    auto kept = build(document, nullptr, assets, options(false));
    // Untrimmed, the background starts at x 30 and the content at y 70. Trimming brought these to
    // 0 and 50, so 30 comes off horizontally and 20 vertically.
    EXPECT_EQ(findByName(*kept, "_bgColor")->x(), 30);
    EXPECT_EQ(findByName(*kept, "_content")->y(), 70);
}

TEST_F(Builder, TargetsThatAreNoPlainContainer) {
    // No display object: the fields are set and the tree is only returned.
    auto plain = std::make_shared<PlainTarget>();
    auto root = build(document, plain.get(), assets, options(true));
    EXPECT_EQ(root->parent(), nullptr);
    // The field holds the very object in the tree, not a copy.
    EXPECT_EQ(plain->_closeBtn.host<Button>().get(), findByName(*root, "_closeBtn"));

    // A container's own addChild is the one used.
    auto routing = std::make_shared<RoutingView>();
    root = build(document, routing.get(), assets, options(true));
    EXPECT_EQ(root->parent(), routing->inner.get());
    // A child here would mean the builder had bypassed the view's bound addChild.
    EXPECT_EQ(routing->numChildren(), 0);
}

TEST_F(Builder, BindingErrorsStopTheBuild) {
    auto view = std::make_shared<TestView>();
    try {
        // The first element binds without trouble and the second has no field, so the failure
        // comes when the build is already under way.
        build(documentOf({element("Quad", "_bgColor"), element("Sprite", "_x")}), view.get(), assets, {});
        FAIL() << "built";
    } catch (const BuildError& e) {
        EXPECT_STREQ(e.what(), "Property name not defined: _x");
    }
    // The target must be left without a partial tree, so attaching has to wait until the bindings
    // have succeeded.
    EXPECT_EQ(view->numChildren(), 0);

    // A field of another class cannot take the element.
    try {
        // The field exists but holds a Quad, and a Label cannot be converted to one. Only the
        // field's name is required in the message.
        build(documentOf({element("Label", "_bgColor")}), view.get(), assets, {});
        FAIL() << "built";
    } catch (const BuildError& e) {
        EXPECT_NE(std::string(e.what()).find("_bgColor"), std::string::npos);
    }
}

TEST_F(Builder, BadContentIsLoggedAndBuiltAround) {
    testing_support::TraceCapture trace;
    Value doc = documentOf({element("Gadget", "odd")});
    // The version is changed after wrapping, so this document has two faults at once: an
    // unexpected version and an unknown class. Both must be logged in a single build.
    doc.set("version", "1.0");
    auto root = build(doc, nullptr, assets, {true, "odd"});
    // An unknown class is built as a Sprite that keeps its name, so it can still be found.
    EXPECT_NE(dynamic_cast<Sprite*>(findByName(*root, "odd")), nullptr);
    EXPECT_TRUE(trace.contains("Gadget"));
    EXPECT_TRUE(trace.contains("1.0"));

    root = build(Value::object(), nullptr, assets, {true, "empty"});
    // Even a document without a layout yields a root, so callers get an object and not null.
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(trace.contains("\"empty\" has no layout"));
}
