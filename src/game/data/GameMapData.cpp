/*
 * Answers questions about maps from three sources: visited flags in the save, the current map's
 * name and background from the running game, and display names from a table read on first need.
 * Map names come in two spellings, with hyphens or underscores, and the methods convert between
 * them.
 */
#include "game/data/GameMapData.hpp"

#include <algorithm>
#include <vector>

#include <pugixml.hpp>

#include "game/data/GameHooks.hpp"
#include "game/data/SaveKeys.hpp"
#include "platform/runtime/Convert.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/core/GameLinks.hpp"

namespace game::data {

using qxgame::core::DataCore;

static std::string swapped(std::string s, char from, char to) {
    std::replace(s.begin(), s.end(), from, to);
    return s;
}

static std::vector<std::string> split(const std::string& s, char sep) {
    return platform::runtime::splitText(s, sep);
}

// Also strips the "\r" that a table with Windows line ends leaves on the last field.
static std::string trimmed(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return "";
    return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

void GameMapData::go(const std::string& mapName) {
    DataCore::updateValue(mapName, true, keys::maps.name);
    DataCore::save();
}

bool GameMapData::have(const std::string& mapName) const {
    auto visited = keys::maps.get();
    if (!visited.isObject()) return false;
    // The lookup uses hyphens while inMapName answers with underscores, so "house_2" is looked up
    // as "house-2".
    return platform::runtime::toBoolean(visited.get(swapped(mapName, '_', '-')));
}

std::string GameMapData::inMapName() const {
    return swapped(qxgame::core::links().currentMapName(), '-', '_');
}

// The world's background decides when there is one; the map name is only a fallback. The checks
// run in order, so a name with both "house" and "candy" gives "cave".
std::optional<std::string> GameMapData::inMapTag() const {
    std::string bg = hooks().worldBackground();
    if (!bg.empty()) return bg;
    std::string name = qxgame::core::links().currentMapName();
    auto has = [&name](const char* w) { return name.find(w) != std::string::npos; };
    if (has("pepper") || has("house")) return "cave";
    if (has("grube") || has("candy")) return "desert";
    return std::nullopt;
}

std::optional<std::string> GameMapData::getName(const std::string& mapName) {
    if (!_namesRead) {
        // The table ships with the game; until it is loaded every name is unknown.
        if (auto doc = DataCore::getXml("mapnames")) {
            // Set only once the document is there, so a call made too early is tried again later.
            _namesRead = true;
            std::string text;
            for (auto n : doc->document_element().children())
                if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) text += n.value();
            for (auto& line : split(text, '\n')) {
                auto f = split(line, ',');
                // The second field is the key and the third the display name: "7, house_1, Old
                // House" stores "Old House" under "house_1". Shorter lines are skipped, and a
                // repeated key keeps its last name.
                if (f.size() >= 3) _names[trimmed(f[1])] = trimmed(f[2]);
            }
        }
    }
    auto it = _names.find(mapName);
    if (it == _names.end()) return std::nullopt;
    return it->second;
}

}  // namespace game::data
