/*
 * Keeps the equipped id and the two quick slots in memory beside their save entries, and turns an
 * id into a record of its stats. A change goes to memory and to the save entry together, while
 * reading the equipped id also checks it against the bag. Skins are plain owned flags in the save
 * and share no state with the equipment.
 */
#include "game/data/GameEquipData.hpp"

#include "game/data/Game.hpp"
#include "game/data/GameBagData.hpp"
#include "game/data/GameMsgManage.hpp"
#include "game/data/SaveKeys.hpp"
#include "platform/runtime/Convert.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/data/GamePropsData.hpp"

namespace game::data {

using platform::runtime::toNumber;
using platform::runtime::toString;
using platform::runtime::Value;
using qxgame::core::DataCore;

// Null or missing fields keep their defaults, so an absent attack stays NaN and can be told from a
// real 0. The loop copies the whole record into fields, including keys that have no member here.
equipAttr::equipAttr(const Value& record) {
    if (!record.isObject()) return;
    for (auto& [k, v] : record.objectRef().entries()) fields.set(k, v);
    auto text = [&record](const char* k) -> std::optional<std::string> {
        Value v = record.get(k);
        if (v.isNullish()) return std::nullopt;
        return toString(v);
    };
    if (auto v = text("id")) id = *v;
    name = text("name"), info = text("info"), attr = text("attr"), effect = text("effect"), img = text("img");
    for (auto [k, field] : {std::pair{"attack", &attack}, {"speed", &speed}, {"flySpeed", &flySpeed}}) {
        Value v = record.get(k);
        if (!v.isNullish()) *field = toNumber(v);
    }
}

GameEquipData::GameEquipData() {
    _useEquipId = keys::useEquipId.text();
    _equipPropParam = keys::equipPropParam.get();
}

// The save entry is set on each call; isSave only decides whether DataCore::save runs as well.
// useEquipFn runs after the id is stored, so a listener already reads the new one.
void GameEquipData::useEquip(const std::string& id, bool isSave) {
    _useEquipId = id;
    keys::useEquipId.set(id);
    if (useEquipFn) useEquipFn();
    if (isSave) DataCore::save();
}

// Losing the last piece clears the id in memory, so getting the prop back does not equip it again
// without useEquip. A null bagData counts as holding none, so the bag must be set before the first
// call.
std::string GameEquipData::curEquipId() {
    if (_useEquipId.empty()) return "";
    if (Game::bagData && Game::bagData->props().cheakAll(_useEquipId) > 0) return _useEquipId;
    _useEquipId.clear();  // the save keeps its value until the next useEquip
    return "";
}

equipAttr GameEquipData::getCurEquipData() {
    return getEquipAttr(curEquipId());
}

equipAttr GameEquipData::getEquipAttr(const std::string& id) const {
    if (id.empty()) return {};
    pugi::xml_node row = qxgame::data::GamePropsData::queryAllIn(id);
    if (!row) return {};
    // Type 5 props are described by their own row, with icon as img, and carry no stats: attack,
    // speed and flySpeed stay NaN. Other types take their record from equipData.
    if (std::string(row.attribute("type").value()) == "5")
        return equipAttr(Value::object({{"id", id},
                                        {"name", row.attribute("name").value()},
                                        {"info", row.attribute("info").value()},
                                        {"img", row.attribute("icon").value()}}));
    auto doc = DataCore::getXml("equipData");
    if (!doc) return {};
    for (auto item : doc->document_element().children()) {
        if (item.type() != pugi::node_element || id != item.attribute("id").value()) continue;
        Value rec = Value::object();
        for (auto a : item.attributes()) {
            std::string k = a.name();
            if (k == "attack" || k == "speed" || k == "flySpeed")
                rec.set(k, platform::runtime::stringToNumber(a.value()));
            else
                rec.set(k, a.value());
        }
        return equipAttr(rec);
    }
    return {};
}

void GameEquipData::setEquipProp(int32_t slot, const std::string& id) {
    if (slot != 1 && slot != 2) return;
    const char* mine = slot == 1 ? "prop1" : "prop2";
    const char* other = slot == 1 ? "prop2" : "prop1";
    if (!_equipPropParam.isObject()) _equipPropParam = keys::equipPropParam.get();
    // Choosing the id a slot already holds empties that slot. A prop never sits in both: with
    // prop1 "A" and prop2 "B", putting "B" in slot 1 leaves prop1 "B" and prop2 empty.
    if (toString(_equipPropParam.get(mine)) == id) {
        _equipPropParam.set(mine, "");
    } else {
        _equipPropParam.set(mine, id);
        if (toString(_equipPropParam.get(other)) == id) _equipPropParam.set(other, "");
    }
    keys::equipPropParam.set(_equipPropParam);
}

void GameEquipData::unLockEquipProp() {
    if (Game::msgManage) Game::msgManage->pushMsg("解锁快捷道具栏");
    _equipPropParam.set("unLockNum", platform::runtime::toInt32(_equipPropParam.get("unLockNum")) + 1);
    keys::equipPropParam.set(_equipPropParam);
}

Value GameEquipData::getEquipPropData() const {
    return _equipPropParam;
}

int32_t GameEquipData::getEquipPropBoxNum() const {
    int32_t n = platform::runtime::toInt32(_equipPropParam.get("unLockNum"));
    // A count of 0 still gives one box.
    return n == 0 ? 1 : n;
}

void GameSkinData::addSkin(int32_t n, bool owned) {
    keys::skin(n).set(owned);
}

bool GameSkinData::isGetSkin(const std::string& id) const {
    if (id.size() < 4) return false;
    // The fourth character is the skin number: "9002" gives skin 2. Only that one digit is read.
    double n = platform::runtime::stringToNumber(id.substr(3, 1));
    return keys::skin(platform::runtime::doubleToInt32(n)).get();
}

}  // namespace game::data
