/*
 * Fills the global class registry so that actors can be made from a name. Each row ties a full
 * name to a factory for one C++ class and to the full name of its base. One template supplies all
 * the factories, so every class registered here is built from the same two arguments, a target and
 * a frame rate.
 */
#include "game/actor/ActorInclude.hpp"

#include "game/actor/Box.hpp"
#include "game/actor/GameActor.hpp"
#include "game/actor/Hazards.hpp"
#include "game/actor/Ladder.hpp"
#include "game/actor/MapObjects.hpp"
#include "game/actor/Npcs.hpp"
#include "game/actor/Platforms.hpp"
#include "game/actor/Props.hpp"
#include "game/actor/Rewards.hpp"
#include "game/actor/WeaponFinds.hpp"
#include "platform/runtime/ClassRegistry.hpp"
#include "platform/runtime/Convert.hpp"

namespace game::actor {

using namespace platform::runtime;

namespace {
// T must derive from HostObject and have a constructor taking a string and an int. The factory
// captures nothing; each T gets its own through the template.
template <class T>
void add(const std::string& name, const std::string& base) {
    ClassRegistry::global().add(
        name,
        [](Args a) {
            // Missing arguments fall back to an empty target and 24 frames: a call with just "cow"
            // builds T("cow", 24).
            std::string target = arg(a, 0).isNullish() ? "" : toString(arg(a, 0));
            int fps = arg(a, 1).isNullish() ? 24 : toInt32(arg(a, 1));
            return std::static_pointer_cast<HostObject>(std::make_shared<T>(target, fps));
        },
        base);
}
}  // namespace

// The names are lookup keys, so a changed spelling breaks whatever asks for the old one. The base
// name should follow the C++ base of the class. Rows are not all in base-first order: Bomb names
// game.actor.Box, which is added near the end. The qxgame.display bases are not added by this
// function.
void registerActorClasses() {
    add<GameActor>("game.actor.GameActor", "qxgame.display.DragonActor");
    add<Coriander>("game.actor.Coriander", "game.actor.GameActor");
    add<Honey>("game.actor.Honey", "game.actor.GameActor");
    add<Noodle2>("game.actor.Noodle2", "game.actor.GameActor");
    add<Tree>("game.actor.Tree", "game.actor.GameActor");
    add<Chocolate1>("game.actor.Chocolate1", "game.actor.GameActor");
    add<Cow>("game.actor.Cow", "game.actor.GameActor");
    add<Fairy>("game.actor.Fairy", "game.actor.GameActor");
    // From here to Guochan the base is the plain Actor, so these do not count as GameActor in the
    // registry, unlike the rows above.
    add<House>("game.actor.House", "qxgame.display.Actor");
    add<Campfire>("game.actor.Campfire", "qxgame.display.Actor");
    add<WeaponsItem>("game.actor.WeaponsItem", "qxgame.display.Actor");
    add<TreeKuaizi>("game.actor.TreeKuaizi", "qxgame.display.Actor");
    add<Guochan>("game.actor.Guochan", "qxgame.display.Actor");
    // Hazards.
    add<Water>("game.actor.Water", "qxgame.display.Actor");
    // Poison and FireWater run Water's frame step after their own, so a change to Water reaches
    // both.
    add<Poison>("game.actor.Poison", "game.actor.Water");
    add<FireWater>("game.actor.FireWater", "game.actor.Water");
    add<Lava>("game.actor.Lava", "qxgame.display.Actor");
    add<FireBall>("game.actor.FireBall", "game.actor.GameActor");
    // Despite the names, the two cacti share no game base: one is a switch display, the other a
    // damage actor.
    add<Cactus>("game.actor.Cactus", "qxgame.display.SwitchDisplay");
    add<Cactus2>("game.actor.Cactus2", "qxgame.display.DamageActor");
    add<Thorn>("game.actor.Thorn", "qxgame.display.EventActor");
    add<DThorn>("game.actor.DThorn", "game.actor.Thorn");
    // The chain is BarbedFence, DThorn, Thorn, EventActor, and each link is a row of its own.
    add<BarbedFence>("game.actor.BarbedFence", "game.actor.DThorn");
    add<SeaUrchin>("game.actor.SeaUrchin", "game.actor.Thorn");
    add<KillStone>("game.actor.KillStone", "qxgame.display.EventActor");
    add<Steel>("game.actor.Steel", "qxgame.display.Actor");
    add<Cage>("game.actor.Cage", "qxgame.display.EventActor");
    // Platforms, switches and moving scenery.
    add<Bridge>("game.actor.Bridge", "qxgame.display.Actor");
    add<RotateActore>("game.actor.RotateActore", "qxgame.display.SwitchDisplay");
    add<DisappearStep>("game.actor.DisappearStep", "qxgame.display.MoveSteps");
    add<CloudStep>("game.actor.CloudStep", "game.actor.DisappearStep");
    add<OneSwitchDisplay>("game.actor.OneSwitchDisplay", "qxgame.display.BaseSwitch");
    add<ScaleYSwitch>("game.actor.ScaleYSwitch", "qxgame.display.MoveSwitch");
    add<Fence>("game.actor.Fence", "qxgame.display.SwitchDisplay");
    add<Wood>("game.actor.Wood", "qxgame.display.MoveSteps");
    add<LuminousActor>("game.actor.LuminousActor", "qxgame.display.Actor");
    add<JumpSpriteHead>("game.actor.JumpSpriteHead", "game.actor.LuminousActor");
    add<LightSprite>("game.actor.LightSprite", "qxgame.display.Actor");
    add<Ice3>("game.actor.Ice3", "qxgame.display.Actor");
    add<JumpSprite>("game.actor.JumpSprite", "qxgame.display.Actor");
    add<Board>("game.actor.Board", "qxgame.display.Actor");
    // Placeable props and the boxes of the maps.
    add<Bomb>("game.actor.Bomb", "game.actor.Box");
    add<Bread>("game.actor.Bread", "game.actor.Box");
    add<JumpBox>("game.actor.JumpBox", "game.actor.Box");
    add<Tofu>("game.actor.Tofu", "game.actor.Box");
    add<Snowball>("game.actor.Snowball", "game.actor.Box");
    add<Stone>("game.actor.Stone", "game.actor.Box");
    // Rewards and doors.
    add<TreasureChest>("game.actor.TreasureChest", "qxgame.display.Actor");
    add<Fruit>("game.actor.Fruit", "qxgame.display.Actor");
    add<Apple>("game.actor.Apple", "qxgame.display.EventActor");
    add<Jigsaw>("game.actor.Jigsaw", "qxgame.display.EventActor");
    add<NewYearObject>("game.actor.NewYearObject", "qxgame.display.Actor");
    add<WarpDoor>("game.actor.WarpDoor", "qxgame.display.Actor");
    // The base named by the props from Bomb to Stone, and also a class that can be created itself.
    add<Box>("game.actor.Box", "qxgame.display.EventActor");
    add<Ladder>("game.actor.Ladder", "qxgame.display.Actor");
}

}  // namespace game::actor
