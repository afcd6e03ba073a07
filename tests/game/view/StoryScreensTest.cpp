/*
 * Drives three story screens, the prologue, the jigsaw puzzle and the ending, on a test stage with
 * simulated time and touches. Most tests load the art they need, push a view through SceneCore,
 * move the clock to just before and just after a deadline, and check the display tree and the
 * event flags on both sides. The Prologue and Jigsaw fixtures hold the setup and the gestures,
 * while the last ending test runs on a started DemoCore because it needs a map to leave. Flags,
 * save values and the juggler are reached through global cores, so the demo support object has to
 * exist before a view is made.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/data/ChargeTime.hpp"
#include "game/data/SaveKeys.hpp"
#include "game/other/JigsawImage.hpp"
#include "game/view/EndingView.hpp"
#include "game/view/JigsawPuzzle.hpp"
#include "game/view/NoviceBootView.hpp"
#include "game/view/PrologueView.hpp"
#include "game/view/ViewInclude.hpp"
#include "game/world/StartWorld.hpp"
#include "platform/anim/Juggler.hpp"
#include "platform/display/Image.hpp"
#include "platform/display/Quad.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/TextField.hpp"
#include "platform/runtime/ClassRegistry.hpp"
#include "platform/runtime/Convert.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/core/GameCore.hpp"
#include "qxgame/core/PoltCore.hpp"
#include "qxgame/core/SceneCore.hpp"
#include "qxgame/core/SoundCore.hpp"
#include "support/qxgame/DemoCore.hpp"
#include "support/qxgame/DemoViews.hpp"

using namespace game::view;
using platform::assets::Kind;
using platform::runtime::Value;
using qxgame::core::PoltCore;
using qxgame::core::SceneCore;

namespace {

// Delays end on the frame that reaches them, give or take the rounding of 1/60 s steps.
constexpr double FRAME = 1.0 / 60;
const std::vector<std::string> PROLOGUE_ART = {"prologue/MH.png", "prologue/MH.xml"};

// Looks at direct children only and keeps their display order, so index 0 is the lowest match.
// Subclasses of T match too. The result is a copy that shares ownership, so a caller can go on
// reading a child after it has been taken off its parent.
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
    // Images don't carry the atlas name, so the match is made on the texture object itself. An
    // unknown name, or an atlas that has been freed, gives no texture and so a null result;
    // callers assert on it before use.
    auto store = qxgame::core::DataCore::otherStore();
    auto texture = store ? store->getTexture(name) : nullptr;
    for (auto& image : childrenOf<platform::display::Image>(page))
        if (texture && image->texture() == texture) return image;
    return nullptr;
}

// Member order matters: the demo environment is built before the view and, as members are
// destroyed in reverse, outlives it. View classes must be registered before the registry can
// create one by name.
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
    // Being made is not enough: the hint has to be a child of the view and visible as well. The
    // null test comes first because the hint may not exist yet.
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
    // The two steps stand on either side of the slide. At 2.9 s the panel still waits at 1220,
    // right of the 976 wide stage; at 3.6 s the slide, which ends at 3.5 s, has left it at its
    // resting place.
    p.views.advance(2.9);
    EXPECT_DOUBLE_EQ(panel->x(), 1.25 * 976);
    p.views.advance(0.7);
    EXPECT_DOUBLE_EQ(panel->x(), 488 + 20.3125);
    EXPECT_DOUBLE_EQ(panel->y(), 275 - 120);
    // At 3.6 s this figure is on the page but still fully transparent, so the entrances on a page
    // are staggered. The loop below checks that every picture is opaque by the time the hint
    // shows.
    auto figure = picture(*p.view->_layout1, "mh1-characters-3.png");
    ASSERT_TRUE(figure);
    EXPECT_DOUBLE_EQ(figure->alpha(), 0);

    // The layout is held as a pointer to member and not as a value, so that it is read from the
    // view when the loop reaches that page, after the tap that turns to it.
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
        // Stops 0.1 s short of the hint. For page 1 that is 6 - 0.1 - 3.6 = 2.3 s more, reaching
        // 5.9 s; pages 2 and 3 go straight to 7.9 s. The later step of 0.1 s and one frame then
        // crosses the deadline in spite of rounding.
        p.views.advance(pages[i].hintAfter - 0.1 - shownFor);
        EXPECT_FALSE(p.hintShown());
        p.tapHint();
        EXPECT_EQ(p.view->c, i) << "a tap before the hint does nothing";
        p.views.advance(0.1 + FRAME);
        ASSERT_TRUE(p.hintShown());
        for (auto& image : childrenOf<platform::display::Image>(*page)) EXPECT_DOUBLE_EQ(image->alpha(), 1);
        p.tapHint();
        EXPECT_EQ(p.view->c, i + 1);
        // The local pointer keeps the layout alive here, so its missing parent can be checked
        // after the page is turned.
        EXPECT_EQ(page->parent(), nullptr);
        EXPECT_FALSE(p.hintShown());
        // The next page's clock starts with the tap that turned to it.
        shownFor = 0;
    }

    // The last tap: the flag, the atlas freed, the view fading out; the guide a second later.
    EXPECT_TRUE(PoltCore::hasEvent("已出现过序章"));
    auto store = qxgame::core::DataCore::otherStore();
    EXPECT_FALSE(store->has(Kind::Atlas, "MH"));
    // Freeing the atlas must also take its textures out of the store, so a lookup by picture name
    // now comes back empty.
    EXPECT_FALSE(store->getTexture("mh1-picture-1.png"));
    // 0.9 s is long enough for the view to fade and be disposed but too short for the guide; 1.1 s
    // in all is past the guide's one second delay.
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
    // The skip event has to be set before the push, because the view reads it while it opens. It
    // is used up by that, as the check below shows, so it can't skip anything a second time.
    PoltCore::addEvent("跳过剧情");
    auto view = std::make_shared<PrologueView>();
    SceneCore::pushView(view, true, nullptr);
    EXPECT_EQ(view->parent(), nullptr);
    EXPECT_EQ(views.root->numChildren(), 0) << "the modal cover goes with it";
    EXPECT_FALSE(PoltCore::hasEvent("跳过剧情"));
    // Two seconds is longer than the delay before the guide in the full run, so a guide started by
    // mistake would be on the root by now.
    views.advance(2);
    EXPECT_FALSE(PoltCore::hasEvent("已出现过序章"));
    EXPECT_EQ(views.root->numChildren(), 0);
    EXPECT_TRUE(qxgame::core::DataCore::otherStore()->has(Kind::Atlas, "MH"));
}

TEST(PrologueViewTest, PagesShrinkOnNarrowStagesAboutTheirCentre) {
    // 824 and 825 pin the width at which the page goes back to full size; 733 and 978 stand well
    // to either side.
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
        // Pivot and position are the same point, the middle of the stage, so scaling leaves the
        // centre where it is.
        EXPECT_DOUBLE_EQ(page->pivotX(), c.width / 2);
        EXPECT_DOUBLE_EQ(page->pivotY(), 275);
        p.views.advance(6);
        auto panel = picture(*page, "mh1-picture-1.png");
        ASSERT_TRUE(panel);
        auto bounds = panel->getBounds(p.view.get());
        // The left edge lies 388.203125 from the centre at full size. At width 733 and scale 0.9
        // that is 366.5 - 349.3828125, about 17.1, still on the stage; unscaled it would be about
        // -21.7 and cut off.
        EXPECT_NEAR(bounds.x, c.width / 2 - 388.203125 * c.scale, 1e-9);
    }
}

TEST(PrologueViewTest, MissingPicturesAreNamedAndThePrologueStillRuns) {
    // The capture has to start before the fixture, since the missing picture is reported while the
    // fixture opens the view.
    testing_support::TraceCapture trace;
    Prologue p(976, {});
    EXPECT_TRUE(trace.contains("mh1-picture-1.png"));
    // The hint keeps its time and the page still turns when there is no art at all, so the timing
    // must not depend on a picture being found.
    p.views.advance(6 + FRAME);
    p.tapHint();
    EXPECT_EQ(p.view->c, 1);
}

namespace {

// Same order of setup as the prologue fixture: environment, class registration, then the view by
// name. The view is kept here, so its state can be read after it has closed.
struct Jigsaw {
    Jigsaw() : views(976, {"effect/common_sprites.png", "effect/common_sprites.xml"}) {
        registerViewClasses();
        view = std::dynamic_pointer_cast<JigsawPuzzle>(
            platform::runtime::ClassRegistry::global().create("game.view.JigsawPuzzle"));
        SceneCore::pushView(view, true, nullptr);
    }
    testing_support::DemoViews views;
    std::shared_ptr<JigsawPuzzle> view;
    // Display frames: the puzzle's own test, then the clock.
    void frames(double seconds) {
        // Adding 0.5 rounds to the nearest whole frame, so a product that lands just under a whole
        // number doesn't lose one: 0.9 s gives 54 frames, 1.5 s gives 90.
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) {
            views.stage->advanceTime(FRAME);
            views.advance(FRAME);
        }
    }
    // Takes the piece by its middle and lets go once it has moved by (dx, dy), in two moves.
    void drag(platform::display::DisplayObject& piece, double dx, double dy) {
        // The grip point is read once, before the touch begins, because the piece moves during the
        // drag. Stage and piece coordinates are taken as the same, which holds while the view sits
        // unscaled at the stage's origin.
        double x = piece.x() + 40, y = piece.y() + 40;
        auto& s = *views.stage;
        s.processTouch(0, platform::display::TouchPhase::BEGAN, x, y);
        s.processTouch(0, platform::display::TouchPhase::MOVED, x + dx / 2, y + dy / 2);
        s.processTouch(0, platform::display::TouchPhase::MOVED, x + dx, y + dy);
        s.processTouch(0, platform::display::TouchPhase::ENDED, x + dx, y + dy);
    }
    // Slots are numbered from 1 here and stored from 0, so slot 4 reads slots()[3]. The position
    // is set directly, with no touch, so no drop handling takes part.
    static void place(platform::display::DisplayObject& piece, int slot) {
        auto& s = game::other::JigsawImage::slots()[slot - 1];
        piece.setX(s.x);
        piece.setY(s.y);
    }
    bool onRoot() const { return view->parent() == views.root.get(); }
};

// Counts entries in the stored list, where hasEvent would only tell present from absent and hide a
// flag posted twice. A value that is not an array counts as 0.
int flagCount(const std::string& flag) {
    int n = 0;
    Value list = qxgame::core::DataCore::getArray("poltEvents");
    if (list.isArray())
        for (auto& v : list.arrayRef()) n += platform::runtime::toString(v) == flag;
    return n;
}

}  // namespace

TEST(JigsawPuzzleTest, LaysOutThePiecesAndSnapsADroppedOneInsideASlotWindow) {
    Jigsaw j;
    ASSERT_TRUE(j.view);
    for (auto* piece :
         {j.view->b1.get(), j.view->b2.get(), j.view->b3.get(), j.view->b4.get(), j.view->b5.get()})
        ASSERT_TRUE(piece);
    EXPECT_EQ(j.view->getChildIndex(j.view->b1.get()), 1) << "above the cover, in the order of their names";
    EXPECT_EQ(j.view->getChildIndex(j.view->b5.get()), 5);
    // b4 is the piece that already stands in its place. It is not a JigsawImage, and the solving
    // test below never has to put it anywhere.
    EXPECT_EQ(j.view->b4->x(), JigsawPuzzle::FIXED_X);
    EXPECT_EQ(j.view->b4->y(), JigsawPuzzle::FIXED_Y);
    EXPECT_FALSE(dynamic_cast<game::other::JigsawImage*>(j.view->b4.get()));

    // Each row sits on or near an edge of a slot's window, and the windows differ. Slot 4 takes a
    // drop 10 below its point but only 5 above it: -5 snaps, -6 stays. Slot 1 still snaps at 10
    // above and to the left.
    const struct {
        const char* what;
        int slot;
        double dx, dy;  // from the slot's point
        bool snaps;
    } drops[] = {
        {"slot 4, 5 below", 4, 0, 5, true},        {"slot 4, 10 below and 10 right", 4, 10, 10, true},
        {"slot 4, 5 above", 4, 0, -5, true},       {"slot 4, 6 above", 4, 0, -6, false},
        {"slot 4, 11 left", 4, -11, 0, false},     {"slot 1, 10 above and 10 left", 1, -10, -10, true},
        {"slot 1, 11 below", 1, 0, 11, false},     {"slot 2, 10 below", 2, 0, 10, true},
        {"slot 3, 10.5 right", 3, 10.5, 0, false},
    };
    auto& piece = *j.view->b5;
    for (auto& d : drops) {
        SCOPED_TRACE(d.what);
        // Starting from the origin makes the drag distance equal to the target position, and
        // clears what the row before left behind.
        piece.setX(0);
        piece.setY(0);
        auto& s = game::other::JigsawImage::slots()[d.slot - 1];
        j.drag(piece, s.x + d.dx, s.y + d.dy);
        // A drop outside the window must stay exactly where it was let go, neither pulled part of
        // the way nor sent back.
        EXPECT_EQ(piece.x(), d.snaps ? s.x : s.x + d.dx);
        EXPECT_EQ(piece.y(), d.snaps ? s.y : s.y + d.dy);
    }

    // A snapped piece comes away again; the one taken is drawn above the others.
    Jigsaw::place(piece, 4);
    j.drag(piece, 200, 0);
    EXPECT_EQ(piece.x(), game::other::JigsawImage::slots()[3].x + 200);
    j.view->b1->setX(700);
    // A drag of zero length is a press and release. Taking the piece is enough to bring it to the
    // top, and at x 700 it must not move.
    j.drag(*j.view->b1, 0, 0);
    EXPECT_EQ(j.view->getChildIndex(j.view->b1.get()), j.view->numChildren() - 1);
    EXPECT_EQ(j.view->b1->x(), 700);
}

TEST(JigsawPuzzleTest, SolvedClosesOnceAndPostsEachFlagOnce) {
    Jigsaw j;
    ASSERT_TRUE(j.view && j.view->b1 && j.view->b5);
    // Two pieces on one slot: not solved until each stands on its own.
    Jigsaw::place(*j.view->b1, 1);
    Jigsaw::place(*j.view->b2, 1);
    Jigsaw::place(*j.view->b3, 2);
    Jigsaw::place(*j.view->b5, 4);
    // Longer than the 1.4 s after which the solved puzzle below is gone, so a wrong solve would
    // have closed the view by now.
    j.frames(1.5);
    EXPECT_FALSE(j.view->isSolved());
    EXPECT_TRUE(j.onRoot());
    EXPECT_EQ(flagCount("食谱出现"), 0);

    // Moves b2 off the slot it shares with b1, 98.828125 right and 1.71875 up. b1, b3 and b5
    // already hold slots 1, 2 and 4, so this drop completes the picture.
    j.drag(*j.view->b2, 409.921875 - 311.09375, 178.75 - 180.46875);
    ASSERT_TRUE(j.view->isSolved());
    j.frames(0.9);
    EXPECT_TRUE(j.onRoot());
    EXPECT_EQ(flagCount("食谱出现"), 0);
    // 1.4 s after the solving drop the view is gone and only the first flag is posted; the second
    // follows within the 3 s after that, when the view is already disposed. The first count must
    // stay at 1 throughout.
    j.frames(0.5);
    EXPECT_FALSE(j.onRoot()) << "faded out";
    EXPECT_TRUE(j.view->disposed());
    EXPECT_EQ(flagCount("食谱出现"), 1);
    EXPECT_EQ(flagCount("完成拼图"), 0);
    j.frames(3);
    EXPECT_EQ(flagCount("食谱出现"), 1);
    EXPECT_EQ(flagCount("完成拼图"), 1);
}

TEST(JigsawPuzzleTest, MissingPiecesAreNamedAndNothingBreaks) {
    testing_support::TraceCapture trace;
    testing_support::DemoViews views;
    auto view = std::make_shared<JigsawPuzzle>();
    SceneCore::pushView(view, true, nullptr);
    EXPECT_TRUE(trace.contains("debris_0.png"));
    EXPECT_FALSE(view->b1);
    // Runs the per-frame test with null pieces: it must neither crash nor take an empty puzzle for
    // a solved one.
    views.stage->advanceTime(FRAME);
    EXPECT_FALSE(view->isSolved());
}

namespace {

const std::vector<std::string> ENDING_ART = {"ending_img.png", "ui/ending.png", "ui/ending.xml",
                                             "ui/number_font_font.png", "ui/number_font_font.fnt"};

// The texts come in display order, which lets a test compare the whole panel with one list.
std::vector<std::string> texts(platform::display::DisplayObjectContainer& panel) {
    std::vector<std::string> out;
    for (auto& t : childrenOf<platform::display::TextField>(panel)) out.push_back(t->text());
    return out;
}

}  // namespace

TEST(EndingViewTest, FadesInTakesTapsOnlyFrom13SecondsAndThenOnlyOnNext) {
    testing_support::DemoViews views(976, ENDING_ART);
    // A fresh sound core is swapped in so the track name can only come from this view. The raw
    // pointer is good only until the old core is moved back below, which destroys the new one.
    auto oldSound =
        std::exchange(qxgame::core::GameCore::soundCore, std::make_unique<qxgame::core::SoundCore>());
    auto* sound = qxgame::core::GameCore::soundCore.get();
    registerViewClasses();
    auto view = std::dynamic_pointer_cast<EndingView>(
        platform::runtime::ClassRegistry::global().create("game.view.EndingView"));
    ASSERT_TRUE(view);
    SceneCore::pushView(view, true, nullptr);
    EXPECT_EQ(sound->currentBGSoundName(), "endingbgm");
    qxgame::core::GameCore::soundCore = std::move(oldSound);

    auto black = childrenOf<platform::display::Quad>(*view).at(0);
    auto images = childrenOf<platform::display::Image>(*view);
    ASSERT_EQ(images.size(), 1u);
    auto picture = images[0];
    EXPECT_DOUBLE_EQ(picture->scaleX(), 1.22) << "976 / 800 covers more than 550 / 500";
    auto bounds = picture->getBounds(views.stage.get());
    EXPECT_NEAR(bounds.x + bounds.width / 2, 488, 1e-9);
    EXPECT_NEAR(bounds.y + bounds.height / 2, 275, 1e-9);
    views.advance(4.9);
    // 4.9 s into a linear fade of 5 s gives 4.9 / 5 = 0.98. The picture's own fade follows and is
    // over by 10 s.
    EXPECT_NEAR(black->alpha(), 0.98, 1e-9);
    EXPECT_DOUBLE_EQ(picture->alpha(), 0) << "the picture waits for the black";
    views.advance(5.1 + FRAME);
    EXPECT_DOUBLE_EQ(black->alpha(), 1);
    EXPECT_DOUBLE_EQ(picture->alpha(), 1);

    // The clock stands one frame past 10 s, so this reaches about 12.92 s, just before taps count.
    // The next step passes 13 s, and then a tap in the far corner opens the panel.
    views.advance(2.9);
    views.tap(488, 275);
    EXPECT_FALSE(view->_isShowWin) << "taps ignored until 13 s";
    views.advance(0.1 + FRAME);
    views.tap(10, 10);
    ASSERT_TRUE(view->_isShowWin);
    ASSERT_TRUE(view->winPanel);
    // The panel starts one stage height above the stage and drops into place within a second.
    EXPECT_DOUBLE_EQ(view->winPanel->y(), -550);
    views.advance(1 + FRAME);
    EXPECT_DOUBLE_EQ(view->winPanel->y(), 0);
    auto* next = view->winPanel->getChildByName("next");
    ASSERT_TRUE(next);
    // Bounds are taken in stage coordinates because the taps below are given in them.
    auto nextBounds = next->getBounds(views.stage.get());
    EXPECT_NEAR(nextBounds.y + nextBounds.height / 2, 275 + 190, 1e-9);

    // Beside the button: nothing.
    views.tap(nextBounds.x - 5, nextBounds.y + nextBounds.height / 2);
    views.tap(488, 275);
    EXPECT_EQ(view->parent(), views.root.get());
    EXPECT_FALSE(PoltCore::hasEvent("已结束一轮"));
    views.tap(nextBounds.x + nextBounds.width / 2, nextBounds.y + nextBounds.height / 2);
    EXPECT_EQ(view->parent(), nullptr);
    EXPECT_TRUE(PoltCore::hasEvent("已结束一轮"));
}

TEST(EndingViewTest, ShowsWholeHoursAndMinutesOfThePlayTimeAndTheReviveCounter) {
    // Seconds are cut off, not rounded: 3659.9 is 1 hour and 0 minutes. Hours don't roll over into
    // days, so 25 stays 25. A value of 2^32 + 3600 wraps to 3600 and shows 1 hour, and -100 shows
    // zero for both.
    const struct {
        double seconds;
        int32_t hours, minutes;
    } cases[] = {{0, 0, 0},    {59, 0, 0},     {60, 0, 1},         {3599, 0, 59},
                 {3600, 1, 0}, {3659.9, 1, 0}, {25 * 3600, 25, 0}, {4294967296.0 + 3600, 1, 0},
                 {-100, 0, 0}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        auto t = EndingView::playTime(c.seconds);
        EXPECT_EQ(t.hours, c.hours);
        EXPECT_EQ(t.minutes, c.minutes);
    }

    testing_support::DemoViews views(976, ENDING_ART);
    // 12359 seconds, which shows as 3 hours and 25 minutes with the last 59 seconds dropped.
    game::data::keys::onlineGameTime.set(3 * 3600 + 25 * 60 + 59);
    game::data::ChargeTime::dieNum(2);
    auto view = std::make_shared<EndingView>();
    SceneCore::pushView(view, true, nullptr);
    // Opens the panel directly, without the 13 s wait.
    view->showWin();
    EXPECT_EQ(texts(*view->winPanel), (std::vector<std::string>{"3", "25", "2"}));
    auto fields = childrenOf<platform::display::TextField>(*view->winPanel);
    EXPECT_EQ(fields[0]->format().font, "number_font_font");
    // Measured in the panel's own space, since no time has passed and the panel is still above the
    // stage.
    auto b = fields[1]->getBounds(view->winPanel.get());
    EXPECT_DOUBLE_EQ(b.x + b.width / 2, 488 + 120);
    EXPECT_DOUBLE_EQ(b.y + b.height / 2, 275 + 35);
}

TEST(EndingViewTest, NextLoadsTheCampsiteWithoutAnEntryAndMarksTheRound) {
    testing_support::DemoCore demo;
    ASSERT_TRUE(demo.started());
    ASSERT_TRUE(demo.enter("forest1.tmx", std::string("forest1_start"), {"gqq1"}));
    // Set to true beforehand so that the check at the end proves the button cleared it.
    game::world::StartWorld::isStart = true;
    auto view = std::make_shared<EndingView>();
    SceneCore::pushView(view, true, nullptr);
    auto wait = [](double seconds) {
        // There is no DemoViews here, so the shared juggler is stepped by hand, one frame at a
        // time: 13 s and a frame is 781 steps.
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i)
            platform::anim::Juggler::shared().advanceTime(FRAME);
    };
    auto stage = demo.core()->stage();
    auto tap = [stage](double x, double y) {
        stage->processTouch(0, platform::display::TouchPhase::BEGAN, x, y);
        stage->processTouch(0, platform::display::TouchPhase::ENDED, x, y);
    };
    wait(13 + FRAME);
    tap(100, 100);
    wait(1 + FRAME);
    auto* next = view->winPanel->getChildByName("next");
    ASSERT_TRUE(next) << "the panel's pictures are preloaded";
    auto b = next->getBounds(stage.get());
    tap(b.x + b.width / 2, b.y + b.height / 2);
    EXPECT_TRUE(view->disposed());
    EXPECT_FALSE(game::world::StartWorld::isStart) << "the title screen comes back";
    EXPECT_TRUE(PoltCore::hasEvent("已结束一轮"));
    EXPECT_EQ(qxgame::core::DataCore::getString("saveMap").value_or(""), "campsite.tmx");
    // The forest was entered at a named point; none may be left in the save for the campsite.
    EXPECT_TRUE(qxgame::core::DataCore::getObject("saveMapTarget").isNullish());
    EXPECT_TRUE(testing_support::DemoCore::inWorld("campsite"));
}
