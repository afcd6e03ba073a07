#pragma once
// Scenery tables: a scenery atlas document names one by full name in its root attribute `class`;
// the table maps sprite names (without file extension) to the actor classes built for them.
// Sprites a table does not list become plain images.
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace qxgame::tmx {

struct SceneryTable {
    // Replaces a table of that name; fields map a sprite name to an actor class's full name.
    static void add(const std::string& table, std::map<std::string, std::string, std::less<>> fields);
    static bool has(std::string_view table);
    // The actor class a table gives for a sprite name, when it lists one.
    static std::optional<std::string> field(std::string_view table, std::string_view sprite);
    static void remove(std::string_view table);
    // Every field of a table; none for a table of no such name.
    static std::map<std::string, std::string, std::less<>> fields(std::string_view table);
};

}  // namespace qxgame::tmx
