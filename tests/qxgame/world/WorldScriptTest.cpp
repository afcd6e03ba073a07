#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <utility>

#include "platform/display/TextField.hpp"
#include "platform/runtime/Convert.hpp"
#include "platform/runtime/Validate.hpp"
#include "qxgame/core/GameCore.hpp"
#include "qxgame/core/PoltSystem.hpp"
#include "qxgame/core/ScriptCore.hpp"
#include "qxgame/display/Actor.hpp"
#include "qxgame/display/BaseRole.hpp"
#include "qxgame/display/Dialog.hpp"
#include "qxgame/display/DisplayObjectContainer.hpp"
#include "qxgame/display/EventDisplay.hpp"
#include "qxgame/display/World.hpp"
#include "qxgame/display/WorldState.hpp"
#include "qxgame/script/Script.hpp"
#include "qxgame/tmx/Map.hpp"
#include "support/platform/Support.hpp"
#include "support/qxgame/DemoCore.hpp"

using platform::runtime::Value;
using qxgame::core::GameCore;
using qxgame::core::PoltSystem;
using qxgame::script::Script;

namespace {
Value agentValue(const std::string& key) {
    return qxgame::core::ScriptCore::scriptCore->getValue(Value(key));
}
}  // namespace

// A story step drives the world through the script global: finds the hero by name, pans the
// camera, stops every role's steering and writes the HUD log into a text field.
TEST(WorldScript, AStoryStepDrivesTheWorld) {
    testing_support::DemoCore demo;
    ASSERT_TRUE(demo.enterCampsite());
    auto world = GameCore::currentWorld();
    auto hero = world->role();
    ASSERT_TRUE(hero);
    auto hud = std::make_shared<qxgame::display::WorldState>();
    world->addStateContent(hud);
    hud->pushLog("得到了蘑菇");
    auto field = platform::display::TextField::create(200, 100);
    Script::addAPI("logField", Value(std::static_pointer_cast<platform::runtime::HostObject>(field)));

    // The hero stands far right and holds D; the camera still shows the left end.
    hero->setX(2000);
    if (hero->body()) hero->body()->setPosition({2000, hero->y()});
    world->setX(0);
    hero->onDown(68);
    ASSERT_TRUE(hero->isKeyDown(68));

    auto& runner = *world->poltSystem;
    runner.poltFormXML(PoltSystem::parsePolt(
        "<polt><as3 message='var r = world.getRoleFormName(\"gqq1\"); GameAgent.setValue(\"hero\", r);"
        " world.moveMap(1); world.stopAllAction(); world.state.updateTextLog(logField);'/></polt>"));
    for (int i = 0; i < 5 && runner.isRuning; ++i) runner.onFrame();

    EXPECT_EQ(agentValue("hero").host<qxgame::display::BaseRole>(), hero);
    EXPECT_LT(world->x(), 0) << "the camera pans toward the hero";
    EXPECT_FALSE(hero->isKeyDown(68));
    EXPECT_EQ(field->text(), "得到了蘑菇\n");
}

// Every operation of the world that a story may call is a member of the script global.
TEST(WorldScript, EveryWorldOperationIsReachable) {
    testing_support::DemoCore demo;
    ASSERT_TRUE(demo.enterCampsite());
    const char* names[] = {"cameraPx",
                           "cameraPy",
                           "vibrationSize",
                           "createRole",
                           "onInit",
                           "createRoles",
                           "loadRoles",
                           "addStateContent",
                           "addBackgroundContent",
                           "backgroundContent",
                           "lockAsk",
                           "unLockAsk",
                           "isLockAsk",
                           "onInitSpoils",
                           "mathIndex",
                           "changeXYFormNpc",
                           "map",
                           "auto",
                           "onDown",
                           "onUp",
                           "addKeyDisplay",
                           "removeKeyDisplay",
                           "onFrameUpdate",
                           "hitNumber",
                           "moveMap",
                           "addUpdateList",
                           "removeUpdateList",
                           "getCanMessageNpc",
                           "refreshPhysics",
                           "isPause",
                           "pause",
                           "resume",
                           "getRoleList",
                           "role",
                           "stopAllAction",
                           "state",
                           "addRole",
                           "removeRole",
                           "onExpAdd",
                           "remove",
                           "addChild",
                           "getRoleFormName",
                           "getActorFormName",
                           "getEventFormName",
                           "getRoleFormPid",
                           "getEffectFormPid",
                           "getEffectFormName",
                           "getEffects",
                           "filterEffectFormPid",
                           "discarded",
                           "dispose",
                           "clearKey",
                           "clearKeyLient",
                           "drawRect",
                           "worldType",
                           "mapVibrationTime",
                           "vibration",
                           "centerX",
                           "centerY",
                           "pushMessage",
                           "roles",
                           "founcDisplay",
                           "inFrame",
                           "isDiscarded"};
    for (const char* n : names) {
        SCOPED_TRACE(n);
        Script::execute(std::string("GameAgent.setValue(\"in\", \"") + n + "\" in world);");
        EXPECT_TRUE(platform::runtime::toBoolean(agentValue("in")));
    }
}

// What the lookups give a script: the objects themselves, null for names that match nothing,
// and the writable switches take effect.
TEST(WorldScript, LookupsAndSwitchesThroughTheScriptGlobal) {
    testing_support::DemoCore demo;
    ASSERT_TRUE(demo.enterCampsite());
    auto world = GameCore::currentWorld();
    auto eval = [](const std::string& expr) {
        Script::execute("GameAgent.setValue(\"v\", " + expr + ");");
        return agentValue("v");
    };
    EXPECT_EQ(eval("world.getActorFormName(\"campsite_house\")").host<qxgame::display::Actor>(),
              world->getActorFormName("campsite_house"));
    EXPECT_TRUE(eval("world.getActorFormName(\"nobody\")").isNull());
    EXPECT_EQ(eval("world.getEventFormName(\"warp_forest1\")").host<qxgame::display::EventDisplay>(),
              world->getEventFormName("warp_forest1"));
    EXPECT_EQ(eval("world.getRoleFormPid(world.role.pid)").host<qxgame::display::BaseRole>(), world->role());
    EXPECT_EQ(eval("world.map").host<qxgame::tmx::Map>(), world->map());
    EXPECT_EQ(platform::runtime::toNumber(eval("world.map.getWidth()")), world->map()->getWidth());
    EXPECT_EQ(platform::runtime::toNumber(eval("world.getRoleList().length")), world->roles().size());
    EXPECT_EQ(eval("world.founcDisplay").host<qxgame::display::BaseRole>(), world->role());

    Script::execute("world.auto = false; world.founcDisplay = world.getActorFormName(\"campsite_house\");");
    EXPECT_FALSE(world->autoOn());
    EXPECT_EQ(world->founcDisplay.lock(), world->getActorFormName("campsite_house"));
}

// While a story runs, J hurries its bubble instead of reaching the hero; with the world's
// `auto` off no key reaches anyone.
TEST(WorldScript, KeysWhileAStoryRunsAndWithAutoOff) {
    testing_support::DemoCore demo;
    ASSERT_TRUE(demo.enterCampsite());
    auto world = GameCore::currentWorld();
    auto hero = world->role();
    ASSERT_TRUE(hero);
    auto& runner = *world->poltSystem;
    runner.poltFormXML(PoltSystem::parsePolt("<polt><m message='一段很长很长的话' target='self'/></polt>"));
    for (int i = 0; i < 5 && !runner.currentDialog; ++i) runner.onFrame();
    auto bubble = runner.currentDialog;
    ASSERT_TRUE(bubble);
    ASSERT_FALSE(bubble->isComplete());
    world->onDown(74);
    EXPECT_TRUE(bubble->isComplete()) << "hurried to its end";
    EXPECT_FALSE(hero->isKeyDown(74));
    EXPECT_NE(hero->actionName(), "普通攻击");
    world->onUp(74);
    runner.closePolt();

    world->onDown(68);
    EXPECT_TRUE(hero->isKeyDown(68));
    world->onUp(68);
    world->autoOn(false);
    world->onDown(68);
    EXPECT_FALSE(hero->isKeyDown(68));
    world->autoOn(true);
}

// Places and speeds a script gives that no level can hold leave the bodies where they were: the
// world steps on and the hero stays on the floor.
TEST(WorldScript, OutlandishPlacesFromAScriptLeaveTheBodiesAlone) {
    testing_support::ManualClockScope clock;
    testing_support::DemoCore demo;
    ASSERT_TRUE(demo.enterCampsite());
    auto world = GameCore::currentWorld();
    auto hero = world->role();
    ASSERT_TRUE(hero && hero->body());
    platform::runtime::Event frame("enterFrame");
    auto steps = [&](int n) {
        for (int i = 0; i < n; ++i) {
            clock.advance(1.0 / 60);
            world->onFrameUpdate(&frame);
            world->updateDrawRect();
        }
    };
    steps(60);
    auto at = hero->body()->position();
    Script::execute(
        "var r = world.role; var inf = 1 / 0; r.y = 0 / 0; r.scaleX = inf; r.xMove(inf); r.yMove(-inf);");
    steps(30);
    EXPECT_NEAR(hero->x(), at.x, 2);
    EXPECT_NEAR(hero->y(), at.y, 2);
    EXPECT_TRUE(std::isfinite(world->x()));
}

// The test build checks after every world step that the step closed every run it opened,
// comparing the interpreter's depth at its end with its start: a step run from inside a script run
// passes, a run the step leaves open or a run it closes without having opened fails the step.
TEST(WorldScript, AStepFailsWhenItLeavesTheScriptDepthChanged) {
    if (!MUDRIK_VALIDATING) GTEST_SKIP() << "validation is compiled out";
    testing_support::DemoCore demo;
    ASSERT_TRUE(demo.enterCampsite());
    auto world = GameCore::currentWorld();
    platform::runtime::Event frame("enterFrame");
    EXPECT_NO_THROW(world->onFrameUpdate(&frame));
    qxgame::script::enterTopLevel();  // the step runs inside a script run
    EXPECT_NO_THROW(world->onFrameUpdate(&frame));
    qxgame::script::leaveTopLevel();

    // Runs its action in the first step only, from the world's update list.
    struct OnceInAStep : qxgame::display::DisplayObjectContainer {
        std::function<void()> action;
        void onFrame() override {
            if (action) std::exchange(action, nullptr)();
        }
    };
    struct Case {
        const char* what;
        std::function<void()> before, inStep, after;
        const char* message;
    };
    const Case cases[] = {
        {"left open", [] {}, [] { qxgame::script::enterTopLevel(); }, [] { qxgame::script::leaveTopLevel(); },
         "still 1 runs deep"},
        {"closed", [] { qxgame::script::enterTopLevel(); }, [] { qxgame::script::leaveTopLevel(); }, [] {},
         "closed 1 script runs"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto once = std::make_shared<OnceInAStep>();
        once->action = c.inStep;
        world->addUpdateList(once);
        c.before();
        try {
            world->onFrameUpdate(&frame);
            ADD_FAILURE() << "the step passed";
        } catch (const platform::runtime::ValidationError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
        c.after();
        world->removeUpdateList(once.get());
        EXPECT_NO_THROW(world->onFrameUpdate(&frame));
    }
}
