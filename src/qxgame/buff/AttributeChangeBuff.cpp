/*
 * Serves attribute bonuses from a change set, with gravity kept out.
 */
#include "qxgame/buff/AttributeChangeBuff.hpp"

namespace qxgame::buff {

// A null change set becomes a new one. A given set is shared, so the 100 is written into the
// caller's object.
AttributeChangeBuff::AttributeChangeBuff(std::string name, std::weak_ptr<platform::runtime::HostObject> owner,
                                         int32_t seconds, std::shared_ptr<data::RoleAttributeData> changeData,
                                         std::optional<std::string> effectName)
    : BuffRef(std::move(name), std::move(owner), seconds, std::move(effectName)),
      _changeData(changeData ? std::move(changeData) : std::make_shared<data::RoleAttributeData>()) {
    _changeData->setValue("gravity", 100);
}

int32_t AttributeChangeBuff::getAttributeBonus(const std::string& name) {
    if (name == "gravity") return 0;
    // Names the set cannot read add nothing.
    return _changeData->readAccessor(name).value_or(0);
}

}  // namespace qxgame::buff
