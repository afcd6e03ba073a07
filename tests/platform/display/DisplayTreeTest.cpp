/*
 * Exercises the display tree: geometry, child order, event delivery, hit testing, touches,
 * disposal and access to properties by name. The tests build small trees of sprites and quads,
 * change them, and compare bounds, positions or a log of events in order. Events come from direct
 * dispatch, from adding and removing children, from advancing the stage's time and from processing
 * touches. Several cases change or dispose nodes from inside listeners, so who still gets called
 * afterwards is part of what is fixed here.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/anim/Juggler.hpp"
#include "platform/anim/Tween.hpp"
#include "platform/display/Image.hpp"
#include "platform/display/Quad.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/display/Stage.hpp"

using namespace platform::display;
using platform::runtime::Event;
using platform::runtime::Value;

namespace {

constexpr double pi = std::numbers::pi;

// Compares with a tolerance, since rotated and skewed corners carry rounding errors.
void expectRect(const Rectangle& r, double x, double y, double w, double h) {
    EXPECT_NEAR(r.x, x, 1e-9);
    EXPECT_NEAR(r.y, y, 1e-9);
    EXPECT_NEAR(r.width, w, 1e-9);
    EXPECT_NEAR(r.height, h, 1e-9);
}

}  // namespace

TEST(DisplayTree, BoundsFollowPivotScaleRotationAndSkew) {
    auto root = std::make_shared<Sprite>();
    auto holder = std::make_shared<Sprite>();
    root->addChild(holder);
    holder->setX(100);
    holder->setY(50);
    holder->setScale(2);
    auto q = Quad::create(10, 20);
    holder->addChild(q);
    q->setPivotX(5);
    q->setPivotY(10);
    // bounds() is in the parent's space: the pivot (5, 10) sits on the holder's origin, so the
    // quad starts at (-5, -10). In root space that becomes 100 + 2 * -5 = 90 and 50 + 2 * -10 =
    // 30, at twice the size.
    expectRect(q->bounds(), -5, -10, 10, 20);
    expectRect(q->getBounds(root.get()), 90, 30, 20, 40);
    expectRect(holder->bounds(), 90, 30, 20, 40);

    q->setRotation(pi / 2);  // turns clockwise on screen (y grows downward)
    expectRect(q->bounds(), -10, -5, 20, 10);
    // (10, 10) lies (5, 0) from the pivot. The quarter turn makes that (0, 5), and the holder's
    // scale and offset take it to (100, 50 + 2 * 5).
    Point tip = q->localToGlobal({10, 10});  // right middle of the quad goes to its bottom
    EXPECT_NEAR(tip.x, 100, 1e-9);
    EXPECT_NEAR(tip.y, 60, 1e-9);
    Point back = q->globalToLocal(tip);
    EXPECT_NEAR(back.x, 10, 1e-9);
    EXPECT_NEAR(back.y, 10, 1e-9);

    q->setRotation(0);
    q->setPivotX(0);
    q->setPivotY(0);
    q->setSkewX(pi / 4);  // turns the y axis by 45 degrees; lengths stay
    // The side of length 20 now runs at 45 degrees, so it reaches about 14.14 down and as much to
    // the left, which widens the box by the same amount.
    double h = 20 * std::sqrt(0.5);
    expectRect(q->bounds(), -h, 0, 10 + h, h);

    // Bounds in the space of an unrelated branch go up to the common ancestor and back down.
    auto other = std::make_shared<Sprite>();
    root->addChild(other);
    other->setX(10);
    q->setSkewX(0);
    // With the pivot at zero again the quad starts at the holder's (100, 50) in root space; taking
    // off the x of 10 that other has leaves 90.
    expectRect(q->getBounds(other.get()), 90, 50, 20, 40);
    EXPECT_EQ(q->getBounds(q.get()), (Rectangle{0, 0, 10, 20}));
}

TEST(DisplayTree, SizeSettersScaleAndEmptyContainersHaveNoArea) {
    auto q = Quad::create(40, 10);
    q->setWidth(80);
    EXPECT_DOUBLE_EQ(q->scaleX(), 2);
    // At scale zero the current height is zero and can't serve as a divisor. The setter has to
    // work from the unscaled height instead: 30 / 10 = 3.
    q->setScaleY(0);
    q->setHeight(30);
    EXPECT_DOUBLE_EQ(q->scaleY(), 3);
    auto s = std::make_shared<Sprite>();
    s->setX(7);
    EXPECT_TRUE(s->bounds().isEmpty());
    // Bounds without area still carry the container's position.
    EXPECT_EQ(s->bounds().x, 7);
    s->setWidth(100);  // nothing to scale
    EXPECT_DOUBLE_EQ(s->scaleX(), 1);
    // 270 degrees reads back as the equivalent -90.
    q->setRotation(3 * pi / 2);
    EXPECT_NEAR(q->rotation(), -pi / 2, 1e-12);
}

TEST(DisplayTree, ChildOrderOperations) {
    auto c = std::make_shared<Sprite>();
    auto a = Quad::create(1, 1), b = Quad::create(1, 1), d = Quad::create(1, 1);
    a->setName("a"), b->setName("b"), d->setName("d");
    c->addChild(a);
    c->addChild(b);
    c->addChildAt(d, 0);
    auto names = [&] {
        std::string s;
        for (auto& k : c->children()) s += k->name();
        return s;
    };
    EXPECT_EQ(names(), "dab");
    // The index counts in the list without the moved child: d leaves "ab" behind and goes in at 2,
    // after b.
    c->setChildIndex(d.get(), 2);
    EXPECT_EQ(names(), "abd");
    c->swapChildren(a.get(), d.get());
    EXPECT_EQ(names(), "dba");
    c->addChild(d);  // re-adding moves to the top
    EXPECT_EQ(names(), "bad");
    // -1 means the last child. An index past the end gives null here, whereas removeChildAt
    // throws.
    EXPECT_EQ(c->getChildAt(-1), d.get());
    EXPECT_EQ(c->getChildAt(3), nullptr);
    EXPECT_EQ(c->getChildByName("a"), a.get());
    EXPECT_TRUE(c->contains(a.get()));
    // A container counts as containing itself.
    EXPECT_TRUE(c->contains(c.get()));
    auto other = std::make_shared<Sprite>();
    other->addChild(a);  // leaves c
    EXPECT_EQ(names(), "bd");
    EXPECT_EQ(a->parent(), other.get());
    // The parent of a is other, so this tries to make other its own child.
    EXPECT_THROW(a->parent()->addChild(other), std::invalid_argument);
    auto removed = c->removeChildAt(0);
    EXPECT_EQ(removed, b);
    EXPECT_EQ(b->parent(), nullptr);
    EXPECT_THROW(c->removeChildAt(5), std::out_of_range);
    // An end index of -1 means through the last child, and the final true disposes what is
    // removed.
    c->removeChildren(0, -1, true);
    EXPECT_TRUE(d->disposed());
    EXPECT_EQ(c->numChildren(), 0);
}

TEST(DisplayTree, StageEventsReachDescendantsInOrder) {
    auto stage = std::make_shared<Stage>(550, 400);
    auto box = std::make_shared<Sprite>();
    auto inner = std::make_shared<Sprite>();
    auto leaf = Quad::create(5, 5);
    box->addChild(inner);
    inner->addChild(leaf);
    std::vector<std::string> log;
    // Writes the tag and the event type, with a "<" added when the event started at another object
    // and reached this one by bubbling.
    auto listen = [&](DisplayObject& o, const std::string& tag) {
        for (auto type : {DisplayEvent::ADDED, DisplayEvent::ADDED_TO_STAGE, DisplayEvent::REMOVED,
                          DisplayEvent::REMOVED_FROM_STAGE})
            o.addEventListener(type, [&log, tag, &o](Event& e) {
                log.push_back(tag + ":" + e.type + (e.target == &o ? "" : "<"));
            });
    };
    listen(*box, "box");
    listen(*leaf, "leaf");
    stage->addChild(box);
    // The two kinds travel differently. "added" starts at box and goes upward, so leaf hears none;
    // "addedToStage" is delivered to each descendant in turn, parents first, and does not bubble,
    // or box would log the one from leaf too.
    EXPECT_EQ(log, (std::vector<std::string>{"box:added", "box:addedToStage", "leaf:addedToStage"}));
    log.clear();
    inner->addChild(Quad::create(1, 1));  // "added" bubbles up from the new child
    EXPECT_EQ(log, (std::vector<std::string>{"box:added<"}));
    log.clear();
    box->removeFromParent();
    EXPECT_EQ(log,
              (std::vector<std::string>{"box:removed", "box:removedFromStage", "leaf:removedFromStage"}));
    log.clear();
    inner->removeChild(leaf.get());  // off the stage: no stage events
    EXPECT_EQ(log, (std::vector<std::string>{"leaf:removed", "box:removed<"}));
}

TEST(DisplayTree, ListenersMayChangeTheTreeDuringStageEvents) {
    auto stage = std::make_shared<Stage>(100, 100);
    auto a = std::make_shared<Sprite>();
    auto b = Quad::create(1, 1);
    auto c = Quad::create(1, 1);
    a->addChild(b);
    a->addChild(c);
    int cSaw = 0;
    // b takes c out while the broadcast runs; c was collected first and still hears it.
    b->addEventListener(DisplayEvent::ADDED_TO_STAGE, [&](Event&) { c->removeFromParent(true); });
    c->addEventListener(DisplayEvent::ADDED_TO_STAGE, [&](Event&) { ++cSaw; });
    stage->addChild(a);
    EXPECT_EQ(cSaw, 0);  // disposed receivers are skipped
    EXPECT_EQ(a->numChildren(), 1);

    // A child that disposes itself when it hears of its removal is removed once.
    auto quitter = Quad::create(1, 1);
    a->addChild(quitter);
    int removedHeard = 0;
    quitter->addEventListener(DisplayEvent::REMOVED, [&](Event&) {
        ++removedHeard;
        quitter->dispose();
    });
    quitter->removeFromParent();
    EXPECT_EQ(removedHeard, 1);
    EXPECT_TRUE(quitter->disposed());
    EXPECT_EQ(quitter->parent(), nullptr);
    EXPECT_EQ(a->numChildren(), 1);

    double passed = 0;
    int frames = 0;
    auto q = Quad::create(1, 1);
    a->addChild(q);
    q->addEventListener(DisplayEvent::ENTER_FRAME, [&](Event& e) {
        // The cast relies on ENTER_FRAME being sent as an EnterFrameEvent, as the stage's
        // advanceTime does.
        passed += static_cast<EnterFrameEvent&>(e).passedTime;
        ++frames;
        // Leaving the tree during its own frame event must end the updates for q: the second
        // advance finds it gone, so the sum stays at 0.25.
        q->removeFromParent(true);
    });
    stage->advanceTime(0.25);
    stage->advanceTime(0.25);
    EXPECT_EQ(frames, 1);
    EXPECT_EQ(passed, 0.25);
}

TEST(DisplayTree, HitTestHonoursOrderVisibilityTouchabilityAndGroups) {
    auto stage = std::make_shared<Stage>(200, 200);
    auto group = std::make_shared<Sprite>();
    stage->addChild(group);
    auto below = Quad::create(100, 100);
    auto above = Quad::create(50, 50);
    above->setX(25);
    above->setY(25);
    group->addChild(below);
    group->addChild(above);
    // above covers 25 to 75 in both directions and was added later, so it wins at (30, 30); at
    // (10, 10) there is only below.
    EXPECT_EQ(stage->hitTest({30, 30}), above.get());
    EXPECT_EQ(stage->hitTest({10, 10}), below.get());
    EXPECT_EQ(stage->hitTest({150, 150}), stage.get());  // empty stage area
    EXPECT_EQ(stage->hitTest({250, 10}), nullptr);
    {
        Stage local(10, 10);  // not owned by a shared pointer: events and touches still work
        int heard = 0;
        local.addEventListener(DisplayEvent::TOUCH, [&](Event&) { ++heard; });
        local.addEventListener(DisplayEvent::ENTER_FRAME, [&](Event&) { ++heard; });
        local.processTouch(0, TouchPhase::BEGAN, 5, 5);
        local.advanceTime(0.1);
        EXPECT_EQ(heard, 2);
    }
    above->setVisible(false);
    EXPECT_EQ(stage->hitTest({30, 30}), below.get());
    above->setVisible(true);
    // An untouchable object lets the hit fall through to what lies beneath it, just as an
    // invisible one does.
    above->setTouchable(false);
    EXPECT_EQ(stage->hitTest({30, 30}), below.get());
    // A touch group reports itself in place of the descendant that was hit.
    group->setTouchGroup(true);
    EXPECT_EQ(stage->hitTest({30, 30}), group.get());
    // Switching off the container takes its whole subtree out of the test, which leaves the stage.
    group->setTouchable(false);
    EXPECT_EQ(stage->hitTest({30, 30}), stage.get());
    // Rotated: the quad covers (-100..0, 0..100) after a quarter turn.
    group->setTouchable(true);
    group->setTouchGroup(false);
    group->setX(100);
    group->setRotation(pi / 2);
    // Shifted by 100, the turned quad covers 0 to 100 both ways. above lies at this point too, but
    // is still untouchable.
    EXPECT_EQ(stage->hitTest({50, 50}), below.get());
    EXPECT_EQ(stage->hitTest({150, 50}), stage.get());
}

TEST(DisplayTree, BubblingStopsWhereAsked) {
    auto outer = std::make_shared<Sprite>();
    auto inner = std::make_shared<Sprite>();
    auto leaf = Quad::create(1, 1);
    outer->addChild(inner);
    inner->addChild(leaf);
    std::vector<std::string> log;
    outer->addEventListener(DisplayEvent::TRIGGERED, [&](Event& e) {
        log.push_back(std::string("outer") + (e.target == leaf.get() ? " from leaf" : ""));
    });
    inner->addEventListener(DisplayEvent::TRIGGERED, [&](Event& e) {
        log.push_back("inner");
        // Only the second dispatch carries a bool, so only that one ends here.
        if (e.data.isBool()) e.stopPropagation();
    });
    leaf->dispatchEventWith(DisplayEvent::TRIGGERED, true);
    leaf->dispatchEventWith(DisplayEvent::TRIGGERED, true, Value(true));
    // Without bubbling the event stays at leaf, which has no listener, so nothing is logged.
    leaf->dispatchEventWith(DisplayEvent::TRIGGERED, false);
    EXPECT_EQ(log, (std::vector<std::string>{"inner", "outer from leaf", "inner"}));
}

TEST(DisplayTree, DisposeIsIdempotentAndCancelsTweensAndCalls) {
    platform::anim::Juggler juggler;
    auto parent = std::make_shared<Sprite>();
    auto child = Quad::create(10, 10);
    parent->addChild(child);
    int calls = 0;
    juggler.tween(child, 1.0)->animate("x", 100);
    // The last argument names the owner of the call. Disposing child drops the call before its 0.5
    // s are up.
    juggler.delayedCall([&] { ++calls; }, 0.5,
                        static_cast<const platform::runtime::HostObject*>(child.get()));
    child->addEventListener(DisplayEvent::ENTER_FRAME, [&](Event&) { ++calls; });
    // A quarter of the one-second tween from 0 to 100 puts x at 25, where it must stay once
    // disposal has cancelled the tween.
    juggler.advanceTime(0.25);
    EXPECT_EQ(child->x(), 25);
    // Disposing a container disposes its children as well, and the second call must change
    // nothing.
    parent->dispose();
    parent->dispose();
    EXPECT_TRUE(child->disposed());
    EXPECT_EQ(child->parent(), nullptr);
    EXPECT_FALSE(child->hasEventListener(DisplayEvent::ENTER_FRAME));
    // The tween and the delayed call are both gone before the juggler advances again.
    EXPECT_EQ(juggler.size(), 0u);
    juggler.advanceTime(1);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(child->x(), 25);
    // A disposed container refuses new children.
    EXPECT_THROW(parent->addChild(Quad::create(1, 1)), std::invalid_argument);
}

// A class whose display part does not start at its address.
class Ticking : public platform::anim::Animatable, public Quad {
public:
    Ticking() : Quad(1, 1) {}
    void advanceTime(double) override {}
};

TEST(DisplayTree, DisposeFindsCallsOwnedByAnyLayout) {
    platform::anim::Juggler juggler;
    auto t = std::make_shared<Ticking>();
    Ticking* self = t.get();
    bool ran = false;
    // self is the address of the whole object, while the inherited dispose() works on its display
    // part. The two addresses differ, and the call must still be recognised as belonging to this
    // object.
    juggler.delayedCall([&] { ran = true; }, 0.1, self);  // `this` inside such a class
    t->dispose();
    juggler.advanceTime(1);
    EXPECT_FALSE(ran);
}

TEST(DisplayTree, PropertiesReachableByName) {
    auto img = Image::create(Texture::fromColor(8, 4, 0xFF00FF00));
    platform::runtime::HostObject& h = *img;
    EXPECT_TRUE(h.setField("x", Value(12.5)));
    // alpha is capped at 1. The width goes through the scale: 16 over the texture's 8 gives a
    // scaleX of 2, and the height keeps its 4.
    EXPECT_TRUE(h.setField("alpha", Value(3)));
    EXPECT_TRUE(h.setField("width", Value(16)));
    EXPECT_EQ(img->x(), 12.5);
    EXPECT_EQ(img->alpha(), 1);
    EXPECT_EQ(img->scaleX(), 2);
    EXPECT_EQ(platform::runtime::toNumber(h.getField("height")), 4);
    EXPECT_EQ(h.className(), "platform.display.Image");
    // An unknown name is answered with false, not with an exception.
    EXPECT_FALSE(h.setField("nonsense", Value(1)));
}

TEST(Touch, BeganCapturesTheTargetAndBubbles) {
    auto stage = std::make_shared<Stage>(200, 200);
    auto button = std::make_shared<Sprite>();
    button->setX(50);
    button->setY(50);
    auto face = Quad::create(40, 40);
    button->addChild(face);
    stage->addChild(button);
    std::vector<std::string> log;
    button->addEventListener(DisplayEvent::TOUCH, [&](Event& e) {
        auto& te = static_cast<TouchEvent&>(e);
        // Asking for button also finds a touch whose target is the face inside it. A phase as
        // second argument narrows the search, and no match gives null.
        const Touch* t = te.getTouch(button.get());
        ASSERT_TRUE(t);
        // The button sits at (50, 50), so the global point (60, 60) is logged as 10,10 and (150,
        // 150) as 100,100.
        Point local = t->getLocation(button.get());
        log.push_back(t->phase + " " + std::to_string(int(local.x)) + "," + std::to_string(int(local.y)) +
                      (e.target == face.get() ? " on face" : ""));
        if (t->phase == TouchPhase::MOVED) {
            // The position before the move is that of the BEGAN at 60.
            EXPECT_EQ(t->previousGlobalX, 60);
            EXPECT_TRUE(te.getTouch(button.get(), TouchPhase::MOVED));
            EXPECT_FALSE(te.getTouch(button.get(), TouchPhase::BEGAN));
        }
    });
    int stageTouches = 0;
    stage->addEventListener(DisplayEvent::TOUCH, [&](Event&) { ++stageTouches; });
    stage->processTouch(0, TouchPhase::HOVER, 60, 60);
    stage->processTouch(0, TouchPhase::BEGAN, 60, 60);
    stage->processTouch(0, TouchPhase::MOVED, 150, 150);  // outside: still the button's
    stage->processTouch(0, TouchPhase::ENDED, 150, 150);
    stage->processTouch(0, TouchPhase::MOVED, 60, 60);  // no touch: ignored
    EXPECT_EQ(log, (std::vector<std::string>{"hover 10,10 on face", "began 10,10 on face",
                                             "moved 100,100 on face", "ended 100,100 on face"}));
    EXPECT_EQ(stageTouches, 4);                           // bubbled up to the stage
    stage->processTouch(1, TouchPhase::BEGAN, 190, 190);  // empty area: the stage itself
    EXPECT_EQ(stageTouches, 5);
    // Touch 1 is still down, while touch 0 was dropped when it ended.
    EXPECT_EQ(stage->touches().size(), 1u);

    // A target disposed mid-touch hears nothing more.
    stage->processTouch(2, TouchPhase::BEGAN, 60, 60);
    button->dispose();
    stage->processTouch(2, TouchPhase::ENDED, 60, 60);
    // The fifth entry is the BEGAN of touch 2; its ENDED went unheard.
    EXPECT_EQ(log.size(), 5u);
    // Touch 2 is taken off the list even though its target is gone, so only touch 1 remains.
    EXPECT_EQ(stage->touches().size(), 1u);
}
