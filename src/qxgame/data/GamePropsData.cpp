/*
 * Keeps props as stacks in four lists, and separately keeps drops left behind on maps. An item is
 * a handle to a row of the "propsdata" table plus a count, and the row's parent element decides
 * its list. Adding tops up old stacks before taking a slot, removing drains stacks from the back,
 * and both can change the count of the item passed in. The save data has the shape the constructor
 * reads.
 */
#include "qxgame/data/GamePropsData.hpp"

#include "platform/runtime/Convert.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/core/GameLinks.hpp"

namespace qxgame::data {

using platform::runtime::Value;

ItemPropsData::ItemPropsData(pugi::xml_node row, int32_t c, Value extendData)
    : count(c), _row(row), _extendData(std::move(extendData)) {}

// The category comes from the table's structure: a row directly under a material element is
// "material". A row without a parent element gives an empty text, for which listOf finds no list,
// so add and remove return false.
std::string ItemPropsData::type() const {
    pugi::xml_node p = _row.parent();
    return p.type() == pugi::node_element ? p.name() : "";
}

// A crest never stacks, whatever its row says, so the category is tested before the attribute.
int32_t ItemPropsData::maxCount() const {
    if (type() == "crest") return 1;
    if (auto a = _row.attribute("maxCount"))
        return platform::runtime::doubleToInt32(platform::runtime::stringToNumber(a.value()));
    return ItemMaxCount;
}

Value ItemPropsData::getData() const {
    return Value::object({{"id", Value(name())}, {"num", Value(count)}, {"extendData", _extendData}});
}

std::string ItemPropsData::message() const {
    std::string out;
    for (auto c : _row.children())
        if (c.type() == pugi::node_element) out += std::string(c.attribute("info").value()) + "\n";
    return out.empty() ? "无" : out;
}

// Runs the actions in table order and leaves count alone: using an item does not consume it here.
void ItemPropsData::useProps() const {
    for (auto e : _row.children("effect")) {
        std::string action = e.attribute("action").value();
        if (!action.empty()) core::links().executeScript(action);
    }
}

static const char* const CATEGORIES[] = {"material", "consumables", "crest", "task"};

// Restores stacks as saved, with no merging, slot limit or log line, unlike add. A record whose id
// the table lacks is dropped, and a save that is not an object leaves the bag empty.
GamePropsData::GamePropsData(const Value& save) {
    if (!save.isObject()) return;
    for (const char* cat : CATEGORIES) {
        Value list = save.get(cat);
        if (!list.isArray()) continue;
        auto* target = listOf(cat);
        for (auto& rec : list.arrayRef()) {
            pugi::xml_node row = queryAllIn(platform::runtime::toString(rec.get("id")));
            if (!row) continue;
            Value extend = rec.get("extendData");
            target->push_back(std::make_shared<ItemPropsData>(row, platform::runtime::toInt32(rec.get("num")),
                                                              extend.isUndefined() ? Value::null() : extend));
        }
    }
}

pugi::xml_node GamePropsData::queryAt(const std::string& id, const std::string& category) {
    auto doc = core::DataCore::getXml("propsdata");
    if (!doc) return {};
    for (auto row : doc->document_element().child(category.c_str()).children())
        if (row.type() == pugi::node_element && id == row.attribute("id").value()) return row;
    return {};
}

// The first category that has the id wins, so an id in both consumables and task resolves to the
// consumables row.
pugi::xml_node GamePropsData::queryAllIn(const std::string& id) {
    for (const char* cat : {"consumables", "material", "task", "crest"})
        if (auto row = queryAt(id, cat)) return row;
    return {};
}

std::vector<ItemPtr>* GamePropsData::listOf(const std::string& c) {
    if (c == "material") return &material;
    if (c == "consumables") return &consumables;
    if (c == "crest") return &crest;
    if (c == "task") return &task;
    return nullptr;
}

const std::vector<ItemPtr>* GamePropsData::listOf(const std::string& c) const {
    return const_cast<GamePropsData*>(this)->listOf(c);
}

size_t GamePropsData::getListLength(const std::vector<ItemPtr>& list) const {
    return _mode == SavePropsType::ONE ? allLength() : list.size();
}

static void logGain(const std::string& id, int32_t n) {
    core::links().pushWorldLog("获得了" + id + "x" + std::to_string(n));
}

// Returns true once everything is stored. With 10 of an id and a stack at 95 of 99, the stack goes
// to 99, 4 are logged and entry keeps 6 for the next stack or a new slot. If no slot is free the
// result is false, yet those 4 stay in the bag and entry->count holds the rest.
bool GamePropsData::add(const ItemPtr& entry) {
    if (!entry) return false;
    auto* list = listOf(entry->type());
    if (!list) return false;
    int32_t max = entry->maxCount();
    std::string id = entry->name();
    if (max > 1) {
        for (auto& stack : *list) {
            if (stack->name() != id || stack->count >= stack->maxCount()) continue;
            int32_t sum = stack->count + entry->count;
            int32_t smax = stack->maxCount();
            if (sum <= smax) {
                stack->count = sum;
                logGain(id, entry->count);
                return true;
            }
            logGain(id, smax - stack->count);
            stack->count = smax;
            entry->count = sum - smax;
        }
    }
    // Room is counted in stacks, not units. The passed object itself is stored, so later changes
    // to its count show in the bag.
    if (static_cast<int64_t>(getListLength(*list)) < _maxCount) {
        logGain(id, entry->count);
        list->push_back(entry);
        return true;
    }
    return false;
}

// Treats entry as an amount to take and counts it down. For 15 from stacks of 99 and then 10, the
// last stack is erased, 5 remain, and the first drops to 94. The total is checked beforehand, so a
// shortage changes nothing.
bool GamePropsData::remove(const ItemPtr& entry) {
    if (!entry) return false;
    auto* list = listOf(entry->type());
    if (!list) return false;
    std::string id = entry->name();
    int32_t held = cheakAll(id);
    if (held == 0 || held < entry->count) return false;
    // Going backwards keeps the unvisited indexes valid after an erase.
    for (size_t i = list->size(); i-- > 0;) {
        auto& stack = (*list)[i];
        if (stack->name() != id) continue;
        if (stack->count > entry->count) {
            stack->count -= entry->count;
            entry->count = 0;
            break;
        }
        entry->count -= stack->count;
        list->erase(list->begin() + static_cast<std::ptrdiff_t>(i));
        if (entry->count == 0) break;
    }
    return true;
}

int32_t GamePropsData::cheakAll(const std::string& id) const {
    pugi::xml_node row = queryAllIn(id);
    if (!row) return 0;
    return cheakAt(id, row.parent().name());
}

int32_t GamePropsData::cheakAt(const std::string& id, const std::string& category) const {
    auto* list = listOf(category);
    if (!list) return 0;
    int32_t sum = 0;
    for (auto& e : *list)
        if (e->name() == id) sum += e->count;
    return sum;
}

std::vector<ItemPtr> GamePropsData::allProps() const {
    std::vector<ItemPtr> out;
    for (auto* l : {&material, &consumables, &crest, &task}) out.insert(out.end(), l->begin(), l->end());
    return out;
}

Value GamePropsData::getSaveArray(const std::vector<ItemPtr>& list) const {
    auto a = Value::array();
    for (auto& e : list) a.arrayRef().push_back(e->getData());
    return a;
}

Value GamePropsData::getSaveData() const {
    return Value::object({{"material", getSaveArray(material)},
                          {"consumables", getSaveArray(consumables)},
                          {"crest", getSaveArray(crest)},
                          {"task", getSaveArray(task)}});
}

SpoilsRefresh& SpoilsRefresh::singleton() {
    static SpoilsRefresh s;
    return s;
}

// Dropping the old record first keeps keys unique and restarts the time for a key put again.
void SpoilsRefresh::put(const std::string& key, Value record) {
    remove(key);
    _entries.push_back({key, _refreshTime, std::move(record)});
}

// A drop's key is its map's name, "_" and the drop's number in that map. The number must follow
// the prefix alone, or the map "forest" would claim the drops of a map "forest_2".
static bool ofMap(const std::string& key, const std::string& map) {
    if (key.size() <= map.size() + 1 || key.compare(0, map.size(), map) != 0 || key[map.size()] != '_')
        return false;
    for (size_t i = map.size() + 1; i < key.size(); ++i)
        if (key[i] < '0' || key[i] > '9') return false;
    return true;
}

// Time stands still for drops of the current map; the others lose one per call.
void SpoilsRefresh::onFrame() {
    std::string map = core::links().currentMapName();
    for (auto& e : _entries)
        if (!ofMap(e.key, map)) --e.seconds;
    std::erase_if(_entries, [](auto& e) { return e.seconds <= 0; });
}

// Without isClear the records stay stored, so a second call returns them again.
std::vector<Value> SpoilsRefresh::getMapSpoils(bool isClear) {
    std::string map = core::links().currentMapName();
    std::vector<Value> out;
    for (auto& e : _entries)
        if (ofMap(e.key, map)) out.push_back(e.record);
    if (isClear) std::erase_if(_entries, [&](auto& e) { return ofMap(e.key, map); });
    return out;
}

void SpoilsRefresh::remove(const std::string& key) {
    std::erase_if(_entries, [&](auto& e) { return e.key == key; });
}

void SpoilsRefresh::resetAll() {
    _entries.clear();
}

}  // namespace qxgame::data
