/*
 * Reads the monsterDrop table into rows and turns a defeated monster into a list of prop ids with
 * counts. Matching uses the score from MonsterRowKey; matching rows are rolled on the global
 * random source, and the rolls of the best one are returned. The order and number of draws shape
 * later results, so adding, removing or reordering one changes what a given seed yields.
 */
#include "game/data/MonsterDropData.hpp"

#include <cmath>

#include <pugixml.hpp>

#include "platform/runtime/Convert.hpp"
#include "platform/runtime/Random.hpp"
#include "qxgame/core/DataCore.hpp"

namespace game::data {

using platform::runtime::doubleToInt32;
using platform::runtime::stringToNumber;
using qxgame::core::DataCore;

static double number(pugi::xml_node row, const char* column) {
    double n = stringToNumber(row.attribute(column).value());
    return n != n ? 0 : n;
}

static std::vector<std::string> split(const std::string& s, char sep) {
    return platform::runtime::splitText(s, sep);
}

static std::vector<MonsterDropData::PropDrop> dropList(const std::string& text) {
    std::vector<MonsterDropData::PropDrop> out;
    for (auto& piece : split(text, '|')) {
        if (piece.empty()) continue;
        auto f = split(piece, ',');
        // A field left out is NaN, not 0. A prop without a chance thus fails the test in roll()
        // and never drops.
        auto field = [&f](size_t i) { return i < f.size() ? stringToNumber(f[i]) : NAN; };
        out.push_back({f[0], field(1), field(2), field(3)});
    }
    return out;
}

MonsterDropData::MonsterDropData() {
    auto doc = DataCore::getXml("monsterDrop");
    if (!doc) return;
    for (auto row : doc->document_element().children("item")) {
        allDropData.push_back({MonsterRowKey::read(row), number(row, "diamond_chance"),
                               number(row, "diamond_min"), number(row, "diamond_max"),
                               number(row, "gold_chance"), number(row, "gold_min"), number(row, "gold_max"),
                               dropList(row.attribute("prop").value())});
    }
}

// A whole number from 1 to 99: a chance of 99 or more always passes, a chance of 1 once in 99.
static double draw() {
    return std::trunc(platform::runtime::Random::global().next() * 99) + 1;
}

MonsterDropData::Drops MonsterDropData::roll(const Row& row) {
    auto& random = platform::runtime::Random::global();
    Drops out;
    auto currency = [&](const char* id, double chance, double min, double max) {
        // Written as a negation so that NaN is refused too. A refused currency draws no random
        // number.
        if (!(chance > 0 && max > 0)) return;
        // With min 5 and max 10 the count runs from 5 to 9; the upper end itself is not reached.
        if (chance >= draw())
            out.emplace_back(id, doubleToInt32(min + std::trunc(random.next() * (max - min))));
    };
    currency("1001", row.diamondChance, row.diamondMin, row.diamondMax);
    currency("1002", row.goldChance, row.goldMin, row.goldMax);
    for (auto& p : row.prop) {
        if (!(p.chance > 0)) continue;
        if (p.chance < draw()) continue;
        // Rounding includes both ends: from 1 to 3, a random value below 0.25 gives 1, below 0.75
        // gives 2, else 3. Equal bounds take no second draw.
        double count = p.minNum == p.maxNum
                           ? p.maxNum
                           : p.minNum + std::floor(random.next() * (p.maxNum - p.minNum) + 0.5);
        out.emplace_back(p.id, doubleToInt32(count));
    }
    return out;
}

MonsterDropData::Drops MonsterDropData::matchData(const std::string& mapName, const std::string& instanceName,
                                                  const std::string& roleName) const {
    Drops best;
    int bestPriority = 0;
    for (auto& row : allDropData) {
        int p = row.key.priority(mapName, instanceName, roleName);
        if (p == 0) continue;
        Drops rolled = roll(row);
        // The first of equally scored rows wins; the rolls of the others are thrown away.
        if (p > bestPriority) best = std::move(rolled), bestPriority = p;
    }
    return best;
}

}  // namespace game::data
