/*
 * Ties each effect's full name to a function that builds it and to the name of its base class, in
 * the global class registry.
 */
#include "game/skill/SkillInclude.hpp"

#include "platform/runtime/ClassRegistry.hpp"
#include "qxgame/display/BaseRole.hpp"

namespace game::skill {

template <class T>
static void add(const char* name, const char* base = "qxgame.display.EffectDisplay") {
    // T selects the builder at compile time, while name and base are plain text. They have to
    // agree with the class's MUDRIK_BINDABLE name and the base it inherits in bind.
    platform::runtime::ClassRegistry::global().add(name, qxgame::display::buildEffect<T>, base);
}

void registerSkillClasses() {
    add<MilkEffect>("game.skill.MilkEffect");
    add<Mushrooms_eff_d>("game.skill.Mushrooms_eff_d");
    add<WatermelonEffect>("game.skill.WatermelonEffect");
    add<PepperEffect>("game.skill.PepperEffect");
    add<Mooncake_a>("game.skill.Mooncake_a");
    add<Cucumber>("game.skill.Cucumber");
    add<Turner>("game.skill.Turner");
    add<NoodleEffect>("game.skill.NoodleEffect");
    add<OctopusEffect>("game.skill.OctopusEffect");
    add<VolcanoFireball>("game.skill.VolcanoFireball");
    // Derived from Mooncake_a, so the default base would be wrong here, as for YuanbaoEff below;
    // the base itself is registered earlier.
    add<Tufu_gold>("game.skill.Tufu_gold", "game.skill.Mooncake_a");
    add<Tomato>("game.skill.Tomato");
    add<YuanbaoEff>("game.skill.YuanbaoEff", "game.skill.Mooncake_a");
}

}  // namespace game::skill
