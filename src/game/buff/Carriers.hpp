#pragma once
// The attribute sets game buffs act on: their carrier's and the current world's hero's.
#include <memory>

#include "platform/runtime/Value.hpp"
#include "qxgame/data/RoleAttributeData.hpp"

namespace game::buff {

std::shared_ptr<qxgame::data::RoleAttributeData> attributeOf(
    const std::shared_ptr<platform::runtime::HostObject>& role);
std::shared_ptr<qxgame::data::RoleAttributeData> heroAttribute();

}  // namespace game::buff
