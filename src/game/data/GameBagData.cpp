/*
 * Turns prop ids into changes of the save: a currency balance, a flag, a menu entry, a skin or a
 * stack in the inventory. addProp picks the branch from the id and the type in the config row, and
 * removeProp is its counterpart for losses. Currency sits in one record under a save key, while
 * stacks live in an inventory object that the bag shares with DataCore. The warehouse reuses the
 * class with an inventory of its own and exchanges props with the bag through move. The listing
 * methods rebuild their cells from the stacks at each call.
 */
#include "game/data/GameBagData.hpp"

#include <algorithm>

#include "game/data/Game.hpp"
#include "game/data/GameEquipData.hpp"
#include "game/data/GameHooks.hpp"
#include "game/data/GameMsgManage.hpp"
#include "game/data/SaveKeys.hpp"
#include "platform/runtime/Convert.hpp"
#include "platform/runtime/Random.hpp"
#include "platform/runtime/Trace.hpp"
#include "qxgame/core/DataCore.hpp"

namespace game::data {

using platform::runtime::numberToString;
using platform::runtime::toInt32;
using platform::runtime::toNumber;
using platform::runtime::toString;
using qxgame::core::DataCore;
using qxgame::data::GamePropsData;
using qxgame::data::ItemPropsData;

static void tip(const std::string& text) {
    if (Game::msgManage) Game::msgManage->pushMsg(text);
}

// A failing refresh of the HUD or the task marks never stops the bag; the log says which failed.
template <class F>
static void quietly(const std::string& what, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        platform::runtime::trace("GameBagData：" + what + "失败：" + e.what());
    } catch (...) {
        platform::runtime::trace("GameBagData：" + what + "失败");
    }
}

static std::shared_ptr<GamePropsData> frameworkInventory() {
    // Bag and DataCore hold the same inventory object, so a change made through the bag is a
    // change to DataCore::props. Making a second bag reuses the inventory that is already there.
    if (!DataCore::props) DataCore::props = std::make_shared<GamePropsData>(DataCore::getPropsConfig());
    return DataCore::props;
}

GameBagData::GameBagData() : GameBagData("背包", frameworkInventory(), 8, 60) {}

GameBagData::GameBagData(std::string className, std::shared_ptr<GamePropsData> props, int32_t initGrids,
                         int32_t maxGrids)
    : _className(std::move(className)),
      _props(std::move(props)),
      _initGirdNum(initGrids),
      _maxGridNum(maxGrids) {
    // gridNum reads the two grid members, so it can run only after they are initialised. The
    // inventory enforces its own limit and has to be told the size here; props must not be null.
    _props->maxSaveCount(std::min(gridNum(), _maxGridNum));
}

// A negative saved counter is treated as 0, so it can never shrink the bag below its starting
// size.
static int32_t counter(const keys::NumberKey& k) {
    return std::max(0, toInt32(Value(k.get())));
}

int32_t GameBagData::gridNum() const {
    // With 8 starting grids, 5 unlocked and 3 received the bag has 16; with 40 and 20 the sum of
    // 68 is cut to the maximum of 60.
    return std::min(_initGirdNum + counter(keys::unLockGridNum) + counter(keys::getGridNum), _maxGridNum);
}

int32_t GameBagData::spaceGridNum() const {
    return gridNum() - static_cast<int32_t>(_props->allLength());
}

Value GameBagData::currency() {
    return keys::currencyData.ensure();
}

double GameBagData::currencyField(const char* field) const {
    Value rec = keys::currencyData.get();
    Value v = rec.get(field);
    // A missing field and one that is not a number both read as 0, so a fresh record needs no
    // defaults. The value stays a double here; the whole-number getters convert it afterwards.
    if (v.isNullish()) return 0;
    double n = toNumber(v);
    return n != n ? 0 : n;
}

int32_t GameBagData::goldNum() const {
    return toInt32(Value(currencyField("gold")));
}
int32_t GameBagData::diamondNum() const {
    return toInt32(Value(currencyField("diamond")));
}
int32_t GameBagData::totalDiamond() const {
    return toInt32(Value(currencyField("totalDiamond")));
}
double GameBagData::totalMoney() const {
    return currencyField("totalMoney");
}

void GameBagData::watch(const std::string& id) {
    Value list = keys::watchPropData.get();
    // An id already listed ends the call without touching the save, so gaining a prop again adds
    // no duplicate.
    for (auto& v : list.arrayRef())
        if (toString(v) == id) return;
    list.arrayRef().push_back(id);
    keys::watchPropData.set(list);
}

void GameBagData::dropBeside(const std::string& id, int32_t count, double ahead, bool facing) {
    // Without a world or a hero there is nowhere to drop: nothing is granted.
    auto hero = hooks().hero();
    if (!hero) return;
    // With facing, scaleX gives the direction: a hero at x 300 with scaleX -1 and ahead 70 drops
    // at 230. Otherwise ahead is ignored and the spot is random within 50 to either side.
    double x = facing ? hero->x + ahead * hero->scaleX
                      : hero->x + platform::runtime::Random::global().range(-50, 50);
    hooks().dropSpoils(id, count, x, hero->y - 50);
}

static bool isOrder(const std::string& id) {
    return id == "0000" || id == "0001" || id == "0002";
}

static void restoreOrder(const keys::BoolKey& bought, const char* restored, const char* owned,
                         const char* order) {
    // The flag makes the restore a one-time step: the first call reports the order and saves the
    // flag, later ones just show the owned message.
    if (!bought.get()) {
        tip(restored);
        if (Game::localUserData) Game::localUserData->pushOrder(order, 1);
        bought.set(true);
        DataCore::save();
    } else {
        tip(owned);
    }
}

bool GameBagData::addProp(const std::string& id, int32_t n, bool isSave, bool inScene, bool isShowMsg) {
    // Order ids do not return here. They go on to the row lookup, so the result for them still
    // depends on the config having a row.
    if (isOrder(id)) {
        if (id == "0000") {
            addTotalMoney(n);
            DataCore::save();
        } else if (id == "0001") {
            restoreOrder(keys::isBuyNewPackage, "恢复购买新手礼包", "已拥有新手礼包", "补：新手礼包");
        } else {
            restoreOrder(keys::isBuyAdventurePackage, "恢复购买冒险礼包", "已拥有冒险礼包", "补：冒险礼包");
        }
    }
    pugi::xml_node row = _props->queryAll(id);
    if (!row) return false;
    // Adding nothing counts as success, and neither saves nor marks the id as watched.
    if (n == 0) return true;

    bool result = false;
    qxgame::data::ItemPtr entry;
    if (id == "1001") {
        // Saving is switched off for the currency call because the common save further down covers
        // it; otherwise one gain would be written twice.
        result = addDiamond(n, false, isShowMsg);
    } else if (id == "1002") {
        result = addGold(n, false, isShowMsg);
    } else if (id == "9001") {
        // The flag limits the sound and the guide to the first map; a later one still reports
        // success.
        if (!keys::isGetMap.get()) {
            keys::isGetMap.set(true);
            hooks().playEffect("15_getProp");
            if (hooks().noviceCanDisplay("020")) hooks().delayedCall(0.5, [] { hooks().noviceShow("020"); });
        }
        result = true;
    } else {
        // A negative count is a removal: -3 becomes removeProp with 3. Returning here skips the
        // watch list and the full-bag handling below.
        if (n < 0) return removeProp(id, -n, isSave);
        std::string type = row.attribute("type").value();
        // One prop of type 2 may be held at a time. A second is refused with entry still null, so
        // it is neither reported as a full bag nor dropped.
        if (type == "2" && _props->cheakAll(id) > 0) {
            result = false;
        } else if (type == "3") {
            if (Game::menuData) Game::menuData->add(id, isSave, isShowMsg);
            result = true;
        } else if (type == "7") {
            addPackage(id);
            result = true;
        } else if (type == "9") {
            // The skin number is the single character at index 3 of the id, so an id ending in 5
            // after three other characters gives skin 5.
            double skinNo = platform::runtime::stringToNumber(id.size() >= 4 ? id.substr(3, 1) : "");
            if (Game::skinData) Game::skinData->addSkin(platform::runtime::doubleToInt32(skinNo));
            result = true;
        } else {
            int32_t count = type == "2" ? 1 : n;
            // entry is declared outside the branch because its count is needed again after a
            // refused add, to drop what it still carries.
            entry = std::make_shared<ItemPropsData>(row, count);
            result = _props->add(entry);
            if (result) {
                if (addFn) addFn();
                // The name check keeps the warehouse quiet, since it runs this same method when
                // props are stored.
                if (_className == "背包" && isShowMsg) {
                    tip("获得" + std::string(row.attribute("name").value()) +
                        (n > 1 ? " " + std::to_string(n) + "个" : ""));
                    // The comparison is by text, where "60311" also falls between the two bounds;
                    // the length test rules such ids out.
                    bool fragment = id >= "6031" && id <= "6035" && id.size() == 4;
                    if (type == "2" || fragment) hooks().showGetThing(Value::object({{"id", id}}));
                }
            }
        }
        if (id == "6031" && Game::taskData) Game::taskData->complete("612004", false, true);
        watch(id);
    }
    if (result && isSave) DataCore::save();
    // A non-null entry means the inventory itself was asked and refused. With inScene the caller
    // keeps responsibility for the props, so nothing is dropped.
    if (!result && entry && entry->count > 0) {
        tip("背包已满");
        if (!inScene) dropBeside(id, entry->count, 0, false);
    }
    quietly("addProp(" + id + ") 后刷新任务标记", [] { hooks().initTaskTag(); });
    return result;
}

bool GameBagData::removeProp(const std::string& id, int32_t n, bool isSave, bool isTrash, bool isForce) {
    pugi::xml_node row = _props->queryAll(id);
    if (!row) return false;
    bool result = false;
    // Differs from result for props that are not consumed: those report success without leaving
    // the bag. Dropping on result instead would put a copy on the ground.
    bool taken = false;
    if (id == "1001") {
        // A removal becomes a negative gain, so a balance that is too small refuses it and opens
        // the supplement view.
        result = taken = addDiamond(-n);
    } else if (id == "1002") {
        // Props marked isUnConsume stay in the bag when used, yet the caller sees success. isForce
        // is the way to really take one out, as move needs.
        result = taken = addGold(-n);
    } else if (std::string(row.attribute("isUnConsume").value()) == "1" && !isForce) {
        result = true;
    } else {
        result = taken = _props->remove(std::make_shared<ItemPropsData>(row, n));
        std::string type = row.attribute("type").value();
        // Losing a prop of these types can affect what the hero has on, so the equipment is
        // refreshed, even if the removal was refused.
        if (type == "4" || type == "5")
            quietly("removeProp(" + id + ") 后刷新装备", [] { hooks().updateEQ(); });
    }
    if (result && isSave) DataCore::save();
    if (isTrash && taken) dropBeside(id, n, 70, true);
    return result;
}

bool GameBagData::useProp(const std::string& id, int32_t n, bool isSave) {
    auto hero = hooks().hero();
    if (!hero) return false;
    if (hero->hp <= 0) {
        tip("角色已死亡，不能使用道具");
        return false;
    }
    // The prop is taken before its effect runs, so a failed removal gives no effect. useFn
    // receives the config row, not the stack.
    if (!removeProp(id, n, isSave)) return false;
    if (useFn) useFn(_props->queryAll(id));
    return true;
}

bool GameBagData::addGold(int32_t amount, bool isSave, bool isShowMsg, std::function<void()> closeFn) {
    if (amount == 0) return true;
    double gold = currencyField("gold");
    // The sum is made in double, so a large balance cannot wrap as int32 would. Spending down to
    // exactly 0 is allowed: with 100 gold, -100 passes and -101 is refused.
    if (gold + amount >= 0) {
        Value rec = currency();
        rec.set("gold", gold + amount);
        keys::currencyData.set(rec);
        if (amount > 0) {
            hooks().playEffect("16_coin");
            if (isShowMsg) tip("获得" + std::to_string(amount) + "金币");
            // Only gains are saved here. After spending, the caller decides when to save, as
            // removeProp does once the removal is complete.
            if (isSave) DataCore::save();
        }
        hooks().updateStoreCurrency();
        return true;
    }
    if (isShowMsg) tip("金币不足");
    // amount is still negative here: it is the refused cost, not the shortfall.
    hooks().openGoldSupplement(std::move(closeFn), amount);
    return false;
}

bool GameBagData::addDiamond(int32_t amount, bool isSave, bool isShowMsg,
                             std::function<void()> supplementFn) {
    if (amount == 0) return true;
    double diamond = currencyField("diamond");
    if (diamond + amount >= 0) {
        Value rec = currency();
        rec.set("diamond", diamond + amount);
        // The lifetime total follows gains alone. From 20 held and 50 in total, +10 gives 30 and
        // 60, and a following -5 gives 25 and 60.
        if (amount > 0) rec.set("totalDiamond", currencyField("totalDiamond") + amount);
        keys::currencyData.set(rec);
        if (amount > 0) {
            hooks().playEffect("17_diamond");
            if (isShowMsg) tip("获得" + std::to_string(amount) + "钻石");
            if (isSave) DataCore::save();
        }
        hooks().updateStoreCurrency();
        return true;
    }
    if (isShowMsg) tip("钻石不足");
    hooks().openDiamondSupplement(std::move(supplementFn));
    return false;
}

void GameBagData::addTotalMoney(double yuan) {
    // Written as a negated test so that NaN is turned away along with zero and negative sums.
    if (!(yuan > 0)) return;
    Value rec = currency();
    rec.set("totalMoney", currencyField("totalMoney") + yuan);
    keys::currencyData.set(rec);
}

std::vector<Value> GameBagData::getPackagePropList(const std::string& id) const {
    std::vector<Value> out;
    pugi::xml_node row = _props->queryAll(id);
    if (!row) return out;
    std::string list = row.attribute("list").value();
    size_t start = 0;
    // For "1002,500|2001,3,x|" this yields 1002 with 500 and 2001 with 3. Text after a second
    // comma is ignored, and pieces that are empty or lack a comma are skipped. The bound includes
    // the list's size, so the empty piece after a closing bar is visited and ends the loop. num
    // remains text until addPackage converts it.
    while (start <= list.size()) {
        size_t bar = list.find('|', start);
        std::string piece = list.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
        size_t comma = piece.find(',');
        if (!piece.empty() && comma != std::string::npos) {
            size_t next = piece.find(',', comma + 1);
            out.push_back(Value::object(
                {{"id", piece.substr(0, comma)},
                 {"num", piece.substr(comma + 1,
                                      next == std::string::npos ? std::string::npos : next - comma - 1)}}));
        }
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    return out;
}

bool GameBagData::addPackage(const std::string& id, bool isSave) {
    // Going through addProp lets a package hold currency, skins or further packages. A package
    // must not contain itself, directly or through another, as the calls would never end. The
    // result is true whatever happened to the single props.
    for (auto& pair : getPackagePropList(id))
        addProp(toString(pair.get("id")), toInt32(pair.get("num")), isSave);
    return true;
}

void GameBagData::unlockGrid(int32_t n, bool isBag) {
    if (gridNum() == _maxGridNum) return;
    // A negative count is taken as one grid, so this method cannot shrink the bag.
    if (n < 0) n = 1;
    if (isBag) {
        addUnLockGridNum(n);
        tip("解锁背包1个位置");
    } else {
        addGetGridNum(n);
    }
    // The inventory keeps its own copy of the limit; without this step the new grids would show as
    // free while adds were still refused.
    _props->maxSaveCount(gridNum());
}

void GameBagData::addUnLockGridNum(int32_t n) {
    // The stored counter stops at 0: a counter of 2 with n of -5 becomes 0, not -3.
    keys::unLockGridNum.set(std::max(0, counter(keys::unLockGridNum) + n));
}
void GameBagData::addGetGridNum(int32_t n) {
    keys::getGridNum.set(std::max(0, counter(keys::getGridNum) + n));
}

static std::string curEquip() {
    return Game::equipData ? Game::equipData->curEquipId() : "";
}

std::vector<Value> GameBagData::getPropsData(const std::string& dataState) const {
    std::vector<Value> cells;
    for (auto& stack : _props->allProps()) cells.push_back(stack->getData());
    // Ids are ordered as text, so "1001" comes before "201". The stable sort keeps stacks of the
    // same id in their inventory order.
    std::stable_sort(cells.begin(), cells.end(), [](const Value& a, const Value& b) {
        return toString(a.get("id")) < toString(b.get("id"));
    });
    if (dataState.empty()) {
        std::string equipped = curEquip();
        // Searching from the end marks the last stack of the equipped id, and stopping at the
        // first hit marks just one when there are several. A non-empty dataState leaves the mark
        // out.
        for (auto it = cells.rbegin(); !equipped.empty() && it != cells.rend(); ++it)
            if (toString(it->get("id")) == equipped) {
                it->set("isUse", true);
                break;
            }
    }
    // With 5 stacks, 12 grids and a maximum of 60 this adds 7 space cells, then 48 lock cells
    // numbered from 1, filling 60 cells. If the stacks outnumber the grids, free is negative and
    // no space cell is added.
    int32_t free = gridNum() - static_cast<int32_t>(cells.size());
    for (int32_t i = 0; i < free; ++i) cells.push_back(Value::object({{"gridType", "space"}}));
    for (int32_t i = 1; i <= _maxGridNum - gridNum(); ++i)
        cells.push_back(Value::object({{"gridType", "lock"}, {"num", i}}));
    return cells;
}

std::vector<Value> GameBagData::getEquipList() const {
    std::vector<Value> out;
    for (auto& cell : getPropsData()) {
        Value id = cell.get("id");
        // Space and lock cells carry no id, which is how they are told from props.
        if (id.isUndefined()) continue;
        std::string s = toString(id);
        std::string type = _props->queryAll(s).attribute("type").value();
        if (type != "2" && type != "5") continue;
        // Several stacks of one id give a single entry, so stepping through the list changes to a
        // different prop each time.
        bool seen =
            std::any_of(out.begin(), out.end(), [&s](const Value& v) { return toString(v.get("id")) == s; });
        if (!seen) out.push_back(cell);
    }
    return out;
}

int32_t GameBagData::getCurEquipIndex() const {
    std::string equipped = curEquip();
    auto list = getEquipList();
    for (size_t i = 0; i < list.size(); ++i)
        if (toString(list[i].get("id")) == equipped) return static_cast<int32_t>(i);
    // Also the answer when nothing is equipped or the equipped id is not listed, so 0 alone does
    // not prove that the first entry is in use.
    return 0;
}

int32_t GameBagData::getPropIndex(const std::string& id) const {
    if (id.empty()) return -1;
    // The index counts the sorted cells of getPropsData, not the inventory's own order, so it fits
    // a view built from that list and goes stale when the bag changes.
    auto cells = getPropsData();
    for (size_t i = 0; i < cells.size(); ++i)
        if (!cells[i].get("id").isUndefined() && toString(cells[i].get("id")) == id)
            return static_cast<int32_t>(i);
    return -1;
}

void GameBagData::changeNextEquip() {
    if (!Game::equipData) return;
    auto list = getEquipList();
    std::string equipped = curEquip();
    // A switch needs two candidates, or a single one while nothing is equipped.
    if (!(list.size() > 1 || (equipped.empty() && !list.empty()))) return;
    int32_t len = static_cast<int32_t>(list.size());
    // The list may have shrunk since the last call, so the index is wrapped first; the double
    // remainder also brings a negative one into range, with -1 of 3 becoming 2. For three props
    // with index 3 and the first equipped, it wraps to 0, steps to 1, equips the second and leaves
    // 2 for the next call.
    equipIndex = ((equipIndex % len) + len) % len;
    if (toString(list[equipIndex].get("id")) == equipped) equipIndex = (equipIndex + 1) % len;
    Game::equipData->useEquip(toString(list[equipIndex].get("id")));
    equipIndex += 1;
}

Value GameBagData::getRoleTitle() const {
    Value title = Value::object({{"attack", 0}, {"hpmax", 0}});
    auto doc = DataCore::getXml("titleDemand");
    if (!doc) return title;
    int32_t learned = Game::menuData ? Game::menuData->curMenuCount() : 0;
    auto number = [](pugi::xml_attribute a) {
        double n = platform::runtime::stringToNumber(a.value());
        return n != n ? 0.0 : n;
    };
    for (auto row : doc->document_element().children()) {
        if (row.type() != pugi::node_element) continue;
        // Rows that are met overwrite one another and the last one stands, so the rows must run
        // from low to high demand. With demands 0, 5 and 10 and 7 learned, the second row is
        // returned. If no row is met, the result has no title field.
        if (number(row.attribute("demand")) > learned) continue;
        title = Value::object({{"title", row.attribute("title").value()},
                               {"attack", number(row.attribute("add_Atk"))},
                               {"hpmax", number(row.attribute("add_HP"))}});
    }
    return title;
}

void GameBagData::setCampfire() {
    auto hero = hooks().hero();
    if (!hero) return;
    hooks().placeCampfire(hero->x, hero->y);
    tip("设置篝火成功");
}

bool GameBagData::isOpenMenu() const {
    return Game::menuData && Game::menuData->curMenuCount() > 0;
}

bool GameBagData::isFirstOpenMenuSystem() {
    // Answers true once per save: the flag is set and saved before returning, so a restart does
    // not bring the first opening back.
    if (keys::isFirstOpenMenuSystem.get()) return false;
    keys::isFirstOpenMenuSystem.set(true);
    DataCore::save();
    return true;
}

std::vector<std::pair<qxgame::data::ItemPtr, int32_t>> GameBagData::stacksOf(const std::string& id) const {
    std::vector<std::pair<qxgame::data::ItemPtr, int32_t>> out;
    for (auto& s : _props->allProps())
        if (s->name() == id) out.emplace_back(s, s->count);
    return out;
}

GameWarehouseData::GameWarehouseData()
    : GameBagData("仓库", std::make_shared<GamePropsData>(keys::warehouseData.get()), 100, 100) {
    _props->maxSaveCount(100);
}

bool GameWarehouseData::move(GameBagData& from, GameBagData& to, const std::string& id, int32_t n,
                             bool isSave) {
    if (id.empty() || n < 1 || from.props().cheakAll(id) < n) return false;
    // The receiving side may top up its stacks before it refuses a new one; a refused move must
    // leave it as it was, or the props would exist on both sides.
    auto before = to.stacksOf(id);
    // inScene is true because a refused prop is still in the source; dropping it beside the hero
    // as well would duplicate it.
    if (!to.addProp(id, n, isSave, true, false)) {
        for (auto& [stack, count] : before) stack->count = count;
        return false;
    }
    // Forced, so that props marked isUnConsume really leave the source. If the source still
    // refuses, the props just added are taken back out of the receiver.
    if (!from.removeProp(id, n, false, false, true)) {
        to.removeProp(id, n, false, false, true);
        return false;
    }
    return true;
}

bool GameWarehouseData::storageProp(const std::string& id, int32_t n) {
    if (!Game::bagData || !move(*Game::bagData, *this, id, n, false)) return false;
    // The warehouse stacks reach the save only through this key, so it must be written before
    // DataCore::save or the stored props would be lost on the next load.
    keys::warehouseData.set(_props->getSaveData());
    DataCore::save();
    return true;
}

bool GameWarehouseData::takeoutProp(const std::string& id, int32_t n) {
    if (!Game::bagData || !move(*this, *Game::bagData, id, n, true)) return false;
    // Rewrites the key without the withdrawn props, for otherwise the next load would bring them
    // back into the warehouse.
    keys::warehouseData.set(_props->getSaveData());
    DataCore::save();
    return true;
}

}  // namespace game::data
