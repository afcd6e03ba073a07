#pragma once
// The party: attribute sets of the roles that travel with the hero, written to the save.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "qxgame/data/RoleAttributeData.hpp"

namespace qxgame::data {

class GameTroopData {
public:
    explicit GameTroopData(const std::vector<std::string>& ids = {});
    std::vector<std::shared_ptr<RoleAttributeData>>& getAttrudetes() { return _list; }
    std::shared_ptr<RoleAttributeData> getAttrudete(const std::string& id) const;
    void joinAttrudetes(const std::string& id);
    void removeAttrudetes(const std::string& id);
    void reset(const std::optional<std::vector<std::string>>& ids = std::nullopt);

private:
    std::vector<std::shared_ptr<RoleAttributeData>> _list;
};

}  // namespace qxgame::data
