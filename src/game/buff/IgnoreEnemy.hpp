#pragma once
// Unseen by monsters: every tick puts the hero on the monsters' side, which neither side attacks;
// the hero's own step takes it back once the buff is gone.
#include "qxgame/buff/BuffRef.hpp"

namespace game::buff {

class IgnoreEnemy : public qxgame::buff::BuffRef {
public:
    IgnoreEnemy(std::string name, std::weak_ptr<platform::runtime::HostObject> role, int32_t time,
                std::optional<std::string> effectName = std::nullopt)
        : BuffRef(std::move(name), std::move(role), time, std::move(effectName)) {}
    void action() override;
    std::string className() const override { return "game.buff.IgnoreEnemy"; }
};

}  // namespace game::buff
