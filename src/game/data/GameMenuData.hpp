#pragma once
// The recipe book: learned recipes in the save, recipe records from the recipe table, the effects
// of the dishes and the permanent bonus each learned recipe gives the hero.
#include <cstdint>
#include <string>
#include <vector>

#include "game/data/GameServices.hpp"
#include "platform/runtime/Value.hpp"

namespace pugi {
class xml_node;
}
namespace game::data {

using platform::runtime::Value;

class GameMenuData : public MenuBook {
public:
    GameMenuData();

    // One entry per recipe row: the learned recipes' records in the order learned (null for an id the
    // table lost), then empty objects for the book's empty cells.
    std::vector<Value> allMenu() const;
    int32_t allMenuCount() const;
    int32_t curMenuCount() const override { return static_cast<int32_t>(_menus.size()); }
    const std::vector<std::string>& menus() const { return _menus; }
    int32_t checkMenu(const std::string& menuId) const override;  // 1 when learned, else 0

    static Value queryAt(const std::string& menuId);  // null without a row
    static Value menuXmlToJson(pugi::xml_node row);
    static Value getEffectData(const std::string& foodId);  // null without a row

    bool add(const std::string& menuId, bool isSave = false, bool isShowMsg = true) override;

    Value getMenuAttrById(const std::string& menuId) const;  // an empty object without a row
    std::vector<Value> getMenuAttrList() const;
    // The bonuses of the learned recipes summed as real numbers: {power, hpmax, speed, crit, jump}.
    Value getCurMenuAttr() const override;

private:
    Value menuAttrRecord(pugi::xml_node row) const;
    void write(bool isSave) const;
    std::vector<std::string> _menus;
};

}  // namespace game::data
