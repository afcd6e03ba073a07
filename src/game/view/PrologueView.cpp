/*
 * Turns three tables of panels into pages and steps through them with the counter c. buildPage
 * creates a page's images with their delays, while showHintAfter puts the hint on the shared
 * juggler with a fixed wait of its own, so the two have to be kept in step by hand. A tap on the
 * hint reaches onExit, which drops the current page, takes the hint away and adds the next page,
 * whose timer brings the same hint back. The text field start is one object for all pages: it
 * leaves the stage between them and is disposed of only with the view.
 */
#include "game/view/PrologueView.hpp"

#include <span>

#include "game/other/PlologueFadeImage.hpp"
#include "game/other/PrologueImage.hpp"
#include "game/view/NoviceBootView.hpp"
#include "platform/anim/Juggler.hpp"
#include "platform/display/Quad.hpp"
#include "platform/display/Touch.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/core/PoltCore.hpp"
#include "qxgame/core/SceneCore.hpp"
#include "qxgame/display/ViewHabits.hpp"
#include "qxgame/ui/BaseUiEffect.hpp"

namespace game::view {

using namespace platform;
namespace habits = qxgame::display::habits;
using qxgame::core::PoltCore;
using qxgame::core::SceneCore;

namespace {

// One picture of a page. Its place is measured from the page's centre; a sliding panel starts
// at fromW × stage width + fromX, fromH × stage height + fromY.
struct Panel {
    const char* name;
    // Given to the image as it stands. The delays need not rise within a table, because table
    // order is child order: a later entry is drawn over an earlier one.
    double delay;
    double x, y;
    bool slides = false;
    double fromW = 0, fromX = 0, fromH = 0, fromY = 0;
};

// On a stage of 800 × 480 the first panel starts at x = -1.25 × 800 + 0 = -1000, y = 0.5 × 480 -
// 105 = 135 and ends at x = 400 - 388.203125 = 11.796875, y = 240 - 248.125 = -8.125.
constexpr Panel PAGE1[] = {
    {"mh1-picture-1.png", 0, -388.203125, -248.125, true, -1.25, 0, 0.5, -105},
    {"mh1-picture-2.png", 3, 20.3125, -120, true, 1.25, 0, 0.5, -120},
    {"mh1-characters-1.png", 1, -399.921875, -230},
    {"mh1-characters-2.png", 2, -225.46875, 64.765625},
    {"mh1-characters-3.png", 4, 80.46875, -108.828125},
};

// No panel here slides, so all of them fade in at their place and the start fields stay unused.
constexpr Panel PAGE2[] = {
    {"mh2-picture-1.png", 0, -323.4375, -198.203125},     {"mh2-picture-2.png", 1, -60.46875, -245.46875},
    {"mh2-picture-3.png", 3, -376.984375, -6.875},        {"mh2-picture-4.png", 5, -23.515625, 2.03125},
    {"mh2-characters-1.png", 2, 135.921875, -215.703125}, {"mh2-characters-2.png", 4, -232.609375, 6.875},
    {"mh2-characters-3.png", 6, 18.609375, 17.1875},
};

// The four panels fly in from the four corners.
constexpr Panel PAGE3[] = {
    {"mh3-picture-1.png", 0, -356.953125, -245.46875, true, -1, 0, -1, 0},
    {"mh3-picture-2.png", 1.5, -78.515625, -249.765625, true, 1, 0, -1, 0},
    {"mh3-picture-3.png", 3, -374.140625, -36.640625, true, -1, 0, 1, 0},
    {"mh3-picture-4.png", 5, -50.15625, 0.3125, true, 1, 0, 1, 0},
    {"mh3-characters-1.png", 1, -356.953125, -245.46875},
    {"mh3-characters-2.png", 2, -88.828125, -229.140625},
    {"mh3-characters-3.png", 4, -347.5, -19.453125},
    {"mh3-characters-4.png", 6, -8.046875, 72.5},
};

// A page as large as the stage, turned about its centre; the hint comes once its panels are in.
std::shared_ptr<ui::LayoutGroup> buildPage(std::span<const Panel> panels) {
    double w = habits::stageWidth(), h = habits::stageHeight();
    auto page = ui::LayoutGroup::create();
    page->setSize(w, h);
    // Pivot and position are both the stage's centre, so at scale 1 the page covers the stage
    // exactly and a smaller scale shrinks it towards the middle. A stage 800 wide is below 825:
    // the page is drawn 720 wide with 40 free on each side.
    page->setPivotX(w / 2);
    page->setPivotY(h / 2);
    page->setX(w / 2);
    page->setY(h / 2);
    if (w < PrologueView::NARROW_STAGE) page->setScale(PrologueView::NARROW_SCALE);
    for (const Panel& p : panels) {
        auto texture = habits::texture(p.name, "PrologueView");
        // A missing picture costs only its own panel; the others keep their places and delays.
        if (!texture) continue;
        double x = w / 2 + p.x, y = h / 2 + p.y;
        if (p.slides)
            page->addChild(other::PrologueImage::create(texture, p.fromW * w + p.fromX, p.fromH * h + p.fromY,
                                                        x, y, p.delay));
        else
            page->addChild(other::PlologueFadeImage::create(texture, x, y, p.delay));
    }
    return page;
}

// Takes the pointer by reference and clears it, so dropping the same page again does nothing.
void dropPage(std::shared_ptr<ui::LayoutGroup>& page) {
    if (page) page->removeFromParent(true);
    page = nullptr;
}

}  // namespace

void PrologueView::bind(runtime::Binding<PrologueView>& b) {
    b.inherit<qxgame::display::DisplayObjectContainer>();
    b.property("c", &PrologueView::c);
}

void PrologueView::onInit() {
    DisplayObjectContainer::onInit();
    // The mark is used up here, so it skips one prologue only. On this path start is never
    // created, which is why dispose tests it.
    if (PoltCore::hasEvent("跳过剧情")) {
        PoltCore::removeEvent("跳过剧情");
        SceneCore::removeView(std::static_pointer_cast<display::DisplayObject>(shared_from_this()), nullptr,
                              true);
        return;
    }
    double w = habits::stageWidth(this), h = habits::stageHeight(this);
    // Added first, so it lies behind every page.
    addChild(display::Quad::create(w, h, 0x000000));
    display::TextFormat format;
    format.font = habits::FONT;
    format.size = 25;
    format.color = 0xFFFFFF;
    format.bold = true;
    format.horizontalAlign = "right";
    format.verticalAlign = "bottom";
    // The field spans the whole stage although its text sits in the bottom right corner. It is not
    // a child yet; showHintAfter adds it.
    start = display::TextField::create(w, h, "点击继续...... ", format);
    start->setName("start");
    start->setVisible(false);
    start->addEventListener(display::DisplayEvent::TOUCH, [this](runtime::Event& e) { onExit(e); });
    onAddLayout1();
}

void PrologueView::onAddLayout1() {
    _layout1 = buildPage(PAGE1);
    addChild(_layout1);
    // Must exceed the page's largest delay, which is 4 here; pages two and three end with a delay
    // of 6 and wait 8.
    showHintAfter(6);
}

void PrologueView::onAddLayout2() {
    _layout2 = buildPage(PAGE2);
    addChild(_layout2);
    showHintAfter(8);
}

void PrologueView::onAddLayout3() {
    _layout3 = buildPage(PAGE3);
    addChild(_layout3);
    showHintAfter(8);
}

void PrologueView::showHintAfter(double seconds) {
    anim::Juggler::shared().delayedCall(
        [this] {
            // Added only now, so that it lies above the page that was added before it.
            addChild(start);
            start->setVisible(true);
        },
        seconds, static_cast<const runtime::HostObject*>(this));
}

// Removed without disposal, since the next page shows the same field again.
void PrologueView::hideHint() {
    start->removeFromParent(false);
    start->setVisible(false);
}

void PrologueView::onExit(runtime::Event& e) {
    auto* te = dynamic_cast<display::TouchEvent*>(&e);
    // A touch that ends after the hint has left the stage is ignored, so one hint cannot raise c
    // twice.
    if (!te || !te->getTouch(start.get(), display::TouchPhase::ENDED) || !start->parent()) return;
    ++c;
    if (c == 1) {
        dropPage(_layout1);
        hideHint();
        onAddLayout2();
    } else if (c == 2) {
        dropPage(_layout2);
        // This only starts a timer of 8 seconds, so hiding the hint afterwards does not undo it.
        onAddLayout3();
        hideHint();
    } else if (c == 3) {
        close();
    }
}

void PrologueView::close() {
    // The page and the hint go first, so the fade has only the black backdrop left to work on.
    dropPage(_layout3);
    hideHint();
    SceneCore::removeView(std::static_pointer_cast<display::DisplayObject>(shared_from_this()),
                          qxgame::ui::Fade::cls(), true);
    PoltCore::addEvent("已出现过序章");
    // By now all three pages are dropped, so none of their panels is still shown when the pictures
    // are removed.
    if (auto store = qxgame::core::DataCore::otherStore())
        for (auto kind : {assets::Kind::Atlas, assets::Kind::Texture, assets::Kind::Xml})
            store->remove(kind, "MH");
    // Not the view's: it is gone by then.
    anim::Juggler::shared().delayedCall([] { NoviceBootView::showGuide("001"); }, GUIDE_DELAY);
}

// While the hint is hidden it is nobody's child and the base class would not reach it, so it is
// disposed of by hand. The test at the top makes a second call harmless to the base class.
void PrologueView::dispose() {
    if (disposed()) return;
    if (start) start->dispose();
    DisplayObjectContainer::dispose();
}

}  // namespace game::view
