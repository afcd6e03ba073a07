/*
 * Fills a role's starting attributes and rolls its drops from one XML document. The constructor
 * reads the init rows into default values and into pairs of table name and attribute key;
 * initAttribute lays those defaults over built-in ones and then multiplies them by the role's own
 * rows. getProps takes its drops from the same role node and adds the killer's luck to each
 * chance. Without a document only the built-in attributes are set, and getProps returns no list.
 */
#include "qxgame/data/GameFightData.hpp"

#include <cmath>

#include "platform/runtime/Convert.hpp"
#include "platform/runtime/Random.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/data/GamePropsData.hpp"
#include "qxgame/data/RoleAttributeData.hpp"
#include "qxgame/log.hpp"

namespace qxgame::data {

using platform::runtime::stringToNumber;

static int32_t intAttr(const pugi::xml_node& n, const char* a) {
    return platform::runtime::doubleToInt32(stringToNumber(n.attribute(a).value()));
}

GameFightData::GameFightData(std::shared_ptr<pugi::xml_document> doc) : data(std::move(doc)) {
    if (!data) return;
    pugi::xml_node init = data->document_element().child("init");
    for (auto row : init.children("data")) {
        std::string id = row.attribute("id").value();
        int32_t value = intAttr(row, "value");
        defalult.emplace_back(id, value);
        names.emplace_back(row.attribute("name").value(), id);
        log("初始化参数", id, value);
    }
}

// The pointer refers into names, so it holds only while that list is unchanged; null means the
// table name is unknown.
const std::string* GameFightData::keyOf(const std::string& tableName) const {
    for (auto& [n, k] : names)
        if (n == tableName) return &k;
    return nullptr;
}

pugi::xml_node GameFightData::roleNode(const std::string& id) const {
    if (!data || id.empty()) return {};
    return data->document_element().child(id.c_str());
}

static void builtInDefaults(RoleAttributeData& s) {
    s.hp(100);
    s.hpmax(100);
    s.set("speed", 6);
    s.set("jump", 20);
    s.set("gravity", 100);
    s.set("dodgeRate", 0);
    s.set("shooting", 100);
}

void GameFightData::initAttribute(RoleAttributeData& s) const {
    builtInDefaults(s);
    for (auto& [k, v] : defalult) s.setValue(k, v);
    // Needed here for the return below; it is set again at the end, after role rows may have
    // scaled hp.
    s.hpmax(s.ceData().getValue("hp"));
    if (!data) return;
    pugi::xml_node role = roleNode(s.target.value_or(""));
    s.roleName = role.attribute("name").value();
    for (auto row : role.children("data")) {
        std::string tableName = row.attribute("name").value();
        const std::string* key = keyOf(tableName);
        if (!key) {
            log("战斗数据中未知的属性：", s.target.value_or(""), tableName);
            continue;
        }
        double factor = stringToNumber(row.attribute("value").value());
        if (std::isnan(factor)) factor = 0;
        for (auto& a : atrr)
            if (a == tableName) {
                factor = getAddScale(s.lv(), factor);
                break;
            }
        // The row is a factor on what is already stored, not a value: hp 100 with a final factor
        // of 1.5 becomes 150, and a second row for hp would multiply the 150.
        double stored = s.ceData().getValue(*key);
        s.setValue(*key, platform::runtime::doubleToInt32(stored * factor));
    }
    s.hpmax(s.ceData().getValue("hp"));
}

bool GameFightData::hasData(const std::string& id) const {
    if (!data || id.empty()) return false;
    if (roleNode(id)) return true;
    for (auto el : data->document_element().children()) {
        // An id without its own node still counts when some node's contains text includes it.
        auto c = el.attribute("contains");
        if (c && std::string(c.value()).find(id) != std::string::npos) return true;
    }
    return false;
}

std::optional<std::vector<std::string>> GameFightData::getProps(const RoleAttributeData& victim,
                                                                const RoleAttributeData* killer) const {
    if (!data) return std::nullopt;
    RoleAttributeData none;
    const RoleAttributeData& k = killer ? *killer : none;
    double luck = k.lucky() / 100.0;
    std::vector<std::string> out;
    auto& rnd = platform::runtime::Random::global();
    for (auto item : roleNode(victim.target.value_or("")).child("props").children("item")) {
        double chance = stringToNumber(item.attribute("chance").value());
        // Luck is a percentage added to the chance: 0.1 with lucky 20 drops on a draw below 0.3.
        if (rnd.next() < chance + luck) {
            std::string id = item.attribute("id").value();
            // An id without an item row cannot say how many may drop: it is not dropped.
            pugi::xml_node row = GamePropsData::queryAllIn(id);
            if (!row) {
                log("掉落的物品不存在：", id);
                continue;
            }
            auto most = row.attribute("most");
            // A row without a limit drops freely; otherwise the item drops only while its recorded
            // count is below most.
            if (!most || core::DataCore::getStatisticalProps(id) < intAttr(row, "most")) out.push_back(id);
        }
    }
    // Drawn once per call, whatever the item rows gave; lucky 10 raises the chance to 0.8.
    if (rnd.next() < 0.7 + luck) out.push_back("金币");
    return out;
}

void GameFightData::initAttributeOf(RoleAttributeData& s) {
    if (auto& f = core::DataCore::fightData) {
        f->initAttribute(s);
        return;
    }
    GameFightData none(nullptr);
    none.initAttribute(s);
}

}  // namespace qxgame::data
