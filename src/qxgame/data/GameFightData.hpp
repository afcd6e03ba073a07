#pragma once
// The fight table: attribute defaults, per-role factors (some scaled by level) and drop lists.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/Binding.hpp"

namespace pugi {
class xml_document;
class xml_node;
}  // namespace pugi
namespace qxgame::data {

class RoleAttributeData;

class GameFightData {
public:
    explicit GameFightData(std::shared_ptr<pugi::xml_document> doc);

    std::shared_ptr<pugi::xml_document> data;
    std::vector<std::pair<std::string, int32_t>> defalult;   // attribute key to default, table order
    std::vector<std::pair<std::string, std::string>> names;  // table name to attribute key
    static inline const std::vector<std::string> atrr = {"力量", "魔力", "物理防御", "魔法防御", "体力"};

    void initAttribute(RoleAttributeData& set) const;
    static double getAddScale(int32_t lv, double scale) { return scale + scale * 0.1 * lv * lv; }
    bool hasData(const std::string& id) const;
    // Items (and "金币") that a dying role drops; nothing without a table.
    std::optional<std::vector<std::string>> getProps(const RoleAttributeData& victim,
                                                     const RoleAttributeData* killer) const;

    // Fills a set from the table published by DataCore, or with the built-in defaults when
    // there is none yet.
    static void initAttributeOf(RoleAttributeData& set);

private:
    const std::string* keyOf(const std::string& tableName) const;
    pugi::xml_node roleNode(const std::string& id) const;
};

}  // namespace qxgame::data
