/*
 * Keeps one shared table of display names, replaced as a whole by parsing and searched by getName.
 */
#include "qxgame/display/ActorNameData.hpp"

#include <pugixml.hpp>

namespace qxgame::display {

void ActorNameData::parsing(const std::shared_ptr<pugi::xml_document>& xml) {
    if (!xml) return;
    _table.emplace();
    for (auto n : xml->document_element().children()) {
        if (n.type() != pugi::node_element) continue;
        (*_table)[n.attribute("target").value()] = n.attribute("name").value();
    }
}

std::optional<std::string> ActorNameData::getName(const std::string& target) {
    if (!_table) return std::nullopt;
    if (auto it = _table->find(target); it != _table->end()) return it->second;
    // Keys are tried in sorted order: with "boss1" and "boss2" in the table, "boss" gets the name
    // of "boss1".
    for (auto& [key, name] : *_table)
        if (key.find(target) != std::string::npos) return name;
    return std::nullopt;
}

}  // namespace qxgame::display
