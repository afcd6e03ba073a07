#include "game/world/WorldInclude.hpp"

#include <optional>
#include <string>

#include "game/world/GameWorld.hpp"
#include "game/world/StartWorld.hpp"
#include "game/world/Tower3World.hpp"
#include "game/world/Tower4World.hpp"
#include "platform/runtime/ClassRegistry.hpp"
#include "platform/runtime/Convert.hpp"

namespace game::world {

using namespace platform::runtime;

namespace {
template <class T>
void add(const std::string& name, const std::string& base) {
    ClassRegistry::global().add(
        name,
        [](Args a) {
            std::string map = arg(a, 0).isNullish() ? std::string() : toString(arg(a, 0));
            std::optional<std::string> entry;
            if (!arg(a, 1).isNullish()) entry = toString(arg(a, 1));
            return std::static_pointer_cast<HostObject>(std::make_shared<T>(map, entry));
        },
        base);
}
}  // namespace

void registerWorldClasses() {
    add<WarpWorld>("game.world.WarpWorld", "qxgame.display.World");
    add<FPSWorld>("game.world.FPSWorld", "game.world.WarpWorld");
    add<GameWorld>("game.world.GameWorld", "game.world.FPSWorld");
    add<StartWorld>("game.world.StartWorld", "game.world.GameWorld");
    add<Tower3World>("game.world.Tower3World", "game.world.GameWorld");
    add<Tower4World>("game.world.Tower4World", "game.world.GameWorld");
}

}  // namespace game::world
