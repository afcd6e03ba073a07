/*
 * Checks what ScriptCore offers to scripts: integer comparisons, gold, cooldowns, run values,
 * flags, states and map travel. The fixture calls initScript before any code is run, and sets a
 * current world because names such as changePolt fall back to its map. Tests run script text or
 * call the agent directly, then read the effect back through DataCore, PoltCore or the agent
 * itself.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/runtime/Convert.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/core/GameCore.hpp"
#include "qxgame/core/PoltCore.hpp"
#include "qxgame/core/ScriptCore.hpp"
#include "qxgame/display/World.hpp"
#include "qxgame/display/WorldState.hpp"
#include "qxgame/script/Script.hpp"
#include "support/platform/Support.hpp"
#include "support/qxgame/FakeAssets.hpp"

using namespace qxgame::core;
using platform::runtime::toString;
using platform::runtime::Value;
using qxgame::script::Script;

namespace {
struct Agent : ::testing::Test {
    testing_support::TempDir dir;
    testing_support::DataCoreScope scope{dir.path()};
    std::shared_ptr<qxgame::display::World> world = std::make_shared<qxgame::display::World>("campsite");
    std::shared_ptr<ScriptCore> agent = std::make_shared<ScriptCore>();
    // The time in milliseconds that ScriptCore reads through epochMs; the cooldown test moves it
    // by hand.
    int64_t now = 1'700'000'000'000;
    Agent() {
        ScriptCore::epochMs = [this] { return now; };
        agent->initScript(Value());
        GameCore::currentWorld(world);
    }
    ~Agent() override {
        GameCore::currentWorld(nullptr);
        world->dispose();
        Script::shutdown();
        // The function set in the constructor captures this fixture, so it must not stay behind
        // when the fixture is gone.
        ScriptCore::epochMs = nullptr;
    }
    Value run(const std::string& code) { return Script::execute(code); }
    Value eval(const std::string& code) { return Script::eval(code); }
};
}  // namespace

TEST_F(Agent, IntegerComparisons) {
    // Both sides are cut towards zero before the comparison: 3.9 becomes 3, and -1.5 becomes -1
    // where rounding down would give -2. A single "=" is not taken as equality and gives false.
    struct Case {
        const char* code;
        bool expect;
    } cases[] = {
        {"IF.ifInt(3.9, 3, '==')", true},   {"IF.ifInt(3.9, 3, '!=')", false},
        {"IF.ifInt(-1.5, -1, '==')", true}, {"IF.ifInt(2, 3, '<')", true},
        {"IF.ifInt(3, 3, '>=')", true},     {"IF.ifInt(3, 3, '>')", false},
        {"IF.ifInt(4, 3, '<=')", false},    {"IF.ifInt(1, 1, '=')", false},
    };
    for (auto& c : cases) EXPECT_EQ(platform::runtime::toBoolean(Script::eval(c.code)), c.expect) << c.code;
    EXPECT_EQ(toString(Script::eval("IF.toInt('7.8')")), "7");
}

TEST_F(Agent, GoldNeverFallsBelowZeroAndIsAnnounced) {
    auto hud = std::make_shared<qxgame::display::WorldState>();
    world->addStateContent(hud);
    std::vector<std::string> heard;
    agent->addEventListener(GameAgentEvent::GOLD_UPDATE, [&](platform::runtime::Event& e) {
        heard.push_back(toString(static_cast<GameAgentEvent&>(e).eventData));
    });
    DataCore::updateValue("game_gold", 300);
    // 300 - 500 would be -200; the total is held at 0, and that 0 is returned, stored and
    // announced.
    EXPECT_EQ(toString(eval("addGold(-500)")), "0");
    EXPECT_EQ(DataCore::getInt("game_gold", -1), 0);
    EXPECT_EQ(toString(eval("GameAgent.addGold(25)")), "25");
    EXPECT_EQ(toString(eval("getGold()")), "25");
    EXPECT_EQ(heard, (std::vector<std::string>{"0", "25"}));
    ASSERT_FALSE(hud->logs().empty());
    // The log names the amount asked for, -500, not the 300 that were really taken.
    EXPECT_EQ(hud->logs().front(), "获得了-500个金币");
}

TEST_F(Agent, CooldownsCountWholeMinutesLeft) {
    EXPECT_EQ(agent->interval("chest", 120000), 0);  // starts the cooldown
    // While a cooldown runs, the result is the whole minutes left plus one: 120000 / 60000 + 1 = 3
    // here, and 0 + 1 = 1 with 59999 ms left. A result of 0 means the time is up, and that same
    // call starts the next cooldown.
    EXPECT_EQ(agent->interval("chest", 120000), 3);
    now += 60001;
    EXPECT_EQ(agent->interval("chest", 120000), 1);  // 59999 ms left
    now += 60000;
    EXPECT_EQ(agent->interval("chest", 120000), 0);  // past: a new mark
    // The mark holds the time of the start, not of the end, so the length is passed again on each
    // call.
    EXPECT_EQ(DataCore::getNumber("time_interval_chest"), static_cast<double>(now));
    EXPECT_EQ(agent->interval("zero", 0), 0);
    EXPECT_EQ(agent->interval("zero", 0), 1);  // same millisecond
    now += 1;
    EXPECT_EQ(agent->interval("zero", 0), 0);
    EXPECT_EQ(toString(eval("GameAgent.interval('chest', 1000)")), "1");
}

TEST_F(Agent, RunValuesCountFromWhatWasSet) {
    // Nothing was set under n, so adding 1 gives NaN, not 1; scripts have to set a number first.
    run("GameAgent.countValue('n', 1);");
    EXPECT_TRUE(std::isnan(platform::runtime::toNumber(agent->getValue(Value("n")))));
    EXPECT_TRUE(eval("GameAgent.getValue('unset')").isUndefined());
    run("GameAgent.setValue('n', 0); GameAgent.countValue('n', 1); GameAgent.countValue('n', 1);");
    EXPECT_EQ(toString(eval("GameAgent.getValue('n')")), "2");
}

TEST_F(Agent, StoryNamesReachTheFlagsAndStates) {
    run("addEvent('demo_talked'); addEvent('x'); removeEvent('x');");
    EXPECT_TRUE(platform::runtime::toBoolean(eval("hasEvent('demo_talked')")));
    EXPECT_FALSE(platform::runtime::toBoolean(eval("hasEvent('x')")));
    // changePolt names no map and writes to the current one, campsite, while the state of tree
    // goes to forest1.
    run("changePolt('house', 'a'); changePoltState('tree', 'b', 'forest1');");
    EXPECT_EQ(PoltCore::getPoltState("house"), "a");
    EXPECT_EQ(PoltCore::getPoltState("tree", "forest1"), "b");
}

TEST_F(Agent, GoMapMarksTheMapAndEntersAtTheMapLeft) {
    // No core here: the mark is written, the load is the core's.
    run("goMap('milk')");
    EXPECT_EQ(DataCore::getString("go_map_milk"), "end");
    EXPECT_FALSE(DataCore::getString("saveMap"));
}
