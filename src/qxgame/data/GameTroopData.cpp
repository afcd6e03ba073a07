/*
 * Builds the party list from role configurations, in joining order. Each set's name is overwritten
 * with the id it was requested by, and reset relies on that name to load the member again, while
 * lookup and removal compare target instead.
 */
#include "qxgame/data/GameTroopData.hpp"

#include "qxgame/core/DataCore.hpp"

namespace qxgame::data {

using core::DataCore;

GameTroopData::GameTroopData(const std::vector<std::string>& ids) {
    for (auto& id : ids) {
        auto s = DataCore::getRoleConfig(id);
        s->name = id;
        _list.push_back(s);
    }
}

std::shared_ptr<RoleAttributeData> GameTroopData::getAttrudete(const std::string& id) const {
    for (auto& s : _list)
        if (s->target && *s->target == id) return s;
    return nullptr;
}

void GameTroopData::joinAttrudetes(const std::string& id) {
    auto s = DataCore::getRoleConfig(id);
    s->name = id;
    _list.push_back(s);
}

void GameTroopData::removeAttrudetes(const std::string& id) {
    for (auto it = _list.begin(); it != _list.end(); ++it)
        if ((*it)->target && *(*it)->target == id) {
            _list.erase(it);
            return;
        }
}

// Given ids, even an empty list, replace the whole party; without them each member is reloaded in
// its place.
void GameTroopData::reset(const std::optional<std::vector<std::string>>& ids) {
    if (ids) {
        _list.clear();
        for (auto& id : *ids) {
            auto s = DataCore::getRoleConfig(id, true);
            s->name = id;
            _list.push_back(s);
        }
        return;
    }
    for (auto& member : _list) {
        // Copied first, since the assignment may destroy the set that holds the name.
        std::string n = member->name;
        member = DataCore::getRoleConfig(n, true);
        member->name = n;
    }
}

}  // namespace qxgame::data
