/*
 * Burns the carrier on each action, after the base step; a missing carrier is skipped, one without
 * attributes still burns.
 */
#include "game/buff/Fire.hpp"

#include "game/buff/AvoidFire.hpp"
#include "game/buff/Carriers.hpp"
#include "game/data/GameHooks.hpp"

namespace game::buff {

Fire::Fire(std::string name, std::weak_ptr<platform::runtime::HostObject> role, int32_t time, int32_t hurt,
           std::optional<std::string> effectName)
    : BuffRef(std::move(name), std::move(role), time, std::move(effectName)), _hurt(hurt) {}

void Fire::action() {
    BuffRef::action();
    auto role = currentRole();
    auto attr = attributeOf(role);
    if (!role || (attr && attr->hasBuff<AvoidFire>())) return;
    // Integer division drops the remainder: 95 gives 9, and a value under 10 gives 0.
    data::hooks().hurtNumber(*role, _hurt / 10, 45);
}

}  // namespace game::buff
