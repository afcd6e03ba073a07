#pragma once
// Golden body: every tick renews two seconds of super armour, so it outlasts the buff by up to two.
#include "qxgame/buff/BuffRef.hpp"

namespace game::buff {

class GBuff : public qxgame::buff::BuffRef {
public:
    GBuff(std::string name, std::weak_ptr<platform::runtime::HostObject> role, int32_t time,
          std::optional<std::string> effectName = std::nullopt)
        : BuffRef(std::move(name), std::move(role), time, std::move(effectName)) {}
    void action() override;
    std::string className() const override { return "game.buff.GBuff"; }
};

}  // namespace game::buff
