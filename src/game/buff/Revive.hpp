#pragma once
// Carried by the hero, it brings the hero back once where the map was entered. A marker: other code tests for
// it with hasBuff.
#include "qxgame/buff/BuffRef.hpp"

namespace game::buff {

class Revive : public qxgame::buff::BuffRef {
public:
    Revive(std::string name, std::weak_ptr<platform::runtime::HostObject> role, int32_t time,
           std::optional<std::string> effectName = std::nullopt)
        : BuffRef(std::move(name), std::move(role), time, std::move(effectName)) {}
    std::string className() const override { return "game.buff.Revive"; }
};

}  // namespace game::buff
