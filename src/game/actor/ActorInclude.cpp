#include "game/actor/ActorInclude.hpp"

#include "game/actor/GameActor.hpp"
#include "game/actor/MapObjects.hpp"
#include "game/actor/Npcs.hpp"
#include "game/actor/WeaponFinds.hpp"
#include "platform/runtime/ClassRegistry.hpp"
#include "platform/runtime/Convert.hpp"

namespace game::actor {

using namespace platform::runtime;

namespace {
template <class T>
void add(const std::string& name, const std::string& base) {
    ClassRegistry::global().add(
        name,
        [](Args a) {
            std::string target = arg(a, 0).isNullish() ? "" : toString(arg(a, 0));
            int fps = arg(a, 1).isNullish() ? 24 : toInt32(arg(a, 1));
            return std::static_pointer_cast<HostObject>(std::make_shared<T>(target, fps));
        },
        base);
}
}  // namespace

void registerActorClasses() {
    add<GameActor>("game.actor.GameActor", "qxgame.display.DragonActor");
    add<Coriander>("game.actor.Coriander", "game.actor.GameActor");
    add<Honey>("game.actor.Honey", "game.actor.GameActor");
    add<Noodle2>("game.actor.Noodle2", "game.actor.GameActor");
    add<Tree>("game.actor.Tree", "game.actor.GameActor");
    add<Chocolate1>("game.actor.Chocolate1", "game.actor.GameActor");
    add<Cow>("game.actor.Cow", "game.actor.GameActor");
    add<Fairy>("game.actor.Fairy", "game.actor.GameActor");
    add<House>("game.actor.House", "qxgame.display.Actor");
    add<Campfire>("game.actor.Campfire", "qxgame.display.Actor");
    add<WeaponsItem>("game.actor.WeaponsItem", "qxgame.display.Actor");
    add<TreeKuaizi>("game.actor.TreeKuaizi", "qxgame.display.Actor");
    add<Guochan>("game.actor.Guochan", "qxgame.display.Actor");
}

}  // namespace game::actor
