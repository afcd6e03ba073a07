/*
 * Builds effects from small atlases written in the tests and checks how they move, loop, hit,
 * sound and end, with or without an owner role. The atlas XML gives the frames, loop bounds and
 * hit polygons, while a data object gives offset, speed, loop time and look. Most tests add the
 * effect to a world and then drive it with the world's steps or with the fixture's own tick. World
 * steps run at 60 a second but effects advance at their owner's rate, 24 without an owner, so many
 * expected numbers convert between the two.
 */
#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "platform/anim/Juggler.hpp"
#include "platform/audio/Sound.hpp"
#include "platform/audio/TestWav.hpp"
#include "platform/display/Texture.hpp"
#include "platform/display/TextureAtlas.hpp"
#include "platform/runtime/Random.hpp"
#include "qxgame/core/GameCore.hpp"
#include "qxgame/core/SoundCore.hpp"
#include "qxgame/data/RoleXMLData.hpp"
#include "qxgame/data/SkillXMLData.hpp"
#include "qxgame/debug/QXError.hpp"
#include "qxgame/display/DamageActor.hpp"
#include "qxgame/display/EffectDisplay.hpp"
#include "qxgame/display/style/Styles.hpp"
#include "support/qxgame/RoleWorld.hpp"

namespace {

using namespace qxgame::display;
using platform::runtime::Value;
using qxgame::data::RoleXMLData;

struct EffectFixture : ::testing::Test {
    testing_support::RoleWorld w;

    EffectFixture() { registerEffectClasses(); }
    ~EffectFixture() override {
        // Both hooks are static and outlive the fixture, so they are emptied for the next test.
        RoleXMLData::spawnEffect = nullptr;
        DamageActor::createSpark = nullptr;
    }

    // An effect atlas of `frames` frames of 100 x 20; frame i takes attrs[i].
    void atlas(const std::string& name, int frames, const std::string& rootAttrs = "",
               const std::vector<std::string>& attrs = {}) {
        std::string xml = "<TextureAtlas imagePath=\"" + name + ".png\" " + rootAttrs + ">";
        // A frame past the end of attrs gets no extra attributes, so a test lists them only up to
        // the last frame that needs some.
        for (int i = 0; i < frames; ++i)
            xml += "<SubTexture name=\"" + name + std::to_string(i) +
                   "\" x=\"0\" y=\"0\" width=\"100\" height=\"20\" " +
                   (i < static_cast<int>(attrs.size()) ? attrs[i] : "") + "/>";
        w.addAtlas(name, xml + "</TextureAtlas>", 100, 20);
    }
    std::shared_ptr<EffectDisplay> add(std::shared_ptr<EffectDisplay> fx) {
        w.world->addChild(fx);
        return fx;
    }
    // One effect tick as the step makes it: the tick, then the picture.
    static void tick(EffectDisplay& fx) {
        fx.draw(true);
        // The tick disposes the effect when its time is over, so the picture is updated only if
        // the effect is still alive.
        if (!fx.disposed()) fx.updateActionTexture();
    }
};

TEST_F(EffectFixture, SpeedLoopTimeAndFramePaceFollowTheOwnersRate) {
    w.addDescription("hero30", [] {
        std::string d = testing_support::readText(std::string(MUDRIK_FIXTURES) + "/roles/hero.data");
        // Puts an fps of 30 into the role tag of the hero's own description; 6 is the length of
        // the "<role " it replaces.
        return d.replace(d.find("<role "), 6, "<role fps=\"30\" initName=\"hero\" ");
    }());
    atlas("fx", 100);
    // Speed and time are meant for 60 steps a second and scaled by the owner's rate. At 24 that is
    // 10 * 24 / 60 = 4 px a step and 180 * 24 / 60 = 72 ticks; at 30 it is 5 px and 90 ticks. A
    // mirrored owner changes the direction only.
    struct Case {
        const char* role;
        double scale;
        double step;  // pixels per logic step
        int loopTicks;
        int frameAfterASecond;
    } cases[] = {{"hero", 1, 4, 72, 24}, {"hero30", 1, 5, 90, 30}, {"hero", -1, -4, 72, 24}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.role + std::to_string(c.scale));
        // The 24 is the same for both descriptions, so the faster pace of "hero30" can only come
        // from the fps in its description.
        auto r = std::make_shared<DragonRole>(c.role, 300, 600, w.world, 24, c.scale, 1, w.attributes());
        w.world->addRole(r);
        Value data =
            Value::object({{"gox", Value(10)}, {"x", Value(0)}, {"y", Value(0)}, {"time", Value(180)}});
        RoleXMLData::spawnEffect("qxgame.display.EffectDisplay", "fx", data, *r, r->roleScaleX(), 1);
        // The newest effect is the last of the list.
        auto fx = w.world->getEffects().back();
        EXPECT_EQ(fx->continuousTicks(), c.loopTicks);
        EXPECT_EQ(fx->currentFrame(), 0);
        double x0 = fx->x();
        w.steps(1);
        EXPECT_DOUBLE_EQ(fx->x() - x0, c.step);
        // With the single step above this makes 60, so the frame reached is the number of frames
        // in one second.
        w.steps(59);
        EXPECT_EQ(fx->currentFrame(), c.frameAfterASecond);
        EXPECT_FALSE(data.objectRef().has("dqgox"));  // the frame's object stays as it was
        fx->discarded();
        r->removeFromParent();
        r->dispose();
    }
}

TEST_F(EffectFixture, LoopTimeRunsBetweenStartAndEndThenTheEffectPlaysOnAndFades) {
    // Without an owner, time 180 is 72 ticks and time 30 is 12. After the last frame one tick
    // fades the effect to half and the next removes it. In the second case the hold ends with tick
    // 12, so fade and removal fall on ticks 13 and 14; with no loop time the last frame comes at
    // tick 3 and the effect is gone at 5.
    struct Case {
        const char* root;
        int frames;
        int time;
        std::vector<int> firstFrames;
        int lastArrives;  // tick that first shows the last frame
        int goneAt;
    } cases[] = {
        // 72 loop ticks: 1 2 3 4, then 2 3 4 over and over; 5 6 7 come after the loop time.
        {"start=\"2\" end=\"5\"", 8, 180, {1, 2, 3, 4, 2, 3, 4, 2, 3}, 76, 78},
        // An end past the last frame is never reached: the last frame holds while time lasts.
        {"start=\"1\" end=\"20\"", 4, 30, {1, 2, 3, 3, 3}, 3, 14},
        {"", 4, 0, {1, 2, 3}, 3, 5},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.root);
        atlas("loop", c.frames, c.root);
        auto fx = add(std::make_shared<EffectDisplay>("loop", Value::object({{"time", Value(c.time)}})));
        std::vector<int> shown;
        int firstLast = 0, gone = 0;
        // The bound ends the loop for an effect that never goes; gone then stays 0 and fails the
        // check below.
        for (int t = 1; t <= 200 && !gone; ++t) {
            // Read before the tick, because the final tick removes the effect and the check wants
            // the alpha it had until then.
            double alphaBefore = fx->alpha();
            tick(*fx);
            if (!fx->parent()) {
                gone = t;
                EXPECT_DOUBLE_EQ(alphaBefore, 0.5);
                break;
            }
            shown.push_back(fx->currentFrame());
            // Ticks count from 1, so 0 can stand for "not seen yet". The last frame is still fully
            // opaque when it first appears; fading starts a tick later at the earliest.
            if (!firstLast && fx->currentFrame() == c.frames - 1) {
                firstLast = t;
                EXPECT_DOUBLE_EQ(fx->alpha(), 1);
            }
        }
        ASSERT_GE(shown.size(), c.firstFrames.size());
        EXPECT_EQ(std::vector<int>(shown.begin(), shown.begin() + c.firstFrames.size()), c.firstFrames);
        // In the first case tick 72 shows frame 3 of the loop 2, 3, 4; frames 4 to 7 then follow
        // at ticks 73 to 76.
        EXPECT_EQ(firstLast, c.lastArrives);
        EXPECT_EQ(gone, c.goneAt);
        EXPECT_TRUE(fx->disposed());
    }
}

TEST_F(EffectFixture, PolygonLivesItsTicksOnlyOnAnOwnedEffectThatMayHit) {
    // hitEffect is the number of ticks the polygon stays, here 3, although the frame that carries
    // it is shown for one tick only.
    atlas("cut", 10, "", {"hitPoint=\"0,-40 60,-40 60,0 0,0\" hitEffect=\"3\""});
    auto hero = w.hero();
    struct Case {
        bool owned, unhit;
        int ticksAlive;
    } cases[] = {{true, false, 3}, {true, true, 0}, {false, false, 0}};
    for (auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.owned) + std::to_string(c.unhit));
        Value data = Value::object({{"unhit", Value(c.unhit)}});
        auto fx = add(std::make_shared<EffectDisplay>("cut", data, c.owned ? hero.get() : nullptr));
        int alive = 0;
        // The polygon's body goes away by itself; the limit of 20 only ends the loop if it does
        // not.
        while (fx->body() && alive < 20) {
            EXPECT_TRUE(fx->body()->space());
            tick(*fx);
            ++alive;
        }
        EXPECT_EQ(alive, c.ticksAlive);
        fx->discarded();
    }
}

TEST_F(EffectFixture, PolygonStrikesADestructibleActorOnceOrAgainAtEachRehitWindow) {
    w.addAtlas(
        "box",
        "<TextureAtlas imagePath=\"box.png\"><SubTexture name=\"box0000\" x=\"0\" y=\"0\" width=\"40\" "
        "height=\"40\" hitPoint=\"-20,-40 20,-40 20,0 -20,0\"/></TextureAtlas>");
    auto hero = w.hero(300, 600);
    testing_support::TraceCapture trace;
    // With 0 the polygon strikes a target once; with 6 it may strike the same target again every 6
    // ticks. Each interval gets an atlas name of its own, so the second run does not meet the
    // first one's frames.
    for (int interval : {0, 6}) {
        SCOPED_TRACE(interval);
        atlas("hit" + std::to_string(interval), 60, "",
              {"hitPoint=\"-30,-30 30,-30 30,0 -30,0\" hitEffect=\"50\" hurtInterval=\"" +
               std::to_string(interval) + "\""});
        // A crate starts with 30 hp and loses one per strike, so 30 - hp is the number of strikes.
        auto crate = std::make_shared<DamageActor>("box");
        crate->setX(700);
        crate->setY(600);
        w.world->addChild(crate);
        ASSERT_TRUE(crate->body());
        // The offset counts from the owner: 300 + 400 puts the polygon on the crate at 700.
        Value data = Value::object({{"x", Value(400)}, {"y", Value(0)}});
        auto fx = add(std::make_shared<EffectDisplay>("hit" + std::to_string(interval), data, hero.get()));
        while (fx->currentFrame() < 30) w.steps(1);
        // Struck at the polygon's first step, then once every 6 ticks while it stays inside.
        EXPECT_EQ(30 - crate->hp, interval ? 6 : 1);
        EXPECT_EQ(fx->cardFrame, 0);
        EXPECT_EQ(hero->cardFrame, 0);
        fx->discarded();
        crate->removeFromParent();
        crate->dispose();
    }
    // The hero's spark has no atlas here: skipped with a line.
    EXPECT_TRUE(trace.contains("fistHit"));
    EXPECT_TRUE(w.world->getEffects().empty());

    atlas("fistHit", 2);
    // Called directly now that the atlas exists. An unhit effect gets no polygon, so a spark
    // cannot strike and cause more sparks. A name without an atlas gives null instead of an error.
    auto spark = DamageActor::createSpark("fistHit", hero);
    ASSERT_TRUE(spark);
    EXPECT_TRUE(spark->unhit());
    EXPECT_EQ(spark->owner(), hero);
    EXPECT_FALSE(DamageActor::createSpark("nothing", hero));
}

// Counts the landed hits the effect hears of.
struct CountingEffect : EffectDisplay {
    using EffectDisplay::EffectDisplay;
    int landed = 0;
    void onHitRole(BaseRole&) override { ++landed; }
};

TEST_F(EffectFixture, PolygonReachesOtherSidesRolesThroughTheirHitRules) {
    atlas("slash", 60, "", {"hitPoint=\"-40,-80 40,-80 40,0 -40,0\" hitEffect=\"50\" cardFrame=\"8\""});
    auto hero = w.hero(200, 600);
    // Raises the hero's chance to hit; with hero and foe alike only the floor chance of 3 % would
    // be left, and the test would hang on luck.
    hero->attribute->setValue("shooting", 100);
    auto role = [&](int troop, bool god) {
        auto r = std::make_shared<DragonRole>("hero", 500, 600, w.world, 24, -1, troop, w.attributes());
        r->god = god;
        w.world->addRole(r);
        return r;
    };
    // All three stand at x 500, right under the polygon at 200 + 300, so only side and
    // invulnerability tell them apart.
    auto foe = role(-1, false), ally = role(1, false), guarded = role(-1, true);
    w.steps(30);
    Value data =
        Value::object({{"x", Value(300)}, {"y", Value(0)}, {"hitX", Value(6)}, {"stiff", Value(20)}});
    auto fx = std::make_shared<CountingEffect>("slash", data, hero.get());
    w.world->addChild(fx);
    w.steps(1);
    guarded->god = false;  // tried while invulnerable: this polygon leaves it be
    EXPECT_LT(foe->hp(), 100);
    EXPECT_GE(foe->straight, 19);  // the foe may have stepped since
    EXPECT_LE(foe->straight, 20);
    EXPECT_EQ(foe->beHitX, 6);
    EXPECT_EQ(fx->landed, 1);
    EXPECT_EQ(ally->hp(), 100);
    // A landed hit freezes the effect and its owner for the polygon's hit-stop.
    int frame = fx->currentFrame();
    EXPECT_EQ(fx->cardFrame, 8);
    // The hero may have used up one step of the freeze already, so 7 is accepted as well as 8.
    EXPECT_GE(hero->cardFrame, 7);
    // These eight steps are swallowed by the freeze, so the frame must not change; the 20 after
    // them must move it on.
    w.steps(8);
    EXPECT_EQ(fx->currentFrame(), frame);
    w.steps(20);
    EXPECT_GT(fx->currentFrame(), frame);
    EXPECT_EQ(fx->landed, 1);  // each target once per polygon
    EXPECT_EQ(guarded->hp(), 100);
    EXPECT_EQ(ally->hp(), 100);
}

TEST_F(EffectFixture, DodgedHitFreezesNothing) {
    atlas("jab", 60, "", {"hitPoint=\"-40,-80 40,-80 40,0 -40,0\" hitEffect=\"50\" cardFrame=\"8\""});
    auto hero = w.hero(200, 600);
    auto foe = std::make_shared<DragonRole>("hero", 500, 600, w.world, 24, -1, -1, w.attributes());
    w.world->addRole(foe);
    w.steps(30);
    // Hero and foe alike at 0: the floor chance of 3 %, which this draw misses.
    platform::runtime::Random probe(11);
    // A second generator with the same seed shows the first draw in advance. The assertion stops
    // the test if that draw would land the hit, as the rest would then prove nothing.
    ASSERT_GE(probe.next() * 100, 3);
    // Seeded after the roles have settled and right before the effect is made, so that the hit
    // check gets the draw that was probed. Another draw in between would shift the sequence.
    platform::runtime::Random::seed(11);
    auto fx = std::make_shared<CountingEffect>(
        "jab", Value::object({{"x", Value(300)}, {"y", Value(0)}, {"isABlow", Value(true)}}), hero.get());
    w.world->addChild(fx);
    w.steps(1);
    EXPECT_EQ(foe->hp(), 100);
    EXPECT_EQ(fx->landed, 0);
    EXPECT_EQ(fx->cardFrame, 0);
    EXPECT_EQ(hero->cardFrame, 0);
    EXPECT_TRUE(fx->parent());  // a miss does not spend a one-blow effect
}

TEST_F(EffectFixture, OneBlowEffectIsSpentByItsFirstLandedHit) {
    atlas("shot", 60, "", {"hitPoint=\"-60,-80 60,-80 60,0 -60,0\" hitEffect=\"50\""});
    w.addAtlas(
        "box",
        "<TextureAtlas imagePath=\"box.png\"><SubTexture name=\"box0000\" x=\"0\" y=\"0\" width=\"40\" "
        "height=\"40\" hitPoint=\"-20,-40 20,-40 20,0 -20,0\"/></TextureAtlas>");
    auto hero = w.hero(200, 600);
    hero->attribute->setValue("shooting", 100);
    struct Case {
        bool oneBlow, crates;
        int struck;  // targets of the two under the polygon that took a hit
    } cases[] = {{false, false, 2}, {true, false, 1}, {false, true, 2}, {true, true, 1}};
    for (auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.oneBlow) + std::to_string(c.crates));
        std::vector<std::shared_ptr<DamageActor>> crates;
        std::vector<std::shared_ptr<DragonRole>> foes;
        // The polygon is centred on 200 + 300 = 500 and reaches 60 px to either side, so it covers
        // both targets at once and a one-blow effect has to leave one of them out.
        for (double x : {480.0, 520.0}) {
            if (c.crates) {
                auto crate = crates.emplace_back(std::make_shared<DamageActor>("box"));
                crate->setX(x);
                crate->setY(600);
                w.world->addChild(crate);
            } else {
                foes.push_back(
                    std::make_shared<DragonRole>("hero", x, 600, w.world, 24, -1, -1, w.attributes()));
                w.world->addRole(foes.back());
            }
        }
        w.steps(30);
        Value data = Value::object({{"x", Value(300)}, {"y", Value(0)}, {"isABlow", Value(c.oneBlow)}});
        auto fx = std::make_shared<CountingEffect>("shot", data, hero.get());
        w.world->addChild(fx);
        w.steps(1);
        int struck = 0;
        // Roles start at 100 hp and crates at 30, so anything less means struck; each comparison
        // adds 0 or 1.
        for (auto& f : foes) struck += f->hp() < 100;
        for (auto& k : crates) struck += k->hp < 30;
        EXPECT_EQ(struck, c.struck);
        // onHitRole is called for roles only. A struck crate still spends a one-blow effect, but
        // it is not counted here.
        EXPECT_EQ(fx->landed, c.crates ? 0 : c.struck);
        EXPECT_EQ(fx->disposed(), c.oneBlow);
        if (!fx->disposed()) fx->discarded();
        // The targets are taken out by hand; otherwise they would stand under the polygon of the
        // next case.
        for (auto& f : foes) {
            f->removeFromParent();
            f->dispose();
        }
        for (auto& k : crates) {
            k->removeFromParent();
            k->dispose();
        }
    }
}

TEST_F(EffectFixture, SolidEffectMeetsTheMapOnlyWhenItsDataSaysSo) {
    // Its second polygon comes after the first has been built: both bodies carry the tags.
    std::vector<std::string> frames(6);
    // Both polygons last 300 ticks, longer than the test runs, so the first body does not run out
    // by itself: it is frame 5 that replaces it.
    frames[0] = "hitPoint=\"-10,-20 10,-20 10,0 -10,0\" hitEffect=\"300\"";
    frames[5] = "hitPoint=\"-10,-21 10,-21 10,0 -10,0\" hitEffect=\"300\"";
    atlas("rock", 200, "", frames);
    auto hero = w.hero(200, 600);
    // The floor stops the effect only when the data asks for the map and the body is not one-way;
    // either of the other two rows lets it fall through.
    struct Case {
        bool hitMap, through;
        bool throughFloor;
    } cases[] = {{true, false, false}, {false, false, true}, {true, true, true}};
    for (auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.hitMap) + std::to_string(c.through));
        Value data = Value::object({{"x", Value(300)},
                                    {"y", Value(-100)},
                                    {"goy", Value(10)},
                                    {"canHit", Value(true)},
                                    {"hitMap", Value(c.hitMap)},
                                    {"through", Value(c.through)}});
        auto fx = add(std::make_shared<EffectDisplay>("rock", data, hero.get()));
        auto first = fx->body();
        ASSERT_TRUE(first);
        EXPECT_EQ(fx->isThrough(), c.through);
        // A one-way body is solid only for what meets it from above: the floor below it is not.
        w.steps(60);
        ASSERT_TRUE(fx->body());
        // At 24 ticks a second the 60 steps lead to about frame 24, well past frame 5 with the
        // second polygon.
        EXPECT_NE(fx->body(), first);
        EXPECT_EQ(fx->isThrough(), c.through);
        // The effect starts 100 px above the hero's y and moves down, so a y beyond 640 means that
        // the floor did not stop it.
        EXPECT_EQ(fx->y() > 640, c.throughFloor) << fx->y();
        fx->discarded();
    }
}

TEST_F(EffectFixture, FrameMissingFromTheAtlasShowsNoPicture) {
    // The effect's XML names three frames; its atlas has the middle one only.
    std::string sub = "\" x=\"0\" y=\"0\" width=\"100\" height=\"20\"/>";
    std::string gap = "<SubTexture name=\"gap" + sub;
    std::string full = "<TextureAtlas imagePath=\"holey.png\">" + gap + "<SubTexture name=\"holey1" + sub +
                       gap + "</TextureAtlas>";
    // Registers the description with all three frames; the picture atlas is then replaced by one
    // that has the middle frame only, so the two disagree.
    w.addAtlas("holey", full, 100, 20);
    w.pictures->atlases["holey"] = platform::display::TextureAtlas::fromXml(
        platform::display::Texture::fromColor(100, 20, 0xFFFFFFFF),
        "<TextureAtlas imagePath=\"holey.png\"><SubTexture name=\"holey1" + sub + "</TextureAtlas>");
    testing_support::TraceCapture trace;
    auto fx = add(std::make_shared<EffectDisplay>("holey", Value::object({{"time", Value(0)}})));
    EXPECT_TRUE(trace.contains("holey gap"));
    auto& image = *fx->display();
    // Not the whole sheet before the first picture, not the last picture after it.
    EXPECT_FALSE(image.visible());
    tick(*fx);
    EXPECT_TRUE(image.visible());
    EXPECT_EQ(image.texture(), w.pictures->atlases["holey"]->getTexture("holey1"));
    tick(*fx);
    // The frame count goes on over the missing picture: the image is hidden while the effect keeps
    // its time.
    EXPECT_EQ(fx->currentFrame(), 2);
    EXPECT_FALSE(image.visible());
}

TEST_F(EffectFixture, LookOfTheDataSetsTheBlendModeOrAStyle) {
    atlas("look", 2);
    using qxgame::style::Color2Style;
    using qxgame::style::ColorStyle;
    enum Kind { None, Color, Color2, White, Black };
    // A missing or unknown blend mode falls back to "screen". The four colour names are no blend
    // modes: they leave the mode at "auto" and put a style on the picture instead.
    struct Case {
        Value blendMode;
        const char* drawn;
        Kind style;
        uint32_t color = 0;
        double intensity = 1;
    } cases[] = {
        {Value(), "screen", None},
        {Value("normal"), "normal", None},
        {Value("add"), "add", None},
        {Value("bogus"), "screen", None},
        {Value(""), "screen", None},
        {Value("changeColor"), "auto", Color, 0xFF0000, 1},
        {Value("changeColor2"), "auto", Color2, 0x00FF00, 3},
        {Value("white"), "auto", White},
        {Value("black"), "auto", Black},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(platform::runtime::toString(c.blendMode));
        Value data = Value::object();
        if (!c.blendMode.isUndefined()) data.set("blendMode", c.blendMode);
        // Given in every case, so the rows without a style also show that a colour alone does not
        // create one.
        data.set("addColor", Value(c.color));
        // Only changeColor2 is given an intensity here; changeColor has to come out at 1 without
        // it.
        if (c.style == Color2) data.set("intensityValue", Value(c.intensity));
        // Never added to a world, since the look is settled by the constructor; the loop therefore
        // disposes of the effect itself.
        EffectDisplay fx("look", data);
        EXPECT_EQ(fx.blendMode(), c.drawn);
        auto* style = fx.display()->style().get();
        switch (c.style) {
            case None:
                EXPECT_FALSE(style);
                break;
            case Color: {
                auto* s = dynamic_cast<ColorStyle*>(style);
                ASSERT_TRUE(s);
                EXPECT_EQ(s->addColor, c.color);
                EXPECT_EQ(s->intensity, c.intensity);
                break;
            }
            case Color2: {
                auto* s = dynamic_cast<Color2Style*>(style);
                ASSERT_TRUE(s);
                EXPECT_EQ(s->addColor, c.color);
                EXPECT_EQ(s->intensity, c.intensity);
                break;
            }
            case White:
                EXPECT_TRUE(dynamic_cast<qxgame::style::WhiteStyle*>(style));
                break;
            case Black:
                EXPECT_TRUE(dynamic_cast<qxgame::style::BlackStyle*>(style));
                break;
        }
        fx.dispose();
    }
}

TEST_F(EffectFixture, FadeInTakesAQuarterSecondAndEndsWithTheEffect) {
    atlas("glow", 200);
    // The fade is a tween on the shared juggler, which the test advances by hand. 0.125 s is half
    // of the quarter second, hence an alpha of 0.5.
    auto& juggler = platform::anim::Juggler::shared();
    auto a = add(std::make_shared<EffectDisplay>("glow", Value::object({{"fadeIn", Value(true)}})));
    auto b = add(std::make_shared<EffectDisplay>("glow", Value::object({{"fadeIn", Value(true)}})));
    EXPECT_EQ(a->display()->alpha(), 0);
    juggler.advanceTime(0.125);
    EXPECT_NEAR(a->display()->alpha(), 0.5, 1e-9);
    // The tween has to go together with its effect, or the juggler would go on changing a picture
    // that is no longer in use. The other effect's fade runs on to 1 undisturbed.
    b->discarded();
    EXPECT_FALSE(juggler.containsTweens(b->display().get()));
    juggler.advanceTime(0.125);
    EXPECT_NEAR(a->display()->alpha(), 1, 1e-9);
}

TEST_F(EffectFixture, KnockBackAndRotationMirrorWithScaleDataAndFlippedOwner) {
    atlas("turn", 2);
    auto hero = w.hero();
    constexpr double q = std::numbers::pi / 2;
    // A negative scale, from the argument or from the data, turns the knock-back of 10 into -10,
    // while a flipped owner leaves it alone. The rotation turns negative for a mirrored scale as
    // well as for a flipped owner, and the two together do not cancel out. 90 degrees in the data
    // are pi / 2 on the display object.
    struct Case {
        double argScale, dataScale;
        bool flipped;
        int moveX;
        double rotation;
    } cases[] = {
        {1, 1, false, 10, q}, {-1, 1, false, -10, -q}, {1, -1, false, -10, -q},
        {1, 1, true, 10, -q}, {-1, 1, true, -10, -q},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.argScale) + " " + std::to_string(c.dataScale) + " " +
                     std::to_string(c.flipped));
        hero->isFlip = c.flipped;
        Value data = Value::object({{"scaleX", Value(c.dataScale)},
                                    {"hitX", Value(10)},
                                    {"hitY", Value(7)},
                                    {"stiff", Value(12)},
                                    {"blow", Value(true)},
                                    {"rotation", Value(90)}});
        EffectDisplay fx("turn", data, hero.get(), c.argScale);
        EXPECT_EQ(fx.beHitData()->moveX, c.moveX);
        EXPECT_EQ(fx.beHitData()->moveY, 7);
        EXPECT_EQ(fx.beHitData()->straight, 12);
        EXPECT_TRUE(fx.beHitData()->blow);
        EXPECT_NEAR(fx.rotation(), c.rotation, 1e-9);
        fx.dispose();
    }
    hero->isFlip = false;
    // The default object carries neither knock-back nor stiffness.
    EffectDisplay plain("turn", Value(), hero.get());
    EXPECT_EQ(plain.beHitData()->moveX, 0);
    EXPECT_EQ(plain.beHitData()->moveY, 0);
    EXPECT_EQ(plain.beHitData()->straight, 0);
    EXPECT_FALSE(plain.beHitData()->blow);
    // Without data the effect works on an object of its own, filled with defaults such as a scale
    // of 1.
    EXPECT_EQ(platform::runtime::toNumber(plain.objectData().get("scaleX")), 1);
    plain.dispose();
}

TEST_F(EffectFixture, EffectFollowsItsOwnerAndVanishesOnceTheOwnerLeavesItsAction) {
    atlas("aura", 200);
    auto hero = w.hero(300, 600);
    w.settle(*hero);
    Value data = Value::object({{"x", Value(20)},
                                {"y", Value(-50)},
                                {"isLockAction", Value(true)},
                                {"isLockActionShow", Value(true)}});
    auto fx = add(std::make_shared<EffectDisplay>("aura", data, hero.get()));
    w.steps(1);
    EXPECT_DOUBLE_EQ(fx->x(), hero->x() + 20);
    EXPECT_DOUBLE_EQ(fx->y(), hero->y() - 50);
    ASSERT_TRUE(fx->parent());
    // isLockAction ties the effect to the action its owner was in. A new action breaks the tie,
    // and the effect is gone within three steps, long before its 200 frames are played.
    hero->runLockAction("旋风");
    w.steps(3);
    EXPECT_FALSE(fx->parent());
    EXPECT_TRUE(fx->disposed());
}

TEST_F(EffectFixture, FrameEffectsGetTheirOwnDataAndTheFrameName) {
    atlas("puff", 3);
    auto hero = w.hero();
    Value fx = Value::object({{"name", Value("puff")},
                              {"scaleX", Value(1)},
                              {"scaleY", Value(1)},
                              {"x", Value(0)},
                              {"y", Value(0)},
                              {"gox", Value(10)},
                              {"findName", Value("cloud")},
                              {"atbottom", Value(true)}});
    Value missing = Value::object({{"name", Value("nowhere")}, {"scaleX", Value(1)}, {"scaleY", Value(1)}});
    // The same object goes in twice with an unknown atlas between. The unknown one is skipped
    // without ending the list, and the two others each get a copy of the data.
    hero->roleXmlData()->parsingEffects({fx, missing, fx});
    auto effects = w.world->getEffects();
    ASSERT_EQ(effects.size(), 2u);
    EXPECT_NE(effects[0]->objectData().identity(), effects[1]->objectData().identity());
    EXPECT_NE(effects[0]->objectData().identity(), fx.identity());
    // dqgox is written into the effect's own copy. In the shared object it would be carried over
    // to the next effect made from the same frame.
    EXPECT_FALSE(fx.objectRef().has("dqgox"));
    EXPECT_TRUE(effects[0]->objectData().objectRef().has("dqgox"));
    EXPECT_EQ(w.world->getEffectFormName("cloud", hero.get()), effects[0]);
    // The later one went beneath everything on the role layer.
    EXPECT_EQ(effects[0]->parent()->getChildIndex(effects[0].get()), 0);
}

TEST_F(EffectFixture, BeamStretchesToTheWallItsRayMeets) {
    atlas("beam", 4);
    auto hero = w.hero(300, 600);
    // The expected scale is the ray's length plus 64, over the atlas width of 100. To the right
    // 400 px are counted, so (400 + 64) / 100 = 4.64; the mirrored beam is taken as 8096 px long,
    // which gives -81.6, the minus sign being the mirroring.
    struct Case {
        double argScale, scaleX;
    } cases[] = {{1, (400.0 + 64) / 100}, {-1, -(8096.0 + 64) / 100}};
    for (auto& c : cases) {
        Value data = Value::object({{"x", Value(700)}, {"y", Value(-20)}, {"isLaunch", Value(true)}});
        auto fx = add(std::make_shared<EffectDisplay>("beam", data, hero.get(), c.argScale));
        EXPECT_NEAR(fx->scaleX(), c.scaleX, 1e-9);
        // With a nine-slice grid the middle of the picture takes the stretch and the ends keep
        // their shape, which matters at these scales.
        ASSERT_TRUE(fx->display()->scale9Grid());
        EXPECT_EQ(*fx->display()->scale9Grid(), (platform::display::Rectangle{30, 5, 47, 20}));
        fx->discarded();
    }
}

TEST_F(EffectFixture, AtlasSoundPlaysOnceWhenTheEffectStarts) {
    platform::audio::Mixer::open();
    // A reference to the game's own pointer, so effects play through the core created next. It is
    // reset at the end before the mixer closes, so that no core is left working on a closed mixer.
    auto& sounds = qxgame::core::GameCore::soundCore;
    sounds = std::make_unique<qxgame::core::SoundCore>();
    sounds->updateSound();
    w.scope.assets->sounds["whoosh"] = platform::audio::Sound::decode(testing_support::squareWav(500));
    atlas("loud", 3, "sound=\"whoosh\"");
    atlas("quiet", 3);
    auto quiet = add(std::make_shared<EffectDisplay>("quiet"));
    EXPECT_EQ(sounds->playSoundCount(), 0);
    EXPECT_FALSE(quiet->skillData()->soundChannel);
    auto loud = add(std::make_shared<EffectDisplay>("loud"));
    EXPECT_EQ(sounds->playSoundCount(), 1);
    auto channel = loud->skillData()->soundChannel;
    ASSERT_TRUE(channel);
    // Kept while the effect is in the world (the pan sets its start); fading by 0.05 a pass once
    // it has left.
    double start = channel->volume();
    // The two fading passes below take off 0.1 in all; a start above that keeps the volume from
    // reaching zero and spoiling the sums.
    ASSERT_GT(start, 0.1);
    sounds->updateSound();
    sounds->updateSound();
    EXPECT_DOUBLE_EQ(channel->volume(), start);
    loud->removeFromParent();
    sounds->updateSound();
    EXPECT_NEAR(channel->volume(), start - 0.05, 1e-9);
    // Discarding the effect does not cut the sound off: the channel goes on fading at the same
    // pace.
    loud->discarded();
    sounds->updateSound();
    EXPECT_NEAR(channel->volume(), start - 0.1, 1e-9);
    sounds.reset();
    platform::audio::Mixer::close();
}

TEST_F(EffectFixture, MissingAtlasFailsWithItsName) {
    // An unknown name is accepted by the constructor; the error comes only when the effect is
    // added to the world.
    auto fx = std::make_shared<EffectDisplay>("ghost");
    try {
        w.world->addChild(fx);
        // FAIL returns from the test and throws nothing, so the catch below cannot mistake it for
        // the expected error.
        FAIL() << "no error";
    } catch (const qxgame::debug::QXError& e) {
        EXPECT_STREQ(e.what(), "QXGameEngine:特效资源目标：ghost不存在，请检查是否有进行载入资源。");
    }
    // After the failed add the test detaches and disposes of the effect itself, so that no
    // half-built effect stays behind in the world.
    fx->removeFromParent();
    fx->dispose();
}

}  // namespace
