/*
 * Runs a world on a flat test map, one hand-made step at a time, and checks what the steps do to
 * roles, bodies, camera and HUD. The fixture hangs the world under a root sprite on a stage and
 * puts in a manual clock, so time moves only when a test moves it. Small subclasses write tags
 * into a shared log from their hooks, and the order of the tags is the order of the step. Static
 * state such as the current world, the frame rate and the key core is put back after use, because
 * later tests in the same process would see it.
 */
#include <gtest/gtest.h>

#include "platform/display/Sprite.hpp"
#include "platform/display/Stage.hpp"
#include "platform/physics/Shape.hpp"
#include "platform/render/Painter.hpp"
#include "platform/runtime/ClassRegistry.hpp"
#include "platform/runtime/Random.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/core/GameCore.hpp"
#include "qxgame/data/GameTroopData.hpp"
#include "qxgame/debug/QXError.hpp"
#include "qxgame/display/Actor.hpp"
#include "qxgame/display/BaseRole.hpp"
#include "qxgame/display/TextureUIText.hpp"
#include "qxgame/display/World.hpp"
#include "qxgame/display/WorldState.hpp"
#include "qxgame/event/GameEvents.hpp"
#include "qxgame/tmx/Map.hpp"
#include "support/platform/Support.hpp"
#include "support/qxgame/FakeAssets.hpp"

using namespace qxgame::display;
using platform::runtime::Value;

namespace {
std::vector<std::string>* traceLog = nullptr;

// A role with a 40x80 box body standing on its feet.
class BoxRole : public BaseRole {
public:
    explicit BoxRole(bool gravity = true) {
        isCanHit(true);
        isGravMode(gravity);
    }
    // The origin is at the feet, so a role at rest has the y of the surface it stands on; that is
    // why the landing tests compare y with 600 and 400.
    void build() { createBody({{-20, -80}, {20, -80}, {20, 0}, {-20, 0}}); }
    void onFrame() override {
        BaseRole::onFrame();
        if (traceLog) traceLog->push_back("role");
    }
};

class Ref : public DisplayObjectContainer {
public:
    std::string tag;
    void onFrame() override {
        if (traceLog) traceLog->push_back(tag + ".frame");
    }
    void onFrameAfter() override {
        if (traceLog) traceLog->push_back(tag + ".after");
    }
    void onSUpdate() override {
        if (traceLog) traceLog->push_back(tag + ".second");
    }
};

// preContact is made public so that a test can hand in a single contact without waiting for the
// physics to find one. onFrame logs after the base call, so "world.hook" stands behind what the
// base logged in it.
class TracedWorld : public World {
public:
    using World::preContact;
    using World::World;
    void onFrame() override {
        World::onFrame();
        if (traceLog) traceLog->push_back("world.hook");
    }
};

class Npc : public Actor {
public:
    Npc() { setPolt(Value::array({Value::object()})); }
    // Only the horizontal distance counts, and exactly 100 is already too far.
    bool cheakCanMessage(BaseRole& r) override { return std::fabs(r.x() - x()) < 100; }
};

struct WorldFixture : ::testing::Test {
    testing_support::ManualClockScope clock;
    testing_support::TempDir dir;
    // Needs dir to exist, whose path it takes: members are constructed in the order they are
    // declared.
    testing_support::DataCoreScope scope{dir.path()};
    std::shared_ptr<platform::display::Stage> stage = std::make_shared<platform::display::Stage>(978, 550);
    std::shared_ptr<platform::display::Sprite> root = std::make_shared<platform::display::Sprite>();
    std::shared_ptr<TracedWorld> world;
    std::vector<std::string> log;
    WorldFixture() {
        platform::display::Stage::setCurrent(stage);
        stage->addChild(root);
        scope.assets->addXmlFile("world/tmx/flat.tmx");
        world = std::make_shared<TracedWorld>("flat");
        qxgame::core::GameCore::currentWorld(world);
        root->addChild(world);
        traceLog = &log;
    }
    ~WorldFixture() override {
        // The log is a member, so the global pointer has to be cleared before it is destroyed;
        // hooks that run during the disposal below then write nothing.
        traceLog = nullptr;
        // One test puts a 30 fps source here; left in place, it would double the logic steps of
        // the tests after it.
        qxgame::core::GameRenderCore::nativeFrameRate = nullptr;
        qxgame::core::GameCore::currentWorld(nullptr);
        world->removeFromParent();
        world->dispose();
        stage->dispose();
        platform::display::Stage::setCurrent(nullptr);
    }
    std::shared_ptr<BoxRole> addBox(double x, double y) {
        auto r = std::make_shared<BoxRole>();
        r->world = world;
        r->setX(x);
        r->setY(y);
        world->addRole(r);
        r->build();
        return r;
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) {
            // The clock moves before the update, so 60 steps make one second for the logic and for
            // the 1 Hz ticker alike.
            clock.advance(1.0 / 60);
            platform::runtime::Event e("enterFrame");
            world->onFrameUpdate(&e);
        }
    }
};
}  // namespace

TEST_F(WorldFixture, LevelFromTheMap) {
    auto& map = *world->map();
    EXPECT_EQ(map.getWidth(), 1280);
    EXPECT_EQ(map.getHeight(), 640);
    EXPECT_EQ(map.terrainBodies().size(), 4u);  // two pieces and two walls
    EXPECT_TRUE(map.terrainBodies()[1]->userData.isThrough);
    EXPECT_FALSE(map.terrainBodies()[0]->userData.isThrough);
    ASSERT_EQ(map.eventDisplays().size(), 1u);
    EXPECT_EQ(map.eventDisplays()[0]->getName(), "gate");
    EXPECT_EQ(world->worldType(), "adventure");
}

TEST_F(WorldFixture, StepOrderPauseGateAndTheSecondTicker) {
    auto a = std::make_shared<Ref>();
    a->tag = "a";
    world->addUpdateList(a);
    addBox(100, 500);
    log.clear();
    steps(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a.frame", "role", "a.second", "world.hook", "a.after"}));
    log.clear();
    steps(1);  // the 1 Hz ticker grants nothing within the second
    EXPECT_EQ(log, (std::vector<std::string>{"a.frame", "role", "world.hook", "a.after"}));
    world->pause();
    log.clear();
    // Two seconds pass during the pause, yet no "a.second" is logged: the gate ends the step
    // before the ticker is asked. The tick that is due by then shows up after the resume.
    clock.advance(2);
    steps(3);
    EXPECT_EQ(log, (std::vector<std::string>{"a.frame", "a.frame", "a.frame"}));  // nothing past the gate
    world->resume();

    // At 30 native frames a second one update has to run the logic twice to keep 60 steps a
    // second, hence two of "role" and "a.after" below.
    qxgame::core::GameRenderCore::nativeFrameRate = [] { return 30; };
    log.clear();
    steps(1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "role"), 2);
    EXPECT_EQ(std::count(log.begin(), log.end(), "a.after"), 2);
    EXPECT_EQ(std::count(log.begin(), log.end(), "a.second"), 1);  // asked twice, granted once
}

TEST_F(WorldFixture, FadeCoverGoesInTheEleventhStep) {
    steps(10);
    EXPECT_TRUE(world->hasFadeCover());
    steps(1);
    EXPECT_FALSE(world->hasFadeCover());
}

TEST_F(WorldFixture, DiscardedWorldGoesAtTheEndOfTheStep) {
    world->discarded();
    EXPECT_TRUE(world->parent());
    // Disposing in the middle of a step is refused with an error; the flag is set by hand to stand
    // for a running step.
    EXPECT_THROW(
        {
            world->inFrame = true;
            world->dispose();
        },
        qxgame::debug::QXError);
    world->inFrame = false;
    steps(1);
    EXPECT_FALSE(world->parent());
    EXPECT_TRUE(world->disposed());
}

TEST_F(WorldFixture, BodiesLandPassOneWayAndFallThroughWhenSunk) {
    auto r = addBox(100, 500);
    steps(90);
    EXPECT_NEAR(r->y(), 600, 2);  // on the floor

    auto up = addBox(500, 580);
    // y grows downwards, so this throws the role up, and the smallest y seen is its highest point.
    up->body()->setVelocity({0, -2500});
    double highest = up->y();
    for (int i = 0; i < 30; ++i) {
        steps(1);
        highest = std::min(highest, up->y());
    }
    EXPECT_LT(highest, 380);  // up through the one-way piece from below
    steps(120);
    EXPECT_NEAR(up->y(), 400, 2);  // and standing on it

    auto side = addBox(380, 420);  // beside the piece
    side->body()->setVelocity({600, 0});
    steps(10);
    EXPECT_GT(side->x(), 420);  // passes a side contact

    auto sunk = addBox(600, 425);  // 25 px into the piece
    // The one-way piece holds only what comes onto its top from above. Feet at 425 are already
    // below the top at 400, so the role falls on to the floor.
    steps(60);
    EXPECT_NEAR(sunk->y(), 600, 2);
}

// A role touching a floor from above lands only once it falls: at the top of its jump (counter 0)
// the contact leaves it in the air.
TEST_F(WorldFixture, LandingContactNeedsAFallingRole) {
    struct Case {
        int jumpMath;
        bool lands;
    } cases[] = {{1, false}, {0, false}, {-1, true}};
    auto floor = platform::physics::Body::create(platform::physics::BodyType::Static);
    for (auto c : cases) {
        auto r = addBox(100, 300);
        r->jumpBoolean(true);
        r->jumpMath = c.jumpMath;
        auto& body = *r->body();
        platform::physics::PreContact pc{
            body, *floor, body, *floor, {0, 1}, platform::physics::Interaction::Collision, false};
        world->preContact(pc);
        EXPECT_EQ(r->jumpBoolean(), !c.lands) << "jumpMath " << c.jumpMath;
        // Takes the role out in the step that follows, so that the next case starts with its own
        // role only.
        r->discarded();
        steps(1);
    }
}

TEST_F(WorldFixture, CameraSettlesAndShakes) {
    auto r = addBox(900, 500);
    world->role(r);
    world->setScale(World::worldScale);
    for (int i = 0; i < 200; ++i) world->moveMap(0.1);
    double s = world->scaleX();
    // 978 / (4 * 0.5) is 489, the middle of the view, where the camera wants the role. At a scale
    // of 1 the goal would be 489 - 900 = -411.
    double tx = std::trunc(978 / (4 * 0.5) - r->x() * s);
    double minX = std::trunc(978 - 1280 * s);
    // minX is the position at which the map's right edge meets the right edge of the view. At a
    // scale of 1 it is 978 - 1280 = -302, larger than -411, so the camera would stop at the edge.
    tx = std::max(tx, minX);
    EXPECT_LT(std::fabs(world->x() - tx), 10);

    world->vibrationSize(10);
    std::vector<double> sizes;
    for (int i = 0; i < 6; ++i) {
        world->moveMap(0.1);
        sizes.push_back(world->vibrationSizeExact());
    }
    // The size drops by one a call down to 6, then to 3, where the next call leaves it.
    EXPECT_EQ(sizes, (std::vector<double>{9, 8, 7, 6, 3, 3}));
    struct Pan {
        double pan;
        int steps;
    } pans[] = {{0, 16}, {0.5, 8}, {1, 0}};
    // The steps are 16 times what the pan leaves of 1: 16 * (1 - 0.5) = 8. Past 1 that would be
    // negative, and the count is 0 instead.
    for (auto p : pans) {
        world->vibration(p.pan);
        EXPECT_EQ(world->mapVibrationTimeLeft(), p.steps);
    }
    world->vibration(1.5);
    EXPECT_EQ(world->mapVibrationTimeLeft(), 0);
}

// The camera only moves the world; the rectangle that culling reads follows at the drawing.
TEST_F(WorldFixture, TheVisibleRectangleFollowsTheDrawingNotTheCamera) {
    auto r = addBox(1200, 500);
    world->role(r);
    world->setScale(1);
    world->moveMap(1);
    ASSERT_LT(world->x(), 0);
    EXPECT_EQ(world->drawRect().x, 0) << "moved but not drawn yet";
    platform::render::Painter painter(false);
    painter.renderStage(*stage, 978, 550);
    // The left edge of the view in the world's own coordinates: the shift is undone first, then
    // the scale.
    EXPECT_NEAR(world->drawRect().x, -world->x() / world->scaleX(), 1e-9);
    EXPECT_EQ(world->drawRect().width, 978);
}

TEST_F(WorldFixture, TextLabelsGoToTheLabelLayerInFrontOfTheLevel) {
    auto label = std::make_shared<TextureUIText>("你好");
    // The world hands a label on to its own layer instead of keeping it as a direct child, so the
    // label's parent is not the world.
    world->addChild(label);
    ASSERT_TRUE(world->tipsLayer());
    EXPECT_EQ(label->parent(), world->tipsLayer().get());
    EXPECT_EQ(label->world.lock(), world);
    EXPECT_GT(world->getChildIndex(world->tipsLayer().get()), world->getChildIndex(world->map().get()));
}

TEST_F(WorldFixture, TalkTipNeedsNoEnemyWithin240) {
    auto hero = addBox(300, 500);
    world->role(hero);
    auto npc = std::make_shared<Npc>();
    npc->setX(320);
    npc->setY(500);
    world->map()->addActor(npc);
    steps(1);
    EXPECT_EQ(world->getCanMessageNpc(), npc);
    // Without gravity it stays at the distance the loop gives it.
    auto foe = std::make_shared<BoxRole>(false);
    foe->troopid = 2;
    foe->world = world;
    world->addRole(foe);
    // The offset is on both axes. A foe at (239, 239) is about 338 px away in a straight line and
    // still silences the npc, so the range is taken per axis, and 240 itself is outside.
    for (double d : {239.0, 240.0}) {
        foe->setX(hero->x() + d);
        foe->setY(hero->y() + d);
        steps(1);
        EXPECT_EQ(world->getCanMessageNpc() != nullptr, d >= 240) << d;
    }
}

TEST(WorldStateTest, LogKeepsFiveLinesForFiveSeconds) {
    WorldState s;
    for (int i = 1; i <= 6; ++i) s.pushLog("l" + std::to_string(i));
    EXPECT_EQ(s.logText(), "l2\nl3\nl4\nl5\nl6\n");
    // Lines pushed at the same moment age together: after four seconds all are left, and the fifth
    // clears them.
    for (int i = 0; i < 4; ++i) s.onSUpdate();
    EXPECT_EQ(s.logs().size(), 5u);
    s.onSUpdate();
    EXPECT_TRUE(s.logs().empty());
}

// The HUD's buttons press keys as the native stage would: bubbling events that every
// listener of the stage hears, the keyboard core among them.
TEST(WorldStateTest, TouchPhasesBecomeBubblingNativeKeys) {
    platform::runtime::EventDispatcher native;
    // keyCore is static, so the present one is set aside and moved back at the end. Its
    // replacement listens to the same dispatcher the test watches.
    auto keep = std::move(qxgame::core::GameCore::keyCore);
    qxgame::core::GameCore::keyCore = std::make_unique<qxgame::core::KeyCore>(native);
    std::vector<std::string> heard;
    for (auto* type : {&platform::input::EventType::KEY_DOWN, &platform::input::EventType::KEY_UP})
        native.addEventListener(*type, [&](platform::runtime::Event& e) {
            auto& k = static_cast<platform::input::KeyboardEvent&>(e);
            heard.push_back(e.type + " " + std::to_string(k.keyCode) + (e.bubbles ? " bubbles" : ""));
        });
    WorldState s;
    s.onKey(74, "began");
    EXPECT_TRUE(qxgame::core::GameCore::keyCore->isDown(74));
    s.onKey(74, "moved");
    s.onKey(74, "ended");
    EXPECT_FALSE(qxgame::core::GameCore::keyCore->isDown(74));
    EXPECT_EQ(heard, (std::vector<std::string>{"keyDown 74 bubbles", "keyUp 74 bubbles"}));
    qxgame::core::GameCore::keyCore = std::move(keep);
}

TEST_F(WorldFixture, RunModelTakesFramesAndKeysOver) {
    struct Mode : qxgame::core::IRunModel {
        bool claim = true;
        int overs = 0;
        bool onFrame() override { return claim; }
        bool onFrameOver() override { return ++overs, false; }
        bool onDown(uint32_t) override { return true; }
    };
    auto mode = std::make_shared<Mode>();
    world->runModel = mode;
    auto a = std::make_shared<Ref>();
    a->tag = "a";
    world->addUpdateList(a);
    auto hero = addBox(100, 500);
    world->role(hero);
    log.clear();
    steps(2);
    EXPECT_TRUE(log.empty());  // the step ends at the claim
    // The early end still clears the flag; left set, it would make a later dispose throw.
    EXPECT_FALSE(world->inFrame);
    mode->claim = false;
    steps(1);
    // One call after three steps: the two claimed steps never got as far as onFrameOver.
    EXPECT_EQ(mode->overs, 1);
    world->onDown(68);
    EXPECT_FALSE(hero->isKeyDown(68));  // the mode took the key before the roles
}

// A role the map placed that leaves dead shares its experience: its exp over the party's size,
// each share over that member's level, one HUD line per member. Roles not placed by the map,
// or alive, share nothing. The hero leaving dead tells the world's parents with "role_die".
TEST_F(WorldFixture, DeadRolesShareTheirExperienceAndADeadHeroIsAnnounced) {
    using qxgame::data::RoleAttributeData;
    auto troop = std::make_shared<qxgame::data::GameTroopData>();
    qxgame::core::DataCore::troop = troop;
    auto set = [](const std::string& name, int exp, int hp) {
        auto s = std::make_shared<RoleAttributeData>(name);
        s->roleName = name;
        s->growth(50);
        s->exp(exp);
        s->hpmax(100);
        s->hp(hp);
        return s;
    };
    auto first = set("甲", 4200, 100), second = set("乙", 0, 100);
    troop->getAttrudetes() = {first, second};
    // The levels are the divisors of the shares, 5 and 1, so they are pinned before anything is
    // shared out.
    ASSERT_EQ(first->lv(), 5);
    ASSERT_EQ(second->lv(), 1);
    auto hud = std::make_shared<WorldState>();
    world->addStateContent(hud);
    int died = 0;
    root->addEventListener(qxgame::event::GameDisplayEvent::ROLE_DIE,
                           [&](platform::runtime::Event&) { ++died; });

    // The expected values are running totals, as the members keep their experience from case to
    // case. Only the first case adds 420 and 2100; the second role was not placed by the map (id
    // -1) and the third still has 10 hp.
    struct Case {
        int id, hp;
        int firstExp, secondExp;
    } cases[] = {
        {0, 0, 4200 + 420, 2100},  // 4201 / 2 = 2100; 2100 / 5 and 2100 / 1
        {-1, 0, 4200 + 420, 2100},
        {1, 10, 4200 + 420, 2100},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.id);
        auto r = addBox(500, 500);
        r->applyAttridute(set("怪", 4201, 100));
        r->attribute->hp(c.hp);
        r->id = c.id;
        world->removeRole(*r);
        EXPECT_EQ(first->exp(), c.firstExp);
        EXPECT_EQ(second->exp(), c.secondExp);
        EXPECT_EQ(std::count(world->getRoleList().begin(), world->getRoleList().end(), r), 0);
    }
    EXPECT_EQ(std::vector<std::string>(hud->logs().begin(), hud->logs().end()),
              (std::vector<std::string>{"甲得到420经验值", "乙得到2100经验值"}));
    EXPECT_EQ(died, 0);

    auto hero = addBox(300, 500);
    hero->applyAttridute(set("gqq1", 0, 0));
    world->role(hero);
    // The same removal at 0 hp left died at 0 for the roles above; it is announced only for the
    // role set as the world's hero, and heard on root, the world's parent.
    world->removeRole(*hero);
    EXPECT_EQ(died, 1);
    qxgame::core::DataCore::troop = nullptr;
}
