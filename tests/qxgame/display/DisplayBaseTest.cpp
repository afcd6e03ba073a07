/*
 * Checks the rules that display objects share: properties read from text, init and removal order,
 * culling, locked bounds, double key presses and mesh styles. Probe stands in for a real actor and
 * records what the base class does to it, while TestWorld lets a test choose the visible
 * rectangle. Most steps are driven by calling onFrame, onFrameAfter or the key handlers directly,
 * so frames pass only when a test says so. Two rules recur: init runs once however often an object
 * is added, and discarding takes effect only in onFrameAfter.
 */
#include <gtest/gtest.h>

#include "platform/display/Mesh.hpp"
#include "platform/display/Quad.hpp"
#include "platform/display/Stage.hpp"
#include "qxgame/display/KeyDisplayObject.hpp"
#include "qxgame/display/World.hpp"
#include "support/platform/Support.hpp"

using namespace qxgame::display;
using platform::runtime::Value;

namespace {
// The bound properties cover int, bool, string and a setter of its own, so one text block
// exercises each conversion.
class Probe : public KeyDisplayObject {
    MUDRIK_BINDABLE(Probe, "test.Probe")
public:
    int speedX = 0;
    double moveX = 0;
    bool lock = false;
    std::string label = "none";
    int inits = 0;
    // Written by the moveX setter, it keeps the x that held while the properties were applied. The
    // -1 start differs from the positions used, so a setter that never ran would show.
    double seenXAtApply = -1;
    bool role = false;
    static void bind(platform::runtime::Binding<Probe>& b) {
        b.inherit<KeyDisplayObject>()
            .property("speedX", &Probe::speedX)
            .property("lock", &Probe::lock)
            .property("label", &Probe::label)
            .property(
                "moveX", [](Probe& p) { return p.moveX; },
                [](Probe& p, double v) {
                    p.moveX = v;
                    p.seenXAtApply = p.x();
                });
    }
    void onInit() override { ++inits; }

protected:
    // Switches the time limit on double presses; with `role` left false a second press counts
    // however long the first was held.
    bool countsDoubleWindow() const override { return role; }
};

class TestWorld : public World {
public:
    // Replaces the culling rectangle, which a test could not otherwise set from outside the class.
    void setDrawRect(Rectangle r) { _drawRect = r; }
};

std::shared_ptr<Probe> probeWith(const std::string& other) {
    auto p = std::make_shared<Probe>();
    // The text under "other" holds one `name=value` per line; it is read when the object joins a
    // stage, not here.
    p->rootData = Value::object({{"other", other}});
    return p;
}
}  // namespace

TEST(DisplayBase, PropertyLinesEveryAddInitOnce) {
    auto stage = std::make_shared<platform::display::Stage>(800, 550);
    // The empty line and `=7`, which has no name, must be passed over without stopping the lines
    // after them: label comes last and is still set.
    auto p = probeWith("speedX=15\nmoveX=-200\n\n=7\nlock=null\nlabel=True");
    p->setX(40);
    stage->addChild(p);
    EXPECT_EQ(p->speedX, 15);
    EXPECT_EQ(p->moveX, -200);
    EXPECT_FALSE(p->lock);  // "null" is skipped
    EXPECT_EQ(p->label, "True");
    EXPECT_EQ(p->inits, 1);

    p->removeFromParent();
    // Cleared by hand, so that 15 after the second add can come only from the text being applied
    // again.
    p->speedX = 0;
    p->setX(90);
    stage->addChild(p);
    EXPECT_EQ(p->speedX, 15);        // applied again
    EXPECT_EQ(p->seenXAtApply, 90);  // seeing the new position
    EXPECT_EQ(p->inits, 1);          // no second init

    // speedX is given twice. The second line splits at each `=` and uses the piece after the first
    // one, "a", which becomes 0 in an int, while "abc" in the double moveX stays NaN.
    auto t = probeWith("speedX=true\nlock=True\nlabel=false\nmoveX=abc\nspeedX=a=b");
    stage->addChild(t);
    EXPECT_EQ(t->speedX, 0);  // the last line wins: "a" is no number
    EXPECT_TRUE(t->lock);     // non-empty text is true
    EXPECT_EQ(t->label, "false");
    EXPECT_TRUE(std::isnan(t->moveX));
    stage->dispose();
}

// Initialised parent first and once (a child added inside the parent's onInit at once), the
// children it already had after it; leaving and disposing go parent first, children in order.
TEST(DisplayBase, LifecycleOrderOfParentAndChildren) {
    // Static because a local struct cannot use the automatic variables of the function around it.
    // It outlives the test body, hence the clear() before use.
    static std::vector<std::string> log;
    log.clear();
    struct Node : DisplayObjectContainer {
        std::string id;
        std::function<void(Node&)> atInit;
        explicit Node(std::string n) : id(std::move(n)) {}
        void onInit() override {
            log.push_back("init " + id);
            if (atInit) atInit(*this);
        }
        void onRemove() override { log.push_back("remove " + id); }
        void dispose() override {
            // dispose() may come more than once for a node; the check logs only the call that
            // really disposes it, and it must come before the base call sets the flag.
            if (!disposed()) log.push_back("dispose " + id);
            DisplayObjectContainer::dispose();
        }
    };
    auto stage = std::make_shared<platform::display::Stage>(800, 550);
    auto parent = std::make_shared<Node>("parent");
    auto a = std::make_shared<Node>("a"), b = std::make_shared<Node>("b"), c = std::make_shared<Node>("c");
    auto grandchild = std::make_shared<Node>("a1");
    a->addChild(grandchild);
    parent->addChild(a);
    parent->addChild(b);
    // c joins while the parent is already on the stage, so it starts at once and comes before a
    // and b, although it is the last child in order.
    parent->atInit = [&](Node& self) { self.addChild(c); };
    stage->addChild(parent);
    EXPECT_EQ(log, (std::vector<std::string>{"init parent", "init c", "init a", "init a1", "init b"}));

    log.clear();
    parent->removeFromParent();
    // Adding the tree back logs nothing: the expected list holds removals only, as no node is
    // initialised twice.
    stage->addChild(parent);
    EXPECT_EQ(log,
              (std::vector<std::string>{"remove parent", "remove a", "remove a1", "remove b", "remove c"}));

    log.clear();
    parent->discarded();
    EXPECT_TRUE(log.empty());
    // discarded() only marks the parent; this call takes the whole tree off first and disposes it
    // after, so every onRemove still runs on live objects.
    parent->onFrameAfter();
    EXPECT_EQ(log, (std::vector<std::string>{"remove parent", "remove a", "remove a1", "remove b", "remove c",
                                             "dispose parent", "dispose a", "dispose a1", "dispose b",
                                             "dispose c"}));
    EXPECT_EQ(parent->parent(), nullptr);
    for (auto* n : {a.get(), b.get(), c.get(), grandchild.get()}) {
        EXPECT_TRUE(n->disposed());
        EXPECT_EQ(n->parent(), nullptr);
    }
    stage->dispose();
}

TEST(DisplayBase, CullingAndDeferredRemoval) {
    auto stage = std::make_shared<platform::display::Stage>(800, 550);
    auto world = std::make_shared<TestWorld>();
    stage->addChild(world);
    world->setDrawRect({0, 0, 100, 100});  // after the start, which sets it to the stage
    auto p = std::make_shared<Probe>();
    p->addChild(platform::display::Quad::create(10, 10));
    p->world = world;
    world->addChild(p);
    // The quad is 10 wide and the rectangle runs from 0 to 100. At x = -10 its right edge is at 0
    // and only touches, so it is hidden; at -9 one pixel is inside. At 100 the left edge touches
    // the far side, hidden again.
    struct Case {
        double x, y;
        bool shown;
    } cases[] = {{0, 0, true}, {99, 50, true}, {100, 50, false}, {-10, 0, false}, {-9, 0, true}};
    for (auto c : cases) {
        p->setX(c.x);
        p->setY(c.y);
        p->onFrame();
        EXPECT_EQ(p->visible(), c.shown) << c.x << "," << c.y;
    }
    // An object with nothing to draw has no area to overlap the rectangle, so it is hidden even at
    // 0, 0.
    auto empty = std::make_shared<Probe>();
    empty->world = world;
    world->addChild(empty);
    empty->onFrame();
    EXPECT_FALSE(empty->visible());

    p->discarded();
    p->onFrame();
    EXPECT_EQ(p->parent(), world.get());  // only marked
    p->onFrameAfter();
    EXPECT_EQ(p->parent(), nullptr);
    EXPECT_TRUE(p->disposed());
    stage->dispose();
}

TEST(DisplayBase, LockedBoundsFollowThePosition) {
    auto p = std::make_shared<Probe>();
    p->addChild(platform::display::Quad::create(20, 10));
    p->setX(5);
    // Freezes the size at 20 by 10 but not the place: after x goes from 5 to 15 the bounds start
    // at 15. The 500 px quad added next counts only once the bounds are unlocked.
    p->lockBounds();
    p->addChild(platform::display::Quad::create(500, 500));
    p->setX(15);
    auto b = p->bounds();
    EXPECT_EQ(b.x, 15);
    EXPECT_EQ(b.width, 20);
    EXPECT_EQ(b.height, 10);
    EXPECT_EQ(p->getPoltPos().y, 0);
    p->unlockBounds();
    EXPECT_EQ(p->bounds().width, 500);
}

TEST(DisplayBase, DoublePresses) {
    // Presses k, holds it for the given frames and releases it. The answer is read before the
    // release, because letting go may clear the history.
    auto press = [](Probe& p, uint32_t k, int holdSteps) {
        platform::input::KeyboardEvent d("keyDown", k), u("keyUp", k);
        p.onKeyDown(d);
        p.onKeyDown(d);  // auto-repeat: ignored
        bool dbl = p.isKeyDoubleDown(k);
        for (int i = 0; i < holdSteps; ++i) p.onFrame();
        p.onKeyUp(u);
        return dbl;
    };
    auto r = std::make_shared<Probe>();
    r->role = true;
    EXPECT_FALSE(press(*r, 65, 5));
    // Frames count only while the key is held, so a hundred idle ones do not use up the window.
    // Held for 5 frames a press still counts as the first of two, held for 25 it does not.
    for (int i = 0; i < 100; ++i) r->onFrame();  // wait any time
    EXPECT_TRUE(press(*r, 65, 5));

    auto h = std::make_shared<Probe>();
    h->role = true;
    press(*h, 65, 25);  // held past the window: history cleared on release
    EXPECT_FALSE(press(*h, 65, 1));

    auto m = std::make_shared<Probe>();
    m->role = true;
    press(*m, 65, 1);
    // Another key in between breaks the pair: 65, 68, 65 is no double press.
    press(*m, 68, 1);
    EXPECT_FALSE(press(*m, 65, 1));

    auto plain = std::make_shared<Probe>();  // not a role: the window never runs out
    press(*plain, 65, 25);
    EXPECT_TRUE(press(*plain, 65, 1));
    plain->stopAllKey();
    EXPECT_TRUE(plain->getDownKeys().empty());
}

namespace {
struct GreyLook : platform::display::MeshStyle {
    const char* fragmentSource() const override { return "grey"; }
};
struct RedLook : platform::display::MeshStyle {
    const char* fragmentSource() const override { return "red"; }
};
}  // namespace

TEST(DisplayBase, StyleReachesMeshesThroughNestedBases) {
    auto outer = std::make_shared<Probe>();
    auto inner = std::make_shared<Probe>();
    auto m1 = platform::display::Mesh::createQuad(10, 10);
    auto m2 = platform::display::Mesh::createQuad(10, 10);
    auto kept = std::make_shared<GreyLook>();
    // m2 gets its own instance, so the check below can tell a style left alone from a new one of
    // the same class. RedLook is another class and does replace it.
    m2->setStyle(kept);
    outer->addChild(m1);
    outer->addChild(inner);
    inner->addChild(m2);
    outer->style(DisplayObjectContainer::styleClass<GreyLook>());
    EXPECT_TRUE(dynamic_cast<GreyLook*>(m1->style().get()));
    EXPECT_EQ(m2->style(), kept);  // already of that class: left alone
    outer->style(DisplayObjectContainer::styleClass<RedLook>());
    EXPECT_TRUE(dynamic_cast<RedLook*>(m2->style().get()));
}
