/*
 * Runs each map hazard against a hero of 150 hit points and checks what it costs, when it strikes
 * and what switches it off. The fixture puts a hazard on the map and a role in the world, then
 * moves world and display clock on together, one sixtieth of a second at a time. A hurt leaves the
 * role invulnerable, so a test that expects a second hurt clears `god` first. `Water::isDown` is
 * static and outlives the actor that set it, so the drowning tests also check that it is let go.
 */
#include <gtest/gtest.h>

#include <functional>

#include "ObjectWorld.hpp"
#include "game/actor/ActorInclude.hpp"
#include "game/actor/Hazards.hpp"
#include "game/buff/AgainstPoison.hpp"
#include "game/buff/AvoidCactus.hpp"
#include "game/buff/AvoidFire.hpp"
#include "game/buff/AvoidWater.hpp"
#include "platform/anim/Juggler.hpp"
#include "platform/display/Particles.hpp"
#include "platform/display/Quad.hpp"
#include "platform/runtime/ClassRegistry.hpp"
#include "qxgame/tmx/Map.hpp"

using namespace game::actor;
using platform::anim::Juggler;

namespace {

using testing_support::HurtHero;

struct Hazards : ::testing::Test {
    testing_support::ActorWorld w;
    Hazards() {
        // One frame of 100 x 40 with its hit box, and one without any.
        w.sheets->addSheet("hazard", 1, 100, 40, "", {"hitPoint=\"0,0 100,0 100,40 0,40\""});
        w.sheets->addSheet("bare", 1, 100, 40);
        w.start();
    }
    // With `asHero` false the role is added and built but never made the world's hero, which is
    // how the tests get a monster or a bystander. At the defaults its x of 900 lies within the
    // hazard's 880 to 980.
    std::shared_ptr<HurtHero> hero(double x = 900, double y = 560, bool asHero = true) {
        auto r = std::make_shared<HurtHero>();
        r->world = w.world;
        r->setX(x);
        r->setY(y);
        w.world->addRole(r);
        r->build();
        if (asHero) w.world->role(r);
        return r;
    }
    template <class T>
    std::shared_ptr<T> place(double x = 880, double y = 500, const std::string& sheet = "hazard") {
        auto a = std::make_shared<T>(sheet);
        a->setX(x);
        a->setY(y);
        w.world->map()->addActor(a);
        return a;
    }
    // World and juggler advance in turn within each step, so delayed calls and tweens fall between
    // contacts as they would in play. 60 steps make one second on the juggler.
    void steps(int n) {
        for (int i = 0; i < n; ++i) {
            w.steps(1);
            Juggler::shared().advanceTime(1.0 / 60);
        }
    }
    // `weak_from_this` yields a usable pointer only for a hero owned by a `shared_ptr`, as
    // `hero()` makes it. Being weak, it does not let the buff keep alive the hero whose attributes
    // hold it.
    template <class B>
    static void give(HurtHero& h) {
        h.attribute->pushBuff(std::make_shared<B>("immunity", h.weak_from_this(), -1), 1);
    }
};

TEST_F(Hazards, EachTakesItsShareOfAHundredAndFiftyHitPoints) {
    struct Case {
        const char* name;
        std::function<std::shared_ptr<qxgame::display::Actor>(Hazards&)> make;
        // `steps` is the step in which the first hurt must land, `loss` the hit points that one
        // hurt takes.
        int steps, loss;
    };
    const Case cases[] = {
        {"lava", [](Hazards& t) { return t.place<Lava>(); }, 2, 7},
        {"cactus", [](Hazards& t) { return t.place<Cactus>(); }, 2, 7},
        {"thorn", [](Hazards& t) { return t.place<Thorn>(); }, 2, 7},
        {"falling stone", [](Hazards& t) { return t.place<KillStone>(); }, 2, 7},
        {"pillar",
         [](Hazards& t) {
             // A pillar must be armed with `openHurt()` before it strikes. Its hit then lands in
             // the first step, one earlier than the contact of the lava or the thorn.
             auto s = t.place<Steel>();
             s->openHurt();
             return s;
         },
         1, 15},
        // Contacts begin with the second step; the poison's after-step runs twice a step, so its
        // sixtieth contact falls 30 steps later.
        {"poison", [](Hazards& t) { return t.place<Poison>(880, 520); }, 31, 15},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto h = hero();
        auto a = c.make(*this);
        int at = 0;
        // Stops at the first hurt, so `at` holds the step that dealt it. The cap of 40 lies above
        // the slowest case, 31, and turns a hazard that never hurts into a failed check instead of
        // an endless loop.
        while (h->hurts == 0 && at < 40) {
            steps(1);
            ++at;
        }
        EXPECT_EQ(at, c.steps);
        EXPECT_EQ(h->hp(), 150 - c.loss);
        EXPECT_EQ(h->hurts, 1);
        if (std::string(c.name) == "poison") {
            // The first dose left the hero invulnerable, and without this the second could not
            // land. 29 steps pass with no new hurt, the 30th brings hit points to 150 - 2 * 15 =
            // 120.
            h->god = false;
            steps(29);
            EXPECT_EQ(h->hurts, 1);
            steps(1);
            EXPECT_EQ(h->hp(), 150 - 2 * c.loss) << "10 % every 30 steps";
        }
        // Hazard and hero both go, so that the next case, placed on the same spot, meets neither
        // an old hazard nor an invulnerable hero.
        w.world->map()->removeActor(*a);
        w.world->removeRole(*h);
        steps(1);
    }
}

TEST_F(Hazards, ImmunityBuffsSwitchThemOff) {
    {
        auto h = hero();
        give<game::buff::AvoidFire>(*h);
        auto lava = place<Lava>();
        // Five steps are enough to tell: without the buff lava, cactus and thorn hurt in the
        // second step.
        steps(5);
        EXPECT_EQ(h->hp(), 150) << "lava";
        w.world->map()->removeActor(*lava);
        w.world->removeRole(*h);
    }
    // One buff has to cover both kinds, 0 being the thorn and 1 the cactus.
    for (int kind = 0; kind < 2; ++kind) {
        auto h = hero();
        give<game::buff::AvoidCactus>(*h);
        std::shared_ptr<qxgame::display::Actor> a =
            kind ? std::shared_ptr<qxgame::display::Actor>(place<Cactus>()) : place<Thorn>();
        steps(5);
        EXPECT_EQ(h->hp(), 150) << kind;
        w.world->map()->removeActor(*a);
        w.world->removeRole(*h);
    }
    // Against poison the hero takes no poison damage but still drowns in it.
    auto h = hero();
    give<game::buff::AgainstPoison>(*h);
    // Placed at 460, the surface is 560 - 460 = 100 px above the hero's y, past the 90 px at which
    // he drowns. The damage case uses 520, only 40 px, and so never locks him.
    auto poison = place<Poison>(880, 460);
    steps(30);
    EXPECT_EQ(h->hurts, 0);
    EXPECT_TRUE(h->isLock());
    // The drowning takes 1.3 s, 78 steps, from the contact. The 30 steps before and these 80 are
    // well past it.
    steps(80);
    EXPECT_EQ(h->hp(), 0);
}

TEST_F(Hazards, WaterDrownsOnceAndMagmaKillsAtOnce) {
    auto h = hero();
    auto water = place<Water>(880, 460);
    steps(2);
    // The second step brings the contact: the water is spent, the shared flag goes up and the hero
    // is locked, but his hit points stay whole until the delayed death.
    EXPECT_TRUE(water->spent());
    EXPECT_TRUE(Water::isDown);
    EXPECT_TRUE(h->isLock());
    EXPECT_EQ(h->hp(), 150);
    // 75 steps are 1.25 s, just short of the death; the three after them make 78 steps, 1.3 s. The
    // same call that kills also has to lower `isDown`.
    steps(75);  // 1.3 s on the display clock
    EXPECT_GT(h->hp(), 0);
    steps(3);
    EXPECT_EQ(h->hp(), 0);
    EXPECT_FALSE(Water::isDown);

    // A second hero in the same water on the same visit does not drown.
    w.world->removeRole(*h);
    auto again = hero();
    // `spent()` belongs to the water and not to the hero, so a newcomer at the same depth is left
    // alone for longer than a drowning lasts.
    steps(100);
    EXPECT_EQ(again->hp(), 150);
    EXPECT_FALSE(again->isLock());

    // Not sunk 90 px deep: nothing; with AvoidWater: nothing, in water and in magma.
    w.world->map()->removeActor(*water);
    w.world->removeRole(*again);
    auto shallow = place<Water>(880, 520);
    auto dry = hero();
    steps(100);
    EXPECT_FALSE(shallow->spent());
    w.world->map()->removeActor(*shallow);
    auto deep = place<Water>(880, 460);
    give<game::buff::AvoidWater>(*dry);
    steps(100);
    EXPECT_EQ(dry->hp(), 150);
    EXPECT_FALSE(deep->spent());
    w.world->map()->removeActor(*deep);
    auto magma = place<FireWater>(880, 460);
    steps(2);
    EXPECT_EQ(dry->hp(), 150);
    w.world->map()->removeActor(*magma);
    w.world->removeRole(*dry);
    auto burnt = hero();
    // Protection from fire does not help against magma, while the water buff above did. Death
    // comes within two steps instead of 78 later, and `isDown` is never left raised.
    give<game::buff::AvoidFire>(*burnt);
    auto magma2 = place<FireWater>(880, 460);
    steps(2);
    EXPECT_EQ(burnt->hp(), 0);
    EXPECT_TRUE(burnt->isLock());
    EXPECT_FALSE(Water::isDown);
}

TEST_F(Hazards, AWaterLeavingWithItsDeathPendingLetsThePlatformGo) {
    auto h = hero();
    auto water = place<Water>(880, 460);
    steps(2);
    ASSERT_TRUE(Water::isDown);
    // The local pointer keeps the water alive after its removal, so no destructor can have lowered
    // the flag by the time it is checked. `dispose()` has to leave it down and cancel the pending
    // death as well.
    w.world->map()->removeActor(*water);
    water->dispose();
    EXPECT_FALSE(Water::isDown);
    // 100 steps outlast the 78 after which the cancelled death would have struck.
    steps(100);
    EXPECT_EQ(h->hp(), 150) << "the death step went with the water";
}

TEST_F(Hazards, AnOpenedCactusIsHarmlessAtOnceAndHurtsAgainOnlyWhenUp) {
    auto cactus = place<Cactus>();
    // Each call moves the cactus by 2 px, 500 to 502 here and back to 500 below. The harm ends
    // with the first call down and returns only when the starting height is reached again.
    cactus->onSwitch(true);
    EXPECT_FALSE(cactus->isCanHit());
    EXPECT_EQ(cactus->y(), 502);
    auto h = hero();
    steps(3);
    EXPECT_EQ(h->hp(), 150);
    cactus->onSwitch(false);
    EXPECT_EQ(cactus->y(), 500);
    EXPECT_TRUE(cactus->isCanHit());
    // 30 calls are more than the way down needs; `y` must stop at `posy1` and not run past it. A
    // single call back up then leaves the cactus short of the top and still harmless.
    for (int i = 0; i < 30; ++i) cactus->onSwitch(true);
    EXPECT_EQ(cactus->y(), cactus->posy1);
    cactus->onSwitch(false);
    EXPECT_FALSE(cactus->isCanHit()) << "still sinking back up";
}

TEST_F(Hazards, APillarHitsAMonsterForNothingOnce) {
    auto player = hero(200, 560);
    // This role is not the world's hero, so the pillar's hit counts as a hurt but takes no hit
    // points. The player stands at 200, far from the pillar's 880 to 980.
    auto monster = hero(900, 560, false);
    auto pillar = place<Steel>();
    pillar->openHurt();
    EXPECT_FALSE(pillar->isThrough());
    steps(1);
    EXPECT_EQ(monster->hp(), 150);
    EXPECT_EQ(monster->hurts, 1);
    // The one hit disarms the pillar and makes it passable again.
    EXPECT_FALSE(pillar->isHurt);
    EXPECT_TRUE(pillar->isThrough());
    // Invulnerability is lifted so that the missing second hurt can only be due to the disarmed
    // pillar.
    monster->god = false;
    steps(3);
    EXPECT_EQ(monster->hurts, 1);
    EXPECT_EQ(player->hp(), 150);
}

TEST_F(Hazards, FireballsFallAtTheHeroAndHangDuringAStory) {
    auto h = hero(900, 560);
    auto ball = std::make_shared<FireBall>();
    ball->addChild(platform::display::Quad::create(40, 40));
    w.world->map()->addActor(ball);
    EXPECT_EQ(ball->y(), 0);
    // The start is spread around the hero's x less his y, 900 - 560 = 340. A distance of 0 to 300
    // px to either side passes, so x may be anything from 40 to 640.
    EXPECT_NEAR(std::fabs(ball->x() - (900 - 560)), 150, 150);
    steps(3);
    EXPECT_GT(ball->y(), 0);
    // 40 is the leftmost possible start, so being strictly beyond it means that even such a ball
    // has moved right.
    EXPECT_GT(ball->x(), 900 - 560 - 300);

    // While the story runs the ball must keep its exact position, hence the comparison without
    // tolerance.
    w.world->poltSystem->isRuning = true;
    double x = ball->x(), y = ball->y();
    steps(10);
    EXPECT_EQ(ball->x(), x);
    EXPECT_EQ(ball->y(), y);
    w.world->poltSystem->isRuning = false;

    // Into the hero: 30 of 150, a burst of the demo's "boom" for a quarter second, a restart at
    // the top, then it holds still for 2 s.
    w.sheets->addXmlText("boom",
                         testing_support::readText(std::string(MUDRIK_DEMO_ASSETS) + "/effect/boom.pex"));
    w.sheets->addSheet("fog", 1, 16, 16);
    // Counts the world's direct children that are particle systems; the cast gives null for any
    // other child, which adds 0.
    auto bursts = [this] {
        int n = 0;
        for (int i = 0; i < w.world->numChildren(); ++i)
            n += dynamic_cast<platform::display::ParticleSystem*>(w.world->getChildAt(i)) != nullptr;
        return n;
    };
    h->setX(ball->x() + 5);  // the ball is turned a quarter back: its picture lies above it
    h->setY(ball->y() - 5);
    steps(1);
    EXPECT_EQ(h->hp(), 120);
    EXPECT_EQ(ball->y(), 0);
    EXPECT_TRUE(ball->held());
    EXPECT_EQ(bursts(), 1);
    // 20 steps are 0.33 s, past the burst's 0.25 s. With the next 105 they make 125 steps, 2.08 s,
    // just beyond the 2 s hold.
    steps(20);
    EXPECT_EQ(bursts(), 0) << "the burst goes after 0.25 s";
    steps(105);
    EXPECT_FALSE(ball->held());
}

TEST_F(Hazards, MovingHazardsKeepTheirCycles) {
    auto h = hero(200, 560);
    // The spiked fence stands for 4 s, sinks by its height in 1 s, rises in 0.3 s 4 s later.
    auto fence = place<BarbedFence>(880, 500);
    // 235 steps, five short of the moment when the fence starts to sink.
    steps(4 * 60 - 5);
    EXPECT_EQ(fence->y(), 500);
    // Brings the total to 302: 240 standing, 60 sinking and two to spare. The fence is 40 px high,
    // so it ends at 540.
    steps(5 + 60 + 2);
    EXPECT_NEAR(fence->y(), 540, 0.5);
    // The 4 s until the rise count from the start of the sinking, hence the minus 60. The rise
    // runs from step 480 to 498, and this ends at 502.
    steps(4 * 60 - 60 + 18 + 2);
    EXPECT_NEAR(fence->y(), 500, 0.5);
    // The sea urchin rests 100 steps, sinks 10 px over 100, comes back over the next 100.
    auto urchin = place<SeaUrchin>(600, 500);
    steps(1);
    double top = urchin->y();
    // With the first step this makes 99, the last of the rest. The next two checks fall at 199 and
    // 299, one step before each turn.
    steps(98);
    EXPECT_NEAR(urchin->y(), top, 0.2);
    steps(100);
    EXPECT_NEAR(urchin->y(), top + 10, 0.5);
    steps(100);
    EXPECT_NEAR(urchin->y(), top, 0.5);
    // The stone hangs until the hero comes within 32 px, then falls and is gone 0.6 s later.
    auto stone = place<KillStone>(400, 300);
    steps(10);
    EXPECT_EQ(stone->y(), 300);
    // 20 px from the stone at 400, inside its 32 px; at 200 he was far outside.
    h->setX(420);
    size_t pending = Juggler::shared().size();
    steps(10);
    EXPECT_GT(stone->y(), 300);
    EXPECT_LE(Juggler::shared().size(), pending + 1) << "the hide is armed once, not once a step";
    EXPECT_TRUE(stone->show);
    // The hero leaves, yet the stone must still vanish: 10 + 30 steps are 0.67 s, past its 0.6 s.
    h->setX(200);
    steps(30);
    EXPECT_FALSE(stone->show);
    // The spiny weed stands fixed until the first hit drops it; hits never break it.
    auto weed = place<Cactus2>(1200, 300);
    steps(10);
    EXPECT_EQ(weed->y(), 300);
    for (int i = 0; i < 3; ++i) weed->onBeHit(qxgame::display::DamageHit{});
    steps(10);
    EXPECT_GT(weed->y(), 300);
    EXPECT_TRUE(weed->show);
}

TEST_F(Hazards, NothingHappensWithoutAHeroAndAFrameWithoutAHitPolygonIsNamed) {
    // The capture has to stand before the actor is placed, as the line about the missing polygon
    // is written during placing.
    testing_support::TraceCapture log;
    auto bare = place<Lava>(880, 500, "bare");
    EXPECT_FALSE(bare->body());
    EXPECT_TRUE(log.contains("地图物件没有碰撞多边形")) << "no line";
    EXPECT_TRUE(log.contains("bare"));
    // A role stands among the hazards, but the world has no hero, so nothing may hurt or lock it.
    // 70 steps go well past the poison's first dose at 31.
    auto lonely = hero(900, 560, false);
    place<Lava>();
    place<Thorn>();
    place<Poison>(880, 460);
    place<KillStone>();
    auto ball = std::make_shared<FireBall>();
    w.world->map()->addActor(ball);
    steps(70);
    EXPECT_EQ(lonely->hp(), 150);
    EXPECT_FALSE(lonely->isLock());
}

TEST(HazardClasses, RegisteredByFullName) {
    // The names are looked up in a global registry, so registration has to come first. The `isA`
    // checks cover the base classes registered with them: poison counts as water and the fence as
    // a thorn.
    registerActorClasses();
    auto& r = platform::runtime::ClassRegistry::global();
    for (const char* n : {"Water", "Poison", "FireWater", "Lava", "FireBall", "Cactus", "Cactus2", "Thorn",
                          "DThorn", "BarbedFence", "SeaUrchin", "KillStone", "Steel", "Cage"}) {
        std::string name = std::string("game.actor.") + n;
        EXPECT_TRUE(r.has(name)) << name;
    }
    EXPECT_TRUE(r.isA("game.actor.Poison", "game.actor.Water"));
    EXPECT_TRUE(r.isA("game.actor.BarbedFence", "game.actor.Thorn"));
}

}  // namespace
