#pragma once
// Slowing: -2 on speed while the hero carries no immunity to it.
#include "qxgame/buff/BuffRef.hpp"

namespace game::buff {

class Deceleration : public qxgame::buff::BuffRef {
public:
    Deceleration(std::string name, std::weak_ptr<platform::runtime::HostObject> role, int32_t time,
                 std::optional<std::string> effectName = std::nullopt)
        : BuffRef(std::move(name), std::move(role), time, std::move(effectName)) {}
    int32_t getAttributeBonus(const std::string& name) override;
    std::string className() const override { return "game.buff.Deceleration"; }
};

}  // namespace game::buff
