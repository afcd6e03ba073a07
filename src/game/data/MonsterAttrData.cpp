/*
 * Loads the monsterAttr table into rows once, in the constructor, and answers lookups by scoring
 * rows against a map, an instance name and a role name. The row key is read and scored on its own,
 * which lets the drop table match monsters by the same rules. A missing document leaves the table
 * empty, and lookups then give empty records.
 */
#include "game/data/MonsterAttrData.hpp"

#include <algorithm>

#include <pugixml.hpp>

#include "platform/runtime/Convert.hpp"
#include "qxgame/core/DataCore.hpp"

namespace game::data {

using platform::runtime::stringToNumber;
using qxgame::core::DataCore;

MonsterRowKey MonsterRowKey::read(pugi::xml_node row) {
    MonsterRowKey key;
    std::string maps = row.attribute("map").value();
    // Whole texts between ASCII commas: a full-width comma stays part of the name.
    for (size_t start = 0; !maps.empty();) {
        // An empty text skips the loop and leaves the list empty, which means any map. "a,b,"
        // gives "a", "b" and an empty third name.
        size_t comma = maps.find(',', start);
        key.map.push_back(maps.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    key.name = row.attribute("name").value();
    key.tagName = row.attribute("tagName").value();
    return key;
}

int MonsterRowKey::priority(const std::string& mapName, const std::string& instanceName,
                            const std::string& roleName) const {
    // The map only admits or rejects a row and earns no point, so a row naming its map scores no
    // higher than one for any map.
    if (!map.empty() && std::find(map.begin(), map.end(), mapName) == map.end()) return 0;
    return (instanceName == tagName ? 1 : 0) + (roleName == name ? 1 : 0);
}

static double number(pugi::xml_node row, const char* column) {
    double n = stringToNumber(row.attribute(column).value());
    // NaN is the one value unequal to itself; it becomes 0 here.
    return n != n ? 0 : n;
}

MonsterAttrData::MonsterAttrData() {
    static const char* const columns[] = {
        "power", "hp", "crit", "critHurt", "speed", "jump", "beatBack", "resurrectionTime", "gold"};
    auto doc = DataCore::getXml("monsterAttr");
    if (!doc) return;
    for (auto row : doc->document_element().children("item")) {
        Row r{MonsterRowKey::read(row), row.attribute("gamename").value(), Value::object()};
        for (const char* c : columns) r.attr.set(c, number(row, c));
        allAttrData.push_back(std::move(r));
    }
}

Value MonsterAttrData::matchData(const std::string& mapName, const std::string& instanceName,
                                 const std::string& roleName, bool isReturnName) const {
    const Row* best = nullptr;
    int bestPriority = 0;
    for (auto& row : allAttrData) {
        int p = row.key.priority(mapName, instanceName, roleName);
        // Only a higher score replaces the winner, so among equal rows the first in the table
        // stays.
        if (p > bestPriority) best = &row, bestPriority = p;
    }
    if (!best) return Value::object();
    // A fresh record each time: callers may keep or change what they get.
    Value attr = Value::object();
    for (auto& e : best->attr.objectRef().entries()) attr.set(e.first, e.second);
    if (isReturnName) {
        std::vector<Value> maps(best->key.map.begin(), best->key.map.end());
        return Value::object({{"map", Value::array(std::move(maps))},
                              {"gameName", best->gameName},
                              {"priority", bestPriority},
                              {"attr", attr}});
    }
    if (best->key.map.empty()) return Value::object();
    return attr;
}

}  // namespace game::data
