#include <gtest/gtest.h>

#include <stdexcept>

#include "game/data/Game.hpp"
#include "game/data/GameBagData.hpp"
#include "game/data/GameMsgManage.hpp"
#include "game/data/GameTaskData.hpp"
#include "game/utils/DataConversion.hpp"
#include "platform/runtime/Convert.hpp"
#include "platform/runtime/Json.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/data/GamePropsData.hpp"
#include "support/game/GameDoubles.hpp"
#include "support/platform/Support.hpp"

using namespace game::data;
using platform::runtime::toInt32;
using platform::runtime::toNumber;
using platform::runtime::toString;
using qxgame::core::DataCore;

namespace {
struct Tasks : ::testing::Test {
    testing_support::TempDir dir;
    testing_support::GameScope game{dir.path()};
    double nowMs = 1'700'000'000'000;
    Tasks() {
        GameTaskData::now = [this] { return nowMs; };
        game.data.assets->addXmlFile("books/tasks.xml");
        game::utils::DataConversion::conversionTasksData(game.data.assets->xml["tasks"]->document_element());
        registerGameBooks();
        Game::makers.menuData = [this] { return game.menus; };
        game.init();
        Game::msgManage->msgList.clear();
    }
    ~Tasks() override { GameTaskData::now = nullptr; }
    GameTaskData& book() { return dynamic_cast<GameTaskData&>(*Game::taskData); }
    void kill(const std::string& name, int n = 1) { Game::killData->add(name, n); }
    static std::string json(const Value& v) { return platform::runtime::toJson(v).dump(); }
};
}  // namespace

TEST_F(Tasks, RecordsFromTheDocument) {
    EXPECT_EQ(book().getAllTaskLength(), 12);
    EXPECT_EQ(json(GameTaskData::queryAt("612001")),
              R"({"id":"612001","type":"1","title":"消灭豆腐","info":"","isClear":"0","targetInfo":"",)"
              R"("preConditionId":"0","publishername":["tofu2","forest1"],"catchername":["tofu2","forest1"],)"
              R"("target":[{"id":"tofu1","num":3}],"reward":[{"id":"1002","num":50},{"id":"","num":null},)"
              R"({"id":"6001","num":2}],"backReward":[{"id":"","num":null}],"rewardTime":0})");
    EXPECT_EQ(json(GameTaskData::queryAt("612004").get("publishername")), "[]");
    EXPECT_EQ(toNumber(GameTaskData::queryAt("612011").get("rewardTime")), 60);
    EXPECT_TRUE(GameTaskData::queryAt("").isNull());
    EXPECT_TRUE(GameTaskData::queryAt("699999").isNull());
}

TEST_F(Tasks, KillsCountOnlyAfterAcceptance) {
    kill("tofu1", 10);
    ASSERT_TRUE(book().add("612001"));
    EXPECT_FALSE(book().add("612001"));  // already in progress
    EXPECT_FALSE(book().add("600000"));
    EXPECT_EQ(toInt32(book().curTask().at(0).get("target").at(0).get("markNum")), 10);
    EXPECT_EQ(toNumber(book().curTask().at(0).get("startTime")), nowMs);
    EXPECT_TRUE(book().isPromptNewTask());
    EXPECT_TRUE(game.scene.has("guide 003"));
    EXPECT_EQ(game.tips(), (std::vector<std::string>{"接收任务【消灭豆腐】"}));

    kill("tofu1", 2);
    EXPECT_FALSE(book().isComplete("612001"));
    EXPECT_FALSE(book().complete("612001"));
    kill("tofu1");
    EXPECT_TRUE(book().isComplete("612001"));

    Game::msgManage->msgList.clear();
    game.scene.sounds.clear();
    ASSERT_TRUE(book().complete("612001"));
    EXPECT_EQ(book().getCurTaskLength(), 0);
    EXPECT_EQ(book().getFinishTaskLength(), 1);
    EXPECT_TRUE(book().finishTask().at(0).get("isFinish").asBool());
    EXPECT_EQ(Game::bagData->goldNum(), 50);  // the empty reward pair is skipped
    EXPECT_EQ(Game::bagData->props().cheakAll("6001"), 2);
    EXPECT_EQ(game.tips().front(), "完成任务【消灭豆腐】");
    EXPECT_EQ(game.scene.sounds.front(), "event_taskComplete");
    EXPECT_FALSE(book().complete("612001"));  // no longer in progress

    // A finished task may be taken again; finishing again pays again and stays listed once.
    ASSERT_TRUE(book().add("612001"));
    EXPECT_TRUE(book().checkIsCurTask("612001"));
    EXPECT_TRUE(book().checkFinishTask("612001"));
    kill("tofu1", 3);
    ASSERT_TRUE(book().complete("612001"));
    EXPECT_EQ(Game::bagData->goldNum(), 100);
    EXPECT_EQ(book().getFinishTaskLength(), 1);

    // The book lives in the save.
    EXPECT_EQ(DataCore::getObject("_allTaskData").get("finishTask").arrayRef().size(), 1u);
    game.init();
    EXPECT_TRUE(book().checkIsFinishTask("612001"));
}

TEST_F(Tasks, CompletenessByType) {
    for (const char* id : {"612002", "612003", "612004", "612005", "612006", "612010", "612012"})
        ASSERT_TRUE(book().add(id)) << id;
    struct Case {
        std::string id;
        bool complete, forced;
    };
    auto check = [&](const std::vector<Case>& cases, const std::string& when) {
        for (auto& c : cases) {
            EXPECT_EQ(book().isComplete(c.id), c.complete) << c.id << " " << when;
            EXPECT_EQ(book().isComplete(c.id, false, true), c.forced) << c.id << " " << when;
        }
    };
    check({{"612002", false, true},   // FIND: none held
           {"612003", true, true},    // ASK without anyone to find
           {"612004", false, true},   // TASK without a task to wait for: only by force
           {"612005", false, true},   // TASK: 612001 not finished
           {"612006", true, true},    // GAME
           {"612010", false, true},   // TIME: no limit is ever given
           {"612012", false, true}},  // ASK for kills
          "at first");
    Game::bagData->addProp("6001", 2);
    kill("tofu1", 2);
    ASSERT_TRUE(book().add("612001"));
    kill("tofu1", 3);
    ASSERT_TRUE(book().complete("612001"));
    check({{"612002", true, true}, {"612005", true, true}, {"612012", true, true}}, "after");
    EXPECT_EQ(Game::bagData->props().cheakAll("6001"), 4);  // asking took nothing

    // Finishing a FIND task takes the props, with one tip per target.
    Game::msgManage->msgList.clear();
    ASSERT_TRUE(book().complete("612002"));
    EXPECT_EQ(Game::bagData->props().cheakAll("6001"), 2);
    EXPECT_EQ(game.tips().front(), "失去物品：蘑菇 2个");
    EXPECT_EQ(Game::bagData->goldNum(), 60);

    // Forcing a task the bag cannot pay for still shows the loss.
    ASSERT_TRUE(book().add("612002"));
    Game::bagData->removeProp("6001", 2);
    Game::msgManage->msgList.clear();
    EXPECT_TRUE(book().complete("612002", true, true));
    EXPECT_EQ(game.tips().front(), "失去物品：蘑菇 2个");
}

TEST_F(Tasks, AnUnfinishedPrerequisiteBlocksEvenForce) {
    ASSERT_TRUE(book().add("612008"));
    testing_support::TraceCapture trace;
    EXPECT_FALSE(book().complete("612008", true, true));
    EXPECT_TRUE(trace.contains("前置任务ID为 612006 未完成，不能完成当前任务"));
    ASSERT_TRUE(book().add("612006"));
    ASSERT_TRUE(book().complete("612006"));
    EXPECT_TRUE(book().complete("612008"));
}

TEST_F(Tasks, MissingCountsSurviveTheSave) {
    // A kill task whose target column is empty has no count to reach, also once the save was
    // written and read back (where the missing count is stored as null).
    ASSERT_TRUE(book().add("612013"));
    EXPECT_FALSE(book().isComplete("612013"));
    DataCore::save();
    DataCore::initSave();
    game.init();
    ASSERT_TRUE(book().checkIsCurTask("612013"));
    EXPECT_TRUE(book().curTask().at(0).get("target").at(0).get("num").isNull());
    EXPECT_FALSE(book().isComplete("612013"));
}

TEST_F(Tasks, RemoveAndClear) {
    book().add("612006");
    book().add("612003");
    book().remove("612006");
    book().remove("612999");
    EXPECT_EQ(book().getCurTaskLength(), 1);
    EXPECT_FALSE(book().checkIsFinishTask("612006"));
    book().complete("612003");
    book()._clearAllTask();
    EXPECT_EQ(book().getCurTaskLength() + book().getFinishTaskLength(), 0);
    DataCore::initSave();  // cleared on disk as well
    EXPECT_EQ(json(DataCore::getObject("_allTaskData")), R"({"curTask":[],"finishTask":[]})");
}

TEST_F(Tasks, BackRewardsWaitTheirTime) {
    EXPECT_FALSE(book().isCanReceiveBackReward(""));
    EXPECT_FALSE(book().isCanReceiveBackReward("612011"));  // not finished
    EXPECT_EQ(book().getMarkTaskBackRewardTime("612011"), 0);
    book().add("612011");
    ASSERT_TRUE(book().complete("612011"));
    EXPECT_EQ(Game::bagData->goldNum(), 1);
    // The first wait starts at finishing.
    EXPECT_EQ(book().getMarkTaskBackRewardTime("612011"), nowMs);
    nowMs += 59'999;
    EXPECT_FALSE(book().isCanReceiveBackReward("612011"));
    EXPECT_FALSE(book().getTaskBackReward("612011"));
    nowMs += 1;
    EXPECT_TRUE(book().isCanReceiveBackReward("612011"));
    EXPECT_TRUE(book().getTaskBackReward("612011"));
    EXPECT_EQ(Game::bagData->goldNum(), 6);  // the empty pair is skipped
    EXPECT_FALSE(book().getTaskBackReward("612011"));
    nowMs += 60'000;
    EXPECT_TRUE(book().getTaskBackReward("612011"));
    EXPECT_EQ(Game::bagData->goldNum(), 11);
    EXPECT_EQ(toNumber(DataCore::getObject("rewardBackTimeList").get("612011")), nowMs);

    // A task without a back-reward never starts a wait; a map script may still start one.
    book().add("612006");
    book().complete("612006");
    EXPECT_FALSE(book().isCanReceiveBackReward("612006"));
    book().markTaskBackRewardTime("612006");
    EXPECT_TRUE(book().getTaskBackReward("612006"));
    EXPECT_EQ(Game::bagData->goldNum(), 11);
}

TEST_F(Tasks, MarksOfTheNpcsOfAMap) {
    auto marks = [&](const std::string& map) { return json(book().getCurWorldTask(map)); };
    // The baker's first task waits for an unfinished one: no mark, though its second has none.
    EXPECT_EQ(marks("campsite"), R"({"chef":"canReceive","fairy":"canReceive","elder":"canReceive"})");
    EXPECT_EQ(marks("forest1"), R"({"tofu2":"canReceive"})");
    EXPECT_EQ(marks("nowhere"), "{}");

    book().add("612002");
    book().add("612006");
    EXPECT_EQ(marks("campsite"), R"({"chef":"cantSubmit","fairy":"canReceive","elder":"canReceive"})");
    Game::bagData->addProp("6001", 2);
    EXPECT_EQ(marks("campsite"), R"({"chef":"submit","fairy":"canReceive","elder":"canReceive"})");
    book().complete("612006");
    book().complete("612002");
    EXPECT_EQ(marks("campsite"), R"({"fairy":"canReceive","baker":"canReceive","elder":"canReceive"})");
    book().add("612008");
    EXPECT_EQ(marks("campsite"), R"({"baker":"submit","fairy":"canReceive","elder":"canReceive"})");

    // The marks follow every change of the book and of the kill counts.
    int before = game.scene.count("initTaskTag");
    kill("tofu1");
    book().complete("612008");
    EXPECT_EQ(game.scene.count("initTaskTag"), before + 2);
}

TEST_F(Tasks, NewTaskMarkAndCall) {
    int calls = 0;
    book().newTaskFn = [&calls] { ++calls; };
    book().isPromptNewTask(false);
    book().add("612006");
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(DataCore::getBoolean("hasNewTask"));
    book().isPromptNewTask(false);
    EXPECT_FALSE(book().isPromptNewTask());
}

// A refresh of the task marks that fails never undoes the kill, the new task or the new prop;
// the log says what failed after which change.
TEST_F(Tasks, AFailingMarkRefreshIsLoggedAndTheChangeKept) {
    testing_support::TraceCapture trace;
    game::data::hooks().initTaskTag = [] { throw std::runtime_error("marks broken"); };
    kill("tofu1", 2);
    EXPECT_EQ(Game::killData->getCount("tofu1"), 2);
    EXPECT_TRUE(trace.contains("KillCountData::add(tofu1)：任务标记刷新失败：marks broken"));
    EXPECT_TRUE(book().add("612001"));
    EXPECT_TRUE(trace.contains("GameTaskData：add(612001) 后任务标记刷新失败：marks broken"));
    game::data::hooks().initTaskTag = [] { throw 7; };  // not even an exception
    EXPECT_TRUE(Game::bagData->addProp("6001", 1));
    EXPECT_TRUE(trace.contains("GameBagData：addProp(6001) 后刷新任务标记失败"));
}
