#pragma once
// The maps the player has visited, the region of the current map and the maps' display names.
#include <map>
#include <optional>
#include <string>

namespace game::data {

class GameMapData {
public:
    void go(const std::string& mapName);  // records the visit and saves
    bool have(const std::string& mapName) const;
    std::string inMapName() const;
    std::optional<std::string> inMapTag() const;
    std::optional<std::string> getName(const std::string& mapName);

private:
    std::map<std::string, std::string> _names;
    bool _namesRead = false;
};

}  // namespace game::data
