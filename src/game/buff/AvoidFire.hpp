#pragma once
// Fire immunity: burning, lava and fire balls pass the carrier by. A marker: other code tests for it with
// hasBuff.
#include "qxgame/buff/BuffRef.hpp"

namespace game::buff {

class AvoidFire : public qxgame::buff::BuffRef {
public:
    AvoidFire(std::string name, std::weak_ptr<platform::runtime::HostObject> role, int32_t time,
              std::optional<std::string> effectName = std::nullopt)
        : BuffRef(std::move(name), std::move(role), time, std::move(effectName)) {}
    std::string className() const override { return "game.buff.AvoidFire"; }
};

}  // namespace game::buff
