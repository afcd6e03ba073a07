/*
 * Checks how actors and their movies behave: frame timing and loops, collision bodies taken from
 * sheet frames, saved positions, talk range, story choice, visibility, name labels and skeletal
 * actors. Sheets are registered under a name first, and a movie or actor is then built from that
 * name. Timing tests advance a fake clock and draw; tests that need a map start the world and add
 * the actor to it. Saved state goes through DataCore and names through ActorNameData, both shared,
 * so tests set the keys they need and clear the name table.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/crypto/Crypto.hpp"
#include "platform/runtime/Json.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/debug/QXError.hpp"
#include "qxgame/display/Actor.hpp"
#include "qxgame/display/ActorNameData.hpp"
#include "qxgame/display/DragonActor.hpp"
#include "qxgame/display/TextureUIText.hpp"
#include "qxgame/event/GameEvents.hpp"
#include "qxgame/tmx/Map.hpp"
#include "support/qxgame/ActorDoubles.hpp"

using namespace qxgame::display;
using platform::runtime::Value;
using qxgame::core::DataCore;
using qxgame::event::GameDisplayEvent;

namespace {

struct ActorFixture : ::testing::Test {
    testing_support::ActorWorld w;
    int played = 0;
    // The handler adds to the fixture's shared counter, so a test that listens to a second movie
    // resets it first.
    void listen(MovieDisplay& m) {
        m.addEventListener(GameDisplayEvent::PLAYED, [this](platform::runtime::Event&) { ++played; });
    }
    // One logic step of the movie.
    void tick(MovieDisplay& m) {
        // The clock moves before the draw, since the movie decides from elapsed time whether to
        // change frame. Drawing without force lets it keep its current frame.
        w.clock.advance(1.0 / 60);
        m.draw(false);
    }
    // Frames shown by the next n changes of frame.
    std::vector<int> nextFrames(MovieDisplay& m, int n) {
        std::vector<int> out;
        int last = m.frame();
        // The guard ends the loop for a movie that has stopped, which would otherwise never
        // deliver n changes. The result is then shorter than n and the comparison fails.
        for (int guard = 0; static_cast<int>(out.size()) < n && guard < 1000; ++guard) {
            tick(m);
            if (m.frame() != last) out.push_back(last = m.frame());
        }
        return out;
    }
};

}  // namespace

TEST_F(ActorFixture, EightFramesLoopAtMostTwentyFourTimesASecond) {
    w.sheets->addSheet("eight", 8);
    Actor a("eight", 24);
    listen(a);
    a.onInit();
    EXPECT_EQ(a.currentTextureName(), "f_0000");
    std::vector<int> seen;
    int changes = 0, last = a.frame();
    // 60 ticks make one second. At 24 fps a change is due every 2.5 ticks, which do not fall
    // evenly on ticks, so 23 changes are accepted as well as 24.
    for (int i = 0; i < 60; ++i) {
        tick(a);
        if (a.frame() != last) {
            ++changes;
            seen.push_back(last = a.frame());
        }
        if (seen.size() == 8) {
            EXPECT_EQ(played, 1) << "raised at the return to frame 0";
        }
    }
    EXPECT_LE(changes, 24);
    EXPECT_GE(changes, 23);
    EXPECT_EQ(std::vector<int>(seen.begin(), seen.begin() + 9),
              (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 0, 1}));
    // Integer division counts completed loops: 23 changes give 2 and 24 give 3.
    EXPECT_EQ(played, changes / 8);  // once at every return to 0
    EXPECT_EQ(a.currentTextureName(), "f_000" + std::to_string(a.frame()));
}

TEST_F(ActorFixture, SheetLoopBoundsFromTheRootAttributes) {
    // endFrame is exclusive: start 2 and end 5 show frames 2, 3 and 4. px and py move the picture
    // relative to the actor's own position.
    w.sheets->addSheet("loop", 8, 32, 40, "startFrame=\"2\" endFrame=\"5\" px=\"-16\" py=\"-40\"");
    Actor a("loop");
    listen(a);
    a.onInit();
    EXPECT_EQ(a.currentTextureName(), "f_0002");
    EXPECT_EQ(a.display()->x(), -16);
    EXPECT_EQ(a.display()->y(), -40);
    EXPECT_EQ(nextFrames(a, 6), (std::vector<int>{3, 4, 2, 3, 4, 2}));
    // The six changes contain two returns to frame 2, and a return to the start is what raises the
    // event, not frame 0 as such.
    EXPECT_EQ(played, 2);

    MovieDisplay bare("loop");
    EXPECT_EQ(bare.currentTextureName(), "f_0000");  // the first name until the first tick
    tick(bare);
    EXPECT_EQ(bare.currentTextureName(), "f_0003");

    // A forced draw at or past the end wraps to the start.
    played = 0;
    // Listening starts here, after the tick above, so the count holds nothing but the forced draw.
    // Frame 6 is past the end at 5 and lands on 2.
    listen(bare);
    bare.gotoAndStop(6);
    EXPECT_EQ(played, 1);
    EXPECT_EQ(bare.currentTextureName(), "f_0002");
    EXPECT_FALSE(bare.playing());
}

TEST_F(ActorFixture, ZeroFpsShowsTheFirstFrameStill) {
    w.sheets->addSheet("still", 4);
    MovieDisplay m("still", 0);
    EXPECT_FALSE(m.playing());
    // Two seconds of ticks, long enough for a running movie to have moved on.
    for (int i = 0; i < 120; ++i) tick(m);
    EXPECT_EQ(m.frame(), 0);
    EXPECT_EQ(m.currentTextureName(), "f_0000");
}

TEST_F(ActorFixture, PrefixSetsShorterThanTheLoopWrapAtTheirOwnEnd) {
    // Three "a_" names plus two "b_" names in one sheet.
    std::string xml = "<TextureAtlas imagePath=\"m.png\">";
    for (auto n : {"a_0000", "a_0001", "a_0002", "b_0000", "b_0001"})
        xml += std::string("<SubTexture name=\"") + n + "\" x=\"0\" y=\"0\" width=\"10\" height=\"10\"/>";
    xml += "</TextureAtlas>";
    w.sheets->addXmlText("mixed", xml);
    // The atlas is built from the same XML as the registered text, so names and frame data agree.
    // A plain colour is enough, as the test looks at names and not at pixels.
    w.sheets->atlases["mixed"] = platform::display::TextureAtlas::fromXml(
        platform::display::Texture::fromColor(10, 10, 0xFFFFFFFF), xml);
    MovieDisplay m("mixed");
    listen(m);
    m.gotoNameAndPlay("b_");
    EXPECT_EQ(m.length(), 2);
    // The loop end still comes from the whole sheet of five names, while the chosen set has two.
    // Playback has to wrap at 2, or it would ask for a third "b_" name.
    EXPECT_EQ(m.endFrame(), 5);
    std::vector<std::string> names;
    for (int i = 0; i < 4; ++i) {
        int last = m.frame();
        while (m.frame() == last) tick(m);
        names.push_back(m.currentTextureName());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"b_0001", "b_0000", "b_0001", "b_0000"}));
    EXPECT_EQ(played, 2);
    // Gives the position in the whole sheet rather than in the chosen set: "b_0000" comes after
    // three "a_" names, so set frame 0 is sheet frame 3.
    EXPECT_EQ(m.currentXmlDrawFrame(), 3);
}

TEST_F(ActorFixture, MissingSheetStopsTheConstruction) {
    try {
        Actor a("nothing");
        // Reached if the constructor does not throw, which must count as a failure too.
        FAIL();
    } catch (const qxgame::debug::QXError& e) {
        EXPECT_NE(std::string(e.what()).find("无法创建MovieDisplay，因为精灵表nothing不存在！"),
                  std::string::npos);
    }
}

TEST_F(ActorFixture, FrameBodiesAreBuiltOncePerPolygonAndKeptOnBareFrames) {
    std::string poly = "hitPoint=\"0,0 20,0 20,-30 0,-30\"";
    // The first two frames share one polygon and the third has none, covering both reuse of a body
    // and a frame without one.
    w.sheets->addSheet("bodies", 3, 32, 40, "", {poly, poly, ""});
    w.start();
    auto a = std::make_shared<Actor>("bodies");
    a->setX(200);
    a->setY(300);
    // Adding to the map initialises the actor, and its body exists from then on. The world has to
    // be started before this, as the map is taken from it.
    w.world->map()->addActor(a);
    ASSERT_TRUE(a->isInited);
    auto first = a->body();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->type(), platform::physics::BodyType::Kinematic);
    EXPECT_FALSE(a->isCanHit());  // actors do not collide until a class says so
    EXPECT_EQ(first->space(), w.world->physicsSpace());
    a->gotoAndStop(1);
    // Same polygon, same body object: frame 1 finds the cached one, and only the recorded body
    // frame moves on.
    EXPECT_EQ(a->body(), first);
    EXPECT_EQ(a->bodyFrame(), 1);
    a->gotoAndStop(2);
    EXPECT_EQ(a->body(), first);
    // Frame 2 brings no polygon, so the body and its frame number stay those of frame 1.
    EXPECT_EQ(a->bodyFrame(), 1);
    EXPECT_EQ(a->bodyCache.size(), 1u);
    // The actor follows its body.
    first->setPosition({250, 310});
    a->onFrame();
    EXPECT_EQ(a->x(), 250);
    EXPECT_EQ(a->y(), 310);
}

TEST_F(ActorFixture, SavedPositionIsRestoredWholeAndWrittenOnlyOnChange) {
    w.sheets->addSheet("box", 1);
    Actor a("box");
    a.setName("crate");
    EXPECT_EQ(a.getPointLockName(), "point_flat_crate");
    // The key is built from the actor's name, so the name must be set before onInit looks it up.
    // The fraction is dropped on restore: 340.5 becomes 340.
    DataCore::updateValue("point_flat_crate", Value::array({Value(340.5), Value(120)}));
    a.onInit();
    EXPECT_EQ(a.x(), 340);
    EXPECT_EQ(a.y(), 120);
    // A saved place no level can hold keeps the placed one, with a line naming the key.
    for (Value bad : {Value::array({Value(1e300), Value(0)}), Value::array({Value("x"), Value(5)})}) {
        // A new capture for each bad value, so a line logged for the first cannot satisfy the
        // check for the second.
        testing_support::TraceCapture trace;
        Actor c("box");
        c.setName("stone");
        c.setX(55);
        c.setY(66);
        DataCore::updateValue("point_flat_stone", bad);
        c.onInit();
        EXPECT_EQ(c.x(), 55);
        EXPECT_EQ(c.y(), 66);
        EXPECT_TRUE(trace.contains("point_flat_stone"));
    }

    Actor b("box");
    b.setName("barrel");
    b.onInit();
    EXPECT_FALSE(b.isLockPoint());
    struct Case {
        double x;
        bool writes;
    } cases[] = {{100.2, true}, {100.9, false}, {101, true}, {101.5, false}};
    // A write happens when the whole part of x changes: 100.2 to 100.9 stays at 100 and is
    // skipped, 101 is written, 101.5 is skipped. The stored pair is reset to -1 each round to make
    // a write visible. The skipped cases show that the comparison uses the actor's own last
    // position, not the stored one.
    for (auto c : cases) {
        DataCore::updateValue("point_flat_barrel", Value::array({Value(-1), Value(-1)}));
        b.setX(c.x);
        b.lockPoint();
        double saved = platform::runtime::toNumber(DataCore::getArray("point_flat_barrel").arrayRef()[0]);
        EXPECT_EQ(saved, c.writes ? c.x : -1) << c.x;
    }
    // A given point is saved in place of the actor's own position.
    b.lockPoint(platform::display::Point{7, 8});
    EXPECT_EQ(platform::runtime::toNumber(DataCore::getArray("point_flat_barrel").arrayRef()[1]), 8);
}

TEST_F(ActorFixture, TalkRangeIsStrictlyWithin100By64OfTheBottomCentre) {
    // The picture is 40 by 100 and shifted by -20 and -100, which puts its bottom centre exactly
    // on the actor's position.
    w.sheets->addSheet("npc", 1, 40, 100, "px=\"-20\" py=\"-100\"");
    Actor a("npc");
    a.setX(500);
    a.setY(600);
    a.onInit();  // bottom centre at (500, 600)
    testing_support::TestHero hero;
    // Both limits are exclusive and both must hold: (99, 63) is in range, while 100 across or 64
    // down is out even when the other distance is 0.
    struct Case {
        double dx, dy;
        bool in;
    } cases[] = {{99, 63, true},   {-99, -63, true}, {100, 0, false},
                 {-100, 0, false}, {0, 64, false},   {0, 0, true}};
    for (auto c : cases) {
        hero.setX(500 + c.dx);
        hero.setY(600 + c.dy);
        EXPECT_EQ(a.cheakCanMessage(hero), c.in) << c.dx << "," << c.dy;
    }
}

TEST_F(ActorFixture, PlotChoiceFlagsFirstThenTheSavedState) {
    w.sheets->addSheet("npc", 1);
    // The first entry is the default, used when neither a flag nor a saved state picks another.
    Value list =
        Value::array({Value::object({{"name", Value("默认")}, {"data", Value("<polt><m>hello</m></polt>")}}),
                      Value::object({{"name", Value("got_key")}, {"data", Value("<polt><m>key</m></polt>")}}),
                      Value::object({{"name", Value("angry")}, {"data", Value("<polt><m>go</m></polt>")}})});
    Actor a("npc");
    a.setName("guard");
    a.setPolt(list);
    ASSERT_TRUE(a.hasPolt());
    // Asks for the plot anew on each call, so changes to the shared data between checks take
    // effect.
    auto text = [&] {
        auto doc = a.polt();
        return doc ? std::string(doc->document_element().child_value("m")) : std::string("none");
    };
    EXPECT_EQ(text(), "hello");
    DataCore::updateValue("polt_state_flat_guard", Value("angry"));
    EXPECT_EQ(text(), "go");
    // A flag wins over the saved state: "got_key" is chosen although the state still says "angry".
    // "other" names no entry and is passed over, so without "got_key" the state decides again.
    DataCore::updateValue("poltEvents", Value::array({Value("other"), Value("got_key")}));
    EXPECT_EQ(text(), "key");
    DataCore::updateValue("poltEvents", Value::array({Value("other")}));
    EXPECT_EQ(text(), "go");
    // A state that matches no entry gives no plot instead of the default, yet the actor still
    // counts as having plots.
    DataCore::updateValue("polt_state_flat_guard", Value("asleep"));
    EXPECT_EQ(text(), "none");
    EXPECT_TRUE(a.hasPolt());
    DataCore::updateValue("polt_state_flat_guard", Value(""));
    // An actor fainter than 0.9 offers no plot; at exactly 0.9 it does again.
    a.setAlpha(0.89);
    EXPECT_EQ(text(), "none");
    a.setAlpha(0.9);
    EXPECT_EQ(text(), "hello");

    // The same list as Base64 of its JSON gives the same plots.
    Actor b("npc");
    b.setPolt(Value(platform::crypto::base64Encode(platform::runtime::stringifyJson(list))));
    ASSERT_EQ(b.poltList().entries().size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(b.poltList().entries()[i].name, a.poltList().entries()[i].name);
        EXPECT_EQ(b.poltList().entries()[i].data, a.poltList().entries()[i].data);
    }
}

TEST_F(ActorFixture, MalformedEnvelopesAreLoggedAndLeaveNoStories) {
    w.sheets->addSheet("npc", 1);
    testing_support::TraceCapture trace;
    for (std::string bad :
         {std::string("%%% not base64"), platform::crypto::base64Encode("{\"no\": \"list\"")}) {
        Actor a("npc");
        a.setPolt(Value(bad));
        EXPECT_FALSE(a.hasPolt()) << bad;
        EXPECT_FALSE(a.polt());
    }
    EXPECT_EQ(trace.lines().size(), 2u);
    Actor empty("npc");
    empty.setPolt(Value(""));
    EXPECT_FALSE(empty.hasPolt());
}

TEST_F(ActorFixture, SwitchedOffActorsAreNeitherSeenNorHit) {
    w.sheets->addSheet("gate", 1, 32, 40, "", {"hitPoint=\"0,0 30,0 30,30 0,30\""});
    w.start();
    auto a = std::make_shared<Actor>("gate");
    a->setX(100);
    a->setY(500);
    w.world->map()->addActor(a);
    // Asks for hits first, so that the false after setShow(false) comes from the switch and not
    // from the default.
    a->isCanHit(true);
    a->setShow(false);
    EXPECT_FALSE(a->visible());
    EXPECT_FALSE(a->isCanHit());
    // Neither setVisible nor the culling in the next steps may bring back a switched-off actor.
    // Switching it on again restores the earlier hit wish without a new call.
    a->setVisible(true);
    w.steps(2);  // culling
    EXPECT_FALSE(a->visible());
    a->setShow(true);
    EXPECT_TRUE(a->visible());
    EXPECT_TRUE(a->isCanHit());
}

TEST(ActorNameDataTest, ExactKeyThenAKeyThatContainsTheTarget) {
    // The table is static and outlives a test, so it is emptied before and after.
    ActorNameData::clear();
    EXPECT_FALSE(ActorNameData::getName("house"));
    auto doc = std::make_shared<pugi::xml_document>();
    doc->load_string(
        "<names><n target=\"campsite_house\" name=\"小屋\"/><n target=\"sign\" name=\"路牌\"/></names>");
    ActorNameData::parsing(doc);
    EXPECT_EQ(ActorNameData::getName("sign"), "路牌");
    // No key equals "house", so the lookup falls back to "campsite_house", which contains it.
    EXPECT_EQ(ActorNameData::getName("house"), "小屋");
    EXPECT_FALSE(ActorNameData::getName("tree"));
    ActorNameData::parsing(nullptr);  // no document keeps the table
    EXPECT_EQ(ActorNameData::getName("sign"), "路牌");
    ActorNameData::clear();
}

TEST_F(ActorFixture, NamedActorsGetALabelThatTakesTheirVisibility) {
    auto doc = std::make_shared<pugi::xml_document>();
    doc->load_string("<names><n target=\"npc\" name=\"老板\"/></names>");
    // The names must be in the table before the actor joins the map, where it gets its label.
    ActorNameData::parsing(doc);
    w.sheets->addSheet("npc", 1);
    w.start();
    auto a = std::make_shared<Actor>("npc");
    a->setX(100);
    a->setY(200);
    w.world->map()->addActor(a);
    ASSERT_TRUE(a->nameUiText());
    EXPECT_EQ(a->nameUiText()->x(), 100);
    // The label sits 12 below the actor's position: 200 + 12.
    EXPECT_EQ(a->nameUiText()->y(), 212);
    EXPECT_TRUE(dynamic_cast<TextureUIText*>(a->nameUiText().get()));
    EXPECT_TRUE(a->nameUiText()->parent());
    a->setShow(false);
    EXPECT_FALSE(a->nameUiText()->visible());
    ActorNameData::clear();
}

TEST_F(ActorFixture, SkeletalActorsStepTheirOwnSkeletonAndSkipTheSheetSetUp) {
    std::ifstream in(std::string(MUDRIK_FIXTURES) + "/actors/sign_ske.json");
    std::stringstream text;
    text << in.rdbuf();
    // The skeleton has to be in the shared factory before the actor is built, as the constructor
    // looks it up by name.
    DataCore::_factory->parseSkeletonData(
        platform::runtime::toJson(platform::runtime::parseJson(text.str())));
    // A saved place is planted on purpose: restoring it would turn x from 50 into 9.
    DataCore::updateValue("point_flat_sign", Value::array({Value(9), Value(9)}));
    DragonActor d("sign");
    ASSERT_TRUE(d.dragon());
    EXPECT_EQ(d.dragon()->animation().lastAnimationName(), "待机");
    d.setX(50);
    d.onInit();
    EXPECT_EQ(d.x(), 50);  // no saved-place restore
    // Each draw steps the skeleton by 1/60 s without the test clock, so 30 draws make 0.5 s. The
    // comparison allows for rounding in the sum.
    for (int i = 0; i < 30; ++i) d.draw();
    EXPECT_NEAR(d.dragon()->animation().lastAnimationState()->currentTime(), 0.5, 1e-9);
    auto state = d.dragon()->animation().lastAnimationState();
    d.playAction("待机");
    EXPECT_EQ(d.dragon()->animation().lastAnimationState(), state);  // already playing: not restarted
    d.playAction("摇");
    EXPECT_EQ(d.dragon()->animation().lastAnimationName(), "摇");
    d.stop();
    double t = d.dragon()->animation().lastAnimationState()->currentTime();
    // Even a forced draw must not advance a stopped skeleton.
    d.draw(true);
    EXPECT_EQ(d.dragon()->animation().lastAnimationState()->currentTime(), t);
    // Empties the shared factory so the skeleton does not reach later tests.
    DataCore::_factory->clear();
}
