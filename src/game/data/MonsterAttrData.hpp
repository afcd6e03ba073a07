#pragma once
// The monster attribute table: fighting values, respawn time and display name of each monster,
// per map and per special placement.
#include <string>
#include <vector>

#include "game/data/GameServices.hpp"
#include "platform/runtime/Value.hpp"

namespace pugi {
class xml_node;
}
namespace game::data {

using platform::runtime::Value;

// The columns both monster tables share to say which monsters a row is for.
struct MonsterRowKey {
    std::vector<std::string> map;  // empty: any map
    std::string name;              // role name
    std::string tagName;           // instance name of a special placement, "" for ordinary rows

    static MonsterRowKey read(pugi::xml_node row);
    // 0 when the row is not for this monster, else 1 or 2: one point for the instance name, one for
    // the role name.
    int priority(const std::string& mapName, const std::string& instanceName,
                 const std::string& roleName) const;
};

class MonsterAttrData : public MonsterTable {
public:
    struct Row {
        MonsterRowKey key;
        std::string gameName;
        Value attr;  // the nine numbers by attribute name
    };

    MonsterAttrData();
    std::vector<Row> allAttrData;

    // With isReturnName {map, gameName, priority, attr} of the winning row, else its attr; an empty
    // record for no match, and without isReturnName also when the winner covers every map.
    Value matchData(const std::string& mapName, const std::string& instanceName, const std::string& roleName,
                    bool isReturnName = false) const override;
};

}  // namespace game::data
