#pragma once
// What the hub asks of the game-data singletons that live beside the bag (recipes, tasks, kill
// counts, monster tables, the game-server client): the classes derive from these bases and
// register their makers in Game::makers, so the hub creates them in its order without knowing them.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/Value.hpp"

namespace game::data {

class MenuBook {
public:
    virtual ~MenuBook() = default;
    virtual bool add(const std::string& menuId, bool isSave = false, bool isShowMsg = true) = 0;
    virtual int32_t curMenuCount() const = 0;
    virtual int32_t checkMenu(const std::string&) const { return 0; }  // 1 when learned
    // The learned recipes' bonuses {power, hpmax, speed, crit, jump}.
    virtual platform::runtime::Value getCurMenuAttr() const { return platform::runtime::Value::object(); }
};

class TaskBook {
public:
    virtual ~TaskBook() = default;
    virtual bool complete(const std::string& taskId, bool isConsume = true, bool isForceFinish = false) = 0;
    virtual bool add(const std::string&) { return false; }  // accepting: the recipe book accepts one
};

class KillBook {
public:
    virtual ~KillBook() = default;
    // Monsters count their own deaths and the task book reads the counts.
    virtual void add(const std::string&, int32_t = 1) {}
    virtual int32_t getCount(const std::string&) const { return 0; }
};

class MonsterTable {
public:
    virtual ~MonsterTable() = default;
    // The attribute table's row values (with isReturnName its name record); empty when nothing matches.
    virtual platform::runtime::Value matchData(const std::string&, const std::string&, const std::string&,
                                               bool = false) const {
        return platform::runtime::Value::object();
    }
    // The drop table's rolled drops as [prop id, count]; none when nothing matches.
    virtual std::vector<std::pair<std::string, int32_t>> matchDrops(const std::string&, const std::string&,
                                                                    const std::string&) const {
        return {};
    }
};

class UserServer {
public:
    virtual ~UserServer() = default;
    virtual void openTimes(int32_t count) = 0;
    virtual void pushOrder(const std::string& goodsName, int32_t times) = 0;
};

// Makers of those singletons, and the services that start with the game data. An empty slot
// leaves its field empty; every reader copes with that.
struct GameMakers {
    std::function<std::shared_ptr<KillBook>()> killData;
    std::function<std::shared_ptr<TaskBook>()> taskData;
    std::function<std::shared_ptr<MenuBook>()> menuData;
    std::function<std::shared_ptr<MonsterTable>()> monsterDropData;
    std::function<std::shared_ptr<MonsterTable>()> monsterAttrData;
    std::function<std::shared_ptr<UserServer>()> localUserData;
    std::function<void()> startFileWorker;    // starts once per run, however often it is asked
    std::function<void()> getShareInviteNum;  // asks the game server for the invite count
    // Hands the background table (set name to its list) to the map loader's backgroundConfig,
    // where a map's "bg" attribute is looked up.
    std::function<void(const platform::runtime::Value& table)> setBackgroundConfig;
};

// Fills the makers of the recipe, task, kill-count and monster-table books; start-up calls it once.
void registerGameBooks();

}  // namespace game::data
