/*
 * Makes the world classes creatable by name. registerWorldClasses calls add once for each class,
 * and add hands the global ClassRegistry a name, a creator and the name of the base class. When a
 * creator runs, it turns the first two call arguments into the map name and the optional target
 * name, builds the world and returns it as a HostObject. Class, name and base meet only in these
 * calls, so a change to a class's name or parent in its header has to be repeated here.
 */
#include "game/world/WorldInclude.hpp"

#include <optional>
#include <string>

#include "game/world/BrambleWorld.hpp"
#include "game/world/CandyWorld.hpp"
#include "game/world/CrabWorld.hpp"
#include "game/world/CrossRoadWorld.hpp"
#include "game/world/CrystalWorld.hpp"
#include "game/world/CrystalWorld2.hpp"
#include "game/world/Cucumber2World.hpp"
#include "game/world/CucumberWorld.hpp"
#include "game/world/DemoWorld.hpp"
#include "game/world/EggplantWorld.hpp"
#include "game/world/Fish6World.hpp"
#include "game/world/ForestWorld.hpp"
#include "game/world/GameWorld.hpp"
#include "game/world/GrandpaWorld.hpp"
#include "game/world/GrubeWorld.hpp"
#include "game/world/MilkWorld.hpp"
#include "game/world/MxdWorld.hpp"
#include "game/world/RaceWorld.hpp"
#include "game/world/RaceWorld2.hpp"
#include "game/world/Shtimp3World.hpp"
#include "game/world/Shtimp4World.hpp"
#include "game/world/Shtimp6World.hpp"
#include "game/world/Shtimp8World.hpp"
#include "game/world/ShtimpWorld.hpp"
#include "game/world/StartWorld.hpp"
#include "game/world/Therma2World.hpp"
#include "game/world/Therma3Wolrd.hpp"
#include "game/world/TofuWorld.hpp"
#include "game/world/TomatoWorld.hpp"
#include "game/world/Toufu3World.hpp"
#include "game/world/Tower2World.hpp"
#include "game/world/Tower3World.hpp"
#include "game/world/Tower4World.hpp"
#include "game/world/TowerWorld.hpp"
#include "game/world/Tree3World.hpp"
#include "game/world/Village2World.hpp"
#include "game/world/Village3World.hpp"
#include "game/world/Village4World.hpp"
#include "game/world/Village5World.hpp"
#include "game/world/VillageWorld.hpp"
#include "game/world/VolcanoBaseWorld.hpp"
#include "game/world/VolcanoWorld.hpp"
#include "game/world/VolcanoWorld2.hpp"
#include "game/world/VolcanoWorld3.hpp"
#include "game/world/VolcanoWorld9.hpp"
#include "game/world/WeaponWorld.hpp"
#include "platform/runtime/ClassRegistry.hpp"
#include "platform/runtime/Convert.hpp"

namespace game::world {

using namespace platform::runtime;

namespace {
// T must derive from HostObject and accept a string and an optional string, or its add call does
// not compile. The base is plain text and is not compared with T's real parent, so a wrong one
// still compiles.
template <class T>
void add(const std::string& name, const std::string& base) {
    ClassRegistry::global().add(
        name,
        [](Args a) {
            // A nullish map argument becomes an empty name, the same as the constructor's default,
            // and never reaches toString.
            std::string map = arg(a, 0).isNullish() ? std::string() : toString(arg(a, 0));
            // Stays nullopt when the argument is nullish, so the constructor can tell a target
            // left out from one that was given. A call with a map name and null passes that name
            // and no target.
            std::optional<std::string> entry;
            if (!arg(a, 1).isNullish()) entry = toString(arg(a, 1));
            // Built as T and then shared as HostObject: the cast keeps the same ownership, and the
            // object is still destroyed as a T.
            return std::static_pointer_cast<HostObject>(std::make_shared<T>(map, entry));
        },
        base);
}
}  // namespace

// Each class is added after the base it names, apart from qxgame.display.World, which this
// function does not add. Keep a new class below its parent, so that the registry is not handed a
// base it has yet to receive.
void registerWorldClasses() {
    add<WarpWorld>("game.world.WarpWorld", "qxgame.display.World");
    add<FPSWorld>("game.world.FPSWorld", "game.world.WarpWorld");
    add<GameWorld>("game.world.GameWorld", "game.world.FPSWorld");
    // From here down to WeaponWorld each class names GameWorld as its base, and their order among
    // themselves does not matter to one another.
    add<BrambleWorld>("game.world.BrambleWorld", "game.world.GameWorld");
    add<CandyWorld>("game.world.CandyWorld", "game.world.GameWorld");
    add<CrabWorld>("game.world.CrabWorld", "game.world.GameWorld");
    add<CrossRoadWorld>("game.world.CrossRoadWorld", "game.world.GameWorld");
    add<CrystalWorld>("game.world.CrystalWorld", "game.world.GameWorld");
    add<CrystalWorld2>("game.world.CrystalWorld2", "game.world.GameWorld");
    add<Cucumber2World>("game.world.Cucumber2World", "game.world.GameWorld");
    add<CucumberWorld>("game.world.CucumberWorld", "game.world.GameWorld");
    add<DemoWorld>("game.world.DemoWorld", "game.world.GameWorld");
    add<EggplantWorld>("game.world.EggplantWorld", "game.world.GameWorld");
    add<Fish6World>("game.world.Fish6World", "game.world.GameWorld");
    add<ForestWorld>("game.world.ForestWorld", "game.world.GameWorld");
    add<GrandpaWorld>("game.world.GrandpaWorld", "game.world.GameWorld");
    add<GrubeWorld>("game.world.GrubeWorld", "game.world.GameWorld");
    add<MilkWorld>("game.world.MilkWorld", "game.world.GameWorld");
    add<MxdWorld>("game.world.MxdWorld", "game.world.GameWorld");
    add<RaceWorld>("game.world.RaceWorld", "game.world.GameWorld");
    add<RaceWorld2>("game.world.RaceWorld2", "game.world.GameWorld");
    add<Shtimp3World>("game.world.Shtimp3World", "game.world.GameWorld");
    add<Shtimp4World>("game.world.Shtimp4World", "game.world.GameWorld");
    add<Shtimp6World>("game.world.Shtimp6World", "game.world.GameWorld");
    add<Shtimp8World>("game.world.Shtimp8World", "game.world.GameWorld");
    add<ShtimpWorld>("game.world.ShtimpWorld", "game.world.GameWorld");
    add<StartWorld>("game.world.StartWorld", "game.world.GameWorld");
    add<Therma2World>("game.world.Therma2World", "game.world.GameWorld");
    // Spelled as the class itself is; a lookup has to use the same letters.
    add<Therma3Wolrd>("game.world.Therma3Wolrd", "game.world.GameWorld");
    add<TofuWorld>("game.world.TofuWorld", "game.world.GameWorld");
    add<TomatoWorld>("game.world.TomatoWorld", "game.world.GameWorld");
    add<Toufu3World>("game.world.Toufu3World", "game.world.GameWorld");
    add<Tower2World>("game.world.Tower2World", "game.world.GameWorld");
    add<Tower3World>("game.world.Tower3World", "game.world.GameWorld");
    add<Tower4World>("game.world.Tower4World", "game.world.GameWorld");
    add<TowerWorld>("game.world.TowerWorld", "game.world.GameWorld");
    add<Tree3World>("game.world.Tree3World", "game.world.GameWorld");
    add<Village2World>("game.world.Village2World", "game.world.GameWorld");
    add<Village3World>("game.world.Village3World", "game.world.GameWorld");
    add<Village4World>("game.world.Village4World", "game.world.GameWorld");
    add<Village5World>("game.world.Village5World", "game.world.GameWorld");
    // Village3World, Village4World and Village5World derive from GameWorld and not from this
    // class, so entering them does not run its arrival step.
    add<VillageWorld>("game.world.VillageWorld", "game.world.GameWorld");
    // VolcanoWorld, VolcanoWorld2 and VolcanoWorld3 go straight to GameWorld and so get no
    // fireball from this class; VolcanoWorld9 does.
    add<VolcanoBaseWorld>("game.world.VolcanoBaseWorld", "game.world.GameWorld");
    add<VolcanoWorld>("game.world.VolcanoWorld", "game.world.GameWorld");
    add<VolcanoWorld2>("game.world.VolcanoWorld2", "game.world.GameWorld");
    add<VolcanoWorld3>("game.world.VolcanoWorld3", "game.world.GameWorld");
    add<WeaponWorld>("game.world.WeaponWorld", "game.world.GameWorld");
    // The longest chain here: VolcanoWorld9, VolcanoBaseWorld, GameWorld, FPSWorld, WarpWorld,
    // then the display World. It has to stay below the VolcanoBaseWorld entry.
    add<VolcanoWorld9>("game.world.VolcanoWorld9", "game.world.VolcanoBaseWorld");
}

}  // namespace game::world
