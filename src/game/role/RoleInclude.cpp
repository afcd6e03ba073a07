#include "game/role/RoleInclude.hpp"

#include "game/role/GameRole.hpp"
#include "platform/runtime/ClassRegistry.hpp"
#include "platform/runtime/Convert.hpp"
#include "qxgame/display/World.hpp"

namespace game::role {

using namespace platform::runtime;

namespace {
template <class T>
void add(const std::string& name, const std::string& base) {
    ClassRegistry::global().add(
        name,
        [](Args a) {
            auto num = [&](size_t i, double d) { return arg(a, i).isNullish() ? d : toNumber(arg(a, i)); };
            auto r = std::make_shared<T>(
                toString(arg(a, 0)), static_cast<int>(num(1, 0)), static_cast<int>(num(2, 0)),
                arg(a, 3).template host<qxgame::display::World>(), static_cast<int>(num(4, 24)), num(5, 1),
                static_cast<int>(num(6, -1)), arg(a, 7).template host<qxgame::data::RoleAttributeData>());
            r->bindRefs();
            return std::static_pointer_cast<HostObject>(r);
        },
        base);
}
}  // namespace

void registerRoleClasses() {
    add<GameRole>("game.role.GameRole", "qxgame.display.DragonRole");
}

}  // namespace game::role
