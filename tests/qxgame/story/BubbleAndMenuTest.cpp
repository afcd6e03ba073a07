/*
 * Drives two pieces of story display without a window: the speech bubble, which types its text,
 * waits and fades, and the choice menu, worked by keys and touches. Bubble tests move a manual
 * clock and call onFrame by hand, so timing is exact and repeatable. Menu tests build the menu
 * from XML on a current stage and call its handlers directly. In both, a callback records the
 * outcome, which lets the tests check that it comes just once.
 */
#include <gtest/gtest.h>

#include "platform/display/Sprite.hpp"
#include "platform/display/Stage.hpp"
#include "qxgame/core/GameCore.hpp"
#include "qxgame/display/Dialog.hpp"
#include "qxgame/display/PoltSelect.hpp"
#include "qxgame/display/TextureUIText.hpp"
#include "qxgame/display/World.hpp"
#include "support/platform/Support.hpp"
#include "support/qxgame/FakeAssets.hpp"

using namespace qxgame::display;
using platform::runtime::utf8Length;

namespace {
struct Bubble : ::testing::Test {
    testing_support::ManualClockScope clock;
    int ended = 0;
    std::shared_ptr<platform::display::Sprite> parent = std::make_shared<platform::display::Sprite>();
    // The bubble gets a parent so that a test can see it take itself off the display when it ends.
    std::shared_ptr<Dialog> make(const std::string& text) {
        auto d = Dialog::create(text);
        d->backFunc = [this] { ++ended; };
        parent->addChild(d);
        return d;
    }
    // One logic step every 1/fps seconds.
    void steps(Dialog& d, int n, double fps = 60) {
        for (int i = 0; i < n; ++i) {
            // The clock moves before the frame, so the frame sees the time that has passed since
            // the last one.
            clock.advance(1.0 / fps);
            d.onFrame();
        }
    }
};
}  // namespace

TEST_F(Bubble, TypesTwelveCharactersASecondWhateverTheFrameRate) {
    for (double fps : {60.0, 30.0}) {
        auto d = make("一二三四五六七八九十一二三四五六七八九十abcd");  // 24 characters
        // 24 characters at 12 a second take 2 seconds. After 1.8 seconds about 21 are due, so
        // typing is unfinished; the other 0.2 completes it. The step counts scale with fps: 108
        // and 12, or 54 and 6.
        steps(*d, static_cast<int>(fps * 1.8), fps);
        EXPECT_FALSE(d->isComplete()) << fps;
        steps(*d, static_cast<int>(fps * 0.2), fps);
        EXPECT_TRUE(d->isComplete()) << fps;
        EXPECT_EQ(utf8Length(d->shownText()), 24u);
        d->removeFromParent();
    }
}

TEST_F(Bubble, WaitsThenFadesThenEndsOnce) {
    auto d = make("ab");
    // The limit of 30 steps keeps a bubble that does not complete from hanging the test; the
    // assertion below then reports it.
    for (int i = 0; i < 30 && !d->isComplete(); ++i) steps(*d, 1);
    ASSERT_TRUE(d->isComplete());
    steps(*d, 180);
    EXPECT_EQ(d->alpha(), 1);  // the 180-step wait
    steps(*d, 1);
    EXPECT_LT(d->alpha(), 1);
    steps(*d, 25);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(d->parent());
    // More frames after the end must not call backFunc again.
    steps(*d, 30);
    EXPECT_EQ(ended, 1);
}

TEST_F(Bubble, QuickShowsAllThenFadesAndFollowsItsSpeaker) {
    auto speaker = std::make_shared<platform::display::Sprite>();
    speaker->setX(100);
    auto d = make("long text to type");
    d->setX(90);
    d->followDisplay(speaker);
    d->autoRemove(false);
    d->quick();
    EXPECT_EQ(d->shownText(), "long text to type");
    // Well past the 180-step wait plus the fade, so ending here would mean that autoRemove(false)
    // had no effect.
    steps(*d, 400);
    EXPECT_EQ(ended, 0);  // no fading by itself
    speaker->setX(300);
    steps(*d, 1);
    // The bubble was at 90 when the speaker stood at 100, an offset of -10, so a speaker at 300
    // puts it at 290.
    EXPECT_EQ(d->x(), 290);  // keeps its offset
    // With the text already complete, a second quick starts the fade, even though automatic
    // removal is off.
    d->quick();
    steps(*d, 22);
    EXPECT_EQ(ended, 1);
    d->setScaleX(-5);
    // Just the sign of the scale is kept, as the direction the bubble faces: -5 becomes -1.
    EXPECT_EQ(d->dialogScaleX(), -1);
    EXPECT_EQ(d->scaleX(), 1);  // the text never mirrors
}

namespace {
struct Menu : ::testing::Test {
    testing_support::TempDir dir;
    testing_support::DataCoreScope scope{dir.path()};
    std::shared_ptr<platform::display::Stage> stage = std::make_shared<platform::display::Stage>(978, 550);
    std::shared_ptr<World> world = std::make_shared<World>("flat");
    // Nodes in pugixml are handles into their document. Declared before menu, doc is destroyed
    // after it, so the handles given to the menu stay valid.
    pugi::xml_document doc;
    std::vector<std::string> chosen;
    std::shared_ptr<PoltSelect> menu;
    Menu() {
        // Set before the menu is built and reset in the destructor, because the current stage is
        // shared state that outlives this fixture.
        platform::display::Stage::setCurrent(stage);
        doc.load_string(
            "<select message='q#问题'><a message='x#一'/><b message='二'/><c message='三'/>"
            "<d message='四'/><e message='五'/></select>");
        menu = std::make_shared<PoltSelect>(doc.first_child(), [this](pugi::xml_node o) {
            chosen.push_back(o.attribute("message").value());
        });
        menu->world = world;
        stage->addChild(menu);
    }
    ~Menu() override {
        menu->removeFromParent();
        world->dispose();
        stage->dispose();
        platform::display::Stage::setCurrent(nullptr);
    }
    // One character per row, 1 where the background is fully opaque, which marks the selected row:
    // the third of five gives ..1.. as its text.
    std::string alphas() {
        std::string s;
        for (auto& i : menu->items()) s += i->bg()->alpha() == 1 ? "1" : ".";
        return s;
    }
};
}  // namespace

TEST_F(Menu, RowsKeysAndTheChoice) {
    ASSERT_EQ(menu->items().size(), 5u);
    EXPECT_EQ(menu->items()[0]->textField()->text(), "一");  // after the first "#"
    EXPECT_EQ(menu->items()[1]->platform::display::DisplayObject::name(), "id_1");
    EXPECT_EQ(menu->items()[2]->y(), 300);
    EXPECT_EQ(alphas(), "1....");
    menu->onDown(87);  // W on the first stays
    EXPECT_EQ(menu->selectID(), 0);
    // Four presses reach the last of the five rows, and the other two must not wrap around or run
    // past it.
    for (int i = 0; i < 6; ++i) menu->onDown(83);  // S past the last stays on it
    EXPECT_EQ(menu->selectID(), 4);
    EXPECT_EQ(alphas(), "....1");
    EXPECT_EQ(menu->cursor()->y(), menu->items()[4]->y());
    // W goes back from index 4 to 3, so J picks the fourth row.
    menu->onDown(87);
    menu->onDown(74);
    menu->onDown(74);  // a second J after the choice does nothing
    EXPECT_EQ(chosen, (std::vector<std::string>{"四"}));
    EXPECT_FALSE(menu->parent());
}

TEST_F(Menu, TouchesChooseAndHover) {
    // Sends one touch with the given phase to the menu. A negative item aims it at the menu
    // itself, standing for a touch beside the rows.
    auto touch = [&](const std::string& phase, int item) {
        platform::display::Touch t;
        t.phase = phase;
        t.setTarget(item < 0 ? std::static_pointer_cast<platform::display::DisplayObject>(menu)
                             : menu->items()[item]);
        platform::display::TouchEvent e({t});
        menu->onTouch(e);
    };
    touch(platform::display::TouchPhase::HOVER, 4);  // the fifth row: the cursor goes, the choice stays
    EXPECT_EQ(menu->cursor()->y(), menu->items()[4]->y());
    EXPECT_EQ(menu->selectID(), 0);
    touch(platform::display::TouchPhase::HOVER, 2);
    EXPECT_EQ(menu->selectID(), 2);
    EXPECT_EQ(alphas(), "..1..");
    touch(platform::display::TouchPhase::ENDED, -1);  // not on a row
    EXPECT_TRUE(chosen.empty());
    // Ending a touch on a row chooses that row, whatever the hover selected before: index 2 was
    // selected, yet the second row is reported.
    touch(platform::display::TouchPhase::ENDED, 1);
    EXPECT_EQ(chosen, (std::vector<std::string>{"二"}));
}
