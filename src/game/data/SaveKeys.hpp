#pragma once
// Every key of the save, with the form of its value and what a reader gets when it is missing.
// All game code reads and writes the save through these; a key that is not here is not part of it.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/Value.hpp"

namespace game::data::keys {

using platform::runtime::Value;

enum class Kind { Boolean, Integer, Number, Text, Record, Array };

// One key of the save; typed readers come from the kinds below.
struct SaveKey {
    std::string name;
    bool has() const;  // present and not none
};

struct BoolKey : SaveKey {
    bool get() const;  // false when missing
    void set(bool v) const;
};

struct IntKey : SaveKey {
    int32_t def = 0;
    int32_t get() const;
    void set(int32_t v) const;
};

struct NumberKey : SaveKey {
    double def = 0;
    double get() const;
    void set(double v) const;
};

struct TextKey : SaveKey {
    std::optional<std::string> def = std::nullopt;  // none unless the key has a default text
    std::optional<std::string> get() const;
    std::string text() const { return get().value_or(""); }
    void set(const std::string& v) const;
};

// Records and arrays are held by reference: what get() returns is the stored value itself while
// the key holds one of the right kind, else a fresh default (not stored: reading never writes).
struct RecordKey : SaveKey {
    Value (*makeDefault)() = nullptr;  // nullptr: none when missing
    Value get() const;
    // The stored record, storing the default first when missing: for writers that change fields.
    Value ensure() const;
    void set(Value v) const;
};

struct ArrayKey : SaveKey {
    bool emptyWhenMissing = false;  // else none when missing
    Value get() const;
    Value ensure() const;
    void set(Value v) const;
};

// An inventory's save form: four empty category lists.
Value emptyInventory();

// Engine core and world runtime.
extern const RecordKey props, roles, statisticalProps;
extern const TextKey saveMap, saveMapTarget;
extern const NumberKey bgSoundVolume, soundVolume;
extern const BoolKey isUpdateName;
extern const NumberKey warpX, warpY, warpLastX, warpScaleX;
extern const BoolKey warpIsJump;
extern const IntKey warpJumpMath;
std::string pointKey(const std::string& map, const std::string& actor);
ArrayKey pointPosition(const std::string& map, const std::string& actor);  // [x, y]

// Scripting and story.
extern const ArrayKey poltEvents;
TextKey poltState(const std::string& map, const std::string& target);  // "默认"
extern const IntKey gameGold;
TextKey goMap(const std::string& map);              // "end" once a script went there
NumberKey timeInterval(const std::string& target);  // milliseconds

// Game data and services.
extern const RecordKey currencyData;  // {gold, diamond, totalDiamond, totalMoney}
extern const NumberKey unLockGridNum, getGridNum;
extern const ArrayKey watchPropData;
extern const RecordKey warehouseData;
extern const BoolKey isGetMap, isFirstOpenMenuSystem;
extern const TextKey useEquipId;
extern const RecordKey equipPropParam;  // {prop1, prop2, unLockNum}
BoolKey skin(int32_t n);
extern const IntKey gqqSkin, gameOverCount, openTimes;
extern const NumberKey onlineGameTime;
extern const RecordKey maps, durianVideoParam;
extern const TextKey shareTime;  // a date text
extern const IntKey buyDiamondCount;
extern const BoolKey isBuyNewPackage, isBuyAdventurePackage;
extern const RecordKey allTaskData;  // {curTask, finishTask}
extern const BoolKey hasNewTask;
extern const RecordKey rewardBackTimeList, killCount, menuData;
extern const TextKey uuid;
extern const IntKey rebornNum, diamondForRebornNum, dieNum;
extern const IntKey overviewFullYear, overviewMonth, overviewDate;
extern const IntKey overviewLastFullYear, overviewLastMonth, overviewLastDate;

// Characters and map objects.
extern const RecordKey openTreasureList, getFruitList;
extern const IntKey apple;
NumberKey appleRest(const std::string& appleName);  // "apple_rest1".."apple_rest4", "apple_rest"
extern const RecordKey switchStateList;
extern const ArrayKey changeBridgeList;
NumberKey rotation(const std::string& pointKey);       // point key + "_r"
BoolKey rotationRunning(const std::string& pointKey);  // point key + "_isRun"
extern const BoolKey weaponCaidaoOk, treeKuaziOk, guochanOk;

// Game worlds, camp and story.
extern const TextKey roleName;
extern const IntKey fullYearLast, monthLast, dateLast;
extern const NumberKey cookAfterTime;
extern const ArrayKey noviceMarkTag;
extern const NumberKey beefTime;  // "b"
extern const NumberKey volcanoFruitTime;

// In-game views.
extern const TextKey tipsSkinTime;
extern const IntKey loadingTimes;
extern const ArrayKey cookingFoodList;
extern const NumberKey totalFulfil;

// Store, reward and social views.
extern const BoolKey isGetNewPackage, isGetAdventurePackage, isGetFirstChargePackage;
BoolKey signTap(int32_t day);    // the bare day number, 1 to 15
BoolKey signTaken(int32_t day);  // "x" + day
BoolKey signShown(int32_t day);  // "d" + day
extern const IntKey signLastDay;
extern const IntKey signFullYear, signMonth, signDate;
extern const ArrayKey inviteRewardMark;

// The catalogue: every fixed key and one instance of every family, with what a fresh save reads.
struct Entry {
    std::string name;
    Kind kind;
    Value def;                    // null for none
    std::function<Value()> read;  // through the typed reader of its kind
};
const std::vector<Entry>& catalogue();

}  // namespace game::data::keys
