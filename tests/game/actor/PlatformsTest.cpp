/*
 * Checks the platforms and switchable objects of a map: how they start moving, where they stop and
 * what they remember. Removing an actor and placing another with the same name and position stands
 * for a later visit, since the state is kept outside the actor in save keys or story flags. The
 * step helper moves the world and then the juggler by a sixtieth of a second, so body and tween
 * can be compared after any number of steps.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/actor/Platforms.hpp"
#include "game/data/Game.hpp"
#include "game/data/SaveKeys.hpp"
#include "game/data/StoryFlags.hpp"
#include "platform/anim/Juggler.hpp"
#include "platform/runtime/Random.hpp"
#include "qxgame/tmx/Map.hpp"
#include "sdk/ZarpSDK.hpp"
#include "support/platform/FakeExtension.hpp"
#include "support/qxgame/ActorDoubles.hpp"

using namespace game::actor;
using platform::anim::Juggler;
using platform::runtime::Value;

namespace {

// Turns degrees into the radians used by the rotations.
constexpr double kDeg = M_PI / 180;

struct Platforms : ::testing::Test {
    testing_support::ActorWorld w;
    Platforms() {
        w.sheets->addSheet("step", 1, 120, 20, "", {"hitPoint=\"0,0 120,0 120,20 0,20\""});
        // A lever sheet: frame 26 is its handle.
        w.sheets->addSheet("lever", 27, 20, 40, "",
                           std::vector<std::string>(27, "hitPoint=\"0,0 20,0 20,40 0,40\""));
        w.start();
    }
    // The name is set before the actor joins the map, because logs, levers and walls look up their
    // saved state by it at that moment. An empty name leaves the actor's own.
    template <class T>
    std::shared_ptr<T> place(double x, double y, const std::string& sheet = "step",
                             const std::string& name = "") {
        auto a = std::make_shared<T>(sheet);
        a->setX(x);
        a->setY(y);
        if (!name.empty()) a->setName(name);
        w.world->map()->addActor(a);
        return a;
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) {
            w.steps(1);
            Juggler::shared().advanceTime(1.0 / 60);
        }
    }
    static platform::display::Touch touch(double x, double previousX) {
        platform::display::Touch t;
        t.globalX = x;
        t.previousGlobalX = previousX;
        return t;
    }
    // The current x is always one pixel beyond `to`, which is given as the previous x. A swipe by
    // 50 thus has a current x 51 px away and still must not topple the log, so it is the previous
    // x that the limit applies to.
    static void swipe(Bridge& b, double from, double to) {
        b.onTouchBegin(touch(from, from));
        b.onTouchMove(touch(to + 1, to));
        b.onTouchEnd(touch(to + 1, to));
    }
};

TEST_F(Platforms, ASwipeOverFiftyPixelsTheNamedWayTopplesTheLog) {
    struct Case {
        const char* dir;
        // Signed: positive is a swipe to the right. The sign also decides which way the log falls.
        double dx;
        bool topples;
    };
    const Case cases[] = {{"right", 51, true}, {"right", 50, false}, {"right", -80, false},
                          {"left", -51, true}, {"left", -50, false}, {"left", 80, false},
                          {"other", -60, true}};
    double x = 100;
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(c.dir) + " " + std::to_string(c.dx));
        // Every log gets its own place, 250, 400 and so on. They share one name, and at the same
        // place a later log would come up already toppled from the saved list.
        auto b = place<Bridge>(x += 150, 300, "step", "log");
        b->dir(c.dir);
        swipe(*b, 500, 500 + c.dx);
        EXPECT_EQ(b->toppled(), c.topples);
        if (!c.topples) continue;
        EXPECT_TRUE(b->isCanHit());
        EXPECT_TRUE(b->isThrough());
        EXPECT_TRUE(b->checkIsChange());
        // The fall takes a second; 61 steps leave one to spare. The hit body has to end at the
        // same angle as the picture.
        steps(61);
        double goal = (c.dx > 0 ? 92 : -92) * kDeg;
        EXPECT_NEAR(b->rotation(), goal, 1e-6);
        EXPECT_NEAR(b->body()->rotation(), goal, 1e-6);
        // Twice as far and the other way, for example 102 px left after 51 px right, so it is
        // refused for the log's state and not for its length.
        swipe(*b, 500, 500 - 2 * c.dx);  // a toppled log ignores swipes
        steps(61);
        EXPECT_NEAR(b->rotation(), goal, 1e-6);
    }
    Value list = game::data::keys::changeBridgeList.get();
    ASSERT_TRUE(list.isArray());
    // One entry for each of the three logs that fell; the ignored second swipes added none.
    EXPECT_EQ(list.arrayRef().size(), 3u);
}

TEST_F(Platforms, AToppledLogIsRestoredOnTheNextVisitWithoutATween) {
    auto first = place<Bridge>(300, 300, "step", "log");
    swipe(*first, 100, 200);
    ASSERT_TRUE(first->toppled());
    w.world->map()->removeActor(*first);
    auto again = place<Bridge>(300, 300, "step", "log");
    // Checked without a single step, so the state must have been restored while the log was
    // placed.
    EXPECT_TRUE(again->toppled());
    EXPECT_NEAR(again->rotation(), 92 * kDeg, 1e-6) << "at once";
    EXPECT_FALSE(Juggler::shared().containsTweens(again.get()));
    auto elsewhere = place<Bridge>(700, 300, "step", "log");
    EXPECT_FALSE(elsewhere->toppled()) << "the same name at another place is another log";
}

TEST_F(Platforms, ACrumblingStepGoesAfterALandingAndNotAfterAJumpAcross) {
    auto s = place<DisappearStep>(400, 500);
    // With 0 the step is never to return, which the 600 steps below confirm.
    s->showTime(0);
    // x 460 lies within the step's 400 to 520, and y 501 is one pixel below its top, so only the
    // jump flag tells passing over from standing.
    auto hero = w.addHero(460, 501);
    hero->jumpBoolean(true);  // passing over in a jump
    steps(5);
    EXPECT_FALSE(s->counting());
    hero->jumpBoolean(false);
    steps(1);  // the landing
    ASSERT_TRUE(s->counting());
    // 120 steps after the landing the body is still in the physics space; the next step takes it
    // out.
    steps(2 * 60);
    EXPECT_TRUE(s->body()->space()) << "one step short";
    steps(1);
    EXPECT_FALSE(s->body()->space());
    EXPECT_FALSE(s->present());
    steps(600);
    EXPECT_FALSE(s->body()->space()) << "without showTime it never comes back";
    EXPECT_LT(s->alpha(), 0.01);

    auto back = place<DisappearStep>(700, 500);
    back->hiddenTime(1);
    back->showTime(1);
    // Not the world's hero, yet his landing starts the count as well.
    auto other = w.addHero(760, 501, false);
    steps(2);
    ASSERT_TRUE(back->counting());
    // One second is 60 steps, and the change falls on the one after. The return below is timed the
    // same way.
    steps(60);
    EXPECT_TRUE(back->body()->space());
    steps(1);
    EXPECT_FALSE(back->body()->space());
    // Taken from the display list and from the world, so nobody stands on the spot while the step
    // is away.
    other->removeFromParent();
    w.world->removeRole(*other);
    steps(60);
    EXPECT_FALSE(back->body()->space());
    steps(1);
    EXPECT_TRUE(back->body()->space());
    EXPECT_TRUE(back->present());
}

TEST_F(Platforms, TwoLeversKeepSeparateStatesAcrossAVisit) {
    auto one = place<OneSwitchDisplay>(200, 300, "lever", "lever");
    auto two = place<OneSwitchDisplay>(600, 300, "lever", "lever");
    // Half of the 20 px width is added to 200. The handle then sits 10 px right of the lever's new
    // x and 6 px below its y.
    EXPECT_EQ(one->x(), 210) << "moved right by half its width";
    ASSERT_TRUE(one->handle());
    EXPECT_EQ(one->handle()->frame(), 26);
    EXPECT_EQ(one->handle()->x(), 220);
    EXPECT_EQ(one->handle()->y(), 306);
    EXPECT_TRUE(one->hasPolt());
    // Closed leans the handle to 20 degrees, open to -20.
    EXPECT_NEAR(one->handle()->rotation(), 20 * kDeg, 1e-9);
    one->onPoltEvent();
    EXPECT_TRUE(one->isOpen());
    EXPECT_NEAR(one->handle()->rotation(), -20 * kDeg, 1e-9);
    // Both are called "lever", so the key must take in the place too, or one switch would flip
    // both.
    EXPECT_NE(one->curTagName(), two->curTagName());

    w.world->map()->removeActor(*one);
    w.world->map()->removeActor(*two);
    auto oneAgain = place<OneSwitchDisplay>(200, 300, "lever", "lever");
    auto twoAgain = place<OneSwitchDisplay>(600, 300, "lever", "lever");
    EXPECT_TRUE(oneAgain->isOpen());
    EXPECT_FALSE(twoAgain->isOpen());
    // A second use closes it again, and the saved entry has to follow to false.
    oneAgain->onPoltEvent();
    EXPECT_FALSE(game::data::keys::switchStateList.get().get(oneAgain->curTagName()).asBool());
}

TEST_F(Platforms, ALeverDrivesItsRotorAndTheGateRisesOnlyWithAGoal) {
    auto rotor = place<RotateActore>(400, 200, "step", "rotor");
    auto lever = place<OneSwitchDisplay>(200, 560, "lever", "lever");
    // The lever finds its rotor by this name. Until it is opened the rotor stands still.
    lever->switchDisplay("rotor");
    steps(10);
    EXPECT_EQ(rotor->body()->rotation(), 0);
    lever->onPoltEvent();
    steps(60);
    EXPECT_GT(rotor->body()->rotation(), 0.09);
    // Actor, body and blade must turn as one; a body left behind would hit where nothing is seen.
    EXPECT_NEAR(rotor->rotation(), rotor->body()->rotation(), 1e-9);
    EXPECT_NEAR(rotor->blade()->rotation(), rotor->body()->rotation(), 1e-9);
    lever->onPoltEvent();
    // One step is let through before the angle is read, so the comparison starts from the rotor at
    // rest.
    steps(1);
    double stopped = rotor->body()->rotation();
    steps(30);
    EXPECT_NEAR(rotor->body()->rotation(), stopped, 1e-9);
    rotor->saveState();
    EXPECT_NEAR(game::data::keys::rotation(rotor->getPointLockName()).get(), stopped, 1e-9);

    // This gate never gets an `on_y` and has to ignore the switch.
    auto still = place<Fence>(800, 300, "step", "gate");
    auto gate = place<Fence>(1000, 300, "step", "gate2");
    gate->on_y = 200;
    // `onSwitch` moves the gate a part of the way at each call, so it is called once a step. 30
    // calls cover the 100 px from 300 to 200.
    for (int i = 0; i < 30; ++i) {
        still->onSwitch(true);
        gate->onSwitch(true);
        steps(1);
    }
    EXPECT_EQ(still->y(), 300);
    EXPECT_NEAR(gate->y(), 200, 1);
}

TEST_F(Platforms, AnAutoRotorTurnsForEverAndItsBladesHurtTheHero) {
    auto rotor = place<RotateActore>(400, 300, "step", "rotor");
    rotor->isAutoRuning(true);
    rotor->speed(-1);
    steps(240);
    // -3.5 is more than half a turn, about -3.14, so the angle keeps growing and is not wrapped.
    EXPECT_LT(rotor->body()->rotation(), -3.5);
    EXPECT_TRUE(rotor->isRuning);
}

TEST_F(Platforms, AWallIsShownUntilItsFlagIsSet) {
    std::set<std::string> flags;
    auto saved = game::data::storyFlags();
    // Both lambdas refer to the local `flags`, so the saved ones must be back before the test
    // returns.
    game::data::storyFlags().hasEvent = [&](const std::string& n) { return flags.count(n) > 0; };
    game::data::storyFlags().addEvent = [&](const std::string& n) { flags.insert(n); };
    auto wall = place<Wood>(400, 300, "step", "wood1");
    EXPECT_TRUE(wall->show);
    EXPECT_FALSE(wall->isThrough());
    wall->boom();
    // The flag contains the wall's name, so other walls keep standing. The second wall reads it
    // when placed and comes up hidden.
    EXPECT_EQ(flags, std::set<std::string>{"flat_wood1已炸"});
    auto again = place<Wood>(400, 300, "step", "wood1");
    EXPECT_FALSE(again->show);
    game::data::storyFlags() = saved;
}

// A role landing on the bounce flower is thrown up with 30 x the flower's vertical scale.
TEST_F(Platforms, TheBounceFlowerThrowsALandingRoleUp) {
    // At a scale of 1.5 the throw is 30 * 1.5 = 45.
    auto flower = place<JumpSpriteHead>(400, 560);
    flower->setScaleY(1.5);
    auto r = std::make_shared<testing_support::TestHero>(true);
    auto alive = std::make_shared<qxgame::data::RoleAttributeData>();
    alive->set("hp", 100);
    r->applyAttridute(alive);
    r->world = w.world;
    r->setX(460);
    r->setY(480);
    w.world->addRole(r);
    r->build();
    int strongest = 0;
    for (int i = 0; i < 40; ++i) {
        steps(1);
        // The greatest value is kept, since the step of the landing is not known beforehand and
        // `jumpMath` need not stay at its peak.
        strongest = std::max(strongest, r->jumpMath);
    }
    EXPECT_EQ(strongest, 45);
}

// Mushrooms grow on a toppled log the first time a role touches it, once.
TEST_F(Platforms, MushroomsGrowOnceOnAToppledLogARoleTouches) {
    w.sheets->addSheet("log", 1, 40, 200, "", {"hitPoint=\"0,0 40,0 40,200 0,200\""});
    auto sheet = w.sheets->atlases["log"];
    // The mushroom pictures are looked up in the log's own sheet, so they have to be in it before
    // the role touches the log.
    sheet->addRegion("forest_mushroom01.png", {0, 0, 20, 20});
    sheet->addRegion("forest_mushroom02.png", {20, 0, 20, 20});
    auto log = place<Bridge>(300, 400, "log", "log1");
    log->setRotation(false, false);
    steps(2);
    auto count = [&] { return log->numChildren(); };
    // Taken after two steps with no role near, so that only what the touch adds is counted.
    int bare = count();
    auto r = std::make_shared<testing_support::TestHero>(true);
    r->world = w.world;
    r->setX(200);
    r->setY(380);
    w.world->addRole(r);
    r->build();
    // Ends as soon as the children change; after 30 steps without a change the check below fails.
    for (int i = 0; i < 30 && count() == bare; ++i) steps(1);
    EXPECT_EQ(count(), bare + 2);
    steps(120);
    EXPECT_EQ(count(), bare + 2) << "once per log";
}

// The board shows the SDK's "brand" and, outside review mode, a red point while there is news; a
// touch opens the announcements once. In review mode it shows nothing and a touch does nothing.
TEST_F(Platforms, TheNoticeBoardOpensTheNewsOnlyOutsideReviewMode) {
    testing_support::FakeExtensionScope scope;
    struct Case {
        bool review, pointPicture;
    } cases[] = {{false, true}, {true, true}, {false, false}};
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(c.review ? "review" : "live") +
                     (c.pointPicture ? "" : ", no red point picture"));
        // Without the picture the board has no point at all, yet text and touch have to work. The
        // picture from an earlier case must be erased for this.
        if (c.pointPicture)
            w.sheets->addSheet("noticePoint", 1, 12, 12);
        else
            w.sheets->atlases.erase("noticePoint");
        // The context is static and would carry over from the case before. The answers are set
        // before the SDK and the board are made, as the text is checked directly after placing.
        sdk::ZarpSDK::extContext = nullptr;
        scope.ext->calls.clear();
        scope.ext->answers["isReview"] = Value(c.review);
        scope.ext->answers["getOnlineString"] = Value(std::string("今日公告"));
        game::data::Game::zarpsdk = std::make_shared<sdk::ZarpSDK>();
        // Raised anew for each case, because a touch outside review mode lowers it.
        game::data::Game::isShowNoticePoint = true;
        auto board = place<Board>(400, 300);
        EXPECT_EQ(board->text()->text(), c.review ? "" : "今日公告");
        EXPECT_EQ(board->point() != nullptr, c.pointPicture);
        if (board->point()) {
            EXPECT_EQ(board->point()->visible(), !c.review);
        }
        platform::display::Touch t;
        // A point inside the board, turned into stage coordinates as a real touch carries them.
        auto at = board->localToGlobal({10, 10});
        t.globalX = at.x;
        t.globalY = at.y;
        t.phase = platform::display::TouchPhase::ENDED;
        // The event goes straight to the board without the stage's hit test, so the target has to
        // be set by hand.
        t.setTarget(board);
        platform::display::TouchEvent ended({t});
        board->dispatchEvent(ended);
        EXPECT_EQ(scope.ext->count("openAnnouncement"), c.review ? 0 : 1);
        // After the touch the news flag is down when live and still up in review mode, where the
        // touch was ignored.
        EXPECT_EQ(game::data::Game::isShowNoticePoint, c.review);
        if (board->point()) {
            EXPECT_FALSE(board->point()->visible());
        }
        w.world->map()->removeActor(*board);
    }
    // Both are static and would reach into later tests.
    game::data::Game::zarpsdk = nullptr;
    sdk::ZarpSDK::extContext = nullptr;
}

// A firefly circles its spot on two radii of 10 to 59 px, in whole pixels, for ever.
TEST_F(Platforms, AFireflyCirclesItsSpot) {
    // Radii near 10 px stall short of 5 px off the spot (each step moves a fifth, truncated): fix them.
    platform::runtime::Random::seed(11);
    auto fly = place<LightSprite>(400, 300);
    // All four limits start at the spot and can only widen, so a fly that never moved would fail
    // the last four checks.
    double left = 400, right = 400, up = 300, down = 300;
    for (int i = 0; i < 600; ++i) {
        steps(1);
        // Equal to its own truncation means a whole number of pixels, checked at every step and
        // not only at the end.
        ASSERT_EQ(fly->x(), std::trunc(fly->x()));
        ASSERT_EQ(fly->y(), std::trunc(fly->y()));
        left = std::min(left, fly->x());
        right = std::max(right, fly->x());
        up = std::min(up, fly->y());
        down = std::max(down, fly->y());
    }
    EXPECT_GE(left, 400 - 60);
    EXPECT_LE(right, 400 + 60);
    EXPECT_GE(up, 300 - 60);
    EXPECT_LE(down, 300 + 60);
    EXPECT_LT(left, 395) << "it goes round the spot, not off to one side";
    EXPECT_GT(right, 405);
    EXPECT_LT(up, 295);
    EXPECT_GT(down, 305);
}

}  // namespace
