/*
 * Drives the newcomer guide on a demo stage: a test pushes a guide, hands it steps, shows it, then
 * moves time forward and taps stage coordinates. Results are read back from the step index, the
 * recorded sounds, the touches that reach a quad underneath and the stored list of finished tags.
 * Push comes before adding steps and adding before showing, because the push loads the built-in
 * steps over whatever was there. World, hook table and tag list are global, so the fixture sets up
 * the first two and puts them back. A separate test renders the veil offscreen and compares
 * pixels.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "game/data/GameHooks.hpp"
#include "game/data/SaveKeys.hpp"
#include "game/view/MsgDialog.hpp"
#include "game/view/NoviceBootView.hpp"
#include "game/view/NoviceSteps.hpp"
#include "platform/anim/Juggler.hpp"
#include "platform/display/Image.hpp"
#include "platform/display/Quad.hpp"
#include "platform/display/TextField.hpp"
#include "platform/render/Offscreen.hpp"
#include "platform/runtime/Convert.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/core/GameCore.hpp"
#include "qxgame/core/SceneCore.hpp"
#include "qxgame/display/World.hpp"
#include "support/qxgame/DemoViews.hpp"

using namespace game::view;
using platform::runtime::Value;
using qxgame::core::GameCore;
using qxgame::core::SceneCore;

namespace {

// The value stays in a local because the loop walks an array reached through it. The key has to
// hold an array even when no guide has been finished, since the result is dereferenced unchecked.
std::vector<std::string> marks() {
    std::vector<std::string> out;
    Value v = game::data::keys::noviceMarkTag.get();
    for (auto& t : *v.asArray()) out.push_back(platform::runtime::toString(t));
    return out;
}

// Appends to a copy and stores the whole list again, so the change goes through the key's own set.
// There is no check for duplicates: marking a tag twice would list it twice.
void mark(const std::string& tag) {
    auto list = *game::data::keys::noviceMarkTag.get().asArray();
    list.emplace_back(tag);
    game::data::keys::noviceMarkTag.set(Value::array(list));
}

// x and y are the hole's centre, not its corner: hole(500, 300, 100, 60) covers 450 to 550 across
// and 270 to 330 down.
NoviceStep hole(double x, double y, double w, double h, std::function<void()> fn = nullptr) {
    NoviceStep s;
    s.x = x, s.y = y;
    s.width = w, s.height = h;
    s.text = "这里";
    s.isShowHand = true;
    s.fn = std::move(fn);
    return s;
}

struct Guide : ::testing::Test {
    testing_support::DemoViews views;
    std::shared_ptr<qxgame::display::World> world = std::make_shared<qxgame::display::World>("test");
    // Copied while the members are initialised, before the constructor body swaps in its own
    // playEffect.
    game::data::GameHooks saved = game::data::hooks();
    std::vector<std::string> sounds;
    // What lies beneath the guide: a full-stage quad that counts its touches.
    std::shared_ptr<platform::display::Quad> beneath = platform::display::Quad::create(976, 550);
    int touchesBeneath = 0;

    // The quad goes onto the root before any guide is pushed, so it lies under them all and counts
    // just the touches a guide lets through.
    Guide() {
        GameCore::currentWorld(world);
        views.root->addChild(beneath);
        beneath->addEventListener("touch", [this](platform::runtime::Event&) { ++touchesBeneath; });
        game::data::hooks().playEffect = [this](const std::string& name) { sounds.push_back(name); };
    }
    // The hook captures this fixture, so leaving it in the global table would let a later sound
    // write to a dead object. The world stops being the current one before it is disposed.
    ~Guide() override {
        game::data::hooks() = saved;
        GameCore::currentWorld(nullptr);
        world->dispose();
    }
    // Adds the steps after the push, so they join the built-in ones of the tag instead of being
    // replaced by them. Showing is left to the caller. The returned pointer keeps a closed guide
    // alive, which lets a test still ask whether it was disposed.
    std::shared_ptr<NoviceBootView> push(const std::string& tag, std::vector<NoviceStep> steps = {}) {
        auto g = std::make_shared<NoviceBootView>(tag);
        SceneCore::pushView(g, false, nullptr);
        for (auto& s : steps) g->addNovice(std::move(s));
        return g;
    }
    bool onRoot(const NoviceBootView& g) const { return g.parent() == views.root.get(); }
    // Finds the first shown object of type T, or null if there is none. The pointer is borrowed
    // from the guide's list and is good only while that list holds the object.
    template <class T>
    T* drawn(NoviceBootView& g) {
        for (auto& d : g.showNoviceList)
            if (auto* t = dynamic_cast<T*>(d.get())) return t;
        return nullptr;
    }
};

}  // namespace

// One guide through a hole step, a label alone and a dialogue line, tap by tap.
TEST_F(Guide, TapsMoveOnOnlyWhereTheStepAllowsAndOnlyOnceUnlocked) {
    std::vector<std::string> order;
    // Declared ahead of the steps because their callbacks read showIndex through it; it is empty
    // until the push, so they must not run earlier.
    std::shared_ptr<NoviceBootView> g;
    auto first = hole(500, 300, 100, 60, [&] { order.push_back("fn at " + std::to_string(g->showIndex)); });
    first.preFn = [&] { order.push_back("preFn at " + std::to_string(g->showIndex)); };
    NoviceStep alone;
    alone.text = "任意点击";
    alone.x = 488, alone.y = 275;
    NoviceStep line;
    line.dialogMode = true;
    line.text = "好像有人把厨具遗落在野外了";
    g = push("test", {first, alone, line});
    ASSERT_TRUE(g->show());
    EXPECT_FALSE(world->autoOn());
    ASSERT_TRUE(g->maskBox);
    EXPECT_TRUE(g->maskBox->filter());

    struct Tap {
        const char* what;
        double wait, x, y;
        int index;  // showIndex after the tap
        size_t sounds;
    };
    // The rows build on each other. A new step stays locked for 0.3 s, hence the waits. A missed
    // tap does not lock it again, so the rows after a miss need no wait: (548, 328) is just inside
    // the corner at (550, 330). The last row leaves the index at 3, as no step follows, but still
    // plays a sound.
    const Tap taps[] = {
        {"on the hole at once: still locked", 0, 500, 300, 1, 0},
        {"beside the hole", 0.3, 100, 100, 1, 0},
        {"on the hole's edge", 0, 548, 328, 2, 1},
        {"a label alone: anywhere", 0.3, 10, 540, 3, 2},
        {"a dialogue line: not on the dark band", 0.3, 10, 540, 3, 2},
        {"a dialogue line: on its text, which lets the tap through to the box", 0, 488, 430, 3, 3},
    };
    for (auto& t : taps) {
        SCOPED_TRACE(t.what);
        views.advance(t.wait);
        views.tap(t.x, t.y);
        EXPECT_EQ(g->showIndex, t.index);
        EXPECT_EQ(sounds.size(), t.sounds);
    }
    // Taps that miss the hole are swallowed too, not handed to what lies underneath.
    EXPECT_EQ(touchesBeneath, 0);
    // Both callbacks belong to the first step. Its preFn runs after its fn, when the index has
    // already moved from 1 to 2.
    EXPECT_EQ(order, (std::vector<std::string>{"fn at 1", "preFn at 2"}));
    for (auto& s : sounds) EXPECT_EQ(s, "event_click");

    // The tap that left the last step marked the tag; the guide goes 0.3 s later.
    EXPECT_EQ(marks(), std::vector<std::string>{"test"});
    EXPECT_TRUE(onRoot(*g));
    EXPECT_FALSE(world->autoOn());
    views.tap(488, 430);
    EXPECT_EQ(sounds.size(), 3u) << "a closing guide takes no more taps";
    views.advance(0.3);
    EXPECT_FALSE(onRoot(*g));
    EXPECT_TRUE(g->disposed());
    // Auto mode returns when the guide has left the stage, not at the last tap.
    EXPECT_TRUE(world->autoOn());
    EXPECT_EQ(marks(), std::vector<std::string>{"test"});
}

TEST_F(Guide, KeepsTheCallingOrder) {
    {
        SCOPED_TRACE("steps added before the push are lost to the built-in ones");
        auto g = std::make_shared<NoviceBootView>("003");
        g->addNovice(hole(1, 1, 1, 1));
        g->addNovice(hole(2, 2, 1, 1));
        SceneCore::pushView(g, false, nullptr);
        // Neither of the two early steps survives: one built-in step is left, recognised by its
        // picture.
        ASSERT_EQ(g->noviceList.size(), 1u);
        EXPECT_EQ(g->noviceList[0].img, "novice_circle");
        g->preAddNovice(hole(3, 3, 1, 1));
        EXPECT_EQ(g->noviceList[0].x, 3);
        // Each guide is taken off before the next block, so that it cannot catch the taps meant
        // there.
        g->removeFromParent(true);
    }
    {
        SCOPED_TRACE("a caller's tag without steps shows nothing, takes no touch and is never marked");
        auto g = push("004");
        EXPECT_FALSE(g->show());
        EXPECT_FALSE(g->maskBox);
        EXPECT_TRUE(world->autoOn());
        views.advance(0.5);
        views.tap(100, 100);
        EXPECT_GT(touchesBeneath, 0);
        // Without steps the guide does not close by itself; whoever pushed it has to remove it.
        EXPECT_TRUE(onRoot(*g));
        // The instance answers yes although 003 is not marked, while the static guideCanDisplay
        // holds 004 back until then.
        EXPECT_TRUE(g->canDisplay());
        g->removeFromParent(true);
    }
    {
        SCOPED_TRACE("tag \"\" shows each time");
        for (int i = 0; i < 2; ++i) {
            auto g = push("", {hole(100, 100, 50, 50)});
            EXPECT_TRUE(g->canDisplay());
            ASSERT_TRUE(g->show());
            // One wait unlocks the step, the other lets the closing finish.
            views.advance(0.3);
            views.tap(100, 100);
            views.advance(0.3);
            EXPECT_FALSE(onRoot(*g));
        }
        EXPECT_TRUE(marks().empty());
    }
}

TEST_F(Guide, ShowsEachTagOnceAndFollowsItsChains) {
    ASSERT_EQ(novice::tags().size(), 31u);
    for (auto& tag : novice::tags()) {
        SCOPED_TRACE(tag);
        // An empty list is fine just for tags whose steps the caller supplies. An unknown tag such
        // as 027 gives no list at all.
        auto steps = novice::builtIn(tag, 976);
        ASSERT_TRUE(steps);
        EXPECT_TRUE(!steps->empty() || novice::hasCallerSteps(tag));
    }
    EXPECT_FALSE(novice::builtIn("027", 976));

    // Chains: each guide waits for the one before it.
    const std::pair<const char*, const char*> follows[] = {
        {"004", "003"}, {"007", "006"}, {"012", "011"}, {"012_2", "012"}, {"021", "020"}, {"021_2", "021"}};
    // Row order matters because marks pile up: 012 is tested before the next row marks it for
    // 012_2, and 020 must come before 021 in the same way.
    for (auto [tag, before] : follows) {
        SCOPED_TRACE(tag);
        EXPECT_FALSE(NoviceBootView::guideCanDisplay(tag));
        mark(before);
        EXPECT_TRUE(NoviceBootView::guideCanDisplay(tag));
    }
    EXPECT_TRUE(NoviceBootView::guideCanDisplay("008"));  // also after 006
    // These are now marked themselves, so they are refused even though the guides before them are
    // done.
    for (const char* tag : {"003", "012", "021"}) EXPECT_FALSE(NoviceBootView::guideCanDisplay(tag)) << tag;
    mark("001_3");
    mark("005");
    // A mark does not stop these two, unlike the tags above.
    for (const char* tag : {"001_3", "005"}) EXPECT_TRUE(NoviceBootView::guideCanDisplay(tag)) << tag;
    EXPECT_FALSE(NoviceBootView::showGuide("003"));
    EXPECT_TRUE(NoviceBootView::showGuide("005"));
}

// The game data's slots show a lesson; a step's view action without that view only logs.
TEST_F(Guide, TheDataHooksShowGuide003WhoseTapOpensNothingUnbuilt) {
    fillNoviceHooks();
    game::data::hooks().playEffect = [this](const std::string& name) { sounds.push_back(name); };
    auto& h = game::data::hooks();
    ASSERT_TRUE(h.noviceCanDisplay("003"));
    h.noviceShow("003");
    // The guide was created behind the hook, so it is picked up as the topmost child of the root,
    // which owns it.
    auto* g = dynamic_cast<NoviceBootView*>(views.root->getChildAt(views.root->numChildren() - 1));
    ASSERT_TRUE(g);
    EXPECT_EQ(g->noviceTag, "003");
    testing_support::TraceCapture trace;
    views.advance(0.3);
    views.tap(976 - 45, 45);
    EXPECT_TRUE(trace.contains("game.view.BagView")) << "no bag book yet: a log line, nothing opens";
    // The tap finishes the guide and marks it even though its action found no view to open.
    EXPECT_EQ(marks(), std::vector<std::string>{"003"});
    EXPECT_FALSE(h.noviceCanDisplay("003"));
}

TEST_F(Guide, SizesTheLabelFrameByItsText) {
    struct Case {
        size_t n;
        double width, height;
    };
    // Width is 20 per character plus 10 and stops growing at twelve: 12 * 20 + 10 = 250. Each
    // further line adds 22 to the height, so 25 characters take three lines: 52 + 2 * 22 = 96.
    for (auto c : {Case{1, 30, 52}, Case{12, 250, 52}, Case{13, 250, 74}, Case{25, 250, 96}}) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(NoviceBootView::frameWidth(c.n), c.width);
        EXPECT_EQ(NoviceBootView::frameHeight(c.n), c.height);
    }
    // Thirteen characters over a 100 x 60 hole at (500, 300), shifted 7 right and 5 down.
    auto step = hole(500, 300, 100, 60);
    step.text = "一二三四五六七八九十一二三";
    step.offsetX = 7, step.offsetY = 5;
    step.handOffsetX = 4, step.handOffsetY = 9;
    step.handRotation = 90;
    auto g = push("", {step});
    g->show();
    ASSERT_EQ(g->showNoviceList.size(), 4u);  // hole, frame, text, finger
    auto box = g->showNoviceList[1]->getBounds(views.root.get());
    EXPECT_NEAR(box.width, 250, 1e-9);
    EXPECT_NEAR(box.height, 74, 1e-9);
    EXPECT_NEAR(box.x + box.width / 2, 507, 1e-9);
    // The frame sits on the hole's top edge: up half the hole (30) and half the frame (37), then
    // down by the offset, giving 238.
    EXPECT_NEAR(box.y + box.height / 2, 300 - 37 - 30 + 5, 1e-9);
    EXPECT_FALSE(g->showNoviceList[1]->touchable());
    auto* text = drawn<platform::display::TextField>(*g);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->width(), 240);
    EXPECT_EQ(text->format().font, "黑体");
    EXPECT_EQ(text->format().size, 18);
    EXPECT_EQ(text->format().color, 0x8029C1u);
    auto& hand = g->showNoviceList.back();
    EXPECT_EQ(hand->name(), "finger");
    // The finger is placed from the hole's centre with its own offsets; the label's 7 and 5 do not
    // move it.
    EXPECT_EQ(hand->x(), 504);
    EXPECT_EQ(hand->y(), 309);
    // Steps give the rotation in degrees, display objects hold radians.
    EXPECT_NEAR(hand->rotation(), std::numbers::pi / 2, 1e-9);
    EXPECT_FALSE(hand->touchable());
}

TEST_F(Guide, PlaysADialogueLineInTheBoxAtTheBottom) {
    NoviceStep empty;
    empty.dialogMode = true;
    empty.text = "";
    auto g = push("", {empty});
    g->show();
    auto* dialog = drawn<MsgDialog>(*g);
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(g->isDialogMode);
    EXPECT_EQ(dialog->y(), 320);
    EXPECT_EQ(dialog->msgText->text(), "...");
    EXPECT_EQ(dialog->_name->text(), "甘丘丘");
    EXPECT_EQ(dialog->_frame->name(), "_frame");
    EXPECT_NEAR(dialog->_frame->x() + dialog->_frame->width() / 2, 488 + 40, 1e-9);
    EXPECT_NEAR(dialog->_role->x() + dialog->_role->width(), dialog->_frame->x() + 20, 1e-9);
    EXPECT_EQ(dialog->_bg->width(), 976);
    EXPECT_TRUE(dialog->msgText->isHtmlText());
    // The text lets touches through to the box, which the tap test relies on when it taps a line's
    // text.
    EXPECT_FALSE(dialog->msgText->touchable());
    EXPECT_EQ(dialog->promptText->text(), "点击继续▼");
}

// The ring follows the businessman across the screen; the remainder keeps its dividend's sign.
TEST(NoviceTable, RingsTheBusinessmanWhereverHeStands) {
    // The two offsets are added before the remainder is taken: 1200 - 500 = 700 stays below 976.
    // In the next row -1100 leaves -124, not 852.
    EXPECT_NEAR(novice::businessmanX(976, 1200, -500), 15.2 + 700, 1e-9);
    EXPECT_NEAR(novice::businessmanX(976, -1200, 100), 15.2 - 124, 1e-9);
    EXPECT_NEAR(novice::businessmanX(800, 900, 0), 20 + 100, 1e-9);
}

namespace {
struct GuideGpu : offscreen::Render {};
}  // namespace

// The veil: the erase filter over the pale backdrop darkens the control to about 43 %; the
// white hole leaves it as it was.
TEST_F(GuideGpu, DarkensAllButTheHole) {
    // Declared before the scope that uses its path, so the directory is removed last.
    testing_support::TempDir dir;
    testing_support::DataCoreScope scope{dir.path()};
    auto stage = std::make_shared<platform::display::Stage>(100, 100, 0x000000);
    platform::display::Stage::setCurrent(stage);
    auto root = std::make_shared<platform::display::Sprite>();
    stage->addChild(root);
    SceneCore::init(root);
    root->addChild(platform::display::Quad::create(100, 100, 0xFF0000));  // the control
    auto g = std::make_shared<NoviceBootView>("");
    SceneCore::pushView(g, false, nullptr);
    NoviceStep s;
    s.x = 50, s.y = 50;
    s.width = 20, s.height = 20;
    g->addNovice(s);
    g->show();
    auto px = draw(*stage);
    // veil is the opacity over the control: 0.4 * 221 / 255 is 0.347, and 0.653 squared gives
    // 0.427. Red keeps the rest, 255 * 0.573, about 146.
    double veil = std::pow((3 - 3 * 0.4 * 0xDD / 255.0) / 3, 2);
    EXPECT_NEAR(veil, 0.43, 0.01);
    uint32_t red = static_cast<uint32_t>(std::lround(255 * (1 - veil)));
    // Pixels are packed with red in the top byte and alpha in the lowest. The tolerance of 3
    // absorbs rounding in the blending.
    EXPECT_TRUE(offscreen::near(px.at(10, 10), red << 24 | 0xFF, 3));
    EXPECT_TRUE(offscreen::near(px.at(90, 90), red << 24 | 0xFF, 3));
    EXPECT_EQ(px.at(50, 50), 0xFF0000FFu);
    // About 11.3 from the centre, so a circle of radius 10 would miss it: the hole is clear into
    // its corners.
    EXPECT_EQ(px.at(42, 42), 0xFF0000FFu);
    // Pending delays are dropped and the scene root is cleared before the stage goes, so neither
    // global keeps hold of a disposed display tree.
    platform::anim::Juggler::shared().purge();
    SceneCore::_main = nullptr;
    stage->dispose();
    platform::display::Stage::setCurrent(nullptr);
}

// A map change replaces the scene: a guide still up goes with it unmarked and shows again.
TEST_F(Guide, AMapChangeTakesAnUnfinishedGuideAwayUnmarked) {
    auto g = push("003");
    ASSERT_TRUE(g->show());
    SceneCore::replaceScene(std::make_shared<platform::display::Sprite>());
    // Disposal is immediate here, without the 0.3 s that follow a last tap.
    EXPECT_TRUE(g->disposed());
    views.advance(0.5);  // its pending unlock went with it
    EXPECT_TRUE(marks().empty());
    EXPECT_TRUE(NoviceBootView::guideCanDisplay("003"));
}
