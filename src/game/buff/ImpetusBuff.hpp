#pragma once
// The carrier may push heavy objects. A marker: other code tests for it with hasBuff.
#include "qxgame/buff/BuffRef.hpp"

namespace game::buff {

class ImpetusBuff : public qxgame::buff::BuffRef {
public:
    ImpetusBuff(std::string name, std::weak_ptr<platform::runtime::HostObject> role, int32_t time,
                std::optional<std::string> effectName = std::nullopt)
        : BuffRef(std::move(name), std::move(role), time, std::move(effectName)) {}
    std::string className() const override { return "game.buff.ImpetusBuff"; }
};

}  // namespace game::buff
