#include "qxgame/display/World.hpp"

#include "platform/runtime/ClassRegistry.hpp"
#include "platform/runtime/Convert.hpp"

namespace qxgame::display {

using namespace platform::runtime;

World::World(std::string mapName, std::optional<std::string> targetName)
    : _mapTarget(std::move(mapName)), _mapTargetNpcName(std::move(targetName)) {
    setTargetName(_mapTarget);
}

void World::bind(Binding<World>& b) { b.inherit<KeyDisplayObject>(); }

void registerDisplayClasses() {
    ClassRegistry::global().add(
        "qxgame.display.World",
        [](Args a) {
            std::optional<std::string> target;
            if (!arg(a, 1).isNullish()) target = toString(arg(a, 1));
            return std::static_pointer_cast<HostObject>(
                std::make_shared<World>(arg(a, 0).isNullish() ? std::string() : toString(arg(a, 0)), target));
        });
}

}  // namespace qxgame::display
