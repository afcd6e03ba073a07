#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/view/NoviceBootView.hpp"
#include "game/view/PrologueView.hpp"
#include "game/view/ViewInclude.hpp"
#include "platform/display/Image.hpp"
#include "platform/runtime/ClassRegistry.hpp"
#include "platform/runtime/Convert.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/core/PoltCore.hpp"
#include "qxgame/core/SceneCore.hpp"
#include "support/DemoViews.hpp"

using namespace game::view;
using platform::assets::Kind;
using platform::runtime::Value;
using qxgame::core::PoltCore;
using qxgame::core::SceneCore;

namespace {

// Delays end on the frame that reaches them, give or take the rounding of 1/60 s steps.
constexpr double FRAME = 1.0 / 60;
const std::vector<std::string> PROLOGUE_ART = {"prologue/MH.png", "prologue/MH.xml"};

template <class T>
std::vector<std::shared_ptr<T>> childrenOf(platform::display::DisplayObjectContainer& parent) {
    std::vector<std::shared_ptr<T>> out;
    for (auto& child : parent.children())
        if (auto t = std::dynamic_pointer_cast<T>(child)) out.push_back(t);
    return out;
}

// A picture of the page by its name in the atlas.
std::shared_ptr<platform::display::Image> picture(platform::display::DisplayObjectContainer& page,
                                                  const std::string& name) {
    auto store = qxgame::core::DataCore::otherStore();
    auto texture = store ? store->getTexture(name) : nullptr;
    for (auto& image : childrenOf<platform::display::Image>(page))
        if (texture && image->texture() == texture) return image;
    return nullptr;
}

struct Prologue {
    explicit Prologue(double width = 976, const std::vector<std::string>& art = PROLOGUE_ART)
        : views(width, art) {
        registerViewClasses();
        view = std::dynamic_pointer_cast<PrologueView>(
            platform::runtime::ClassRegistry::global().create("game.view.PrologueView"));
        SceneCore::pushView(view, true, nullptr);
    }
    testing_support::DemoViews views;
    std::shared_ptr<PrologueView> view;
    bool onRoot() const { return view && view->parent() == views.root.get(); }
    bool hintShown() const {
        return view->start && view->start->parent() == view.get() && view->start->visible();
    }
    std::vector<std::shared_ptr<NoviceBootView>> guides() { return childrenOf<NoviceBootView>(*views.root); }
    // Anywhere but where the page's panels would be: the hint covers the whole stage.
    void tapHint() { views.tap(900, 520); }
};

}  // namespace

TEST(PrologueViewTest, TurnsAPageOnlyOnceItsHintShowsAndOpensTheFirstGuideAfterTheLastPage) {
    Prologue p;
    ASSERT_TRUE(p.view);
    ASSERT_TRUE(p.onRoot());
    ASSERT_TRUE(p.view->_layout1);

    // Page 1: the second panel waits 3 s at its start, then slides in over 0.5 s.
    auto panel = picture(*p.view->_layout1, "mh1-picture-2.png");
    ASSERT_TRUE(panel);
    p.views.advance(2.9);
    EXPECT_DOUBLE_EQ(panel->x(), 1.25 * 976);
    p.views.advance(0.7);
    EXPECT_DOUBLE_EQ(panel->x(), 488 + 20.3125);
    EXPECT_DOUBLE_EQ(panel->y(), 275 - 120);
    auto figure = picture(*p.view->_layout1, "mh1-characters-3.png");
    ASSERT_TRUE(figure);
    EXPECT_DOUBLE_EQ(figure->alpha(), 0);

    struct Page {
        const char* what;
        double hintAfter;
        std::shared_ptr<platform::ui::LayoutGroup> PrologueView::*layout;
    };
    const Page pages[] = {{"page 1", 6, &PrologueView::_layout1},
                          {"page 2", 8, &PrologueView::_layout2},
                          {"page 3", 8, &PrologueView::_layout3}};
    double shownFor = 3.6;  // page 1 has been up that long
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(pages[i].what);
        auto page = (*p.view).*pages[i].layout;
        ASSERT_TRUE(page);
        EXPECT_EQ(page->parent(), p.view.get());
        p.views.advance(pages[i].hintAfter - 0.1 - shownFor);
        EXPECT_FALSE(p.hintShown());
        p.tapHint();
        EXPECT_EQ(p.view->c, i) << "a tap before the hint does nothing";
        p.views.advance(0.1 + FRAME);
        ASSERT_TRUE(p.hintShown());
        for (auto& image : childrenOf<platform::display::Image>(*page)) EXPECT_DOUBLE_EQ(image->alpha(), 1);
        p.tapHint();
        EXPECT_EQ(p.view->c, i + 1);
        EXPECT_EQ(page->parent(), nullptr);
        EXPECT_FALSE(p.hintShown());
        shownFor = 0;
    }

    // The last tap: the flag, the atlas freed, the view fading out; the guide a second later.
    EXPECT_TRUE(PoltCore::hasEvent("已出现过序章"));
    auto store = qxgame::core::DataCore::otherStore();
    EXPECT_FALSE(store->has(Kind::Atlas, "MH"));
    EXPECT_FALSE(store->getTexture("mh1-picture-1.png"));
    p.views.advance(0.9);
    EXPECT_FALSE(p.onRoot());
    EXPECT_TRUE(p.view->disposed());
    EXPECT_TRUE(p.guides().empty());
    p.views.advance(0.2);
    auto guides = p.guides();
    ASSERT_EQ(guides.size(), 1u);
    EXPECT_EQ(guides[0]->noviceTag, "001");
    EXPECT_EQ(guides[0]->showIndex, 1) << "shown";
}

TEST(PrologueViewTest, ASkippedPrologueLeavesAtOnceWithoutTheFlagOrTheGuide) {
    testing_support::DemoViews views(976, PROLOGUE_ART);
    PoltCore::addEvent("跳过剧情");
    auto view = std::make_shared<PrologueView>();
    SceneCore::pushView(view, true, nullptr);
    EXPECT_EQ(view->parent(), nullptr);
    EXPECT_EQ(views.root->numChildren(), 0) << "the modal cover goes with it";
    EXPECT_FALSE(PoltCore::hasEvent("跳过剧情"));
    views.advance(2);
    EXPECT_FALSE(PoltCore::hasEvent("已出现过序章"));
    EXPECT_EQ(views.root->numChildren(), 0);
    EXPECT_TRUE(qxgame::core::DataCore::otherStore()->has(Kind::Atlas, "MH"));
}

TEST(PrologueViewTest, PagesShrinkOnNarrowStagesAboutTheirCentre) {
    const struct { double width, scale; } cases[] = {{733, 0.9}, {824, 0.9}, {825, 1}, {978, 1}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.width);
        Prologue p(c.width);
        auto page = p.view->_layout1;
        ASSERT_TRUE(page);
        EXPECT_DOUBLE_EQ(page->scaleX(), c.scale);
        EXPECT_DOUBLE_EQ(page->scaleY(), c.scale);
        EXPECT_DOUBLE_EQ(page->x(), c.width / 2);
        EXPECT_DOUBLE_EQ(page->y(), 275);
        EXPECT_DOUBLE_EQ(page->pivotX(), c.width / 2);
        EXPECT_DOUBLE_EQ(page->pivotY(), 275);
        p.views.advance(6);
        auto panel = picture(*page, "mh1-picture-1.png");
        ASSERT_TRUE(panel);
        auto bounds = panel->getBounds(p.view.get());
        EXPECT_NEAR(bounds.x, c.width / 2 - 388.203125 * c.scale, 1e-9);
    }
}

TEST(PrologueViewTest, MissingPicturesAreNamedAndThePrologueStillRuns) {
    testing_support::TraceCapture trace;
    Prologue p(976, {});
    EXPECT_TRUE(trace.contains("mh1-picture-1.png"));
    p.views.advance(6 + FRAME);
    p.tapHint();
    EXPECT_EQ(p.view->c, 1);
}
