#include "game/buff/Deceleration.hpp"

#include "game/buff/Carriers.hpp"
#include "game/buff/SpeedControl.hpp"

namespace game::buff {

// The immunity is looked up on the hero, whoever carries the slowing.
int32_t Deceleration::getAttributeBonus(const std::string& name) {
    if (name != "speed") return 0;
    auto hero = heroAttribute();
    return hero && hero->hasBuff<SpeedControl>() ? 0 : -2;
}

}  // namespace game::buff
