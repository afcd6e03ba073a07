/*
 * Exercises skeletons and their animations without drawing: bone poses, slot displays, colours and
 * playback state are read from the armature after advanceTime. Most tests build from the stick
 * fixture, start an animation by name, step the time in seconds and compare with values worked out
 * by hand. The fixture's animations run at 24 frames a second, so 0.25 s is frame 6. The last
 * tests write small JSON documents inline, so that frame rates, turn directions and nesting can
 * vary from case to case.
 */
#include "platform/skeleton/Armature.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <numbers>

#include "platform/skeleton/SkeletonFactory.hpp"
#include "support/platform/Support.hpp"

using namespace platform::skeleton;

namespace {

Json fixture(const std::string& name) {
    std::ifstream in(std::string(MUDRIK_FIXTURES) + "/skeleton/" + name);
    return Json::parse(in);
}

struct Stick : ::testing::Test {
    SkeletonFactory factory;
    // A failed parse is fatal here, and gtest then skips the test body instead of running it on a
    // factory with no data.
    void SetUp() override { ASSERT_TRUE(factory.parseSkeletonData(fixture("stick_ske.json"))); }
    std::shared_ptr<Armature> build(const char* name = "stick") {
        auto a = factory.buildArmature(name);
        // The ASSERT macros return without a value, so a function that returns one has to use
        // EXPECT.
        EXPECT_TRUE(a);
        return a;
    }
};

// A one-bone armature whose animation "a" shows display index k during frame k.
Json counting(int frames, double rate) {
    Json display = Json::array();
    // Since playTimes is 0 and the animation loops, n steps of one frame each lead to index n %
    // frames.
    for (int k = 0; k < frames; ++k) display.push_back({{"duration", 1}, {"value", k}});
    return Json{{"name", "count"},
                {"frameRate", rate},
                {"armature",
                 {{{"name", "count"},
                   {"bone", {{{"name", "b"}}}},
                   {"slot", {{{"name", "s"}, {"parent", "b"}}}},
                   {"animation",
                    {{{"name", "a"},
                      {"duration", frames},
                      {"playTimes", 0},
                      {"slot", {{{"name", "s"}, {"displayFrame", display}}}}}}}}}}};
}

}  // namespace

TEST_F(Stick, SetupPoseComposesParentTransforms) {
    auto a = build();
    const Bone& root = *a->bone("root");
    const Bone& arm = *a->bone("arm");
    EXPECT_NEAR(root.world.tx, 100, 1e-9);
    EXPECT_NEAR(root.world.b, 1, 1e-9);  // turned a quarter clockwise
    // The arm sits 20 along its parent's turned x axis, so straight below it.
    EXPECT_NEAR(arm.world.tx, 100, 1e-9);
    EXPECT_NEAR(arm.world.ty, 70, 1e-9);

    const Slot& hand = *a->slot("hand");
    ASSERT_TRUE(hand.display());
    EXPECT_EQ(hand.display()->path, "hand_open");
    EXPECT_DOUBLE_EQ(hand.display()->pivotX, 0);
    EXPECT_DOUBLE_EQ(hand.color.aM, 0.5);
    // The hand sits 5 along the arm's x axis, which points straight down like the root's, so y
    // goes from 70 to 75.
    Matrix m = hand.displayMatrix(arm);
    EXPECT_NEAR(m.tx, 100, 1e-9);
    EXPECT_NEAR(m.ty, 75, 1e-9);

    const Slot& body = *a->slot("body");
    // The root stands at (100, 50) and its y axis points left after the quarter turn. A centre 10
    // above the root on that axis therefore lands 10 to the right, at (110, 50).
    Matrix bm = body.displayMatrix(root);
    EXPECT_NEAR(bm.tx, 110, 1e-9);
    EXPECT_NEAR(bm.ty, 50, 1e-9);
    EXPECT_EQ(a->animation().lastAnimationName(), "");  // a top-level armature waits to be told
}

TEST_F(Stick, TimelinesTweenHoldAndSwitchDisplays) {
    auto a = build();
    auto state = a->animation().play("wave");
    ASSERT_TRUE(state);
    EXPECT_DOUBLE_EQ(state->totalTime(), 1.0);
    EXPECT_EQ(state->playTimes(), 0);

    a->advanceTime(0.25);  // frame 6: halfway through the linear turn
    const Bone& arm = *a->bone("arm");
    EXPECT_NEAR(arm.pose.skY, 45, 1e-9);
    EXPECT_NEAR(arm.pose.skX, 45, 1e-9);
    // The pose holds the arm's own 45 degrees, while the world matrix adds the root's 90, which
    // makes 135.
    EXPECT_NEAR(arm.world.a, std::cos(135 * std::numbers::pi / 180), 1e-9);
    // The root has moved 12 by frame 12, so an even pace would give 6 at this point.
    double eased = a->bone("root")->pose.x - 100;
    EXPECT_GT(eased, 0);
    EXPECT_LT(eased, 6);  // the curve starts slowly
    EXPECT_EQ(a->slot("hand")->displayIndex, 0);

    a->advanceTime(0.25);  // frame 12: end of the turn, curve halfway
    EXPECT_NEAR(arm.pose.skY, 90, 1e-9);
    EXPECT_NEAR(a->bone("root")->pose.x, 112, 1e-6);
    EXPECT_EQ(a->slot("hand")->displayIndex, 1);
    EXPECT_EQ(a->slot("hand")->display()->path, "fist");

    a->advanceTime(0.25);  // frame 18: a hold frame keeps its value though the next is 0
    EXPECT_NEAR(arm.pose.skY, 90, 1e-9);

    a->advanceTime(0.3);  // looped to frame 1.2
    // The steps add up to 0.75 + 0.3 = 1.05 s, which is 0.05 s into the second play, with one
    // finished play counted.
    EXPECT_NEAR(state->currentTime(), 0.05, 1e-9);
    EXPECT_EQ(state->currentPlayTimes(), 1);
    // The turn covers 90 degrees in 12 frames, so frame 1.2 stands at 9 degrees.
    EXPECT_NEAR(arm.pose.skY, 90 * 1.2 / 12, 1e-9);
    EXPECT_TRUE(a->animation().isPlaying());
}

TEST_F(Stick, OlderFrameStyleReadsTheSame) {
    auto a = build();
    a->animation().play("idle");
    // Steps are written as frames over 24, so this one lands on frame 5 and the second on frame
    // 10.
    a->advanceTime(5.0 / 24);
    const Bone& arm = *a->bone("arm");
    EXPECT_NEAR(arm.pose.y, 2.5, 1e-9);
    EXPECT_NEAR(arm.pose.skX, 7.5, 1e-9);
    EXPECT_NEAR(arm.pose.skY, 7.5, 1e-9);
    const Slot& hand = *a->slot("hand");
    EXPECT_EQ(hand.displayIndex, 0);
    EXPECT_DOUBLE_EQ(hand.color.aM, 1);  // the timeline's colour replaces the setup's
    a->advanceTime(5.0 / 24);
    // An index of -1 means that the slot shows nothing, so display() is null and must be checked
    // before use.
    EXPECT_EQ(hand.displayIndex, -1);
    EXPECT_EQ(hand.display(), nullptr);
    EXPECT_DOUBLE_EQ(hand.color.aM, 0.2);  // no easing given: held, not tweened
}

TEST_F(Stick, LoopCountEndsOnLastFrameAndReportsDone) {
    auto a = build();
    auto s = a->animation().play("punch");
    EXPECT_EQ(s->playTimes(), 2);
    // Half a second is 12 frames and one play of "punch" lasts 10, which leaves frame 2 of the
    // second play.
    a->advanceTime(0.5);  // into the second play, at frame 2
    EXPECT_FALSE(s->isCompleted());
    EXPECT_EQ(s->currentPlayTimes(), 1);
    // The arm slides evenly from 20 to 50 over 10 frames: 20 + 30 * 2 / 10 = 26.
    EXPECT_NEAR(a->bone("arm")->pose.x, 26, 1e-9);
    // By now 24 frames have been given to two plays of 10. The surplus is cut off, so the time
    // stays at the end instead of wrapping to 0, and the play count stops at 2.
    a->advanceTime(0.5);
    EXPECT_TRUE(s->isCompleted());
    EXPECT_TRUE(a->animation().isCompleted());
    EXPECT_FALSE(a->animation().isPlaying());
    EXPECT_EQ(s->currentPlayTimes(), 2);
    EXPECT_DOUBLE_EQ(s->currentTime(), s->totalTime());
    const Bone& arm = *a->bone("arm");
    EXPECT_NEAR(arm.pose.x, 50, 1e-9);
    EXPECT_DOUBLE_EQ(arm.pose.scX, 2);  // scale frames multiply the setup
    EXPECT_DOUBLE_EQ(arm.pose.scY, 1);
    EXPECT_NEAR(a->slot("hand")->color.aM, 0, 1e-9);
    EXPECT_NEAR(a->slot("hand")->color.rM, 0.5, 1e-9);
    // Time past the end changes nothing, and the last pose stays in place.
    a->advanceTime(1);
    EXPECT_NEAR(arm.pose.x, 50, 1e-9);

    // An explicit count overrides the data's; 0 loops forever.
    auto forever = a->animation().play("punch", 0);
    // Ten seconds is 240 frames, or 24 plays, far beyond the two plays that the data asks for.
    a->advanceTime(10);
    EXPECT_FALSE(forever->isCompleted());
}

TEST_F(Stick, CrossFadeBlendsPosesByFadeProgress) {
    // Plays one animation alone on a fresh armature to give the unblended pose to compare with.
    // The pose is returned by value, because the armature is released when the lambda ends.
    auto ref = [&](const char* anim, double t) {
        auto r = build();
        r->animation().play(anim);
        r->advanceTime(t);
        return r->bone("arm")->pose;
    };
    // The outgoing animation keeps running during the fade, so "wave" is taken at 0.25 + 0.1 =
    // 0.35 s, while "idle" has only run for 0.1 s.
    Transform wave = ref("wave", 0.35), idle = ref("idle", 0.1);

    auto a = build();
    a->animation().play("wave");
    a->advanceTime(0.25);
    auto s = a->animation().fadeIn("idle", 0.2);
    EXPECT_EQ(a->animation().lastAnimationName(), "idle");
    // The new animation is named at once, but its weight starts at 0, so the pose is still that of
    // "wave".
    EXPECT_DOUBLE_EQ(s->fadeWeight(), 0);
    EXPECT_NEAR(a->bone("arm")->pose.skY, 45, 1e-9);  // nothing moves before time passes

    a->advanceTime(0.1);
    // This is a reference to the live pose, so the checks after the next step read the new values
    // through it. With 0.1 s of the 0.2 s fade gone, both animations count for half.
    const Transform& p = a->bone("arm")->pose;
    EXPECT_NEAR(p.skY, (wave.skY + idle.skY) / 2, 1e-9);
    EXPECT_NEAR(p.y, (wave.y + idle.y) / 2, 1e-9);
    EXPECT_EQ(a->slot("hand")->displayIndex, 0);  // the incoming animation decides the picture

    a->advanceTime(0.1);
    // The fade is over, so "wave" no longer has a share and the pose equals "idle" alone at 0.2 s.
    Transform idleOnly = ref("idle", 0.2);
    EXPECT_NEAR(p.skY, idleOnly.skY, 1e-9);
    EXPECT_NEAR(p.y, idleOnly.y, 1e-9);
}

TEST_F(Stick, StopFreezesAndResumeContinues) {
    auto a = build();
    auto s = a->animation().play("wave");
    a->advanceTime(0.25);
    a->animation().stop();
    EXPECT_FALSE(a->animation().isPlaying());
    // Time given while stopped is dropped and not saved up: after resume, the next 0.25 s leads to
    // 0.5 and not 0.75.
    a->advanceTime(0.25);
    EXPECT_NEAR(s->currentTime(), 0.25, 1e-12);
    EXPECT_NEAR(a->bone("arm")->pose.skY, 45, 1e-9);
    a->animation().resume();
    a->advanceTime(0.25);
    EXPECT_NEAR(s->currentTime(), 0.5, 1e-12);
    // A name that isn't in the data gives a null state and leaves the last animation name as it
    // was.
    EXPECT_FALSE(a->animation().play("no such"));
    EXPECT_EQ(a->animation().lastAnimationName(), "wave");
}

// Switching animations reuses the states that left the blend, but never one a caller still holds.
TEST_F(Stick, SpentStatesAreReusedOnlyWhenNobodyHoldsThem) {
    auto a = build();
    // Only the raw address is kept. The shared pointer from play is gone at the end of this line,
    // so the test doesn't count as a holder and the state can be used again.
    auto* first = a->animation().play("wave").get();
    a->animation().play("idle");
    auto again = a->animation().play("wave");
    EXPECT_EQ(again.get(), first) << "the spent state is started again";
    EXPECT_EQ(again->name(), "wave");
    // A reused state starts from 0 and carries nothing over from its earlier run.
    EXPECT_DOUBLE_EQ(again->currentTime(), 0);

    a->advanceTime(0.25);
    // From here the test holds the state that is about to leave the blend, so play has to find or
    // make another one for "punch".
    auto held = again;
    a->animation().play("idle");
    auto third = a->animation().play("punch");
    EXPECT_NE(third.get(), held.get());
    EXPECT_EQ(held->name(), "wave") << "a held state keeps what it was";
    EXPECT_NEAR(held->currentTime(), 0.25, 1e-12);
    a->advanceTime(0.1);
    EXPECT_NEAR(held->currentTime(), 0.25, 1e-12) << "out of the blend it no longer runs";
    EXPECT_EQ(a->animation().lastAnimationName(), "punch");
}

TEST_F(Stick, NestedArmaturesRunTheirDefaultAction) {
    auto holder = build("holder");
    Armature* inner = holder->slot("inner")->childArmature();
    ASSERT_TRUE(inner);
    // The inner armature has its animation before any time passes, whereas a top-level one has an
    // empty name until play is called.
    EXPECT_EQ(inner->animation().lastAnimationName(), "wave");
    // Only the holder is advanced. It passes the time on, so "wave" stands at 45 degrees just as
    // it does when played directly.
    holder->advanceTime(0.25);
    EXPECT_NEAR(inner->bone("arm")->pose.skY, 45, 1e-9);
}

TEST_F(Stick, SkinsByNameOrLentByAnotherArmature) {
    struct Case {
        const char* skin;
        const char* hand;
    };
    // An unknown skin name is no error: it gives the same picture as an empty name, which asks for
    // no particular skin.
    for (const Case& k : std::vector<Case>{{"night", "hand_gold"},
                                           {"stick_gold", "hand_gold"},
                                           {"nothing", "hand_open"},
                                           {"", "hand_open"}}) {
        auto a = factory.buildArmature("stick", k.skin);
        ASSERT_TRUE(a);
        EXPECT_EQ(a->slot("hand")->display()->path, k.hand) << k.skin;
        EXPECT_EQ(a->slot("body")->display()->path, "body") << k.skin;  // a slot the skin lacks keeps its own
    }
}

TEST(Curve, EasingShapes) {
    struct Case {
        Curve c;
        double t, want;
    };
    // The curve named hold keeps its default settings and gives 0 at t 0.7, so a value stays at
    // its own frame without moving towards the next.
    Curve hold, linear, easeOut, easeIn, bezLinear, bezInOut;
    linear.kind = Curve::Kind::Linear;
    easeOut.kind = easeIn.kind = Curve::Kind::Ease;
    // At half time an ease of 1 gives 0.75, which is 1 minus 0.5 squared, and an ease of -1 gives
    // 0.25, which is 0.5 squared.
    easeOut.ease = 1;
    easeIn.ease = -1;
    bezLinear.kind = bezInOut.kind = Curve::Kind::Bezier;
    // With control points at one and two thirds of the diagonal, x and y both equal the curve's
    // parameter, so this Bezier must match the linear curve.
    bezLinear.x1 = bezLinear.y1 = 1.0 / 3, bezLinear.x2 = bezLinear.y2 = 2.0 / 3;
    // These points are symmetric about (0.5, 0.5), so the curve passes through the middle, while
    // before it the curve stays below the diagonal.
    bezInOut.x1 = 0.5, bezInOut.y1 = 0, bezInOut.x2 = 0.5, bezInOut.y2 = 1;
    for (const Case& k : std::vector<Case>{{hold, 0.7, 0},
                                           {linear, 0.3, 0.3},
                                           {easeOut, 0.5, 0.75},
                                           {easeIn, 0.5, 0.25},
                                           {bezLinear, 0.3, 0.3},
                                           {bezInOut, 0.5, 0.5},
                                           {bezInOut, 0, 0},
                                           {bezInOut, 1, 1}})
        EXPECT_NEAR(k.c.apply(k.t), k.want, 1e-6) << "kind " << int(k.c.kind) << " at " << k.t;
    EXPECT_LT(bezInOut.apply(0.25), 0.25);
}

TEST(Timelines, RotationTurnsTheWayTheDataAsks) {
    struct Case {
        int clockwise;
        double halfway;
    };
    // The turn goes from 0 to 270. With 0 it takes the short way, -90, so half is -45. With 1 it
    // goes up the full 270, and 2 adds a whole turn: 630 / 2 = 315. With -1 it goes down 90, and
    // -2 adds a whole turn downwards: -450 / 2 = -225.
    for (const Case& k : std::vector<Case>{{0, -45}, {1, 135}, {2, 315}, {-1, -45}, {-2, -225}}) {
        Json doc = {
            {"name", "r"},
            {"armature",
             {{{"name", "r"},
               {"bone", {{{"name", "b"}}}},
               {"animation",
                {{{"name", "a"},
                  {"duration", 2},
                  {"bone",
                   {{{"name", "b"},
                     {"rotateFrame",
                      {{{"duration", 2}, {"tweenEasing", 0}, {"rotate", 0}, {"clockwise", k.clockwise}},
                       {{"duration", 0}, {"rotate", 270}}}}}}}}}}}}}};
        SkeletonFactory f;
        f.parseSkeletonData(doc);
        auto a = f.buildArmature("r");
        a->animation().play("a");
        // The document names no frame rate and the default is 24, so this single frame is halfway
        // through the two-frame turn.
        a->advanceTime(1.0 / 24);
        EXPECT_NEAR(a->bone("b")->pose.skY, k.halfway, 1e-9) << "clockwise " << k.clockwise;
    }
}

TEST(Timelines, ExplicitStepsLandOnExpectedFrames) {
    struct Case {
        int frames;
        double rate;
        int frameCount;  // whole steps of 1/rate in one play, as a caller counts them
    };
    // The middle case is 23 because 24 frames at 20 a second last 1.2 s, and 1.2 / 0.05 in doubles
    // falls just below 24 before the cast truncates it.
    for (const Case& k : std::vector<Case>{{24, 24, 24}, {24, 20, 23}, {10, 30, 10}}) {
        SkeletonFactory f;
        f.parseSkeletonData(counting(k.frames, k.rate));
        auto a = f.buildArmature("count");
        auto s = a->animation().play("a");
        double total = s->totalTime();
        EXPECT_EQ(static_cast<int>(total / (1.0 / k.rate)), k.frameCount) << k.frames << "@" << k.rate;
        // Steps of exactly one frame must not fall a hair short of the frame they reach.
        for (int step = 1; step <= k.frames + 2; ++step) {
            // The two steps beyond the last frame check the wrap as well: with 24 frames, step 24
            // shows index 0 and step 25 shows index 1.
            a->advanceTime(1.0 / k.rate);
            EXPECT_EQ(a->slot("s")->displayIndex, step % k.frames)
                << k.frames << "@" << k.rate << " step " << step;
        }
        // The caller's stepping: one play covered by frameCount steps of (total - 0.05) / frameCount.
        auto t = a->animation().play("a");
        // For 24 frames at 20 a second this is 1.15 / 23 = 0.05 s a step, and the steps end on
        // frame 23.
        double dt = (total - 0.05) / k.frameCount;
        for (int step = 1; step <= k.frameCount; ++step) a->advanceTime(dt);
        EXPECT_NEAR(t->currentTime(), total - 0.05, 1e-9);
        // The small addend keeps a product that lands a hair under a whole frame from being
        // truncated to the frame before.
        EXPECT_EQ(a->slot("s")->displayIndex, static_cast<int>((total - 0.05) * k.rate + 1e-9));
    }
}

TEST(Nesting, LoopsAreRefusedAndWideTreesCut) {
    // "loop" shows itself; "wide" shows ten "mid"s that each show ten "leaf"s.
    auto armature = [](const std::string& name, const std::string& nested, int slots) {
        Json a = {{"name", name}, {"bone", {{{"name", "b"}}}}, {"slot", Json::array()}};
        Json skinSlots = Json::array();
        for (int i = 0; i < slots; ++i) {
            a["slot"].push_back({{"name", "s" + std::to_string(i)}, {"parent", "b"}});
            // The slot's only display is another armature, so building one armature makes the
            // factory build the next level for every slot.
            skinSlots.push_back(
                {{"name", "s" + std::to_string(i)}, {"display", {{{"type", "armature"}, {"name", nested}}}}});
        }
        a["skin"] = {{{"slot", skinSlots}}};
        return a;
    };
    Json doc = {{"name", "n"},
                {"armature",
                 {armature("loop", "loop", 1),
                  armature("wide", "mid", 10),
                  armature("mid", "leaf", 10),
                  {{"name", "leaf"}}}}};
    testing_support::TraceCapture log;
    SkeletonFactory f;
    f.parseSkeletonData(doc);
    auto loop = f.buildArmature("loop");
    // The refusal affects only the slot: the outer armature is still built, and its slot has no
    // child.
    EXPECT_FALSE(loop->slots()[0].childArmature());
    EXPECT_TRUE(log.contains("would nest inside itself"));

    auto wide = f.buildArmature("wide");
    int nested = 0;
    // Two levels are enough for the count, since "leaf" has no slots of its own.
    for (Slot& s : wide->slots())
        if (Armature* mid = s.childArmature()) {
            ++nested;
            for (Slot& t : mid->slots()) nested += t.childArmature() != nullptr;
        }
    // The full tree would hold 10 mids and 100 leaves, 110 in all. The bound of 64 covers the
    // whole build and not each parent, as no armature here has more than 10 children.
    EXPECT_EQ(nested, 64);
    EXPECT_TRUE(log.contains("too many nested armatures"));
}
