/*
 * Both lookups go through the game hooks; a null role, including a missing hero, gives null, so
 * callers must test the result.
 */
#include "game/buff/Carriers.hpp"

#include "game/data/GameHooks.hpp"

namespace game::buff {

std::shared_ptr<qxgame::data::RoleAttributeData> attributeOf(
    const std::shared_ptr<platform::runtime::HostObject>& role) {
    return role ? data::hooks().attributeOf(*role) : nullptr;
}

std::shared_ptr<qxgame::data::RoleAttributeData> heroAttribute() {
    return attributeOf(data::hooks().heroRole());
}

}  // namespace game::buff
