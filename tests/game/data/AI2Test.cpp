#include <gtest/gtest.h>

#include "game/data/AI.hpp"
#include "platform/display/Quad.hpp"
#include "platform/display/Stage.hpp"
#include "platform/runtime/Random.hpp"
#include "qxgame/core/GameCore.hpp"
#include "qxgame/display/BaseRole.hpp"
#include "qxgame/display/World.hpp"
#include "support/platform/Support.hpp"
#include "support/qxgame/FakeAssets.hpp"

using game::data::AI;
using qxgame::display::BaseRole;
namespace rt = platform::runtime;

namespace {

// Floor from 0 to 800 and from 1000 to 1920 (a gap between), a wall 1400-1440 rising 80 px
// off the floor, and a one-way platform 200-400 from y 560 to 595.
const char* kMap = R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.0" orientation="orthogonal" width="60" height="20" tilewidth="32" tileheight="32" type="adventure">
 <objectgroup name="hit_layer">
  <object id="1" x="0" y="600"><properties><property name="mode" value="not_penetrate"/></properties><polygon points="0,0 800,0 800,40 0,40"/></object>
  <object id="2" x="1000" y="600"><properties><property name="mode" value="not_penetrate"/></properties><polygon points="0,0 920,0 920,40 0,40"/></object>
  <object id="3" x="1400" y="520"><properties><property name="mode" value="not_penetrate"/></properties><polygon points="0,0 40,0 40,80 0,80"/></object>
  <object id="4" x="200" y="560"><properties><property name="mode" value="visible_stes"/></properties><polygon points="0,0 200,0 200,35 0,35"/></object>
 </objectgroup>
</map>)";

// A bare role 50 px wide that tells its hated role through the bound name the AI asks for,
// records what it plays and how often K went down, and is in the air when told.
class Mob : public BaseRole {
    MUDRIK_BINDABLE(Mob, "test.Mob")
public:
    static void bind(rt::Binding<Mob>& b) {
        b.inherit<BaseRole>();
        b.method("getHateRole", std::function<rt::Value(Mob&, rt::Args)>([](Mob& m, rt::Args) {
                     return m.hated ? rt::Value(m.hated) : rt::Value();
                 }));
    }
    Mob(int troop, double x, double y) {
        troopid = troop;
        setX(x);
        setY(y);
        attribute = std::make_shared<qxgame::data::RoleAttributeData>();
        attribute->setValue("hpmax", 100);
        attribute->setValue("hp", 100);
        auto q = platform::display::Quad::create(50, 80);
        q->setX(-25);
        q->setY(-80);
        addChild(q);
    }
    void playSkill(const std::string& name) override { played.push_back(name); }
    bool isJump() const override { return air; }
    void onDown(uint32_t key) override {
        if (key == 75) ++kPresses;
        BaseRole::onDown(key);
    }
    std::string keys() const {
        std::string k;
        for (auto [code, c] : {std::pair{65u, 'A'}, {68u, 'D'}, {87u, 'W'}, {83u, 'S'}})
            if (isKeyDown(code)) k += c;
        return k;
    }
    std::shared_ptr<BaseRole> hated;
    std::vector<std::string> played;
    bool air = false;
    int kPresses = 0;
};

// Anything whose binding chain names the flying base counts as a flying role.
class FlyMob : public Mob {
    MUDRIK_BINDABLE(FlyMob, "game.role.FlyRole")
public:
    static void bind(rt::Binding<FlyMob>& b) { b.inherit<Mob>(); }
    using Mob::Mob;
};

struct AI2 : ::testing::Test {
    testing_support::TempDir dir;
    testing_support::DataCoreScope scope{dir.path()};
    std::shared_ptr<platform::display::Stage> stage = std::make_shared<platform::display::Stage>(978, 550);
    std::shared_ptr<qxgame::display::World> world;
    std::shared_ptr<Mob> me = std::make_shared<Mob>(0, 600, 600);
    std::shared_ptr<Mob> foe = std::make_shared<Mob>(1, 500, 600);
    AI2() {
        platform::display::Stage::setCurrent(stage);
        scope.assets->addXmlText("ai2", kMap);
        world = std::make_shared<qxgame::display::World>("ai2");
        qxgame::core::GameCore::currentWorld(world);
        stage->addChild(world);
        add(me);
        add(foe);
        rt::Random::seed(11);
    }
    ~AI2() override {
        qxgame::core::GameCore::currentWorld(nullptr);
        world->removeFromParent();
        world->dispose();
        stage->dispose();
        platform::display::Stage::setCurrent(nullptr);
    }
    void add(const std::shared_ptr<Mob>& m) {
        world->addRole(m);
        world->addChild(m);
    }
    void place(Mob& m, double x, double y, bool left = false) {
        m.setX(x);
        m.setY(y);
        m.face(left);
    }
    int share(const std::function<bool()>& f, int n = 1000) {
        int yes = 0;
        for (int i = 0; i < n; ++i) yes += f();
        return yes;
    }
};

}  // namespace

TEST_F(AI2, RemoteEnemySettlesBesideTheFirstFoe) {
    struct Case {
        double s, x;
        const char* keys;
    } cases[] = {
        {50, 400, "D"},  {50, 520, "D"},  {50, 550, "A"}, {50, 600, "A"},  // s 50: the point 550
        {0, 499, "D"},   {0, 500, "A"},   {0, 501, "A"},                   // s 0: on the foe's x, left
        {-50, 420, "D"}, {-50, 580, "A"},                                  // outside the band: close in
        {-50, 520, "D"}, {-50, 480, "A"},                                  // inside: away from the foe
    };
    for (auto& c : cases) {
        me->setX(c.x);
        EXPECT_TRUE(AI::remotenemy(me, -1, c.s));
        EXPECT_EQ(me->keys(), c.keys) << "s " << c.s << " x " << c.x;
    }
    // A later foe does not count; m changes nothing.
    auto later = std::make_shared<Mob>(1, 900, 600);
    add(later);
    me->setX(700);
    EXPECT_TRUE(AI::remotenemy(me, -1, 0, 5));
    EXPECT_EQ(me->keys(), "A");
    // Losing the roll waits; no foe at all fails.
    EXPECT_TRUE(AI::remotenemy(me, 1));
    EXPECT_EQ(me->keys(), "");
    foe->troopid = later->troopid = 0;
    EXPECT_FALSE(AI::remotenemy(me, -1));
}

TEST_F(AI2, Move2TurnsAtLedgesWallsAndTheMapEnds) {
    foe->setX(5000);  // far away: the patrol sees nothing
    struct Case {
        const char* where;
        double x;
        bool left;
        const char* keys;
    } cases[] = {
        {"open ground, right", 600, false, "D"}, {"open ground, left", 600, true, "A"},
        {"ledge ahead, right", 790, false, "A"},  // 790 + 20 is over the gap
        {"ledge ahead, left", 1010, true, "D"},  {"wall ahead, right", 1390, false, "A"},
        {"wall ahead, left", 1450, true, "D"},   {"map's right end", 1830, false, "A"},
        {"map's left end", 90, true, "D"},       {"one-way platform is not a wall", 190, false, "D"},
    };
    for (auto& c : cases) {
        place(*me, c.x, 600, c.left);
        EXPECT_TRUE(AI::move2(me));
        EXPECT_EQ(me->keys(), c.keys) << c.where;
    }
}

TEST_F(AI2, JumpPressesKOnlyBeforeSolidTerrainAhead) {
    struct Case {
        const char* where;
        double x;
        bool left;
        int presses;
    } cases[] = {
        {"wall 20 ahead", 1385, false, 1},   {"wall behind", 1385, true, 0},
        {"wall ahead, left", 1455, true, 1}, {"open ground", 600, false, 0},
        {"one-way platform", 185, false, 0},
    };
    for (auto& c : cases) {
        place(*me, c.x, 600, c.left);
        me->kPresses = 0;
        EXPECT_TRUE(AI::jump(me));
        EXPECT_EQ(me->kPresses, c.presses) << c.where;
        EXPECT_FALSE(me->isKeyDown(75)) << c.where;  // pressed and released
    }
}

TEST_F(AI2, FrontEnemyDefaultsAndRings) {
    struct Case {
        double dx, dy;
        bool left, expect;
    } cases[] = {
        {0, 0, false, false},                             // level with it: dx must exceed 0
        {1, 0, false, true},     {119, 0, false, true},   // up to xz + 20 ahead
        {120, 0, false, false},  {50, -30, false, true},  // up to 30 px above
        {50, -31, false, false}, {50, 49, false, true},  {50, 50, false, false},
        {-50, 0, false, false},  {-50, 0, true, true},  // facing left looks left
        {0.9, 0, false, false},                         // cut to whole pixels
    };
    for (auto& c : cases) {
        place(*me, 600, 600, c.left);
        place(*foe, 600 + c.dx, 600 + c.dy);
        EXPECT_EQ(AI::front_enemy(me, 100, 50), c.expect) << c.dx << "," << c.dy << (c.left ? " left" : "");
    }
    place(*foe, 650, 600);
    EXPECT_FALSE(AI::front_enemy(me, 100, 50, 50));  // x2: beyond 50
    EXPECT_TRUE(AI::front_enemy(me, 100, 50, 49));
    EXPECT_TRUE(AI::enemy(me, 51, 1));
    EXPECT_FALSE(AI::enemy(me, 50, 1));
    EXPECT_TRUE(AI::octoEnemy(me, 100, 1, 49));
    EXPECT_FALSE(AI::octoEnemy(me, 100, 1, 50));
    foe->troopid = me->troopid;  // an ally is no foe
    EXPECT_FALSE(AI::enemy(me, 1000, 1000));
    EXPECT_TRUE(AI::troop(me, 1000, 1000));
}

TEST_F(AI2, AttackRollsTurnsAndStaysOnTheGround) {
    foe->setX(700);
    me->face(true);
    // yu 0 always attacks, yu 1 never; the role turns toward the last foe of the list.
    EXPECT_EQ(share([&] { return AI::attack(me, "a", 0); }, 100), 100);
    EXPECT_EQ(me->scaleX(), 1);
    EXPECT_EQ(share([&] { return AI::attack(me, "a", 1); }, 100), 0);
    add(std::make_shared<Mob>(1, 100, 600));
    EXPECT_TRUE(AI::attack(me, "b", 0));
    EXPECT_LT(me->scaleX(), 0);
    // yu 2 rolls against desire plus the hate toward the hated role.
    me->played.clear();
    EXPECT_EQ(share([&] { return AI::attack(me); }, 200), 0);  // desire 0
    me->attribute->setValue("desire", 50);
    int half = share([&] { return AI::attack(me); });
    EXPECT_GT(half, 430);
    EXPECT_LT(half, 570);
    EXPECT_EQ(me->played.back(), "普通攻击");
    me->hated = foe;  // the hated role decides the facing over the list
    EXPECT_TRUE(AI::attack(me, "c", 0));
    EXPECT_GT(me->scaleX(), 0);
    // In the air: turned but no attack; a flying role attacks there.
    me->face(true);
    me->air = true;
    me->played.clear();
    EXPECT_FALSE(AI::attack(me, "d", 0));
    EXPECT_GT(me->scaleX(), 0);
    EXPECT_TRUE(me->played.empty());
    auto bird = std::make_shared<FlyMob>(0, 600, 300);
    add(bird);
    bird->air = true;
    EXPECT_TRUE(AI::attack(bird, "e", 0));
    EXPECT_EQ(bird->played, (std::vector<std::string>{"e"}));
    // An injured role never attacks.
    me->air = false;
    me->straight = 5;
    EXPECT_FALSE(AI::attack(me, "f", 0));
    EXPECT_FALSE(AI::isJump(bird));
    EXPECT_TRUE(AI::isJump(me));
}

TEST_F(AI2, EscapeLeavesTheMapEndsFirst) {
    struct Case {
        double x, hatedX;
        bool hated;
        bool expect;
        const char* keys;
    } cases[] = {
        {50, 0, false, true, "D"},                                 // the left end needs no hated role
        {1850, 0, false, true, "A"},                               // past the map width minus 100
        {600, 0, false, false, ""},                                // in the middle: nothing to flee
        {600, 650, true, true, "A"},                               // away from it
        {600, 550, true, true, "D"}, {600, 800, true, false, ""},  // out of px
    };
    for (auto& c : cases) {
        me->move("wait");
        me->setX(c.x);
        foe->setX(c.hatedX);
        me->hated = c.hated ? foe : nullptr;
        EXPECT_EQ(AI::escape(me, 100), c.expect) << c.x;
        EXPECT_EQ(me->keys(), c.keys) << c.x;
    }
}

TEST_F(AI2, FlyClimbsAndSinksTowardTheFirstFoe) {
    auto bird = std::make_shared<FlyMob>(1, 600, 300);
    add(bird);
    bird->hated = me;
    // m 0 with a hated role: climbs while the foe is higher, else sinks; heads toward the foe.
    struct Case {
        double birdY, foeY;
        const char* keys;
    } cases[] = {
        {300, 200, "AW"},
        {300, 300, "AS"},
        {300, 500, "AS"},
        {90, 50, "AS"},  // near the top it sinks instead
    };
    me->setX(400);
    for (auto& c : cases) {
        bird->setY(c.birdY);
        me->setY(c.foeY);
        EXPECT_TRUE(AI::fly(bird, -1, 0));
        EXPECT_EQ(bird->keys(), c.keys) << c.birdY << " " << c.foeY;
    }
    // Losing the roll waits and keeps the vertical keys.
    EXPECT_TRUE(AI::fly(bird, 1, 0));
    EXPECT_EQ(bird->keys(), "S");
    // m 0 and no hated role: the distance test can never pass, so it patrols and fails.
    bird->hated = nullptr;
    me->setX(600);
    me->setY(300);
    bird->setY(300);
    EXPECT_FALSE(AI::fly(bird, -1, 0));
    EXPECT_TRUE(AI::fly(bird, -1, 70));  // the default m finds the foe beside it
}

TEST_F(AI2, ChaseEnemyPatrolsUntilAFoeComesNear) {
    foe->setX(1200);
    place(*me, 790, 600);  // at the ledge, no foe within m
    EXPECT_TRUE(AI::chaseenemy(me, -1, 0, 100));
    EXPECT_EQ(me->keys(), "A");  // move2 turned
    foe->setX(850);
    EXPECT_TRUE(AI::chaseenemy(me, -1, 0, 100));
    EXPECT_EQ(me->keys(), "D");  // remotenemy toward the foe, over the ledge
    me->hated = foe;
    foe->setX(5000);
    EXPECT_TRUE(AI::chaseenemy(me, -1, 0, 100));
    EXPECT_EQ(me->keys(), "D");
    // chase by the hated role with its own roll.
    EXPECT_TRUE(AI::chase(me, -1));
    EXPECT_EQ(me->keys(), "D");
    EXPECT_TRUE(AI::chase(me, 1));
    EXPECT_EQ(me->keys(), "");
    me->hated = nullptr;
    EXPECT_FALSE(AI::chase(me));
}

TEST_F(AI2, MoveWaitsFourStepsInFiveAndRandomAndCeshi) {
    me->setX(600);
    int waits = share([&] {
        AI::move(me);
        return me->keys().empty();
    });
    EXPECT_GT(waits, 740);
    EXPECT_LT(waits, 860);
    EXPECT_EQ(share([] { return AI::random(100); }), 0);
    EXPECT_TRUE(AI::ceshi(true));
    EXPECT_FALSE(AI::ceshi(false));
}
