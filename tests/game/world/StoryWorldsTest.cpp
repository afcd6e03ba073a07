// The worlds of the story maps, each on a small fixture map: what their entry rules make of the
// saved flags and tasks, the step rules that act once, the scripted scenes on the manual clock,
// and that a world torn down in the middle of a scene leaves nothing pending.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "game/actor/GameActor.hpp"
#include "game/actor/Props.hpp"
#include "game/data/Game.hpp"
#include "game/data/GameBagData.hpp"
#include "game/data/GameTaskData.hpp"
#include "game/data/SaveKeys.hpp"
#include "game/data/TimeData.hpp"
#include "game/utils/DataConversion.hpp"
#include "game/view/NoviceBootView.hpp"
#include "game/world/CucumberWorld.hpp"
#include "game/world/ForestWorld.hpp"
#include "game/world/RaceWorld2.hpp"
#include "platform/display/Particles.hpp"
#include "platform/runtime/ClassRegistry.hpp"
#include "platform/runtime/Convert.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/core/PoltCore.hpp"
#include "qxgame/display/EventDisplay.hpp"
#include "qxgame/utils/MapAssestManage.hpp"
#include "support/game/WorldFixture.hpp"

using game::data::Game;
using platform::runtime::Args;
using platform::runtime::ClassRegistry;
using platform::runtime::HostObject;
using platform::runtime::Value;
using qxgame::core::DataCore;
using qxgame::core::PoltCore;
using testing_support::FixtureMap;
using testing_support::WorldFixture;

namespace {

// The race rival as a map builds it: a fighting role whose run starts with its `runai` field.
class Rival : public testing_support::FixtureRole {
    // RaceStartSetsTheRivalRunning registers the class under this name and names it again in the
    // role data, so the string here must match the one in that XML.
    MUDRIK_BINDABLE(Rival, "testing_support.Rival")
public:
    using FixtureRole::FixtureRole;
    // `runai` is published by name on top of what BaseRole binds, so that it can be set through
    // the binding by code that does not know this type.
    static void bind(platform::runtime::Binding<Rival>& b) {
        b.inherit<qxgame::display::BaseRole>();
        b.property("runai", &Rival::runai);
    }
    // Starts false, so a true value after `world.start()` can only have come from the world.
    bool runai = false;
};

// Cases share one fixture `f`, but the flags and saved values they work on sit in the static
// DataCore and PoltCore. That is why `open` clears part of that state itself and why several cases
// undo their own global changes.
struct StoryWorldsTest : ::testing::Test {
    WorldFixture f;

    // The sheet is registered twice: as XML text and as an atlas already built over a plain grey
    // 60 by 60 texture. The last case of the file erases only the built atlas to see how the bomb
    // copes.
    StoryWorldsTest() {
        // The preloaded atlas the rice-ball bomb draws from.
        std::string sheet =
            "<TextureAtlas imagePath=\"c.png\"><SubTexture name=\"rice_bomb_1\" x=\"0\" "
            "y=\"0\" width=\"60\" height=\"60\"/></TextureAtlas>";
        f.game->data.assets->addXmlText("common_sprites", sheet);
        f.game->data.assets->atlases["common_sprites"] = platform::display::TextureAtlas::fromXml(
            platform::display::Texture::fromColor(60, 60, 0xFF808080), sheet);
    }

    // The flags as the story left them, then the world on its map.
    template <class W = game::world::GameWorld>
    std::shared_ptr<W> open(const std::string& cls, const FixtureMap& map,
                            const std::vector<std::string>& flags = {}) {
        // Order matters here: old flags and map states go first, then the case's flags are posted,
        // and only then does the world open, because the entry rules read them while it opens.
        // Tasks, the bag and other saved values are left alone, so a task accepted before the call
        // is still there on entry.
        DataCore::updateValue("poltEvents", Value::array());
        // Each case starts from the map's own states: what an earlier case switched is forgotten.
        for (auto& key : DataCore::_saveData.objectRef().keys())
            if (key.rfind("polt_state_", 0) == 0) DataCore::_saveData.objectRef().erase(key);
        // Flags are posted one by one in the order given, and a flag listed twice would be stored
        // twice.
        for (auto& flag : flags) WorldFixture::flag(flag);
        auto w = f.open<W>("game.world." + cls, map);
        // EXPECT is used because ASSERT needs a function that returns void. The pointer is
        // returned even after a failure is recorded.
        EXPECT_TRUE(w) << cls;
        return w;
    }
    // An actor missing from the map records a failure of its own, so `EXPECT_FALSE(shown(...))`
    // cannot pass merely because a name was misspelt.
    bool shown(const std::string& name) const {
        auto a = f.actor(name);
        EXPECT_TRUE(a) << name;
        return a && a->show;
    }
    // Fails for a missing actor and also for one that is not a GameActor, since only that class is
    // asked for `isCanAsk`.
    bool talkable(const std::string& name) const {
        auto a = std::dynamic_pointer_cast<game::actor::GameActor>(f.actor(name));
        EXPECT_TRUE(a) << name;
        return a && a->isCanAsk;
    }
    static bool has(const std::string& flag) { return PoltCore::hasEvent(flag); }
    // Reads the saved state of one target on one map. The save key is built from both: target
    // `sausage` on map `milk` is stored as `polt_state_milk_sausage`, which is how the race-win
    // case plants it.
    static std::string state(const std::string& target, const std::string& map = "fixture") {
        return PoltCore::getPoltState(target, map);
    }
    // Builds a story with a single entry, for the default state, holding one message. The line
    // goes into the XML unescaped, so it must not contain `<` or `&`.
    static Value story(const std::string& line) {
        return Value::array(
            {Value::object({{"name", Value("默认")}, {"data", Value("<polt><m>" + line + "</m></polt>")}})});
    }
    // The runner that records what the world plays.
    testing_support::RecordingRunner& recordStories() {
        // Call this after `open`, since it replaces the runner of the world that is open at that
        // moment. The reference is taken before the move because the unique_ptr is empty
        // afterwards, and it stays valid only while that world keeps this runner.
        auto runner = std::make_unique<testing_support::RecordingRunner>(f.world.get());
        auto& r = *runner;
        f.world->poltSystem = std::move(runner);
        return r;
    }
    // A prop row the shared table lacks.
    void propRow(const std::string& id, const std::string& name) {
        // Adds the row to the parsed table first, then converts the table and initialises the game
        // data again. Done in another order, those two steps would run without the new row.
        auto table = f.game->data.assets->xml["props"]->document_element();
        auto row = table.append_child("item");
        row.append_attribute("id") = id.c_str();
        row.append_attribute("name") = name.c_str();
        row.append_attribute("type") = "6";
        game::utils::DataConversion::conversionPropsData(table);
        f.game->data.initData();
    }
    // Adds up the stacks, because one item id may be spread over several. Without a bag the answer
    // is 0.
    static int count(const std::string& id) {
        int n = 0;
        if (Game::bagData)
            for (auto& [item, num] : Game::bagData->stacksOf(id)) n += num;
        return n;
    }
    // Every object of that class below the display.
    template <class T>
    static void collect(const platform::display::DisplayObject& d, std::vector<std::shared_ptr<T>>& out) {
        // Walks the tree depth first and lists a match before the matches below it. The display
        // passed in is not tested itself, and anything that is not a container ends its branch. T
        // is deduced from the type of `out`.
        auto* c = dynamic_cast<const platform::display::DisplayObjectContainer*>(&d);
        if (!c) return;
        for (auto& child : c->children()) {
            if (auto t = std::dynamic_pointer_cast<T>(child)) out.push_back(t);
            collect(*child, out);
        }
    }
    // True while the task is accepted and not yet completed. A task whose test already passes
    // still counts as current, which several cases use to tell "tested" from "completed". No task
    // book gives false.
    bool current(const std::string& task) const {
        auto book = std::dynamic_pointer_cast<game::data::GameTaskData>(Game::taskData);
        return book && book->checkIsCurTask(task);
    }
    bool finished(const std::string& task) const {
        auto book = std::dynamic_pointer_cast<game::data::GameTaskData>(Game::taskData);
        return book && book->checkIsFinishTask(task);
    }
};

}  // namespace

// ---- entry rules, one table a class

TEST_F(StoryWorldsTest, CrossRoadOpensTheGatesItsFlagsRecordAndMovesTheGuideOnWithBoth) {
    // Each side has its own flag and the way on has a third, so the rows try them apart and then
    // together. `wayOn` also gives the opposite answer for `knockEvent`.
    struct Case {
        std::vector<std::string> flags;
        bool wayOn, left, right;
    } cases[] = {
        {{}, false, false, false},
        {{"武器木头已炸了"}, true, false, false},
        {{"打开左边荆棘"}, false, true, false},
        {{"打开右边荆棘"}, false, false, true},
        {{"打开左边荆棘", "打开右边荆棘", "武器木头已炸了"}, true, true, true},
    };
    FixtureMap map;
    for (int i = 0; i < 3; ++i) {
        map.actor("thorn" + std::to_string(i), 500 + 50 * i, 800);
        map.actor("thorns" + std::to_string(i), 1500 + 50 * i, 800);
    }
    map.npc("cha", 1000, 900).event("a", 100, 700).event("knockEvent", 300, 700);
    for (auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.flags));
        open("CrossRoadWorld", map, c.flags);
        EXPECT_EQ(f.available("a"), c.wayOn);
        EXPECT_EQ(f.available("knockEvent"), !c.wayOn);
        for (int i = 0; i < 3; ++i) {
            // An open gate puts its middle thorn at y 1132 and the two outer ones at 1600. A
            // closed gate leaves all three at the 800 the map gave them.
            double opened = i == 1 ? 1132 : 1600;
            EXPECT_DOUBLE_EQ(f.actor("thorn" + std::to_string(i))->y(), c.left ? opened : 800) << i;
            EXPECT_DOUBLE_EQ(f.actor("thorns" + std::to_string(i))->y(), c.right ? opened : 800) << i;
        }
        // The guide needs both side gates. The row with only the wood flag shows that the way on
        // alone does not move him.
        EXPECT_EQ(state("cha"), c.left && c.right ? "默认2" : "默认");
    }
}

TEST_F(StoryWorldsTest, GrubeHidesTheEggThatLeft) {
    for (bool away : {false, true}) {
        open("GrubeWorld", FixtureMap().npc("egg3", 1400, 400),
             away ? std::vector<std::string>{"茶叶蛋不在Grube"} : std::vector<std::string>{});
        EXPECT_EQ(shown("egg3"), !away);
    }
}

TEST_F(StoryWorldsTest, ForestGivesTheBeefAgainTwoMinutesAfterTheLastTake) {
    // A fixed clock in milliseconds makes the two-minute limit exact: 120000 ms after the take the
    // beef is back, at 119999 ms it is not. The boundary itself therefore counts as passed.
    const double now = 1.7e12;
    // The clock hook is static, so it is set back to null at the end of the case. Otherwise this
    // frozen time would carry over into later cases.
    game::data::TimeData::deviceNowMs = [now] { return now; };
    struct Case {
        const char* what;
        std::optional<double> takenAt;
        bool again;
    } cases[] = {
        {"none stored", std::nullopt, true},
        {"long ago", 1000, true},
        {"exactly two minutes", now - 120000, true},
        {"a millisecond short", now - 119999, false},
        {"just now", now, false},
    };
    FixtureMap map;
    map.npc("cow", 800, 900).actor("apple", 600, 500).event("event1", 700, 800).event("event2", 900, 800);
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Stored before the world opens, because the entry rule compares it with the clock. Null
        // stands for a take that was never recorded and counts as long past.
        DataCore::updateValue("b", c.takenAt ? Value(*c.takenAt) : Value::null());
        open("ForestWorld", map, {"已获取牛肉"});
        // Beef becomes available again by the entry rule dropping the flag that says it was taken,
        // so a flag still standing means the player has to wait.
        EXPECT_EQ(has("已获取牛肉"), !c.again);
        EXPECT_TRUE(shown("apple"));
    }
    open("ForestWorld", map, {"树上苹果已掉落"});
    EXPECT_FALSE(shown("apple"));
    game::data::TimeData::deviceNowMs = nullptr;
}

TEST_F(StoryWorldsTest, TofuShowsTheGuideRiceBallOnlyOnceItsFlagStands) {
    // The rice ball and the second piece of wood share one rule. `event2` follows a different
    // flag, and its expectation is ignored in the row whose map leaves it out.
    struct Case {
        std::vector<std::string> flags;
        bool withEvent2;
        bool ball, event2;
    } cases[] = {
        {{}, true, false, false},
        {{"显示引导饭团"}, true, true, false},
        {{"引导玩家去找老豆腐"}, true, false, true},
        {{}, false, false, false},  // a map without the optional rectangle
    };
    for (auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.flags) + (c.withEvent2 ? "" : " no event2"));
        FixtureMap map;
        map.actor("riceball1", 400, 850).actor("wooden2", 600, 850).event("woodevent", 700, 800);
        // The world must open without this rectangle too. The last row exists for that and still
        // checks the two actors.
        if (c.withEvent2) map.event("event2", 200, 800);
        open("TofuWorld", map, c.flags);
        EXPECT_EQ(shown("riceball1"), c.ball);
        EXPECT_EQ(shown("wooden2"), c.ball);
        if (c.withEvent2) {
            EXPECT_EQ(f.available("event2"), c.event2);
        }
    }
}

TEST_F(StoryWorldsTest, CucumberKeepsTheDoorsShutUntilTheCageTaskPassesThenOpensOnce) {
    // With the rescue flag set, the honey actor and the cage are hidden and the doors stand open
    // from entry. The third row shows that the doors do not depend on the map having a cage.
    struct Case {
        std::vector<std::string> flags;
        bool cage;  // the map has the cage
        bool doorsOpen, honeyShown, honeyChats, cageShown;
    } cases[] = {
        {{}, true, false, true, true, true},
        {{"蜂蜜怪得救"}, true, true, false, false, false},
        {{"蜂蜜怪得救"}, false, true, false, false, false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.flags) + (c.cage ? "" : " no cage"));
        FixtureMap map;
        map.npc("honey", 800, 900).event("a", 100, 800).event("b", 1500, 800);
        if (c.cage) map.actor("longzi", 800, 900);
        auto w = open<game::world::CucumberWorld>("CucumberWorld", map, c.flags);
        EXPECT_EQ(f.available("a"), c.doorsOpen);
        EXPECT_EQ(f.available("b"), c.doorsOpen);
        EXPECT_EQ(shown("honey"), c.honeyShown);
        auto honey = std::dynamic_pointer_cast<game::actor::GameActor>(f.actor("honey"));
        EXPECT_EQ(honey->isShowMsg, c.honeyChats);
        EXPECT_EQ(w->isOpenCage, c.doorsOpen);
        if (c.cage) {
            EXPECT_EQ(shown("longzi"), c.cageShown);
        }
    }

    // The task's test holds: the next step opens cage and doors, and only once.
    FixtureMap map;
    map.npc("honey", 800, 900).event("a", 100, 800).event("b", 1500, 800).actor("longzi", 800, 900);
    auto w = open<game::world::CucumberWorld>("CucumberWorld", map);
    // The second argument decides whether the task's test holds. With false the task is accepted
    // but cannot pass yet, so the two steps that follow must change nothing.
    f.acceptTask(game::world::CucumberWorld::CAGE_TASK, false);
    f.steps(2);
    EXPECT_FALSE(f.available("a")) << "the test does not hold yet";
    f.passTask(game::world::CucumberWorld::CAGE_TASK);
    f.steps(1);
    EXPECT_TRUE(w->isOpenCage);
    EXPECT_TRUE(f.available("a") && f.available("b"));
    EXPECT_FALSE(shown("longzi"));
    EXPECT_TRUE(current(game::world::CucumberWorld::CAGE_TASK)) << "tested, not completed";
    // One door is shut by hand after the rule has acted. Were the rule to run again on a later
    // step, it would reopen the door, so a door that stays shut proves it acts once.
    f.event("a")->available(false);
    f.steps(2);
    EXPECT_FALSE(f.available("a")) << "acts once a visit";
}

TEST_F(StoryWorldsTest, RaceStartsOnlyWhileARaceIsOn) {
    // A race is on when it has been prepared and not yet won. The third row has both flags and
    // must look like no race at all.
    struct Case {
        std::vector<std::string> flags;
        bool on;
    } cases[] = {
        {{}, false},
        {{"准备比赛"}, true},
        {{"准备比赛", "跑赢了"}, false},
    };
    FixtureMap map;
    map.event("event1", 300, 800).event("a", 1800, 800).role("npc", 500, 900).role("sausage", 400, 900);
    for (auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.flags));
        open("RaceWorld", map, c.flags);
        EXPECT_EQ(f.available("event1"), c.on);
        EXPECT_EQ(f.available("a"), !c.on);
        EXPECT_EQ(state("event1"), c.on ? "EventStart" : "默认");
        // The starter is looked up after a step has run, so its removal need not be complete at
        // the moment the world opens.
        f.steps(1);
        EXPECT_EQ(f.role("npc") != nullptr, c.on) << "the starter leaves when no race is on";
    }
}

TEST_F(StoryWorldsTest, RaceStartSetsTheRivalRunning) {
    // The rival reaches the map by name in three stages: the registry learns how to make the
    // class, the role data of `sausage` names that class, and opening the map builds the role from
    // the data. The last argument names the base class it is registered under.
    ClassRegistry::global().add(
        std::string(Rival::bindingName()),
        [](Args a) {
            return std::static_pointer_cast<HostObject>(
                std::make_shared<Rival>(platform::runtime::toString(platform::runtime::arg(a, 0))));
        },
        "qxgame.display.BaseRole");
    // Must come before `open`, since the role is built from this data while the map loads.
    DataCore::assetsMap->roles->addRoleData("sausage", "<role><class src=\"testing_support.Rival\"/></role>");
    open("RaceWorld", FixtureMap().role("sausage", 400, 900), {"准备比赛"});
    auto rival = std::dynamic_pointer_cast<Rival>(f.role("sausage"));
    ASSERT_TRUE(rival);
    EXPECT_FALSE(rival->runai);
    WorldFixture::run("world.start()");
    EXPECT_TRUE(rival->runai);
    // The registry is global, so the test class is taken out again and later cases do not find it.
    ClassRegistry::global().remove(std::string(Rival::bindingName()));
}

TEST_F(StoryWorldsTest, RaceFinishEndsALostRaceAndKeepsTheLossFlag) {
    // A race counts as lost when it was prepared, failed and not won. Only the third row meets
    // that. The fourth has the loss flag too, but the win outweighs it and the world behaves as in
    // an ordinary running race, except that `event2` stays closed.
    struct Case {
        std::vector<std::string> flags;
        bool event1, event2, loser, wayBack, prepared;
    } cases[] = {
        {{}, false, false, false, true, false},
        {{"准备比赛"}, false, true, false, true, true},
        {{"准备比赛", "比赛失败"}, true, false, true, false, false},
        {{"准备比赛", "跑赢了", "比赛失败"}, false, false, false, true, true},
    };
    FixtureMap map;
    map.event("a", 100, 800).event("b", 1800, 800).event("event1", 500, 800).event("event2", 700, 800);
    map.npc("snpc", 900, 900).npc("npc", 1000, 900);
    for (auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.flags));
        // Accepted before the world opens, because the entry rule for a lost race acts on the
        // task. `open` does not reset tasks, so it survives the call.
        f.acceptTask(game::world::RaceWorld2::RACE_TASK, false);
        bool lost = std::find(c.flags.begin(), c.flags.end(), "比赛失败") != c.flags.end();
        open("RaceWorld2", map, c.flags);
        EXPECT_TRUE(f.available("b"));
        EXPECT_EQ(f.available("event1"), c.event1);
        EXPECT_EQ(f.available("event2"), c.event2);
        // Comparing two booleans checks both directions at once: the state must be `EventStart`
        // when the event is open and something else when it is not.
        EXPECT_EQ(state("event1") == "EventStart", c.event1);
        EXPECT_EQ(state("event2") == "EventStart", c.event2);
        EXPECT_FALSE(shown("snpc"));
        EXPECT_EQ(shown("npc"), c.loser);
        EXPECT_EQ(f.available("a"), c.wayBack);
        // Entering after a loss clears the prepared flag while the loss flag stays. In the first
        // row it is false simply because it was never posted.
        EXPECT_EQ(has("准备比赛"), c.prepared);
        EXPECT_EQ(has("比赛失败"), lost) << "the loss stays on record";
        // The lost race takes the task off the current list. In the other rows the task must still
        // be running after entry.
        EXPECT_EQ(current(game::world::RaceWorld2::RACE_TASK), !c.loser);
    }
}

TEST_F(StoryWorldsTest, VillageFinishesTheArrivalTaskOnEntryWhenItsTestHolds) {
    // The rule needs both an accepted task and a passing test, so the rows add one condition at a
    // time.
    struct Case {
        const char* what;
        std::function<void()> setUp;
        bool done;
    } cases[] = {
        {"not accepted", [] {}, false},
        {"accepted, test fails", [this] { f.acceptTask("613037", false); }, false},
        {"accepted, test holds", [this] { f.acceptTask("613037"); }, true},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Runs before the world opens, as the task is judged on entry and no step follows.
        c.setUp();
        open("VillageWorld", FixtureMap());
        EXPECT_EQ(finished("613037"), c.done);
        // The task is taken out of the book after each row, because `open` leaves tasks alone and
        // the next row would otherwise inherit it.
        if (auto book = std::dynamic_pointer_cast<game::data::GameTaskData>(Game::taskData))
            book->remove("613037");
    }
}

TEST_F(StoryWorldsTest, Village2LaysThePrincessDownOnEveryEntryWhileHerFlagStands) {
    struct Case {
        std::vector<std::string> flags;
        bool fainted, eggShown, grandpaTalks, v2event;
        double princessScale;
    } cases[] = {
        {{}, false, false, true, true, -1},
        {{"egg1是否要晕倒了"}, true, false, true, true, -1},
        {{"捡到四颗茶叶蛋"}, false, true, false, true, -1},
        {{"公主向左", "去掉v2_event"}, false, false, true, false, 1},
    };
    FixtureMap map;
    map.npc("egg1", 800, 900).npc("egg3_v2", 1200, 900).npc("grandpaTofu", 600, 900).npc("redwine", 700, 900);
    // Entry 0 is `egg1`, the first npc added above, so that npc has to stay first. Starting her at
    // scale -1 makes the turn visible: the flag in the last row brings her to 1, and in the other
    // rows she keeps -1.
    map.entries.arrayRef()[0].set("scaleX", Value(-1));
    map.event("v2_event", 300, 800);
    for (auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.flags));
        open("Village2World", map, c.flags);
        EXPECT_EQ(talkable("egg1"), !c.fainted);
        EXPECT_EQ(shown("grandpaTofu"), c.fainted);
        EXPECT_EQ(shown("redwine"), c.fainted);
        EXPECT_EQ(shown("egg3_v2"), c.eggShown);
        EXPECT_EQ(talkable("grandpaTofu"), c.grandpaTalks);
        EXPECT_EQ(f.available("v2_event"), c.v2event);
        EXPECT_DOUBLE_EQ(f.actor("egg1")->scaleX(), c.princessScale);
        // The flag is posted by the entry itself, not by the row, so the count is 1 after one
        // entry with her flag standing and 0 otherwise.
        EXPECT_EQ(WorldFixture::flagCount("公主已晕倒"), c.fainted ? 1 : 0);
    }
    // The list keeps duplicates: each entry posts both flags once more.
    open("Village2World", map, {"egg1是否要晕倒了"});
    // Opened through the fixture directly, because the helper `open` would clear the flags of the
    // first entry. Two entries, one posting each, give the count of 2.
    f.open("game.world.Village2World", map);
    EXPECT_EQ(WorldFixture::flagCount("老豆腐出现在第五章"), 2);
    EXPECT_EQ(WorldFixture::flagCount("公主已晕倒"), 2);
}

TEST_F(StoryWorldsTest, Village4HidesTheEggThatVanishedAndTheFinishedAntidoteEvent) {
    struct Case {
        std::vector<std::string> flags;
        bool egg, event2;
    } cases[] = {
        {{}, true, true},
        {{"皮蛋是否消失"}, false, true},
        {{"找解药"}, true, false},
    };
    FixtureMap map;
    map.npc("v4_campfire", 800, 900)
        .npc("egg2", 1000, 900)
        .event("v4_event", 300, 800)
        .event("v4_event2", 500, 800);
    for (auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.flags));
        open("Village4World", map, c.flags);
        // The campfire cannot be talked to whatever the flags say, so the expectation is the same
        // for each row.
        EXPECT_FALSE(talkable("v4_campfire"));
        EXPECT_EQ(shown("egg2"), c.egg);
        EXPECT_EQ(f.available("v4_event2"), c.event2);
    }
}

TEST_F(StoryWorldsTest, Village5HidesItsWalkersAndClosesThePotatoEventOnceItsTaskIsDone) {
    FixtureMap map;
    map.npc("egg3_v5", 1000, 900).npc("turkey", 1500, 900).event("eventPatato2", 300, 800);
    // False has to come first: the task accepted in the second round is not removed, so the
    // reverse order would leave it in place for the round that expects it absent.
    for (bool done : {false, true}) {
        SCOPED_TRACE(done);
        if (done) f.acceptTask("612031");
        open("Village5World", map);
        EXPECT_FALSE(shown("egg3_v5"));
        EXPECT_FALSE(shown("turkey"));
        EXPECT_EQ(f.available("eventPatato2"), !done);
        // The world only asks whether the task's test holds in order to close the event. The task
        // itself must still be current afterwards.
        EXPECT_TRUE(current("612031") == done) << "tested, not completed";
    }
}

TEST_F(StoryWorldsTest, Therma2HidesTheNoodleOnceItsTaskBegins) {
    for (bool begun : {false, true}) {
        open("Therma2World", FixtureMap().npc("noodle2", 800, 900),
             begun ? std::vector<std::string>{"爱泡温泉的泡面任务开启"} : std::vector<std::string>{});
        EXPECT_EQ(shown("noodle2"), !begun);
    }
    // Starts from a value other than 0.25, so that the change below can only come from the script
    // call. A call without an argument and a call with 0 must then both keep 0.25.
    f.world->cameraPy = 0.4;
    WorldFixture::run("world.onCamara(0.25)");
    EXPECT_DOUBLE_EQ(f.world->cameraPy, 0.25);
    WorldFixture::run("world.onCamara(); world.onCamara(0)");
    EXPECT_DOUBLE_EQ(f.world->cameraPy, 0.25) << "no anchor, no change";
}

// ---- step rules

TEST_F(StoryWorldsTest, CrossRoadKnocksOnceForEachPostingOfTheFlag) {
    FixtureMap map;
    map.event("knockTalkEvent", 300, 800);
    open("CrossRoadWorld", map);
    f.event("knockTalkEvent")->setPolt(story("咚"));
    // Installed only after the world is open, since opening is what creates the world that owns
    // the runner.
    auto& runner = recordStories();
    // Two postings are two entries in the list. A step takes out one and plays the story once, so
    // one story is heard after the first step, and after three more the total is 2, not 4.
    WorldFixture::flag("顶到木头");
    WorldFixture::flag("顶到木头");
    f.steps(1);
    EXPECT_EQ(runner.played, std::vector<std::string>{"咚"});
    f.steps(3);
    EXPECT_EQ(runner.played.size(), 2u);
    EXPECT_FALSE(has("顶到木头"));
}

TEST_F(StoryWorldsTest, GrubeBoulderStopsAtTheFirstStepLowEnoughAndKeepsThatPlace) {
    FixtureMap map;
    map.actor("grube_stone", 1000, 300, "game.actor.Stone");
    std::string sheet =
        "<TextureAtlas imagePath=\"s.png\"><SubTexture name=\"f_0000\" x=\"0\" y=\"0\" "
        "width=\"80\" height=\"80\"/></TextureAtlas>";
    // The atlas key joins the map name and the actor's class with `~`. It has to be in place
    // before `open`, while the boulder is being created.
    f.game->data.assets->atlases["fixture~game.actor.Stone"] = platform::display::TextureAtlas::fromXml(
        platform::display::Texture::fromColor(80, 80, 0xFF808080), sheet);
    open("GrubeWorld", map, {"以卵击石"});
    auto stone = f.actor("grube_stone");
    double y0 = stone->y();
    // The boulder must start above the limit of 340 (y grows downwards), or the loop below would
    // prove nothing about where it stops.
    ASSERT_LT(y0, 340);
    std::vector<double> ys;
    // The flag disappearing is the sign that the boulder has stopped. The cap of 200 steps turns a
    // boulder that never stops into a failure instead of an endless loop.
    while (has("以卵击石") && ys.size() < 200) {
        f.steps(1);
        ys.push_back(stone->y());
    }
    ASSERT_TRUE(!has("以卵击石")) << "the boulder never got low enough";
    EXPECT_GE(ys.back(), 340);
    // All recorded places except the last must still be above 340. Together with the check before
    // it, this shows that the boulder stopped on the very first step that reached the limit.
    for (size_t i = 0; i + 1 < ys.size(); ++i) EXPECT_LT(ys[i], 340) << "stopped late at step " << i;
    // The resting place is saved under the map and actor name, with y at index 1 and its fraction
    // cut off: a y of 341.7 would be stored as 341.
    auto saved = DataCore::getArray("point_fixture_grube_stone");
    ASSERT_TRUE(saved.isArray());
    EXPECT_EQ(platform::runtime::toNumber(saved.arrayRef().at(1)), std::trunc(stone->y()));
}

TEST_F(StoryWorldsTest, ForestCompletesTheStewTaskAndClosesItsEventsOnceTheCowIsStunned) {
    FixtureMap map;
    map.npc("cow", 800, 900).event("event1", 700, 800).event("event2", 900, 800);
    auto w = open<game::world::ForestWorld>("ForestWorld", map);
    // The task's test holds from the start, yet two steps leave it current. Completion waits for
    // the flag posted further down, and the step that completes the task also takes that flag
    // away.
    f.acceptTask("8009");
    f.steps(2);
    EXPECT_TRUE(current("8009")) << "nothing until its flag";
    EXPECT_TRUE(f.available("event1"));
    WorldFixture::flag("完成砸晕牛炖任务");
    f.steps(1);
    EXPECT_TRUE(finished("8009"));
    EXPECT_FALSE(has("完成砸晕牛炖任务"));

    // A second, separate rule: this flag closes the two events and sets `isCancelEvent`.
    WorldFixture::flag("牛炖是否晕倒");
    f.steps(1);
    EXPECT_TRUE(w->isCancelEvent);
    EXPECT_FALSE(f.available("event1") || f.available("event2"));
    // Reopened by hand, so that a rule acting twice would be caught closing it again.
    f.event("event1")->available(true);
    f.steps(2);
    EXPECT_TRUE(f.available("event1")) << "closed once a visit";
}

// ---- commands and their scenes

TEST_F(StoryWorldsTest, CrossRoadGateOpensRecordsItselfAndShowsTheWayOnForAMoment) {
    FixtureMap map;
    for (int i = 0; i < 3; ++i) map.actor("thorns" + std::to_string(i), 1500 + 50 * i, 800);
    // A single thorn from the left gate stands in as a control: opening the right gate must leave
    // it at y 800.
    map.actor("thorn1", 500, 800).event("c", 1700, 700).hero(300, 900);
    open("CrossRoadWorld", map);
    WorldFixture::run("world.openRightGate()");
    EXPECT_TRUE(has("打开右边荆棘"));
    EXPECT_FALSE(has("打开左边荆棘"));
    EXPECT_DOUBLE_EQ(f.actor("thorns1")->y(), 1132);
    EXPECT_DOUBLE_EQ(f.actor("thorn1")->y(), 800);
    // The camera goes to `c` within 0.12 s, is still there at 1.42 s and is back on the hero by
    // 1.52 s. The checks bracket the moment of return to a tenth of a second.
    f.seconds(0.12);
    EXPECT_EQ(f.world->founcDisplay.lock(), f.event("c"));
    f.seconds(1.3);
    EXPECT_EQ(f.world->founcDisplay.lock(), f.event("c"));
    f.seconds(0.1);
    EXPECT_EQ(f.world->founcDisplay.lock(), f.world->role());
}

TEST_F(StoryWorldsTest, ForestBeefOnlyFromTheStunnedCowAndOnceUntilItComesBack) {
    // The shared prop table has no row for this id, so it is added before the world opens and the
    // beef is handed out.
    propRow("6015", "牛肉");
    game::data::TimeData::deviceNowMs = [] { return 5e12; };
    FixtureMap map;
    map.npc("cow", 800, 900);
    open("ForestWorld", map);
    WorldFixture::run("world.getBeef()");
    EXPECT_EQ(count("6015"), 0) << "the cow is awake";
    WorldFixture::flag("牛炖是否晕倒");
    // The first call gives two pieces and posts the taken flag. The second finds that flag and
    // gives nothing, so the count is 2 and not 4.
    WorldFixture::run("world.getBeef(); world.getBeef()");
    EXPECT_EQ(count("6015"), 2);
    EXPECT_DOUBLE_EQ(game::data::keys::beefTime.get(), 5e12);
    EXPECT_TRUE(has("已获取牛肉") && has("刚刚拿到两块牛肉"));
    // Without an argument the cow is set to scale 1.3; a given value is used as it is.
    WorldFixture::run("world.turnTo()");
    EXPECT_DOUBLE_EQ(f.actor("cow")->scaleX(), 1.3);
    WorldFixture::run("world.turnTo(-1)");
    EXPECT_DOUBLE_EQ(f.actor("cow")->scaleX(), -1);
    game::data::TimeData::deviceNowMs = nullptr;
}

TEST_F(StoryWorldsTest, GrubeEggPushHoldsControlUntilTheEggHasFainted) {
    FixtureMap map;
    map.npc("egg3", 1400, 400).hero(1200, 900);
    open("GrubeWorld", map);
    auto egg = f.actor("egg3");
    WorldFixture::run("world.eggPush()");
    EXPECT_FALSE(f.world->autoOn());
    EXPECT_DOUBLE_EQ(egg->scaleX(), -1);
    // Each link of the chain starts on the step after the one before it ends.
    f.seconds(2.45);
    EXPECT_FALSE(has("以卵击石"));
    f.seconds(0.2);
    EXPECT_TRUE(has("以卵击石")) << "posted as the egg hits the stone";
    EXPECT_FALSE(f.world->autoOn());
    f.seconds(0.5);
    EXPECT_TRUE(f.world->autoOn());
    // Placed at 1400, 400, the egg ends 154.45 to the right and 19.1 lower, upright again. The
    // small tolerances allow for rounding in the summed movements.
    EXPECT_NEAR(egg->x(), 1554.45, 1e-6);
    EXPECT_NEAR(egg->y(), 419.1, 1e-6);
    EXPECT_NEAR(egg->rotation(), 0, 1e-9);

    // The jump starts from where the push left the egg. It is still visible at 1.95 s and gone by
    // 2.1 s, having risen 344.5 from y 419.1 to 74.6.
    WorldFixture::run("world.onEggJump()");
    f.seconds(1.95);
    EXPECT_TRUE(shown("egg3"));
    f.seconds(0.15);
    EXPECT_FALSE(shown("egg3"));
    EXPECT_TRUE(has("茶叶蛋不在Grube"));
    EXPECT_NEAR(egg->y(), 74.6, 1e-6);

    // Compared with the amount just before the call, so the gold the fixture starts with does not
    // matter.
    int gold = Game::bagData->goldNum();
    WorldFixture::run("world.getMoney()");
    EXPECT_EQ(Game::bagData->goldNum(), gold + 500);
}

TEST_F(StoryWorldsTest, TofuBombIsThrownFromTheRiceBallAndTheCameraVisitsTheWall) {
    FixtureMap map;
    map.actor("riceball1", 400, 850).actor("wood", 1200, 850).event("woodevent", 1100, 800).hero(300, 900);
    open("TofuWorld", map, {"显示引导饭团"});
    WorldFixture::run("world.onBoom()");
    std::vector<std::shared_ptr<game::actor::Bomb>> bombs;
    // The bomb may sit at any depth, so the whole world is searched. The count is asserted before
    // the first entry is used.
    collect(*f.world, bombs);
    ASSERT_EQ(bombs.size(), 1u);
    // The allowed range is about 408 to 492, to the right of the rice ball at 400 and well away
    // from the hero at 300. That tells the two possible throwing places apart.
    EXPECT_NEAR(bombs[0]->x(), 450, 42.01) << "thrown from the rice ball, shifted toward the hero's facing";
    // The event is open right after the call and closed by 0.12 s, when the camera is on the wall.
    // The camera is still there at 4.02 s and back on the hero by 4.22 s.
    EXPECT_TRUE(f.available("woodevent"));
    f.seconds(0.12);
    EXPECT_EQ(f.world->founcDisplay.lock(), f.actor("wood"));
    EXPECT_FALSE(f.available("woodevent"));
    f.seconds(3.9);
    EXPECT_EQ(f.world->founcDisplay.lock(), f.actor("wood"));
    f.seconds(0.2);
    EXPECT_EQ(f.world->founcDisplay.lock(), f.world->role());

    WorldFixture::run("world.showNovice()");
    bool shownGuide = false;
    // The guide is added to the root and not to the world, so the root's children are searched. If
    // there were several guides, the last would decide.
    for (auto& child : f.root->children())
        if (auto guide = std::dynamic_pointer_cast<game::view::NoviceBootView>(child))
            shownGuide = guide->noviceTag == "026";
    EXPECT_TRUE(shownGuide);
}

TEST_F(StoryWorldsTest, RaceFinishWinWalksTheWinnerInAndReopensTheWayBack) {
    FixtureMap map;
    map.event("a", 100, 800).npc("snpc", 900, 900);
    open("RaceWorld2", map, {"准备比赛"});
    // The rival's state belongs to another map, `milk`. Winning has to reset it there, although
    // that map is not open.
    DataCore::updateValue("polt_state_milk_sausage", Value("比赛中"));
    // Closed by hand first, so that finding it open afterwards is the work of `win`.
    f.event("a")->available(false);
    WorldFixture::run("world.win()");
    EXPECT_TRUE(shown("snpc"));
    EXPECT_TRUE(f.available("a"));
    EXPECT_FALSE(has("准备比赛"));
    EXPECT_EQ(state("sausage", "milk"), "默认");
    f.seconds(0.5);
    EXPECT_DOUBLE_EQ(f.actor("snpc")->x(), 1000);
}

TEST_F(StoryWorldsTest, MilkNpcLeavesWhileTheStoryHoldsInput) {
    FixtureMap map;
    map.npc("npc", 1500, 900);
    open("MilkWorld", map);
    auto npc = f.actor("npc");
    WorldFixture::run("world.npcMove()");
    // Input is still free at 0.35 s, held at 0.45 s and 1.05 s, and free again at 1.15 s. By then
    // the actor has gone 650 to the right, from 1500 to 2150.
    f.seconds(0.35);
    EXPECT_FALSE(f.world->poltSystem->isRuning);
    f.seconds(0.1);
    EXPECT_TRUE(f.world->poltSystem->isRuning);
    EXPECT_DOUBLE_EQ(npc->scaleX(), -1);
    f.seconds(0.6);
    EXPECT_TRUE(f.world->poltSystem->isRuning);
    f.seconds(0.1);
    EXPECT_DOUBLE_EQ(npc->x(), 2150);
    EXPECT_FALSE(f.world->poltSystem->isRuning);
    EXPECT_TRUE(npc->show) << "only its picture goes";
}

TEST_F(StoryWorldsTest, Village2CommandsHealTurnAndSendTheEggAway) {
    FixtureMap map;
    map.npc("egg1", 800, 900).npc("egg3_v2", 1200, 900).event("v2_event", 300, 800).hero(200, 900);
    open("Village2World", map, {"捡到四颗茶叶蛋"});
    auto hero = f.world->role();
    // Lowered first, so that a full value afterwards proves the heal.
    hero->attribute->hp(10);
    WorldFixture::run("world.hp()");
    EXPECT_EQ(hero->attribute->hp(), hero->attribute->hpmax());
    EXPECT_FALSE(f.available("v2_event"));
    // The closed event is also recorded as a flag, which is what keeps it closed on later entries,
    // as the entry table for this world shows.
    EXPECT_TRUE(has("去掉v2_event"));

    // Turning two different actors posts the flag once in total, so the second call must notice
    // that it already stands.
    WorldFixture::run("world.turnTo('egg1', -1); world.turnTo('egg3_v2', 2)");
    EXPECT_DOUBLE_EQ(f.actor("egg1")->scaleX(), -1);
    EXPECT_EQ(WorldFixture::flagCount("公主向左"), 1) << "whichever actor was named, once";

    // The two flags change at once, before any time passes. The egg itself needs up to a second to
    // go from 1200 to 200 and is hidden at the end.
    WorldFixture::run("world.eggMove()");
    EXPECT_FALSE(has("捡到四颗茶叶蛋"));
    EXPECT_TRUE(has("完成任务治疗料理"));
    f.seconds(1);
    EXPECT_DOUBLE_EQ(f.actor("egg3_v2")->x(), 200);
    EXPECT_FALSE(shown("egg3_v2"));

    // Without the rectangle the heal still heals and posts nothing.
    DataCore::updateValue("poltEvents", Value::array());
    open("Village2World", FixtureMap().npc("egg1", 800, 900).hero(200, 900));
    f.world->role()->attribute->hp(10);
    WorldFixture::run("world.hp()");
    EXPECT_EQ(f.world->role()->attribute->hp(), f.world->role()->attribute->hpmax());
    EXPECT_FALSE(has("去掉v2_event"));
}

TEST_F(StoryWorldsTest, Village4PoisonFellsTheHeroAtTwoSecondsAndGivesControlBackAtTwoAndAHalf) {
    FixtureMap map;
    map.npc("v4_campfire", 800, 900).npc("egg2", 1000, 900).event("v4_event", 300, 800).hero(600, 900);
    open("Village4World", map);
    auto hero = f.world->role();
    ASSERT_GT(hero->attribute->hp(), 0);
    WorldFixture::run("world.poison()");
    EXPECT_FALSE(f.world->autoOn());
    EXPECT_FALSE(talkable("egg2"));
    // The checks fall at 1.95, 2.05 and 2.55 s in all. The health goes from full to 0 around the
    // two-second mark in one go, and control stays held until half a second later.
    f.seconds(1.95);
    EXPECT_EQ(hero->attribute->hp(), hero->attribute->hpmax());
    f.seconds(0.1);
    EXPECT_EQ(hero->attribute->hp(), 0);
    EXPECT_FALSE(f.world->autoOn());
    f.seconds(0.5);
    EXPECT_TRUE(f.world->autoOn());
    EXPECT_TRUE(talkable("egg2"));

    // The argument defaults to true. One call switches both the player's control and whether the
    // egg can be talked to, so the two are checked together.
    WorldFixture::run("world.talk(false)");
    EXPECT_FALSE(f.world->autoOn() || talkable("egg2"));
    WorldFixture::run("world.talk()");
    EXPECT_TRUE(f.world->autoOn() && talkable("egg2"));

    WorldFixture::run("world.eggFade()");
    EXPECT_FALSE(shown("egg2"));
    EXPECT_TRUE(has("皮蛋是否消失"));
    EXPECT_FALSE(f.available("v4_event"));
}

TEST_F(StoryWorldsTest, Village5WalksTheTurkeyAcrossAndOut) {
    FixtureMap map;
    map.npc("egg3_v5", 1000, 900).npc("turkey", 1500, 900);
    open("Village5World", map);
    // Both scenes start on the same clock: the egg's two walks take up the first two seconds while
    // the turkey is still crossing.
    WorldFixture::run("world.turkeyShow(); world.eggMove()");
    EXPECT_TRUE(shown("turkey") && shown("egg3_v5"));
    f.seconds(1);
    EXPECT_DOUBLE_EQ(f.actor("egg3_v5")->x(), 800);
    WorldFixture::run("world.eggMove2()");
    f.seconds(1);
    EXPECT_DOUBLE_EQ(f.actor("egg3_v5")->x(), -200);
    EXPECT_FALSE(shown("egg3_v5"));
    // This brings the total to 9.9 s, with the turkey still visible. At 10.1 s it has covered its
    // 1000 to the left, from 1500 to 500, and is hidden.
    f.seconds(7.9);
    EXPECT_TRUE(shown("turkey"));
    f.seconds(0.2);
    EXPECT_DOUBLE_EQ(f.actor("turkey")->x(), 500);
    EXPECT_FALSE(shown("turkey"));
}

TEST_F(StoryWorldsTest, DemoAddsAFlyingTofuAtTheHeroForEachPressOfT) {
    std::vector<std::string> made;
    // Stands in for the flying role and notes the name it was asked for. Arguments 1 and 2 are its
    // place. The lambda holds `made` by reference, so it must be removed from the global registry
    // before this test returns.
    ClassRegistry::global().add("game.role.FlyRole", [&made](Args a) {
        made.push_back(platform::runtime::toString(platform::runtime::arg(a, 0)));
        auto r = std::make_shared<testing_support::FixtureRole>(made.back());
        r->setX(platform::runtime::toNumber(platform::runtime::arg(a, 1)));
        r->setY(platform::runtime::toNumber(platform::runtime::arg(a, 2)));
        return std::static_pointer_cast<HostObject>(r);
    });
    open("DemoWorld", FixtureMap().hero(700, 900));
    size_t before = f.world->getRoleList().size();
    for (int i = 0; i < 3; ++i) {
        // Each press is followed by its release, giving three separate presses of T. The other key
        // pressed after the loop must add nothing, so three roles are expected in total.
        f.world->onDown(84);
        f.world->onUp(84);
    }
    f.world->onDown(68);
    EXPECT_EQ(made, (std::vector<std::string>{"tofu1", "tofu1", "tofu1"}));
    ASSERT_EQ(f.world->getRoleList().size(), before + 3);
    auto& added = f.world->getRoleList().back();
    // The place is handed over as whole numbers, so the hero's x is cut off before comparing.
    EXPECT_DOUBLE_EQ(added->x(), std::trunc(f.world->role()->x()));
    ClassRegistry::global().remove("game.role.FlyRole");
}

// ---- teardown

TEST_F(StoryWorldsTest, AWorldTornDownMidSceneLeavesNothingPending) {
    // `before` is how long the scene runs before the world is closed, chosen to fall inside it:
    // the egg push posts its flag after 2.45 s and is cut at 1.2 s. `neverPosted` is null for
    // scenes with no such flag to check.
    struct Case {
        const char* cls;
        FixtureMap map;
        const char* script;
        double before;
        const char* neverPosted;
    } cases[] = {
        {"GrubeWorld", FixtureMap().npc("egg3", 1400, 400).hero(), "world.eggPush()", 1.2, "以卵击石"},
        {"GrubeWorld", FixtureMap().npc("egg3", 1400, 400), "world.onEggJump()", 1, "茶叶蛋不在Grube"},
        {"Village5World", FixtureMap().npc("turkey", 1500, 900), "world.turkeyShow()", 5, nullptr},
        {"Village4World", FixtureMap().npc("v4_campfire", 800, 900).npc("egg2", 900, 900).hero(),
         "world.poison()", 1, nullptr},
        {"MilkWorld", FixtureMap().npc("npc", 1500, 900), "world.npcMove()", 0.2, nullptr},
        {"CrossRoadWorld", FixtureMap().event("b", 300, 800).hero(), "world.openLeftGate()", 0.05, nullptr},
        {"TofuWorld", FixtureMap().actor("riceball1", 400, 850).actor("wood", 900, 850).hero(),
         "world.onBoom()", 0.05, nullptr},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(c.cls) + " " + c.script);
        open(c.cls, c.map);
        WorldFixture::run(c.script);
        f.seconds(c.before);
        // `auto` drops the reference and copies the list, so the count from before the teardown is
        // kept for comparison.
        auto flags = PoltCore::getEvents().arrayRef();
        // Held weakly, so the test itself does not keep the world alive and `expired` shows
        // whether anything else does.
        std::weak_ptr<game::world::GameWorld> gone = f.world;
        f.close();
        // The clock goes on after the world is closed. Twelve seconds is longer than the longest
        // scene here, the turkey's ten, so a callback left behind would have come due and could
        // have posted a flag.
        f.seconds(12);
        EXPECT_EQ(PoltCore::getEvents().arrayRef().size(), flags.size());
        if (c.neverPosted) {
            EXPECT_FALSE(has(c.neverPosted));
        }
        EXPECT_TRUE(gone.expired()) << "nothing pending keeps the world";
    }
}

TEST_F(StoryWorldsTest, EveryStoryWorldIsAGameWorldByItsName) {
    for (auto* name : {"CrossRoadWorld", "GrubeWorld", "ForestWorld", "TofuWorld", "CucumberWorld",
                       "Cucumber2World", "RaceWorld", "RaceWorld2", "MilkWorld", "VillageWorld",
                       "Village2World", "Village4World", "Village5World", "Therma2World", "DemoWorld"}) {
        // Created straight from the registry, with the map name as the only argument and no map
        // opened. The name check then shows that each entry makes the class it is registered for.
        Value args[] = {Value("fixture")};
        auto w =
            ClassRegistry::global().create<game::world::GameWorld>(std::string("game.world.") + name, args);
        EXPECT_TRUE(w) << name;
        if (w) {
            EXPECT_EQ(w->className(), std::string("game.world.") + name);
        }
    }
}

TEST_F(StoryWorldsTest,
       Village4BlastIsAParticleEffectOverTheFireForHalfASecondAndSkippedWithoutItsDefinition) {
    // Looks at the world's direct children afresh on each call, so the result follows effects
    // being added and removed.
    auto bursts = [this] {
        std::vector<std::shared_ptr<platform::display::ParticleSystem>> found;
        for (auto& child : f.world->children())
            if (auto p = std::dynamic_pointer_cast<platform::display::ParticleSystem>(child))
                found.push_back(p);
        return found;
    };
    FixtureMap map;
    map.npc("v4_campfire", 800, 900).npc("egg2", 1000, 900);
    open("Village4World", map);
    WorldFixture::run("world.boom()");
    EXPECT_TRUE(bursts().empty()) << "no definition, no effect";

    // The effect needs both its definition and the texture atlas it draws from. Neither is loaded
    // by the fixture, which is what the first `boom` above relies on.
    f.game->data.assets->addXmlText(
        "boom", testing_support::readText(std::string(MUDRIK_DEMO_ASSETS) + "/effect/boom.pex"));
    std::string fog =
        "<TextureAtlas imagePath=\"fog.png\"><SubTexture name=\"fog\" x=\"0\" y=\"0\" "
        "width=\"16\" height=\"16\"/></TextureAtlas>";
    f.game->data.assets->atlases["fog"] = platform::display::TextureAtlas::fromXml(
        platform::display::Texture::fromColor(16, 16, 0xFFFFFFFF), fog);
    WorldFixture::run("world.boom()");
    auto now = bursts();
    ASSERT_EQ(now.size(), 1u);
    EXPECT_DOUBLE_EQ(now[0]->emitterX(), 800);
    // The emitter sits at the fire's x and 100 above its y of 900.
    EXPECT_DOUBLE_EQ(now[0]->emitterY(), 800);
    // Still there at 0.45 s and gone by 0.55 s. The world is searched again each time, because
    // `now` holds its own pointers and would keep the effect even after it had left the world.
    f.seconds(0.45);
    EXPECT_EQ(bursts().size(), 1u);
    f.seconds(0.1);
    EXPECT_TRUE(bursts().empty());
}

TEST_F(StoryWorldsTest, TofuBombWithoutItsAtlasIsLoggedAndNothingElseHappens) {
    // Only the built atlas is removed; the XML text added by the constructor stays.
    f.game->data.assets->atlases.erase("common_sprites");
    FixtureMap map;
    map.actor("riceball1", 400, 850).actor("wood", 1200, 850).event("woodevent", 1100, 800).hero(300, 900);
    open("TofuWorld", map, {"显示引导饭团"});
    EXPECT_NO_THROW(WorldFixture::run("world.onBoom()"));
    // Long enough for a normal throw to have closed the event, which happens by 0.12 s, so an
    // event still open means the rest of the scene never began.
    f.seconds(0.2);
    std::vector<std::shared_ptr<game::actor::Bomb>> bombs;
    collect(*f.world, bombs);
    EXPECT_TRUE(bombs.empty());
    EXPECT_TRUE(f.available("woodevent")) << "no blast, no wall to watch";
}
