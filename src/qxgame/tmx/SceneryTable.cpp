/*
 * Keeps one process-wide map from table name to its fields, which all the methods here share.
 * Lookups return copies, so a result stays valid after its table is replaced or removed.
 */
#include "qxgame/tmx/SceneryTable.hpp"

namespace qxgame::tmx {

using Fields = std::map<std::string, std::string, std::less<>>;

// Built on first use, so a table can be added even while other static objects are being
// initialised.
static std::map<std::string, Fields, std::less<>>& tables() {
    static std::map<std::string, Fields, std::less<>> t;
    return t;
}

void SceneryTable::add(const std::string& table, Fields fields) {
    tables()[table] = std::move(fields);
}

bool SceneryTable::has(std::string_view table) {
    return tables().find(table) != tables().end();
}

std::optional<std::string> SceneryTable::field(std::string_view table, std::string_view sprite) {
    auto t = tables().find(table);
    if (t == tables().end()) return std::nullopt;
    auto f = t->second.find(sprite);
    if (f == t->second.end()) return std::nullopt;
    return f->second;
}

Fields SceneryTable::fields(std::string_view table) {
    auto t = tables().find(table);
    return t == tables().end() ? Fields() : t->second;
}

void SceneryTable::remove(std::string_view table) {
    // Erasing by iterator reuses the string_view lookup; an unknown name is ignored.
    if (auto t = tables().find(table); t != tables().end()) tables().erase(t);
}

}  // namespace qxgame::tmx
