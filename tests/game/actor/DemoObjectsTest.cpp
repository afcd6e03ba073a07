/*
 * Enters the demo's campsite and then its first forest, and checks that objects named in the maps
 * come up as the game's classes with their bodies, rewards and links. Lookups go to the current
 * world, so each group of checks must follow the entry into its own map.
 */
#include <gtest/gtest.h>

#include "game/actor/ActorInclude.hpp"
#include "game/actor/Hazards.hpp"
#include "game/actor/Platforms.hpp"
#include "game/actor/Rewards.hpp"
#include "qxgame/core/GameCore.hpp"
#include "qxgame/display/World.hpp"
#include "support/qxgame/DemoCore.hpp"

using namespace game::actor;
using qxgame::core::GameCore;

namespace {

// Gives null when there is no world, no such name or another class, and records the failure under
// the name. Callers test the result with if, so one bad object neither crashes the test nor hides
// the checks after it.
template <class T>
std::shared_ptr<T> object(const std::string& name) {
    auto w = GameCore::currentWorld();
    auto a = w ? std::dynamic_pointer_cast<T>(w->getActorFormName(name)) : nullptr;
    EXPECT_TRUE(a) << name;
    return a;
}

// The demo's map objects come up as their classes, with the bodies their pictures give.
TEST(DemoObjects, TheCampsiteAndTheForestPlaceTheirObjects) {
    // The classes must be registered before a map is entered, since its objects are created as it
    // loads.
    registerActorClasses();
    testing_support::DemoCore demo;
    ASSERT_TRUE(demo.enterCampsite());
    if (auto wall = object<Wood>("wood1")) {
        EXPECT_TRUE(wall->body());
        EXPECT_TRUE(wall->show);
        // Map name, object name and a suffix form the story flag that a blown-up wall leaves
        // behind.
        EXPECT_EQ(wall->getSaveName(), "campsite_wood1已炸");
    }
    if (auto chest = object<TreasureChest>("41001")) {
        EXPECT_EQ(rewardTag(*chest), "41001");
        EXPECT_EQ(chest->rewardList.size(), 2u);
        EXPECT_TRUE(chest->hasPolt());
    }

    ASSERT_TRUE(demo.enter("forest1.tmx", std::string("forest1_start"), {"gqq1"}));
    for (const char* name : {"forest1_terrace", "forest1_thorn", "forest1_switch", "forest1_gate",
                             "forest1_lever", "forest1_rotor"}) {
        auto a = GameCore::currentWorld()->getActorFormName(name);
        ASSERT_TRUE(a) << name;
        EXPECT_TRUE(a->body()) << name;
    }
    object<DisappearStep>("forest1_terrace");
    object<Thorn>("forest1_thorn");
    object<Fence>("forest1_gate");
    if (auto plate = object<ScaleYSwitch>("forest1_switch")) {
        // A switch refers to what it drives by that object's map name: the plate to the gate, the
        // lever below to the rotor.
        EXPECT_EQ(plate->switchDisplay(), "forest1_gate");
    }
    if (auto lever = object<OneSwitchDisplay>("forest1_lever")) {
        EXPECT_EQ(lever->switchDisplay(), "forest1_rotor");
        EXPECT_TRUE(lever->handle());
    }
    if (auto rotor = object<RotateActore>("forest1_rotor")) {
        EXPECT_TRUE(rotor->blade());
    }
    if (auto door = object<WarpDoor>("forest1_door")) {
        // warpTarget names the map to load and warpTo the place in it where the hero arrives.
        EXPECT_EQ(door->warpTarget, "campsite");
        EXPECT_EQ(door->warpTo, "campsite_house");
        EXPECT_TRUE(door->hasPolt());
    }
}

}  // namespace
