#pragma once
// Burning: every tick the carrier loses a tenth of the attacker's power, unless it is fire-immune.
#include "qxgame/buff/BuffRef.hpp"

namespace game::buff {

class Fire : public qxgame::buff::BuffRef {
public:
    Fire(std::string name, std::weak_ptr<platform::runtime::HostObject> role, int32_t time, int32_t hurt,
         std::optional<std::string> effectName = std::nullopt);
    void action() override;
    int32_t hurt() const { return _hurt; }
    std::string className() const override { return "game.buff.Fire"; }

private:
    int32_t _hurt;
};

}  // namespace game::buff
