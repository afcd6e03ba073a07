#include "qxgame/buff/Poisoning.hpp"

#include "platform/runtime/Convert.hpp"
#include "platform/runtime/Random.hpp"

namespace qxgame::buff {

using platform::runtime::Value;

// The owner is reached through its bound names (attribute, x, y, hurtNumber, addBuff), so the
// buff needs nothing of the role classes themselves.
void Poisoning::action() {
    BuffRef::action();
    auto owner = currentRole();
    if (!owner) return;
    Value attr = owner->getField("attribute");
    int32_t damage = platform::runtime::doubleToInt32(platform::runtime::toNumber(attr.get("hpmax")) * scale);
    auto& rnd = platform::runtime::Random::global();
    double px = platform::runtime::toInt32(owner->getField("x")) + rnd.range(-25, 25);
    double py = platform::runtime::toNumber(owner->getField("y")) + rnd.range(-25, 25);
    Value args[] = {Value(damage), Value::null(), Value::object({{"x", px}, {"y", py}})};
    owner->callMethod("hurtNumber", args);
}

void BUFF::createPoisoning(const std::shared_ptr<platform::runtime::HostObject>& role, double scale,
                           int32_t seconds) {
    if (!role) return;
    auto p = std::make_shared<Poisoning>(scale, role, seconds);
    Value args[] = {Value(std::static_pointer_cast<platform::runtime::HostObject>(p)), Value(1),
                    Value(false)};
    role->callMethod("addBuff", args);
}

}  // namespace qxgame::buff
