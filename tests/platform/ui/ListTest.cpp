#include <gtest/gtest.h>

#include <set>

#include "UiSupport.hpp"
#include "platform/anim/Juggler.hpp"
#include "platform/runtime/Convert.hpp"
#include "platform/ui/List.hpp"
#include "support/platform/Support.hpp"

using namespace platform::ui;
using platform::runtime::Binding;
using platform::runtime::Value;
namespace TouchPhase = platform::display::TouchPhase;

namespace {

// A 100 by 40 cell (or as high as a numeric row says) that selects itself when tapped.
class Cell : public ButtonItemRenderer {
    MUDRIK_BINDABLE(Cell, "test.ui.Cell")
public:
    static inline int fills = 0;
    static inline bool heightFromRow = false;
    std::unique_ptr<TapToSelect> tap;
    std::vector<std::string> events;
    Cell() {
        setSize(100, 40);
        for (const char* type : {"change", "stageChange"})
            addEventListener(type, [this](platform::runtime::Event& e) { events.push_back(e.type); });
    }
    static void bind(Binding<Cell>& b) { b.inherit<ButtonItemRenderer>(); }
    void setData(const Value& row) override {
        ButtonItemRenderer::setData(row);
        ++fills;
        if (heightFromRow && row.isNumber()) setSize(100, row.asNumber());
    }

protected:
    void initialize() override {
        ButtonItemRenderer::initialize();
        if (!tap) tap = std::make_unique<TapToSelect>(*this);
    }
};

std::vector<Value> rows(int n) {
    std::vector<Value> v;
    for (int i = 0; i < n; ++i) v.push_back(Value("row " + std::to_string(i)));
    return v;
}

struct ListOnStage : ::testing::Test {
    testing_support::ManualClockScope clock;
    std::shared_ptr<platform::display::Stage> stage = ui_support::makeStage();
    std::shared_ptr<List> list = List::create();
    std::vector<int> changes;
    void SetUp() override {
        Cell::fills = 0;
        Cell::heightFromRow = false;
        list->setItemRendererType<Cell>();
        list->setSize(100, 200);
        list->setX(10);
        list->setY(10);
        list->setDataProvider(ListCollection::create(rows(100)));
        stage->addChild(list);
        list->addEventListener(
            "change", [this](platform::runtime::Event&) { changes.push_back(list->selectedIndex()); });
    }
    void TearDown() override { platform::anim::Juggler::shared().purge(); }
    // The rows that have a renderer now.
    std::set<int> shownRows() {
        std::set<int> out;
        for (int i = 0; i < 100; ++i)
            if (auto* r = list->rendererFor(i)) {
                auto* cell = dynamic_cast<Cell*>(r);
                EXPECT_EQ(cell->index(), i);
                EXPECT_EQ(platform::runtime::toString(cell->data()), "row " + std::to_string(i));
                EXPECT_EQ(r->bounds().y, i * 40.0);
                out.insert(i);
            }
        return out;
    }
    Cell* cell(int row) { return dynamic_cast<Cell*>(list->rendererFor(row)); }
};

std::set<int> range(int from, int to) {
    std::set<int> s;
    for (int i = from; i <= to; ++i) s.insert(i);
    return s;
}

}  // namespace

TEST_F(ListOnStage, ShowsAndReusesOnlyTheVisibleRows) {
    EXPECT_EQ(shownRows(), range(0, 4));
    EXPECT_EQ(list->numRenderersMade(), 5);
    EXPECT_EQ(list->maxVerticalScrollPosition(), 3800);

    list->setVerticalScrollPosition(1000);
    EXPECT_EQ(shownRows(), range(25, 29));
    list->setVerticalScrollPosition(1020);  // half a row at each end
    EXPECT_EQ(shownRows(), range(25, 30));
    list->setVerticalScrollPosition(99999);  // held at the end
    EXPECT_EQ(list->verticalScrollPosition(), 3800);
    EXPECT_EQ(shownRows(), range(95, 99));
    for (int p = 0; p <= 3800; p += 37) {
        list->setVerticalScrollPosition(p);
        list->validate();
    }
    EXPECT_EQ(list->numRenderersMade(), 6);
    EXPECT_LE(list->numActiveRenderers(), 6);

    // Rows replaced in place (even by themselves) or told that they changed inside are drawn
    // again, keeping the scroll position and the renderers.
    list->setVerticalScrollPosition(400);
    list->validate();
    int before = Cell::fills;
    list->dataProvider()->setItemAt(11, Value("row 11"));
    list->validate();
    EXPECT_EQ(Cell::fills, before + 1);
    list->dataProvider()->updateItemAt(12);
    list->dataProvider()->updateItemAt(50);  // out of view: nothing to draw
    list->validate();
    EXPECT_EQ(Cell::fills, before + 2);
    list->validate();
    EXPECT_EQ(Cell::fills, before + 2);
    EXPECT_EQ(list->verticalScrollPosition(), 400);
    EXPECT_EQ(list->numRenderersMade(), 6);

    // Nothing outside the list takes touches, even where an overflowing cell lies.
    EXPECT_EQ(stage->hitTest({50, 5}), stage.get());
}

TEST_F(ListOnStage, DragsWithTheTouchAndCoastsAfterAFlick) {
    list->removeEventListeners("touch");  // as a view that takes over the list's touches does
    // Moves 20 px each; the first one only starts the drag.
    stage->processTouch(0, TouchPhase::BEGAN, 50, 150);
    for (int i = 1; i <= 5; ++i) {
        clock.advance(0.016);
        stage->processTouch(0, TouchPhase::MOVED, 50, 150 - 20 * i);
    }
    EXPECT_TRUE(list->isScrolling());
    EXPECT_EQ(list->verticalScrollPosition(), 80);
    stage->processTouch(0, TouchPhase::ENDED, 50, 50);
    EXPECT_TRUE(list->isScrolling());
    platform::anim::Juggler::shared().advanceTime(0.25);
    double halfway = list->verticalScrollPosition();
    EXPECT_GT(halfway, 80);
    platform::anim::Juggler::shared().advanceTime(0.3);
    EXPECT_FALSE(list->isScrolling());
    EXPECT_NEAR(list->verticalScrollPosition(), 80 + 1000 * 0.25, 1e-6);  // 80 px in 0.08 s
    EXPECT_LT(halfway, list->verticalScrollPosition());

    // A slow drag stops where it is let go, and scrolls no more than the policy allows.
    stage->processTouch(0, TouchPhase::BEGAN, 50, 150);
    stage->processTouch(0, TouchPhase::MOVED, 50, 100);
    stage->processTouch(0, TouchPhase::MOVED, 90, 60);
    clock.advance(1);
    stage->processTouch(0, TouchPhase::ENDED, 90, 60);
    platform::anim::Juggler::shared().advanceTime(0.016);
    EXPECT_NEAR(list->verticalScrollPosition(), 330 + 40, 1e-6);
    EXPECT_EQ(list->horizontalScrollPosition(), 0);
    EXPECT_FALSE(list->isScrolling());
    EXPECT_TRUE(changes.empty());  // dragging over cells selects none of them

    // Space without rows scrolls as well.
    list->setDataProvider(ListCollection::create(rows(6)));
    list->setSize(300, 200);
    list->setVerticalScrollPosition(0);
    ASSERT_EQ(stage->hitTest({260, 200})->parent(), list.get());
    ui_support::drag(*stage, 260, 200, 0, -10, 3);
    EXPECT_EQ(list->verticalScrollPosition(), 20);
}

TEST_F(ListOnStage, TapsSelectAndTheListTellsTheCells) {
    ui_support::tap(*stage, 50, 10 + 40 * 2 + 5);
    EXPECT_EQ(list->selectedIndex(), 2);
    EXPECT_EQ(platform::runtime::toString(list->selectedItem()), "row 2");
    EXPECT_TRUE(cell(2)->isSelected());
    EXPECT_EQ(cell(2)->events, (std::vector<std::string>{"change", "stageChange"}));
    ui_support::tap(*stage, 50, 10 + 40 * 2 + 5);  // a second tap keeps it selected
    EXPECT_EQ(cell(2)->events.size(), 2u);

    ui_support::tap(*stage, 50, 10 + 40 * 4 + 1);
    EXPECT_FALSE(cell(2)->isSelected());
    EXPECT_TRUE(cell(4)->isSelected());
    EXPECT_EQ(changes, (std::vector<int>{2, 4}));

    // A listener that clears the selection at once (so the same row can be taken again).
    list->addEventListener("change", [this](platform::runtime::Event&) {
        if (list->selectedIndex() >= 0) list->setSelectedIndex(-1);
    });
    ui_support::tap(*stage, 50, 15);
    EXPECT_EQ(list->selectedIndex(), -1);
    EXPECT_FALSE(cell(0)->isSelected());
    EXPECT_EQ(changes, (std::vector<int>{2, 4, 0, -1}));

    // Scrolled out and back, a row's renderer shows the selection the list holds.
    list->removeEventListeners("change");
    list->setSelectedIndex(1);
    list->setVerticalScrollPosition(2000);
    list->validate();
    list->setVerticalScrollPosition(0);
    EXPECT_TRUE(cell(1)->isSelected());
    EXPECT_FALSE(cell(4)->isSelected());

    // Rows removed under the selection take it away.
    list->setDataProvider(ListCollection::create(rows(3)));
    EXPECT_EQ(list->selectedIndex(), -1);
    list->setSelectedIndex(2);
    list->dataProvider()->removeItemAt(2);
    list->validate();
    EXPECT_EQ(list->selectedIndex(), -1);
}

TEST_F(ListOnStage, RowsOfTheirOwnHeightAndOtherLayouts) {
    Cell::heightFromRow = true;
    list->setDataProvider(ListCollection::create({Value(40), Value(100), Value(10), Value(40)}));
    list->validate();
    EXPECT_EQ(cell(1)->bounds().y, 40);
    EXPECT_EQ(cell(2)->bounds().y, 140);
    EXPECT_EQ(cell(3)->bounds().y, 150);
    EXPECT_EQ(list->maxVerticalScrollPosition(), 0);

    // Cards across the stage with paddings that let the first and last stand in the middle.
    Cell::heightFromRow = false;
    auto cards = std::make_shared<HorizontalLayout>();
    cards->gap = 80;
    cards->padding.left = cards->padding.right = 976 / 2 - 50;
    list->setLayout(cards);
    list->setVerticalScrollPolicy(ScrollPolicy::OFF);
    list->setSize(976, 200);
    list->setDataProvider(ListCollection::create(rows(6)));
    list->scrollToDisplayIndex(3, 0.2);
    EXPECT_TRUE(list->isScrolling());
    platform::anim::Juggler::shared().advanceTime(0.2);
    EXPECT_FALSE(list->isScrolling());
    EXPECT_EQ(list->horizontalScrollPosition(), 3 * 180);
    EXPECT_EQ(list->maxHorizontalScrollPosition(), 5 * 180);
    list->scrollToDisplayIndex(5);
    EXPECT_EQ(list->horizontalScrollPosition(), 5 * 180);
    EXPECT_EQ(list->verticalScrollPosition(), 0);
}
