/*
 * Checks the layout classes first on bare sizes, then through LayoutGroup with real display
 * objects. In the first part a table gives a Layout its settings, a viewport and item sizes, and
 * arrange() must return the exact positions and content size. The later tests put quads into a
 * group and read their coordinates back, with validate() after a change so that the layout runs
 * again.
 */
#include <gtest/gtest.h>

#include "platform/display/Quad.hpp"
#include "platform/ui/LayoutGroup.hpp"

using namespace platform::ui;
using platform::display::Point;
using platform::display::Quad;

namespace {

// One row of the table: `items` and `viewport` go into arrange(), `positions` and `content` must
// come out. There is one position per item, in the same order.
struct Case {
    const char* name;
    std::shared_ptr<Layout> layout;
    // An axis left UNSET has no size to align in or wrap at, so right aligned items with {100,
    // UNSET} still get y 0.
    Viewport viewport;
    std::vector<Size> items;
    std::vector<Point> positions;
    // Includes padding but not the slack of a larger viewport: centred items in 100 by 60 still
    // report 60 by 40.
    Size content;
};

// The setup runs on the concrete L, since fields such as `gap` or `requestedColumnCount` are set
// before the pointer becomes a plain Layout. Generic lambdas let one helper serve every layout
// class.
template <class L, class F>
std::shared_ptr<Layout> make(F setup) {
    auto l = std::make_shared<L>();
    setup(*l);
    return l;
}

}  // namespace

TEST(Layout, PositionsFromSizes) {
    // With gap 5 and padding 2 these start at x 2, 2+10+5 = 17 and 17+30+5 = 52, and the content
    // is 52+20+2 = 74 wide and 2+40+2 = 44 high.
    const std::vector<Size> three{{10, 20}, {30, 10}, {20, 40}};
    // Tiled layouts give every item a cell of the largest width and height: 30 by 20 with gap 2
    // fits twice into 70 (62), as a third would need 94. Flow keeps each item's own size: with gap
    // 15 in 100, 40+15+40 = 95 fits, the third item starts a row at 30+15 = 45, and the last at
    // 45+10+15 = 70.
    const Case cases[] = {
        {"horizontal gap and padding",
         make<HorizontalLayout>([](auto& l) { l.gap = 5, l.padding.setAll(2); }),
         {},
         three,
         {{2, 2}, {17, 2}, {52, 2}},
         {74, 44}},
        {"horizontal centred in a wider viewport, middle rows",
         make<HorizontalLayout>([](auto& l) { l.horizontalAlign = "center", l.verticalAlign = "middle"; }),
         {100, 60},
         three,
         {{20, 20}, {30, 25}, {60, 10}},
         {60, 40}},
        {"horizontal right aligned",
         make<HorizontalLayout>([](auto& l) { l.horizontalAlign = "right"; }),
         {100, UNSET},
         three,
         {{40, 0}, {50, 0}, {80, 0}},
         {60, 40}},
        {"vertical with gap, bottom aligned and centred across",
         make<VerticalLayout>(
             [](auto& l) { l.gap = 1, l.verticalAlign = "bottom", l.horizontalAlign = "center"; }),
         {30, 100},
         three,
         {{10, 28}, {0, 49}, {5, 60}},
         {30, 72}},
        {"vertical, no items", make<VerticalLayout>([](auto& l) { l.padding.top = 3; }), {}, {}, {}, {0, 3}},
        {"tiled rows wrap at the viewport width",
         make<TiledRowsLayout>([](auto& l) { l.setGap(2); }),
         {70, UNSET},
         {{10, 10}, {30, 20}, {5, 5}, {1, 1}},
         {{0, 0}, {32, 0}, {0, 22}, {32, 22}},
         {62, 42}},
        {"tiled rows with a column count",
         make<TiledRowsLayout>([](auto& l) { l.requestedColumnCount = 3; }),
         {},
         three,
         {{0, 0}, {30, 0}, {60, 0}},
         {90, 40}},
        {"tiled columns of 2 rows with side margins",
         make<TiledColumnsLayout>(
             [](auto& l) { l.requestedRowCount = 2, l.padding.left = 60, l.padding.right = 50; }),
         {},
         {{10, 10}, {10, 10}, {10, 10}},
         {{60, 0}, {60, 10}, {70, 0}},
         {130, 20}},
        {"tiled columns wrap at the viewport height",
         make<TiledColumnsLayout>([](auto&) {}),
         {UNSET, 25},
         {{10, 10}, {10, 10}, {10, 10}},
         {{0, 0}, {0, 10}, {10, 0}},
         {20, 20}},
        {"flow wraps rows of any size",
         make<FlowLayout>([](auto& l) { l.setGap(15); }),
         {100, UNSET},
         {{40, 10}, {40, 30}, {40, 10}, {100, 5}},
         {{0, 0}, {55, 0}, {0, 45}, {0, 70}},
         {100, 75}},
        {"flow fits four cells of 85 in 340",
         make<FlowLayout>([](auto&) {}),
         {340, 350},
         {{85, 85}, {85, 85}, {85, 85}, {85, 85}, {85, 85}},
         {{0, 0}, {85, 0}, {170, 0}, {255, 0}, {0, 85}},
         {340, 170}},
    };
    for (const Case& c : cases) {
        std::vector<Point> out;
        Size content = c.layout->arrange(c.items, c.viewport, out);
        EXPECT_EQ(out, c.positions) << c.name;
        EXPECT_EQ(content, c.content) << c.name;
    }
}

TEST(Layout, AnchorsCentreStretchAndHangOnEdges) {
    auto group = LayoutGroup::create(std::make_shared<AnchorLayout>());
    group->setSize(976, 550);
    auto centred = Quad::create(800, 550);
    // Half of the free width goes to each side: (976 - 800) / 2 = 88.
    setLayoutData(*centred, AnchorLayoutData{.horizontalCenter = 0, .verticalCenter = 0});
    auto stretched = Quad::create(10, 10);
    // Left and right together set the width, 976 - 6 - 10 = 960. Bottom alone only moves the quad
    // and keeps its height: y is 550 - 4 - 10 = 536.
    setLayoutData(*stretched, AnchorLayoutData{.left = 6, .right = 10, .bottom = 4});
    auto corner = Quad::create(50, 20);
    corner->setPivotX(25);  // bounds, not the origin, are anchored
    setLayoutData(*corner, AnchorLayoutData{.right = 0, .top = 5});
    // Has no layout data, so the anchors leave it at its own x.
    auto free = Quad::create(5, 5);
    free->setX(300);
    for (auto& q : {centred, stretched, corner, free}) group->addChild(q);
    group->validate();

    EXPECT_EQ(centred->x(), 88);
    EXPECT_EQ(centred->y(), 0);
    EXPECT_EQ(stretched->bounds(), (platform::display::Rectangle{6, 536, 960, 10}));
    EXPECT_EQ(corner->bounds(), (platform::display::Rectangle{926, 5, 50, 20}));
    EXPECT_EQ(free->x(), 300);
    EXPECT_EQ(group->width(), 976);

    // A new stage width re-anchors.
    group->setSize(800, 550);
    group->validate();
    EXPECT_EQ(centred->x(), 0);
}

TEST(Layout, GroupFollowsChildrenAndMeasuresItself) {
    auto row = LayoutGroup::create(std::make_shared<HorizontalLayout>());
    auto a = Quad::create(10, 10), b = Quad::create(20, 30);
    row->addChild(a);
    row->addChild(b);
    // No validate() comes first: asking for the width is enough to measure the row, 10 + 20, and
    // the height is that of the tallest child.
    EXPECT_EQ(row->width(), 30);
    EXPECT_EQ(row->height(), 30);
    EXPECT_EQ(b->x(), 10);

    // A nested group that changes size moves its neighbours.
    auto inner = LayoutGroup::create();
    inner->setSize(5, 5);
    auto c = Quad::create(1, 1);
    row->addChildAt(inner, 0);
    row->addChild(c);
    row->validate();
    EXPECT_EQ(a->x(), 5);
    // The row itself is not touched here; its next validate() has to notice the child's new size.
    // `a` then starts at 50 and `c` at 50+10+20 = 80.
    inner->setSize(50, 5);
    row->validate();
    EXPECT_EQ(a->x(), 50);
    EXPECT_EQ(c->x(), 80);

    row->removeChild(a.get());
    row->validate();
    EXPECT_EQ(b->x(), 50);
    // 50 + 20 + 1, with no space kept for the removed child.
    EXPECT_EQ(row->width(), 71);

    // Layout data lives with its object: a fresh object never inherits a dead one's.
    setLayoutData(*c, AnchorLayoutData{.left = 1});
    EXPECT_NE(layoutData(*c), nullptr);
    setLayoutData(*c, std::nullopt);
    EXPECT_EQ(layoutData(*c), nullptr);
}
