/*
 * Copies table rows into fresh XML documents and hands each to DataCore::otherAssets under a fixed
 * name. The props and menus conversions copy rows whole, while the tasks one rebuilds each row as
 * an item with a fixed set of attributes and child lists. Since the new documents own their nodes,
 * a table may be replaced by its own conversion. The store has to exist before a conversion runs,
 * or publish throws once the document is built.
 */
#include "game/utils/DataConversion.hpp"

#include <memory>
#include <string>

#include <pugixml.hpp>

#include "qxgame/core/DataCore.hpp"
#include "qxgame/debug/QXError.hpp"

namespace game::utils {

using qxgame::core::DataCore;

static void publish(const std::string& name, std::shared_ptr<pugi::xml_document> doc) {
    if (!DataCore::otherAssets) throw qxgame::debug::QXError("资源库未初始化，无法登记" + name);
    DataCore::otherAssets->addXml(name, std::move(doc));
}

// A row whose _id is present but empty is a blank line of the table.
static bool blankRow(pugi::xml_node row) {
    auto id = row.attribute("_id");
    // A row with no _id at all is not blank: the empty attribute handle tests false, so the row is
    // kept.
    return id && std::string(id.value()).empty();
}

static bool isRow(pugi::xml_node n) {
    return n.type() == pugi::node_element;
}

void DataConversion::conversionPropsData(pugi::xml_node table) {
    auto doc = std::make_shared<pugi::xml_document>();
    auto material = doc->append_child("props").append_child("material");
    // Blank rows are kept here, unlike in the other two conversions.
    for (auto row : table.children())
        if (isRow(row)) material.append_copy(row);
    publish("propsdata", doc);
}

void DataConversion::conversionMenusData(pugi::xml_node table) {
    auto doc = std::make_shared<pugi::xml_document>();
    auto root = doc->append_child("menus");
    for (auto row : table.children())
        if (isRow(row) && !blankRow(row)) root.append_copy(row);
    publish("menus", doc);
}

void DataConversion::conversionTasksData(pugi::xml_node table) {
    static const char* const copied[] = {"_id",           "id",          "title",          "info",
                                         "publishername", "taskType",    "type",           "isClear",
                                         "targetInfo",    "catchername", "preConditionId", "rewardTime"};
    auto doc = std::make_shared<pugi::xml_document>();
    auto root = doc->append_child("tasks");
    for (auto row : table.children()) {
        if (!isRow(row) || blankRow(row)) continue;
        auto item = root.append_child("item");
        // A missing attribute reads as "", so an item carries each listed name even when the row
        // lacks it.
        for (const char* a : copied) item.append_attribute(a) = row.attribute(a).value();
        // Reward lists are kept whole here, empty pairs included: the task book reads a missing
        // count as no count.
        for (const char* list : {"target", "reward", "backReward"}) {
            auto holder = item.append_child(list);
            std::string text = row.attribute(list).value();
            size_t start = 0;
            // Splits at '|', then each piece at ','. For example, "101,5|102" gives id 101 with
            // num 5 and id 102 with num "undefined"; an empty text still gives one pair, with an
            // empty id.
            for (;;) {
                size_t bar = text.find('|', start);
                std::string piece =
                    text.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
                size_t comma = piece.find(',');
                auto pair = holder.append_child("item");
                pair.append_attribute("id") = piece.substr(0, comma).c_str();
                if (comma == std::string::npos) {
                    pair.append_attribute("num") = "undefined";
                } else {
                    // The count ends at a second comma: "7,3,9" gives num 3 and drops the 9.
                    size_t next = piece.find(',', comma + 1);
                    pair.append_attribute("num") =
                        piece
                            .substr(comma + 1,
                                    next == std::string::npos ? std::string::npos : next - comma - 1)
                            .c_str();
                }
                if (bar == std::string::npos) break;
                start = bar + 1;
            }
        }
    }
    publish("tasks", doc);
}

}  // namespace game::utils
