/*
 * Keeps the learned recipe ids in memory, loaded from the save once, and joins them with three
 * tables: menus for the recipes, foodEffect for the dishes and menuAttr for the permanent bonuses.
 * Learning goes through add, which checks the recipe table, extends the list, writes it back and
 * then refreshes the hero. The bonus records look up the learned list each time they are built, so
 * they need no update of their own.
 */
#include "game/data/GameMenuData.hpp"

#include <algorithm>

#include <pugixml.hpp>

#include "game/buff/Carriers.hpp"
#include "game/data/Game.hpp"
#include "game/data/GameHooks.hpp"
#include "game/data/GameMsgManage.hpp"
#include "game/data/SaveKeys.hpp"
#include "platform/runtime/Convert.hpp"
#include "qxgame/core/DataCore.hpp"

namespace game::data {

using platform::runtime::doubleToInt32;
using platform::runtime::stringToNumber;
using platform::runtime::toNumber;
using platform::runtime::toString;
using qxgame::core::DataCore;

// Text that is not a number counts as 0, since one NaN would spoil a whole sum in getCurMenuAttr.
static double number(pugi::xml_attribute a) {
    double n = stringToNumber(a.value());
    return n != n ? 0 : n;
}

// The first row with the id wins. The node is only a handle into the document and does not keep it
// alive, so read it at once and do not store it.
static pugi::xml_node rowOf(const char* document, const std::string& id) {
    if (id.empty()) return {};
    auto doc = DataCore::getXml(document);
    if (!doc) return {};
    for (auto row : doc->document_element().children())
        if (row.type() == pugi::node_element && id == row.attribute("id").value()) return row;
    return {};
}

GameMenuData::GameMenuData() {
    Value list = keys::menuData.get().get("menus");
    if (list.isArray())
        for (auto& v : list.arrayRef()) _menus.push_back(toString(v));
}

// The record is rebuilt from _menus, so a stored field other than menus and cooking is dropped.
// isSave only decides whether DataCore::save follows.
void GameMenuData::write(bool isSave) const {
    Value record = keys::menuData.get();
    std::vector<Value> ids(_menus.begin(), _menus.end());
    Value fresh = Value::object({{"menus", Value::array(std::move(ids))}, {"cooking", Value::array()}});
    // The timed-cooking slot is never filled; whatever a save holds there is kept.
    if (record.get("cooking").isArray()) fresh.set("cooking", record.get("cooking"));
    keys::menuData.set(fresh);
    if (isSave) DataCore::save();
}

int32_t GameMenuData::allMenuCount() const {
    auto doc = DataCore::getXml("menus");
    if (!doc) return 0;
    int32_t n = 0;
    for (auto row : doc->document_element().children())
        if (row.type() == pugi::node_element) ++n;
    return n;
}

// With 40 rows and 3 learned recipes this gives 3 records and 37 empty objects. The row count is
// the limit, so learned ids beyond it are left out.
std::vector<Value> GameMenuData::allMenu() const {
    std::vector<Value> out;
    int32_t rows = allMenuCount();
    for (int32_t i = 0; i < rows; ++i)
        out.push_back(i < curMenuCount() ? queryAt(_menus[i]) : Value::object());
    return out;
}

int32_t GameMenuData::checkMenu(const std::string& menuId) const {
    return std::find(_menus.begin(), _menus.end(), menuId) != _menus.end() ? 1 : 0;
}

Value GameMenuData::queryAt(const std::string& menuId) {
    return menuXmlToJson(rowOf("menus", menuId));
}

Value GameMenuData::menuXmlToJson(pugi::xml_node row) {
    if (!row) return Value::null();
    std::vector<Value> stuff;
    for (int i = 1; i <= 4; ++i) {
        std::string n = std::to_string(i);
        std::string num = row.attribute(("stuff_num_" + n).c_str()).value();
        // Unused ingredient slots are skipped and the list closes up: with slots 1 and 3 filled,
        // stuff has two entries and the slot numbers are lost.
        if (num.empty() || num == "0") continue;
        stuff.push_back(Value::object(
            {{"id", row.attribute(("stuff_id_" + n).c_str()).value()}, {"num", stringToNumber(num)}}));
    }
    std::string produceId = row.attribute("produceId").value();
    Value effect = getEffectData(produceId);
    return Value::object(
        {{"id", row.attribute("id").value()},
         {"name", row.attribute("name").value()},
         {"info", row.attribute("info").value()},
         {"stuff", Value::array(std::move(stuff))},
         {"timer", row.attribute("timer").value()},
         {"produce",
          Value::object({{"id", produceId},
                         {"effectInfo", effect.isNull() ? Value("无") : effect.get("effectInfo")}})}});
}

Value GameMenuData::getEffectData(const std::string& foodId) {
    auto row = rowOf("foodEffect", foodId);
    if (!row) return Value::null();
    return Value::object({{"id", row.attribute("id").value()},
                          {"info", row.attribute("info").value()},
                          {"effectInfo", row.attribute("effectInfo").value()},
                          {"effectId", row.attribute("effectId").value()},
                          {"effectParam", number(row.attribute("effectParam"))},
                          {"timer", number(row.attribute("timer"))},
                          {"fulfil", number(row.attribute("fulfil"))}});
}

// Returns true only when the recipe is newly learned. An id without a row fails silently, while a
// known one pushes a message even when isShowMsg is false.
bool GameMenuData::add(const std::string& menuId, bool isSave, bool isShowMsg) {
    Value record = queryAt(menuId);
    if (record.isNull()) return false;
    if (checkMenu(menuId)) {
        if (Game::msgManage) Game::msgManage->pushMsg(toString(record.get("name")) + "食谱已拥有");
        return false;
    }
    // The id must be listed before the hero is refreshed below, because getCurMenuAttr counts only
    // the ids in _menus.
    _menus.push_back(menuId);
    write(isSave);
    auto& h = hooks();
    if (menuId == "3018" && h.noviceCanDisplay("011")) h.noviceShow("011");
    if (auto hero = buff::heroAttribute()) {
        h.updateAttackUp();
        // The new hpmax bonus comes with as much hp, so the gap to hpmax stays as it was.
        Value bonus = getMenuAttrById(menuId);
        // Effect "2" is hpmax, as in getCurMenuAttr. With 80 of 100 hp and an effectParam of 20,
        // the hero ends at 100 of 120. A recipe without a bonus row gives an empty object and
        // leaves hp alone.
        if (toString(bonus.get("effectId")) == "2")
            hero->hp(hero->hp() + doubleToInt32(toNumber(bonus.get("effectParam"))));
    }
    if (menuId == "3032" && Game::taskData) Game::taskData->add("614003");
    if (isShowMsg) h.showGetThing(Value::object({{"id", menuId}}));
    return true;
}

// The keys are shifted against the table: its info column becomes name, and qualityinfo becomes
// info.
Value GameMenuData::menuAttrRecord(pugi::xml_node row) const {
    std::string id = row.attribute("id").value();
    return Value::object({{"id", id},
                          {"name", row.attribute("info").value()},
                          {"info", row.attribute("qualityinfo").value()},
                          {"effectId", row.attribute("effectId").value()},
                          {"effectParam", number(row.attribute("effectParam"))},
                          {"isGet", checkMenu(id) == 1}});
}

Value GameMenuData::getMenuAttrById(const std::string& menuId) const {
    auto row = rowOf("menuAttr", menuId);
    return row ? menuAttrRecord(row) : Value::object();
}

std::vector<Value> GameMenuData::getMenuAttrList() const {
    std::vector<Value> out;
    auto doc = DataCore::getXml("menuAttr");
    if (!doc) return out;
    for (auto row : doc->document_element().children())
        if (row.type() == pugi::node_element) out.push_back(menuAttrRecord(row));
    return out;
}

// The order of fields is tied to the table: effectId "1" adds to power, "2" to hpmax and so on to
// "5" for jump. Two learned recipes with effectId "3" and parameters 0.5 and 1 give speed 1.5.
// Other effect ids are ignored, and a kind without a bonus is still present as 0.
Value GameMenuData::getCurMenuAttr() const {
    static const char* const fields[] = {"power", "hpmax", "speed", "crit", "jump"};
    double sum[5] = {0, 0, 0, 0, 0};
    for (auto& bonus : getMenuAttrList()) {
        if (!bonus.get("isGet").asBool()) continue;
        std::string kind = toString(bonus.get("effectId"));
        if (kind.size() == 1 && kind[0] >= '1' && kind[0] <= '5')
            sum[kind[0] - '1'] += toNumber(bonus.get("effectParam"));
    }
    Value out = Value::object();
    for (int i = 0; i < 5; ++i) out.set(fields[i], sum[i]);
    return out;
}

}  // namespace game::data
