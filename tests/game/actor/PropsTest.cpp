/*
 * Runs the use hook for props, and the placed actors themselves, in a live world to check
 * placement, limits, blasts, the fuse and movement. Rows built in memory go through
 * ActorBuilder::create, and the results are read back from the map's npc list, the effects, the
 * tips and the story flags. Two clocks matter: w->steps moves the world and its bodies, while
 * Juggler::shared().advanceTime drives the fade-in and the fuse, so a check must advance the clock
 * its effect runs on.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "ObjectWorld.hpp"
#include "game/actor/ActorInclude.hpp"
#include "game/actor/Box.hpp"
#include "game/actor/Platforms.hpp"
#include "game/actor/Props.hpp"
#include "game/buff/ImpetusBuff.hpp"
#include "game/data/Game.hpp"
#include "game/data/GameBagData.hpp"
#include "game/data/GameHooks.hpp"
#include "game/data/StoryFlags.hpp"
#include "platform/anim/Juggler.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/display/EffectDisplay.hpp"
#include "qxgame/display/EventDisplay.hpp"
#include "qxgame/tmx/Map.hpp"

using namespace game::actor;
using game::data::Game;
using platform::anim::Juggler;

namespace {

struct Props : testing_support::ObjectWorld {
    std::shared_ptr<testing_support::HurtHero> hero;
    pugi::xml_document rows;
    Props() {
        // Rows name their class as a string, so the classes are registered before a test hands a
        // row to ActorBuilder.
        registerActorClasses();
        // Four corners of a box 40 wide and 30 high, with its bottom edge at y 0.
        const std::string box = "hitPoint=\"-20,-30 20,-30 20,0 -20,0\"";
        addNamedSheet("common_sprites", {"ball", "bread", "rice_bomb_1", "tofu"}, {box, box, box, box});
        for (const char* fx : {"riceball_boom", "items_effect", "cucumber_effect"}) addNamedSheet(fx, {"f0"});
        hero = heroAt(400, 590);
        // The blast test expects hurt 30 with this power of 10.
        hero->attribute->set("power", 10);
        // row() appends to document_element(), so this root has to exist first.
        rows.append_child("data");
    }
    // A prop's row as the props table hands it to the use hook.
    pugi::xml_node row(const std::string& id, const std::string& type, const std::string& src = "") {
        // The returned node is a handle into rows and stays valid only as long as the fixture's
        // document does.
        auto r = rows.document_element().append_child("item");
        r.append_attribute("id") = id.c_str();
        r.append_attribute("type") = type.c_str();
        r.append_attribute("src") = src.c_str();
        return r;
    }
    size_t actors() { return w->world->map()->getNpcs().size(); }
    int effects(const std::string& name) {
        int n = 0;
        // The comparison adds 1 for a match and 0 otherwise.
        for (auto& e : w->world->getEffects()) n += e->targetName() == name;
        return n;
    }
    template <class T>
    std::vector<std::shared_ptr<T>> named(const std::string& name) {
        // The result shares ownership, so an actor that has since left the map stays alive while
        // the caller keeps the vector.
        std::vector<std::shared_ptr<T>> out;
        for (auto& a : w->world->map()->getNpcs())
            if (auto t = std::dynamic_pointer_cast<T>(a); t && t->getName() == name) out.push_back(t);
        return out;
    }
};

TEST_F(Props, UsingARowAppliesItOrPlacesItsClass) {
    // The campfire below is expected at the first two values of this state.
    game->scene.hero = game::data::HeroState{400, 590, 1, 150};
    int grids = Game::bagData->gridNum();
    ActorBuilder::create(row("8001", "4"));
    EXPECT_EQ(Game::bagData->gridNum(), grids + 1);
    EXPECT_EQ(tips().back(), "扩充背包1个位置");
    ActorBuilder::create(row("4027", "4"));
    EXPECT_TRUE(game->scene.has("campfire @ 400,590"));
    ActorBuilder::create(row("4001", "4", "game.actor.Bomb"));  // a usable prop never places
    // Counted here so that the next three rows can be shown to add no actor: one names an unknown
    // class, one has type 6 and one has an empty src.
    size_t before = actors();
    ActorBuilder::create(row("5001", "5", "game.actor.Missing"));
    ActorBuilder::create(row("5001", "6", "game.actor.Bomb"));
    ActorBuilder::create(row("5001", "5", ""));
    EXPECT_EQ(actors(), before);

    // With scaleX -1 forward is to the left, so the 30 px offset is subtracted: 400 - 30 = 370,
    // and the y is 590 - 25 = 565.
    hero->setScaleX(-1);
    ActorBuilder::create(row("4014", "5", "game.actor.JumpBox"));
    ASSERT_EQ(actors(), before + 1);
    auto placed = std::dynamic_pointer_cast<JumpBox>(w->world->map()->getNpcs().back());
    ASSERT_TRUE(placed);
    EXPECT_EQ(placed->x(), 400 - 30) << "forward is the hero's way";
    EXPECT_EQ(placed->y(), 590 - 25);
    EXPECT_EQ(placed->scaleX(), -1);
    EXPECT_EQ(placed->alpha(), 0);
    // The fade from 0 to 1 runs on the juggler, so stepping the world would not be the way to
    // finish it.
    Juggler::shared().advanceTime(0.25);
    EXPECT_EQ(placed->alpha(), 1);
    w->world->map()->removeActor(*placed);
    w->steps(1);
    EXPECT_EQ(effects("items_effect"), 1);
}

TEST_F(Props, ASecondBreadTakesTheFirstsPlaceAndAFourthTofuTheOldests) {
    ActorBuilder::create(row("4019", "5", "game.actor.Bread"));
    auto first = named<Bread>("bread");
    ASSERT_EQ(first.size(), 1u);
    ActorBuilder::create(row("4019", "5", "game.actor.Bread"));
    auto now = named<Bread>("bread");
    ASSERT_EQ(now.size(), 1u);
    // first still owns the old bread, so its address cannot be reused and differing pointers
    // really mean a new actor.
    EXPECT_NE(now[0], first[0]);
    EXPECT_EQ(effects("cucumber_effect"), 3);

    std::vector<std::shared_ptr<Tofu>> placed;
    for (int i = 0; i < 4; ++i) {
        ActorBuilder::create(row("4018", "5", "game.actor.Tofu"));
        // The actor just placed is the last in the npc list. Keeping it here lets the survivors be
        // matched by identity.
        placed.push_back(std::dynamic_pointer_cast<Tofu>(w->world->map()->getNpcs().back()));
    }
    auto tofus = named<Tofu>("tofu");
    ASSERT_EQ(tofus.size(), 3u);
    // Of four placed, index 0 is gone and 1, 2 and 3 remain in placing order.
    EXPECT_EQ(tofus[0], placed[1]);
    EXPECT_EQ(tofus[2], placed[3]);
}

TEST_F(Props, TheBlastKnocksWhatStandsNearAndBreaksWalls) {
    hero->setX(100);  // out of reach
    auto bomb = std::make_shared<Bomb>();
    bomb->setX(558);
    bomb->setY(590);
    w->world->map()->addActor(bomb);
    // Adding the bomb to the map moves it: 558 + 42 = 600. A test that wants it at a given x must
    // subtract 42 first.
    EXPECT_EQ(bomb->x(), 600) << "42 px before the hero";
    EXPECT_EQ(bomb->hurt, 30);
    auto b = bomb->bounds();
    // The cases are offsets from the middle of the bomb's bottom edge, so they do not depend on
    // the size of its picture.
    double cx = b.x + b.width / 2, bottom = b.y + b.height;
    struct Case {
        const char* what;
        double dx, dy;
        // knocked and hurt are separate because an invulnerable role is still thrown back but
        // keeps its 150 hp.
        bool god, knocked, hurt;
    };
    // The reach ends between 149 and 150 px. It is measured per axis: the role at -149, -149 is
    // about 211 px away in a straight line and is still hit.
    const Case cases[] = {{"right beside", 100, 0, false, true, true},
                          {"left, above", -149, -149, false, true, true},
                          {"150 px off", 150, 0, false, false, false},
                          {"invulnerable", 50, 0, true, true, false}};
    std::vector<std::shared_ptr<testing_support::HurtHero>> roles;
    for (auto& c : cases) {
        roles.push_back(heroAt(cx + c.dx, bottom + c.dy, false));
        roles.back()->god = c.god;
    }
    // The player's own hero standing in the blast is not shown on the enemy bar.
    auto own = heroAt(cx - 20, bottom, false);
    own->setTargetName("gqq1");
    std::vector<platform::runtime::HostObject*> shown;
    // The hook refers to the local vector, so it may be called only while this test body runs. The
    // raw pointers serve for comparing identity.
    game::data::hooks().hitRole = [&](std::shared_ptr<platform::runtime::HostObject> o) {
        shown.push_back(o.get());
    };
    // One wall stands 20 px from the bomb's x of 600, the other 300 px, well past the reach found
    // above.
    auto near = place<Wood>("common_sprites", "wall_near", 620, 590);
    auto far = place<Wood>("common_sprites", "wall_far", 900, 590);
    std::string nearFlag = near->getSaveName(), farFlag = far->getSaveName();
    bomb->attack();
    for (size_t i = 0; i < roles.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        auto& r = *roles[i];
        EXPECT_EQ(r.hp(), cases[i].hurt ? 150 - 30 : 150);
        EXPECT_EQ(r.blow, cases[i].knocked);
        EXPECT_EQ(std::count(shown.begin(), shown.end(), &r), cases[i].knocked ? 1 : 0) << "on the enemy bar";
        if (!cases[i].knocked) continue;
        // The throw points away from the blast: dx 100 gives 6 and dx -149 gives -6. The upward
        // part and straight are the same on both sides.
        EXPECT_EQ(r.beHitX, cases[i].dx > 0 ? 6 : -6);
        EXPECT_EQ(r.beHitY, 12);
        EXPECT_EQ(r.straight, 60);
    }
    EXPECT_EQ(hero->hp(), 150);
    EXPECT_TRUE(own->blow);
    EXPECT_EQ(std::count(shown.begin(), shown.end(), own.get()), 0);

    // The world's hero is left alone while it lies dead.
    hero->setX(cx + 20);
    // Now well inside the reach, 20 px to the side, so only being dead can spare the hero.
    hero->setY(bottom);
    hero->actionName("死亡");
    // Cleared so that a true value afterwards could come only from the second attack.
    hero->blow = false;
    bomb->attack();
    EXPECT_FALSE(hero->blow);
    EXPECT_EQ(hero->hp(), 150);
    // A broken wall is recorded under its save name and leaves the map; the far one does neither.
    EXPECT_TRUE(game::data::storyFlags().hasEvent(nearFlag));
    EXPECT_FALSE(game::data::storyFlags().hasEvent(farFlag));
    EXPECT_TRUE(named<Wood>("wall_near").empty());
    EXPECT_EQ(named<Wood>("wall_far").size(), 1u);
}

TEST_F(Props, TheFuseBurnsThreeSecondsOnTheDisplayClock) {
    hero->actionName("死亡");  // a dead hero is not blasted
    auto bomb = std::make_shared<Bomb>();
    // Allows for the 42 px shift on adding, so the bomb ends up at the hero's x of 400.
    bomb->setX(400 - 42);
    bomb->setY(590);
    w->world->map()->addActor(bomb);
    auto quiet = std::make_shared<Bomb>();
    w->world->map()->addActor(quiet);
    // 179 steps of 1/60 s make about 2.98 s, just short of the fuse. The 1/30 s further down
    // brings it to about 3.02 s.
    for (int i = 0; i < 179; ++i) Juggler::shared().advanceTime(1.0 / 60);
    EXPECT_TRUE(bomb->parent());
    EXPECT_NE(bomb->display()->color(), 0xFFFFFFu) << "reddening";
    w->world->map()->removeActor(*quiet);
    quiet->dispose();  // gone before its time: never goes off
    Juggler::shared().advanceTime(1.0 / 30);
    w->steps(1);
    EXPECT_FALSE(bomb->parent());
    // Two bombs were lit, so a count of one also proves that the disposed bomb stayed silent.
    EXPECT_EQ(effects("riceball_boom"), 1);
    EXPECT_EQ(hero->hp(), 150);
}

}  // namespace

namespace {

TEST_F(Props, ABoulderMovesOnlyWithTheImpetusBuffOrWhenAllowed) {
    auto stone = place<Stone>("common_sprites", "rock", 700, 590);
    w->steps(1);
    EXPECT_FALSE(stone->body()->movable());
    stone->hasMove = true;
    w->steps(1);
    EXPECT_TRUE(stone->body()->movable());
    // The stop flag wins over hasMove here and over the hero's buff at the end of the test.
    stone->isStopMove = true;
    w->steps(1);
    EXPECT_FALSE(stone->body()->movable());
    // Both flags are cleared so that the buff alone can account for the next change.
    stone->hasMove = false;
    stone->isStopMove = false;
    hero->attribute->pushBuff(std::make_shared<game::buff::ImpetusBuff>("push", hero->weak_from_this(), -1),
                              1);
    w->steps(1);
    EXPECT_TRUE(stone->body()->movable());
    stone->isStopMove = true;
    w->steps(1);
    EXPECT_FALSE(stone->body()->movable());
}

// A box pushed onto the event rectangle of its own name is remembered there, and found there again
// on the next visit; anywhere else it is not remembered.
TEST_F(Props, ABoxOnItsOwnRectangleIsFoundThereOnTheNextVisit) {
    using platform::runtime::Value;
    // Makes a rectangle spanning x 640 to 720 and y 530 to 590. The lambda reads w through this at
    // each call, so it also works after the map is reopened.
    auto rect = [this] {
        auto e = std::make_shared<qxgame::display::EventDisplay>(Value::object(
            {{"instanceName", "crate"}, {"x", 640}, {"y", 530}, {"width", 80}, {"height", 60}}));
        e->world = w->world;
        w->world->addChild(e);
        w->world->addUpdateList(e);
    };
    rect();
    auto box = place<Box>("common_sprites", "crate", 500, 590);
    w->steps(5);
    const std::string key = "point_campsite_crate";
    EXPECT_TRUE(qxgame::core::DataCore::getArray(key).isNullish()) << "not on its rectangle yet";
    box->body()->setVelocity({1200, 0});
    double before = box->x();
    w->steps(1);
    // The distance of the first step is the yardstick: the second step must cover less, which
    // shows that the speed is being lost.
    double first = box->x() - before;
    w->steps(1);
    EXPECT_LT(box->x() - before - first, first) << "a pushed box slides to a stop";
    w->steps(60);
    EXPECT_TRUE(qxgame::core::DataCore::getArray(key).isNullish()) << "short of its rectangle";
    // 680 is the middle of the rectangle. The body is moved rather than the picture, because the
    // body carries the box's position.
    box->body()->setPosition({680, box->y()});  // pushed the rest of the way
    w->steps(5);
    // Taken from the settled box instead of assuming 680, since the steps may still move it.
    double restX = box->x();
    Value saved = qxgame::core::DataCore::getArray(key);
    ASSERT_TRUE(saved.isArray());
    EXPECT_NEAR(platform::runtime::toNumber(saved.arrayRef()[0]), restX, 1);

    open("campsite");
    rect();
    // Placed at the old 500 on purpose: ending at restX can then come only from the saved point.
    auto again = place<Box>("common_sprites", "crate", 500, 590);
    w->steps(1);
    EXPECT_NEAR(again->x(), restX, 1);
}

TEST_F(Props, ASnowballRollsAsOneCircle) {
    auto ball = place<Snowball>("common_sprites", "snow", 700, 500);
    ASSERT_TRUE(ball->body());
    // A single shape with a radius, not a polygon from the sheet, is what lets the ball roll.
    ASSERT_EQ(ball->body()->shapes().size(), 1u);
    EXPECT_EQ(ball->body()->shapes()[0].radius(), 47);
    ball->body()->setRotation(0.5);
    w->steps(1);
    // Picture and body angles are compared without conversion, so both must use the same unit.
    EXPECT_NEAR(ball->display()->rotation(), ball->body()->rotation(), 1e-6) << "the picture rolls with it";
}

}  // namespace
