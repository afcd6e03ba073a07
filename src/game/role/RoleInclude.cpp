/*
 * Makes the role classes creatable by name at run time. registerRoleClasses calls add once for
 * each class, and add stores a factory and the base's name in the global ClassRegistry. The
 * factory turns loosely typed arguments into the constructor's types and hands back a HostObject.
 * Each class header is included because make_shared needs the complete type.
 */
#include "game/role/RoleInclude.hpp"

#include "game/role/Cucumber.hpp"
#include "game/role/Durian.hpp"
#include "game/role/Eggplant.hpp"
#include "game/role/Fish.hpp"
#include "game/role/FlyRole.hpp"
#include "game/role/GQQRole.hpp"
#include "game/role/GameRole.hpp"
#include "game/role/Grape.hpp"
#include "game/role/Milkmonster.hpp"
#include "game/role/MoonBoss.hpp"
#include "game/role/Mooncake.hpp"
#include "game/role/Noodle1.hpp"
#include "game/role/Octopus.hpp"
#include "game/role/Sausage.hpp"
#include "game/role/Tofu1.hpp"
#include "game/role/Tomato_black.hpp"
#include "game/role/Tufu_gold.hpp"
#include "game/role/Turkey.hpp"
#include "game/role/Xianyu.hpp"
#include "game/role/Yuanbao.hpp"
#include "platform/runtime/ClassRegistry.hpp"
#include "platform/runtime/Convert.hpp"
#include "qxgame/display/World.hpp"

namespace game::role {

using namespace platform::runtime;

namespace {
// T must accept GameRole's eight constructor arguments, or the instantiation does not compile.
// Whether T belongs to the given name and base is not checked by the compiler.
template <class T>
void add(const std::string& name, const std::string& base) {
    ClassRegistry::global().add(
        name,
        [](Args a) {
            // A nullish argument takes the default given here: 0 for x and y, 24 for fps, 1 for
            // scale, -1 for troop. The integer ones lose their fraction, so an x of 12.7 becomes
            // 12. Keep the defaults equal to those in the class headers.
            auto num = [&](size_t i, double d) { return arg(a, i).isNullish() ? d : toNumber(arg(a, i)); };
            auto r = std::make_shared<T>(
                toString(arg(a, 0)), static_cast<int>(num(1, 0)), static_cast<int>(num(2, 0)),
                arg(a, 3).template host<qxgame::display::World>(), static_cast<int>(num(4, 24)), num(5, 1),
                static_cast<int>(num(6, -1)), arg(a, 7).template host<qxgame::data::RoleAttributeData>());
            // Called once the shared pointer owns the object, not from the constructor. Code that
            // builds a role directly has to do the same, as Tufu_gold::summon does.
            r->bindRefs();
            return std::static_pointer_cast<HostObject>(r);
        },
        base);
}
}  // namespace

// A new role needs its include and a line here. The name repeats the one in the class's
// MUDRIK_BINDABLE, and the base should agree with the class it inherits in bind; a flyer goes
// under FlyRole, not GameRole.
void registerRoleClasses() {
    add<GameRole>("game.role.GameRole", "qxgame.display.DragonRole");
    add<FlyRole>("game.role.FlyRole", "game.role.GameRole");
    add<Tofu1>("game.role.Tofu1", "game.role.FlyRole");
    add<Yuanbao>("game.role.Yuanbao", "game.role.FlyRole");
    add<MoonBoss>("game.role.MoonBoss", "game.role.FlyRole");
    add<Mooncake>("game.role.Mooncake", "game.role.FlyRole");
    add<Tufu_gold>("game.role.Tufu_gold", "game.role.FlyRole");
    add<Octopus>("game.role.Octopus", "game.role.GameRole");
    add<Eggplant>("game.role.Eggplant", "game.role.GameRole");
    add<Noodle1>("game.role.Noodle1", "game.role.GameRole");
    add<Tomato_black>("game.role.Tomato_black", "game.role.GameRole");
    add<Durian>("game.role.Durian", "game.role.GameRole");
    add<Xianyu>("game.role.Xianyu", "game.role.GameRole");
    add<Turkey>("game.role.Turkey", "game.role.GameRole");
    add<Fish>("game.role.Fish", "game.role.GameRole");
    add<Cucumber>("game.role.Cucumber", "game.role.GameRole");
    add<Milkmonster>("game.role.Milkmonster", "game.role.GameRole");
    add<Grape>("game.role.Grape", "game.role.GameRole");
    add<Sausage>("game.role.Sausage", "game.role.GameRole");
    add<GQQRole>("game.role.GQQRole", "game.role.GameRole");
}

}  // namespace game::role
