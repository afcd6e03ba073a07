/*
 * Keeps two lists of task records, current and finished, loaded from the save when the book is
 * constructed and written back after each change. Accepting a task builds its record from the
 * "tasks" table and stamps every target with the kill count of that moment; completing measures
 * progress against those stamps, takes handed-in props, moves the record to the finished list and
 * pays. Targets are therefore fixed at acceptance, while rewards are read from the table when
 * paid. Back-rewards of finished tasks run on time stamps in a save entry of their own. The NPC
 * marks of a map are worked out from both lists and the table on request.
 */
#include "game/data/GameTaskData.hpp"

#include <chrono>
#include <cmath>
#include <vector>

#include "game/data/Game.hpp"
#include "game/data/GameBagData.hpp"
#include "game/data/GameHooks.hpp"
#include "game/data/GameMsgManage.hpp"
#include "game/data/SaveKeys.hpp"
#include "platform/runtime/Convert.hpp"
#include "platform/runtime/Trace.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/data/GamePropsData.hpp"
#include "qxgame/log.hpp"

namespace game::data {

using platform::runtime::numberToString;
using platform::runtime::stringToNumber;
using platform::runtime::toInt32;
using platform::runtime::toNumber;
using platform::runtime::toString;
using qxgame::core::DataCore;

// Wall-clock time is needed because the result is compared with stamps saved in earlier runs; a
// steady clock may start from another zero each time. A function set in now replaces the clock.
static double dateNow() {
    if (GameTaskData::now) return GameTaskData::now();
    using namespace std::chrono;
    return static_cast<double>(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

static void tip(const std::string& text) {
    if (Game::msgManage) Game::msgManage->pushMsg(text);
}

// The task marks follow the book; a failing refresh of them never undoes a change, and the log
// says after which change it failed.
static void refreshMarks(const std::string& after) {
    try {
        hooks().initTaskTag();
    } catch (const std::exception& e) {
        platform::runtime::trace("GameTaskData：" + after + " 后任务标记刷新失败：" + e.what());
    } catch (...) {
        platform::runtime::trace("GameTaskData：" + after + " 后任务标记刷新失败");
    }
}

// A count that is no number (a pair without one, or what the save made of it) is no count: no
// comparison with it holds.
static double countOf(const Value& v) {
    return v.isNumber() ? v.asNumber() : NAN;
}

// Without a kill book every count is 0, both when a target is stamped and when it is checked.
static int32_t kills(const std::string& id) {
    return Game::killData ? Game::killData->getCount(id) : 0;
}

// Gives an empty node for an empty id, a missing table or an unknown task. pugi answers reads on
// an empty node with empty results, so callers chain child() and attribute() without a check. A
// node only points into its document, so it must not be kept beyond the life of the table.
static pugi::xml_node itemOf(const std::string& taskId) {
    if (taskId.empty()) return {};
    auto doc = DataCore::getXml("tasks");
    if (!doc) return {};
    for (auto item : doc->document_element().children("item"))
        if (taskId == item.attribute("id").value()) return item;
    return {};
}

// Empty text gives no parts at all, so a task without a publisher has an empty list and not one
// nameless NPC.
static std::vector<std::string> split(const std::string& text) {
    return text.empty() ? std::vector<std::string>{} : platform::runtime::splitText(text, ',');
}

static Value textList(const std::string& text) {
    auto parts = split(text);
    return Value::array(std::vector<Value>(parts.begin(), parts.end()));
}

// A missing holder gives an empty array, not null, so callers can loop over it directly. A num
// that is no number is stored as it parses and is sorted out later by countOf().
static Value pairs(pugi::xml_node holder) {
    std::vector<Value> out;
    for (auto p : holder.children("item"))
        out.push_back(Value::object(
            {{"id", p.attribute("id").value()}, {"num", stringToNumber(p.attribute("num").value())}}));
    return Value::array(std::move(out));
}

// Anything but an array in the save becomes an empty list; the other methods call arrayRef() on
// both lists without checking.
GameTaskData::GameTaskData() {
    Value rec = keys::allTaskData.get();
    _curTask = rec.get("curTask").isArray() ? rec.get("curTask") : Value::array();
    _finishTask = rec.get("finishTask").isArray() ? rec.get("finishTask") : Value::array();
}

void GameTaskData::write() const {
    keys::allTaskData.set(Value::object({{"curTask", _curTask}, {"finishTask", _finishTask}}));
}

bool GameTaskData::isPromptNewTask() const {
    return keys::hasNewTask.get();
}
void GameTaskData::isPromptNewTask(bool v) {
    keys::hasNewTask.set(v);
}

int32_t GameTaskData::getAllTaskLength() const {
    auto doc = DataCore::getXml("tasks");
    if (!doc) return 0;
    int32_t n = 0;
    for (auto item : doc->document_element().children("item")) (void)item, ++n;
    return n;
}

Value GameTaskData::queryAt(const std::string& taskId) {
    return taskXmlToJson(itemOf(taskId));
}

// Missing attributes become "", so the record has the same fields for every task. Only a missing
// item gives null, which add() uses to refuse unknown ids.
Value GameTaskData::taskXmlToJson(pugi::xml_node item) {
    if (!item) return Value::null();
    Value rec = Value::object();
    for (const char* a : {"id", "type", "title", "info", "isClear", "targetInfo", "preConditionId"})
        rec.set(a, item.attribute(a).value());
    rec.set("publishername", textList(item.attribute("publishername").value()));
    rec.set("catchername", textList(item.attribute("catchername").value()));
    for (const char* list : {"target", "reward", "backReward"}) rec.set(list, pairs(item.child(list)));
    double seconds = stringToNumber(item.attribute("rewardTime").value());
    // The comparison of seconds with itself is true only for NaN, so an unreadable rewardTime
    // becomes 0.
    rec.set("rewardTime", seconds != seconds ? 0 : seconds);
    return rec;
}

// Ids are compared as text, so an id held as a number in the save still matches.
Value GameTaskData::findCurrent(const std::string& taskId) const {
    for (auto& t : _curTask.arrayRef())
        if (toString(t.get("id")) == taskId) return t;
    return Value::null();
}

bool GameTaskData::checkIsCurTask(const std::string& taskId) const {
    return !findCurrent(taskId).isNull();
}

bool GameTaskData::checkIsFinishTask(const std::string& taskId) const {
    for (auto& t : _finishTask.arrayRef())
        if (toString(t.get("id")) == taskId) return true;
    return false;
}

// Refuses an id without a table row and a task already in progress. A finished task is not
// refused, so it can be taken again and gets fresh kill stamps.
bool GameTaskData::add(const std::string& taskId) {
    Value rec = queryAt(taskId);
    if (rec.isNull() || checkIsCurTask(taskId)) return false;
    // Kills count from here on, whatever the type.
    for (auto& t : rec.get("target").arrayRef()) t.set("markNum", kills(toString(t.get("id"))));
    rec.set("startTime", dateNow());
    _curTask.arrayRef().push_back(rec);
    isPromptNewTask(true);
    if (newTaskFn) newTaskFn();
    write();
    if (hooks().noviceCanDisplay("003")) hooks().noviceShow("003");
    tip("接收任务【" + toString(rec.get("title")) + "】");
    refreshMarks("add(" + taskId + ")");
    return true;
}

// Judges a single target. A count that is no number makes the comparison false, so such a target
// stays unmet, and so does one of a type not listed here.
bool GameTaskData::targetMet(const std::string& type, const Value& target) const {
    std::string id = toString(target.get("id"));
    double num = countOf(target.get("num"));
    // With markNum 12 and num 5 the target is met once the total kill count reaches 17.
    auto killed = [&] { return kills(id) - countOf(target.get("markNum")) >= num; };
    if (type == TASK_TYPE.CLEAR) return killed();
    if (type == TASK_TYPE.FIND) return DataCore::props && DataCore::props->cheakAll(id) >= num;
    // An ASK target without an id needs nothing more; with an id it counts kills as CLEAR does.
    if (type == TASK_TYPE.ASK) return id.empty() || killed();
    if (type == TASK_TYPE.TASK) return checkIsFinishTask(id);
    return false;
}

// With isConsume false this is a plain test that takes nothing from the bag. Forcing overrides
// only the targets: the task must still be in progress and its prerequisite finished.
bool GameTaskData::isComplete(const std::string& taskId, bool isConsume, bool isForceFinish) {
    Value task = findCurrent(taskId);
    if (task.isNull()) return false;
    std::string pre = toString(task.get("preConditionId"));
    // Both "" and "0" mean that there is no prerequisite.
    if (!pre.empty() && pre != "0" && !checkIsFinishTask(pre)) {
        qxgame::log("前置任务ID为", pre, "未完成，不能完成当前任务");
        return false;
    }
    std::string type = toString(task.get("type"));
    auto& targets = task.get("target").arrayRef();
    if (type == TASK_TYPE.GAME) return true;
    // With no targets, ASK and TASK are done at once, whereas CLEAR and FIND fail the check for
    // empty targets further down and need forcing.
    if ((type == TASK_TYPE.ASK || type == TASK_TYPE.TASK) && targets.empty()) return true;

    bool done;
    if (type == TASK_TYPE.TIME) {
        // No table gives a time limit, so such a task is finished only by force.
        Value limit = task.get("time");
        done = limit.isNumber() && dateNow() - toNumber(task.get("startTime")) <= limit.asNumber();
    } else {
        size_t met = 0;
        // Each met target adds 1, so two of three gives 2 against a size of 3 and the task stays
        // open.
        for (auto& t : targets) met += targetMet(type, t);
        done = !targets.empty() && met == targets.size();
    }
    done = done || isForceFinish;
    // Props are taken only after the whole task has been judged done or forced, so a partly filled
    // FIND task costs the player nothing.
    if (done && isConsume && type == TASK_TYPE.FIND) {
        for (auto& t : targets) {
            std::string id = toString(t.get("id"));
            int32_t n = toInt32(t.get("num"));
            if (Game::bagData) Game::bagData->removeProp(id, n);
            tip("失去物品：" +
                std::string(qxgame::data::GamePropsData::queryAllIn(id).attribute("name").value()) + " " +
                numberToString(n) + "个");
        }
    }
    return done;
}

bool GameTaskData::complete(const std::string& taskId, bool isConsume, bool isForceFinish) {
    // isComplete() may take props from the bag, so it comes last and is called once; no later step
    // may refuse the task.
    if (!checkIsCurTask(taskId) || !isComplete(taskId, isConsume, isForceFinish)) return false;
    auto& cur = _curTask.arrayRef();
    Value rec;
    for (auto it = cur.begin(); it != cur.end(); ++it)
        if (toString(it->get("id")) == taskId) {
            // The record is taken out before erase() invalidates the iterator.
            rec = *it;
            cur.erase(it);
            break;
        }
    // A task that was taken again after finishing is already listed, and the finished list must
    // count it once.
    if (!checkIsFinishTask(taskId)) {
        rec.set("isFinish", true);
        _finishTask.arrayRef().push_back(rec);
    }
    // The finished state is written before the reward is paid, so a payment that fails midway
    // cannot leave the task open to be completed again.
    write();
    tip("完成任务【" + toString(rec.get("title")) + "】");
    hooks().playEffect("event_taskComplete");
    getTaskReward(taskId);
    // The back-reward's first wait starts when the task is first finished.
    if (getMarkTaskBackRewardTime(taskId) == 0) {
        // Only an item with a non-empty id counts as a back-reward; a blank row in the table
        // starts no wait.
        bool hasBackReward = false;
        for (auto p : itemOf(taskId).child("backReward").children("item"))
            hasBackReward = hasBackReward || *p.attribute("id").value();
        if (hasBackReward) markTaskBackRewardTime(taskId);
    }
    refreshMarks("complete(" + taskId + ")");
    return true;
}

// Drops a task in progress without paying and without touching the finished list. An unknown id
// writes nothing.
void GameTaskData::remove(const std::string& taskId) {
    auto& cur = _curTask.arrayRef();
    for (auto it = cur.begin(); it != cur.end(); ++it)
        if (toString(it->get("id")) == taskId) {
            cur.erase(it);
            write();
            return;
        }
}

// Shared by rewards and back-rewards. Rows with an empty id are skipped, and without a bag nothing
// is paid.
static void payList(pugi::xml_node holder) {
    if (!Game::bagData) return;
    for (auto p : holder.children("item")) {
        std::string id = p.attribute("id").value();
        if (!id.empty()) Game::bagData->addProp(id, toInt32(Value(p.attribute("num").value())));
    }
}

void GameTaskData::getTaskReward(const std::string& taskId) {
    payList(itemOf(taskId).child("reward"));
}

// Needs both a finished task and a numeric time stamp; a finished task that has never been stamped
// gives false.
bool GameTaskData::isCanReceiveBackReward(const std::string& taskId) const {
    if (taskId.empty() || !checkIsFinishTask(taskId)) return false;
    Value times = keys::rewardBackTimeList.get();
    if (!times.isObject() || !times.get(taskId).isNumber()) return false;
    auto item = itemOf(taskId);
    double wait = stringToNumber(item.attribute("rewardTime").value());
    if (wait != wait) wait = 0;
    // The table gives seconds and the stamps are milliseconds: a rewardTime of 3600 means a wait
    // of 3600000. A wait of 0 is over at once.
    return dateNow() - times.get(taskId).asNumber() >= wait * 1000;
}

void GameTaskData::markTaskBackRewardTime(const std::string& taskId) {
    Value times = keys::rewardBackTimeList.ensure();
    times.set(taskId, dateNow());
    keys::rewardBackTimeList.set(times);
}

double GameTaskData::getMarkTaskBackRewardTime(const std::string& taskId) const {
    Value times = keys::rewardBackTimeList.get();
    return times.isObject() && times.get(taskId).isNumber() ? times.get(taskId).asNumber() : 0;
}

// The stamp is renewed on each claim, so the next wait runs from this claim and a second call
// within it gets false.
bool GameTaskData::getTaskBackReward(const std::string& taskId) {
    if (!isCanReceiveBackReward(taskId)) return false;
    markTaskBackRewardTime(taskId);
    payList(itemOf(taskId).child("backReward"));
    return true;
}

// Works in two passes. The first picks NPCs of this map from attributes of the form "name,map":
// publishers for tasks not yet taken, catchers for tasks in progress. The second turns them into
// marks. An NPC appears once per list, with the first fitting task in table order.
Value GameTaskData::getCurWorldTask(const std::string& mapName) {
    // NPC name and task id, in the order the NPCs were first met.
    std::vector<std::pair<std::string, std::string>> publishers, catchers;
    auto has = [](auto& list, const std::string& npc) {
        for (auto& e : list)
            if (e.first == npc) return true;
        return false;
    };
    if (auto doc = DataCore::getXml("tasks")) {
        for (auto item : doc->document_element().children("item")) {
            std::string id = item.attribute("id").value();
            if (checkIsFinishTask(id)) continue;
            auto pub = split(item.attribute("publishername").value());
            auto cat = split(item.attribute("catchername").value());
            if (!checkIsCurTask(id)) {
                if (pub.size() > 1 && pub[1] == mapName && !has(publishers, pub[0]))
                    publishers.emplace_back(pub[0], id);
            } else if (cat.size() > 1 && cat[1] == mapName && !has(catchers, cat[0])) {
                catchers.emplace_back(cat[0], id);
            }
        }
    }
    Value marks = Value::object();
    // isComplete() runs with its default of not consuming, so drawing the marks takes no props.
    for (auto& [npc, id] : catchers) marks.set(npc, isComplete(id) ? "submit" : "cantSubmit");
    for (auto& [npc, id] : publishers) {
        // A task to hand in outranks one to pick up when the same NPC does both.
        if (marks.objectRef().has(npc)) continue;
        // An empty prerequisite is none, as when completing.
        std::string pre = itemOf(id).attribute("preConditionId").value();
        if (!pre.empty() && pre != "0" && !checkIsFinishTask(pre)) continue;
        marks.set(npc, "canReceive");
    }
    return marks;
}

// Empties both lists and, unlike the other changes, saves at once. Kill counts and back-reward
// stamps are left alone.
void GameTaskData::_clearAllTask() {
    _curTask.arrayRef().clear();
    _finishTask.arrayRef().clear();
    write();
    DataCore::save();
}

}  // namespace game::data
