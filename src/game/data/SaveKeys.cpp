/*
 * Names entries of the save and gives them typed reads and writes through DataCore, with defaults
 * for missing values. Key objects hold no game data: get() reads the store at that moment and
 * set() writes to it. Plain entries are constants, while those named after a map, actor or day
 * come from small functions that build the key. The catalogue at the end pairs keys with kind,
 * default and reader, so code can walk them without knowing the names. The quoted names are the
 * save format: changing one leaves values under the old name unread.
 */
#include "game/data/SaveKeys.hpp"

#include "platform/runtime/Convert.hpp"
#include "qxgame/core/DataCore.hpp"

namespace game::data::keys {

using platform::runtime::toString;
using qxgame::core::DataCore;

// Asks the store and ignores defaults: a key whose get() returns a default can still be absent
// here.
bool SaveKey::has() const {
    Value v = DataCore::getObject(name);
    return !v.isNullish();
}

bool BoolKey::get() const {
    return DataCore::getBoolean(name);
}
void BoolKey::set(bool v) const {
    DataCore::updateValue(name, v);
}

int32_t IntKey::get() const {
    return DataCore::getInt(name, def);
}
void IntKey::set(int32_t v) const {
    DataCore::updateValue(name, v);
}

double NumberKey::get() const {
    return DataCore::getNumber(name, def);
}
void NumberKey::set(double v) const {
    DataCore::updateValue(name, v);
}

std::optional<std::string> TextKey::get() const {
    auto v = DataCore::getString(name);
    // The default replaces just a missing text; with no default either, the result is an empty
    // optional that callers must test.
    return v ? v : def;
}
void TextKey::set(const std::string& v) const {
    DataCore::updateValue(name, v);
}

// The default is made anew and not stored, so changes to it are lost unless the caller passes it
// to set(). Without a maker a missing record reads as null.
Value RecordKey::get() const {
    Value v = DataCore::getObject(name);
    if (v.isObject()) return v;
    return makeDefault ? makeDefault() : Value::null();
}

// Unlike get(), stores the record it makes: a missing entry, or one that is not a record, is
// replaced by the default or, without a maker, by an empty record.
Value RecordKey::ensure() const {
    Value v = DataCore::getObject(name);
    if (v.isObject()) return v;
    v = makeDefault ? makeDefault() : Value::object();
    DataCore::updateValue(name, v);
    return v;
}

void RecordKey::set(Value v) const {
    DataCore::updateValue(name, std::move(v));
}

Value ArrayKey::get() const {
    Value v = DataCore::getArray(name);
    if (v.isArray()) return v;
    // Null lets a caller tell a missing list from an empty one; keys with emptyWhenMissing give
    // that up for a list they can loop over at once.
    return emptyWhenMissing ? Value::array() : Value::null();
}

// Stores an empty list over a missing or wrongly typed value, whatever emptyWhenMissing says.
Value ArrayKey::ensure() const {
    Value v = DataCore::getArray(name);
    if (v.isArray()) return v;
    v = Value::array();
    DataCore::updateValue(name, v);
    return v;
}

void ArrayKey::set(Value v) const {
    DataCore::updateValue(name, std::move(v));
}

// Default of both props and warehouseData. Being a function, it builds four new arrays on each
// call, so the two defaults never share a list.
Value emptyInventory() {
    return Value::object({{"material", Value::array()},
                          {"consumables", Value::array()},
                          {"crest", Value::array()},
                          {"task", Value::array()}});
}

static Value emptyRecord() {
    return Value::object();
}
static Value zeroCurrency() {
    return Value::object({{"gold", 0}, {"diamond", 0}, {"totalDiamond", 0}, {"totalMoney", 0}});
}
static Value emptySlots() {
    return Value::object({{"prop1", ""}, {"prop2", ""}, {"unLockNum", 1}});
}
static Value emptyTasks() {
    return Value::object({{"curTask", Value::array()}, {"finishTask", Value::array()}});
}
static Value emptyMenus() {
    return Value::object({{"menus", Value::array()}, {"cooking", Value::array()}});
}

// The inner braces hold the stored name; what follows is the default, its maker or the
// emptyWhenMissing flag, depending on the key type.
const RecordKey props{{"props"}, emptyInventory};
const RecordKey roles{{"roles"}, emptyRecord};
const RecordKey statisticalProps{{"statisticalProps"}, emptyRecord};
const TextKey saveMap{{"saveMap"}};
const TextKey saveMapTarget{{"saveMapTarget"}};
const NumberKey bgSoundVolume{{"bg_sound_volume"}, 1};
const NumberKey soundVolume{{"sound_volume"}, 1};
const BoolKey isUpdateName{{"isUpdateName"}};
const NumberKey warpX{{"warp_x"}};
const NumberKey warpY{{"warp_y"}};
const NumberKey warpLastX{{"warp_lastX"}};
const NumberKey warpScaleX{{"warp_scaleX"}};
const BoolKey warpIsJump{{"warp_isJump"}};
const IntKey warpJumpMath{{"warp_jumpMath"}};

// Builds "point_forest1_box1" from "forest1" and "box1". The catalogue's rotation keys extend this
// same text, so a new format would move them as well.
std::string pointKey(const std::string& map, const std::string& actor) {
    return "point_" + map + "_" + actor;
}
ArrayKey pointPosition(const std::string& map, const std::string& actor) {
    return {{pointKey(map, actor)}};
}

const ArrayKey poltEvents{{"poltEvents"}};
// For "campsite" and "campsite_house" the stored name is "polt_state_campsite_campsite_house"; an
// entry not yet written reads as the default text.
TextKey poltState(const std::string& map, const std::string& target) {
    return {{"polt_state_" + map + "_" + target}, "默认"};
}
const IntKey gameGold{{"game_gold"}};
TextKey goMap(const std::string& map) {
    return {{"go_map_" + map}};
}
NumberKey timeInterval(const std::string& target) {
    return {{"time_interval_" + target}};
}

const RecordKey currencyData{{"_currencyData"}, zeroCurrency};
const NumberKey unLockGridNum{{"_unLockGridNum"}};
const NumberKey getGridNum{{"_getGridNum"}};
const ArrayKey watchPropData{{"_watchPropData"}, true};
const RecordKey warehouseData{{"_warehouseData"}, emptyInventory};
const BoolKey isGetMap{{"isGetMap"}};
const BoolKey isFirstOpenMenuSystem{{"isFirstOpenMenuSystem"}};
const TextKey useEquipId{{"_useEquipId"}, ""};
const RecordKey equipPropParam{{"_equipPropParam"}, emptySlots};
BoolKey skin(int32_t n) {
    return {{"skin" + std::to_string(n)}};
}
const IntKey gqqSkin{{"gqqSkin"}};
const IntKey gameOverCount{{"gameOverCount"}};
const IntKey openTimes{{"openTimes"}};
const NumberKey onlineGameTime{{"onlineGameTime"}};
// No maker is given, so get() returns null until a record is stored.
const RecordKey maps{{"maps"}};
const RecordKey durianVideoParam{{"durianVideoParam"}};
const TextKey shareTime{{"shareTime"}};
const IntKey buyDiamondCount{{"buy_diamond_count"}};
const BoolKey isBuyNewPackage{{"isBuyNewPackage"}};
const BoolKey isBuyAdventurePackage{{"isBuyAdventurePackage"}};
const RecordKey allTaskData{{"_allTaskData"}, emptyTasks};
const BoolKey hasNewTask{{"hasNewTask"}};
const RecordKey rewardBackTimeList{{"rewardBackTimeList"}};
const RecordKey killCount{{"_killCount"}, emptyRecord};
const RecordKey menuData{{"_menuData"}, emptyMenus};
const TextKey uuid{{"uuid"}};
const IntKey rebornNum{{"rebornNum"}};
const IntKey diamondForRebornNum{{"diamondForRebornNum"}};
const IntKey dieNum{{"dieNum"}};
const IntKey overviewFullYear{{"overview_fullYear"}};
const IntKey overviewMonth{{"overview_month"}};
const IntKey overviewDate{{"overview_date"}};
const IntKey overviewLastFullYear{{"overview_last_fullYear"}};
const IntKey overviewLastMonth{{"overview_last_month"}};
const IntKey overviewLastDate{{"overview_last_date"}};

const RecordKey openTreasureList{{"_openTreasureList"}};
const RecordKey getFruitList{{"_getFruitList"}};
const IntKey apple{{"apple"}};
// The name is used as it stands, without a prefix, so it must not equal the stored name of another
// key.
NumberKey appleRest(const std::string& appleName) {
    return {{appleName}};
}
const RecordKey switchStateList{{"_switchStateList"}};
const ArrayKey changeBridgeList{{"_changeBridgeList"}};
// Works on a full key such as one from pointKey(): "point_tower1_blade" becomes
// "point_tower1_blade_r", and its running flag ends in "_isRun".
NumberKey rotation(const std::string& pk) {
    return {{pk + "_r"}};
}
BoolKey rotationRunning(const std::string& pk) {
    return {{pk + "_isRun"}};
}
const BoolKey weaponCaidaoOk{{"weapon_caidao_ok"}};
const BoolKey treeKuaziOk{{"tree_kuazi_OK"}};
const BoolKey guochanOk{{"guochan_OK"}};

const TextKey roleName{{"role_name"}};
const IntKey fullYearLast{{"fullYear_last"}};
const IntKey monthLast{{"month_last"}};
const IntKey dateLast{{"date_last"}};
const NumberKey cookAfterTime{{"cookAfterTime"}};
const ArrayKey noviceMarkTag{{"noviceMarkTag"}, true};
// The stored name is the single letter "b", not the constant's name; existing values are found by
// it.
const NumberKey beefTime{{"b"}};
const NumberKey volcanoFruitTime{{"volcano1_getFruitTime"}};

const TextKey tipsSkinTime{{"tipsSkinTime"}, "1990,1,1"};
const IntKey loadingTimes{{"loading_times"}};
const ArrayKey cookingFoodList{{"cookingFoodList"}, true};
const NumberKey totalFulfil{{"totalFulfil"}};

const BoolKey isGetNewPackage{{"isGetNewPackage"}};
const BoolKey isGetAdventurePackage{{"isGetAdventurePackage"}};
const BoolKey isGetFirstChargePackage{{"isGetFirstChargePackage"}};
// Day 3 uses the names "3", "x3" and "d3" for this and the two keys after it, so other keys must
// stay clear of these short forms.
BoolKey signTap(int32_t day) {
    return {{std::to_string(day)}};
}
BoolKey signTaken(int32_t day) {
    return {{"x" + std::to_string(day)}};
}
BoolKey signShown(int32_t day) {
    return {{"d" + std::to_string(day)}};
}
const IntKey signLastDay{{"sign_last_day"}};
const IntKey signFullYear{{"fullYear"}};
const IntKey signMonth{{"month"}};
const IntKey signDate{{"date"}};
const ArrayKey inviteRewardMark{{"inviteRewardMark"}, true};

namespace {
// The readers capture the key by value because some keys are temporaries returned by functions; a
// reference to one would dangle once the catalogue is built.
Entry of(const BoolKey& k) {
    return {k.name, Kind::Boolean, false, [k] { return Value(k.get()); }};
}
Entry of(const IntKey& k) {
    return {k.name, Kind::Integer, k.def, [k] { return Value(k.get()); }};
}
Entry of(const NumberKey& k) {
    return {k.name, Kind::Number, k.def, [k] { return Value(k.get()); }};
}
Entry of(const TextKey& k) {
    return {k.name, Kind::Text, k.def ? Value(*k.def) : Value::null(), [k] {
                auto v = k.get();
                return v ? Value(*v) : Value::null();
            }};
}
Entry of(const RecordKey& k) {
    // The default is made once here and kept in the entry, while the reader makes a new one at
    // each call as long as the record is missing.
    return {k.name, Kind::Record, k.makeDefault ? k.makeDefault() : Value::null(), [k] { return k.get(); }};
}
Entry of(const ArrayKey& k) {
    return {k.name, Kind::Array, k.emptyWhenMissing ? Value::array() : Value::null(),
            [k] { return k.get(); }};
}
}  // namespace

const std::vector<Entry>& catalogue() {
    // Built on the first call and kept, so the returned reference stays valid. It copies the key
    // constants above, so it must not be called from static initialisation elsewhere that could
    // run before theirs.
    static const std::vector<Entry> all = [] {
        std::vector<Entry> e;
        auto add = [&e](const auto& k) { e.push_back(of(k)); };
        for (auto* k : {&props, &roles, &statisticalProps}) add(*k);
        add(saveMap), add(saveMapTarget), add(bgSoundVolume), add(soundVolume), add(isUpdateName);
        add(warpX), add(warpY), add(warpLastX), add(warpScaleX), add(warpIsJump), add(warpJumpMath);
        // Keys built from names have no fixed list, so a sample stands for the family, here
        // "point_forest1_box1".
        add(pointPosition("forest1", "box1"));
        add(poltEvents), add(poltState("campsite", "campsite_house")), add(gameGold);
        add(goMap("forest1")), add(timeInterval("cd"));
        add(currencyData), add(unLockGridNum), add(getGridNum), add(watchPropData), add(warehouseData);
        add(isGetMap), add(isFirstOpenMenuSystem), add(useEquipId), add(equipPropParam), add(skin(2));
        add(gqqSkin), add(gameOverCount), add(openTimes), add(onlineGameTime), add(maps);
        add(durianVideoParam), add(shareTime), add(buyDiamondCount), add(isBuyNewPackage);
        add(isBuyAdventurePackage), add(allTaskData), add(hasNewTask), add(rewardBackTimeList);
        add(killCount), add(menuData), add(uuid), add(rebornNum), add(diamondForRebornNum), add(dieNum);
        for (auto* k : {&overviewFullYear, &overviewMonth, &overviewDate, &overviewLastFullYear,
                        &overviewLastMonth, &overviewLastDate})
            add(*k);
        add(openTreasureList), add(getFruitList), add(apple);
        for (const char* a : {"apple_rest1", "apple_rest2", "apple_rest3", "apple_rest4", "apple_rest"})
            add(appleRest(a));
        add(switchStateList), add(changeBridgeList);
        add(rotation(pointKey("tower1", "blade"))), add(rotationRunning(pointKey("tower1", "blade")));
        add(weaponCaidaoOk), add(treeKuaziOk), add(guochanOk);
        add(roleName), add(fullYearLast), add(monthLast), add(dateLast), add(cookAfterTime);
        add(noviceMarkTag), add(beefTime), add(volcanoFruitTime);
        add(tipsSkinTime), add(loadingTimes), add(cookingFoodList), add(totalFulfil);
        add(isGetNewPackage), add(isGetAdventurePackage), add(isGetFirstChargePackage);
        // Three keys for each of 15 days add 45 entries, from "1", "x1", "d1" to "15", "x15",
        // "d15".
        for (int d = 1; d <= 15; ++d) add(signTap(d)), add(signTaken(d)), add(signShown(d));
        add(signLastDay), add(signFullYear), add(signMonth), add(signDate), add(inviteRewardMark);
        return e;
    }();
    return all;
}

}  // namespace game::data::keys
