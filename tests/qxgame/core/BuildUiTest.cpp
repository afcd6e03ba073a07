/*
 * Builds a display tree from a JSON layout and checks what happens to the view passed as target.
 * An element whose name matches a property registered on the view is stored in that property, and
 * the finished tree is added to the view as a child.
 */
#include <gtest/gtest.h>

#include "platform/display/Quad.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/runtime/Json.hpp"
#include "qxgame/core/DataCore.hpp"
#include "support/platform/Support.hpp"
#include "support/qxgame/FakeAssets.hpp"

using namespace qxgame::core;

namespace {
class View : public platform::display::Sprite {
    MUDRIK_BINDABLE(View, "test.View")
public:
    platform::runtime::Value _bg;
    static void bind(platform::runtime::Binding<View>& b) {
        b.inherit<platform::display::Sprite>();
        // The name registered here must equal the element's name in the layout, or the element
        // would not reach the field.
        b.property("_bg", &View::_bg);
    }
};
}  // namespace

TEST(BuildUi, BindsUnderscoreNamesAndAddsToContainers) {
    testing_support::TempDir dir;
    testing_support::DataCoreScope scope(dir.path());
    scope.assets->json["testView"] = platform::runtime::parseJson(R"({"version": "2.0", "layout": {
        "cls": "Sprite", "params": {"name": "root"},
        "children": [{"cls": "Quad", "params": {"name": "_bg", "width": 40, "height": 20},
                      "constructorParams": [40, 20, 255]}]}})");
    auto view = std::make_shared<View>();
    auto root = DataCore::buildUi("testView", true, view.get());
    ASSERT_TRUE(root);
    EXPECT_EQ(view->numChildren(), 1);  // the view is a container: the tree is its last child
    auto bg = view->_bg.host<platform::display::Quad>();
    ASSERT_TRUE(bg);
    EXPECT_EQ(bg->width(), 40);
    // Without a target nothing is attached: the caller gets a tree that has no parent.
    auto loose = DataCore::buildUi("testView", true, nullptr);
    EXPECT_TRUE(loose && !loose->parent());
}
