/*
 * Loads the demo's own maps into a running actor world and checks the things a player needs there:
 * names that resolve, a warp target, a plate and a moving step. DemoMap does the setup in its
 * constructor, so a test looks actors up by name at once. Hero and steps come afterwards, since
 * contacts show only when the world is stepped.
 */
#include <gtest/gtest.h>

#include "qxgame/display/Actor.hpp"
#include "qxgame/display/MoveSteps.hpp"
#include "qxgame/display/MoveSwitch.hpp"
#include "qxgame/tmx/Map.hpp"
#include "support/qxgame/ActorDoubles.hpp"

using namespace qxgame::display;

namespace {

// A demo map with every sheet of the demo's npc folder.
struct DemoMap {
    explicit DemoMap(const std::string& map) : w(std::string(MUDRIK_DEMO_ASSETS) + "/tmx/" + map + ".tmx") {
        // Classes and sheets go in before start(), so that the actors named in the map can be made
        // with their own class and hit shape.
        registerActorClasses();
        for (auto& f : std::filesystem::directory_iterator(std::string(MUDRIK_DEMO_ASSETS) + "/npc"))
            if (f.path().extension() == ".xml") w.sheets->addSheetFile(f.path());
        w.start();
    }
    testing_support::ActorWorld w;
};

}  // namespace

TEST(DemoActorsTest, CampsiteHouseTalksAndTheWarpLeadsToTheForest) {
    DemoMap d("campsite");
    auto house = d.w.world->getActorFormName("campsite_house");
    ASSERT_TRUE(house);
    ASSERT_TRUE(house->polt());
    EXPECT_TRUE(house->polt()->document_element().child("m"));
    auto hero = d.w.addHero(house->x() + 40, house->y());
    EXPECT_TRUE(house->cheakCanMessage(*hero));
    auto warp = d.w.world->getEventFormName("warp_forest1");
    ASSERT_TRUE(warp);
    EXPECT_EQ(warp->type(), "warp_event");
    // `to` is an actor's name, not a map's: the next test finds the same forest1_start in forest1,
    // so a renamed entry breaks both.
    EXPECT_EQ(platform::runtime::toString(warp->rootData.get("to")), "forest1_start");
}

TEST(DemoActorsTest, ForestHasItsEntryAPlateWithItsLampAndAMovingStep) {
    DemoMap d("forest1");
    EXPECT_TRUE(d.w.world->getActorFormName("forest1_start"));
    auto plate = std::dynamic_pointer_cast<MoveSwitch>(d.w.world->getActorFormName("forest1_plate"));
    ASSERT_TRUE(plate);
    EXPECT_TRUE(plate->getSwitchDisplay());
    auto step = std::dynamic_pointer_cast<MoveSteps>(d.w.world->getActorFormName("forest1_step"));
    ASSERT_TRUE(step);
    // The limits are checked by their distance, 240 px, so the step may be moved in the map
    // without touching this line.
    EXPECT_EQ(step->maxX() - step->minX(), 240);
    d.w.steps(30);
    EXPECT_GT(step->x(), 1800);
    auto back = d.w.world->getEventFormName("warp_campsite");
    ASSERT_TRUE(back);
    EXPECT_EQ(platform::runtime::toString(back->rootData.get("to")), "campsite_house");

    // A hero standing on the plate opens it.
    auto hero = d.w.addHero(plate->x(), plate->y() - 1);
    d.w.steps(2);
    EXPECT_TRUE(plate->isOpen());
}
