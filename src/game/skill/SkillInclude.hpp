#pragma once
// Every skill effect class of the game, and their registration by full name.
#include "game/skill/Cucumber.hpp"
#include "game/skill/MilkEffect.hpp"
#include "game/skill/Mooncake_a.hpp"
#include "game/skill/Mushrooms_eff_d.hpp"
#include "game/skill/NoodleEffect.hpp"
#include "game/skill/OctopusEffect.hpp"
#include "game/skill/PepperEffect.hpp"
#include "game/skill/Tomato.hpp"
#include "game/skill/Tufu_gold.hpp"
#include "game/skill/Turner.hpp"
#include "game/skill/VolcanoFireball.hpp"
#include "game/skill/WatermelonEffect.hpp"
#include "game/skill/YuanbaoEff.hpp"

namespace game::skill {

// Registers each as "game.skill." + its class name.
void registerSkillClasses();

}  // namespace game::skill
