#pragma once
// The monster drop table: diamonds, gold and props a defeated monster leaves, each with a chance
// and a count range, rolled through the seeded random source.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "game/data/MonsterAttrData.hpp"

namespace game::data {

class MonsterDropData : public MonsterTable {
public:
    struct PropDrop {
        std::string id;
        double chance = 0, minNum = 0, maxNum = 0;
    };
    struct Row {
        MonsterRowKey key;
        double diamondChance = 0, diamondMin = 0, diamondMax = 0;
        double goldChance = 0, goldMin = 0, goldMax = 0;
        std::vector<PropDrop> prop;
    };
    using Drops = std::vector<std::pair<std::string, int32_t>>;  // [prop id, count]

    MonsterDropData();
    std::vector<Row> allDropData;

    // The winning row's rolled drops: diamonds, gold, then the drop list in order. Every row that
    // matches is rolled, in table order, so the sequence of draws does not depend on which one wins.
    Drops matchData(const std::string& mapName, const std::string& instanceName,
                    const std::string& roleName) const;
    Drops matchDrops(const std::string& mapName, const std::string& instanceName,
                     const std::string& roleName) const override {
        return matchData(mapName, instanceName, roleName);
    }

    static Drops roll(const Row& row);
};

}  // namespace game::data
