/*
 * Declares a bag that holds props in four public lists, the item it holds, and a timed store for
 * drops left on maps. Changes through add and remove respect stack sizes, and add also checks the
 * slot limit; a derived class can alter how that limit is measured by overriding getListLength.
 * Items are shared pointers, so the bag and its callers see the same count. SpoilsRefresh works
 * apart from the bag, as one shared instance.
 */
#pragma once
// The framework inventory: stacks of props in four categories, with a slot limit.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "platform/runtime/Value.hpp"

namespace qxgame::data {

// getListLength compares the mode with ONE alone; any other value, SCATTER included, limits each
// category on its own.
struct SavePropsType {
    static inline const std::string ONE = "one";
    static inline const std::string SCATTER = "scatter";
};

class ItemPropsData {
public:
    // Not const: a new value applies at once to non-crest rows without a maxCount of their own,
    // stacks already held included.
    static inline int32_t ItemMaxCount = 99;
    ItemPropsData(pugi::xml_node row, int32_t count,
                  platform::runtime::Value extendData = platform::runtime::Value::null());

    int32_t count;
    std::string name() const { return _row.attribute("id").value(); }
    std::string type() const;  // the category: the row's parent element
    std::string info() const { return _row.attribute("info").value(); }
    pugi::xml_node xmlData() const { return _row; }
    int32_t maxCount() const;
    platform::runtime::Value getData() const;
    const platform::runtime::Value& extendsData() const { return _extendData; }
    std::string message() const;
    void useProps() const;

private:
    // A handle that does not own the row, so the table's document must outlive the item.
    pugi::xml_node _row;
    platform::runtime::Value _extendData;
};

using ItemPtr = std::shared_ptr<ItemPropsData>;

class GamePropsData {
public:
    explicit GamePropsData(const platform::runtime::Value& save = platform::runtime::Value());
    virtual ~GamePropsData() = default;

    std::vector<ItemPtr> material, consumables, crest, task;

    static pugi::xml_node queryAt(const std::string& id, const std::string& category = "consumables");
    static pugi::xml_node queryAllIn(const std::string& id);
    pugi::xml_node queryAll(const std::string& id) const { return queryAllIn(id); }
    bool add(const ItemPtr& entry);
    bool remove(const ItemPtr& entry);
    int32_t cheakAll(const std::string& id) const;
    int32_t cheakAt(const std::string& id, const std::string& category) const;
    std::vector<ItemPtr> allProps() const;
    size_t allLength() const { return material.size() + consumables.size() + crest.size() + task.size(); }
    platform::runtime::Value getSaveArray(const std::vector<ItemPtr>& list) const;
    platform::runtime::Value getSaveData() const;
    void savePropsType(std::string mode) { _mode = std::move(mode); }
    // Lowering the limit removes nothing; add just refuses new stacks until there is room.
    void maxSaveCount(int32_t n) { _maxCount = n; }
    int32_t maxSaveCountValue() const { return _maxCount; }

protected:
    virtual size_t getListLength(const std::vector<ItemPtr>& list) const;
    std::vector<ItemPtr>* listOf(const std::string& category);
    const std::vector<ItemPtr>* listOf(const std::string& category) const;

private:
    std::string _mode;
    int32_t _maxCount = 21;
};

// Drops left lying in a map, handed back when the player returns within five minutes spent elsewhere.
class SpoilsRefresh {
public:
    static SpoilsRefresh& singleton();
    void put(const std::string& key, platform::runtime::Value record);
    // Applies to drops put from now on; those already stored keep their time.
    void refreshTime(int32_t s) { _refreshTime = s; }
    void onFrame();  // one second, from the running world
    std::vector<platform::runtime::Value> getMapSpoils(bool isClear = false);
    void remove(const std::string& key);
    void resetAll();
    size_t size() const { return _entries.size(); }

private:
    struct Entry {
        std::string key;
        // Time left, which runs down only while another map is current.
        int32_t seconds;
        platform::runtime::Value record;
    };
    std::vector<Entry> _entries;
    int32_t _refreshTime = 300;
};

}  // namespace qxgame::data
