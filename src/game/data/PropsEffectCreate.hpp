#pragma once
// What eating a dish does to the hero: an effect id with a parameter and a duration.
#include <memory>
#include <string>

#include "platform/runtime/Value.hpp"

namespace game::data {

struct PropsEffectCreate {
    static std::shared_ptr<platform::runtime::HostObject> role();  // the current world's hero
    // Applies the dish's food effect and plays the buff sound; an id without a food-effect row does nothing.
    static void useProps(const std::string& id);
    static void removeBuff(const std::string& buffName = "");
    // Effect ids "1" to "23"; any other, or an empty one, does nothing.
    static void matchBuff(const std::string& effectId = "", double effectParam = 0, double timer = 0);
};

}  // namespace game::data
