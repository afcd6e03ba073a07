#pragma once
// The task book: tasks in progress and finished ones in the save, completeness by task type,
// rewards, the repeatable back-reward of a finished task, and the task marks of a map's NPCs.
#include <cstdint>
#include <functional>
#include <string>

#include "game/data/GameServices.hpp"
#include "platform/runtime/Value.hpp"

namespace pugi {
class xml_node;
}
namespace game::data {

using platform::runtime::Value;

struct TaskTypes {
    std::string CLEAR = "1";  // kills since acceptance
    std::string FIND = "2";   // props held
    std::string ASK = "3";    // someone found, or kills
    std::string GAME = "4";   // always
    std::string TASK = "5";   // other tasks finished
    std::string TIME = "6";   // within a time limit
};

class GameTaskData : public TaskBook {
public:
    static inline const TaskTypes TASK_TYPE{};

    // Milliseconds since the epoch: acceptance times and back-reward waits outlive the run.
    static inline std::function<double()> now;

    GameTaskData();

    bool isPromptNewTask() const;
    void isPromptNewTask(bool v);
    std::function<void()> newTaskFn;  // after a task was accepted

    int32_t getAllTaskLength() const;
    int32_t getCurTaskLength() const { return static_cast<int32_t>(_curTask.arrayRef().size()); }
    int32_t getFinishTaskLength() const { return static_cast<int32_t>(_finishTask.arrayRef().size()); }
    const Value& curTask() const { return _curTask; }
    const Value& finishTask() const { return _finishTask; }

    static Value queryAt(const std::string& taskId);  // null without an item
    static Value taskXmlToJson(pugi::xml_node item);

    bool add(const std::string& taskId) override;
    bool isComplete(const std::string& taskId, bool isConsume = false, bool isForceFinish = false);
    bool complete(const std::string& taskId, bool isConsume = true, bool isForceFinish = false) override;
    void remove(const std::string& taskId);
    bool checkIsCurTask(const std::string& taskId) const;
    bool checkIsFinishTask(const std::string& taskId) const;
    bool checkFinishTask(const std::string& taskId) const { return checkIsFinishTask(taskId); }
    void getTaskReward(const std::string& taskId);

    bool isCanReceiveBackReward(const std::string& taskId) const;
    void markTaskBackRewardTime(const std::string& taskId);
    double getMarkTaskBackRewardTime(const std::string& taskId) const;  // 0 when none
    bool getTaskBackReward(const std::string& taskId);

    // NPC name to "canReceive", "submit" or "cantSubmit" for the NPCs of one map.
    Value getCurWorldTask(const std::string& mapName = "");
    void _clearAllTask();

private:
    Value findCurrent(const std::string& taskId) const;
    bool targetMet(const std::string& type, const Value& target) const;
    void write() const;
    Value _curTask;
    Value _finishTask;
};

}  // namespace game::data
