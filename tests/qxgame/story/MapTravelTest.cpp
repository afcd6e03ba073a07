/*
 * Drives the started demo game through map changes and one conversation, and checks where the hero
 * enters, what the save records and which lines are said. Each test builds its own DemoCore, needs
 * started() to succeed and enters the campsite first, because the later steps work on the current
 * world. Script commands or the document class then trigger the travel, and inWorld confirms the
 * new map before its entry is read.
 */
#include <gtest/gtest.h>

#include "qxgame/core/CoreStarup.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/core/GameCore.hpp"
#include "qxgame/core/PoltCore.hpp"
#include "qxgame/core/PoltSystem.hpp"
#include "qxgame/core/ScriptCore.hpp"
#include "qxgame/display/Actor.hpp"
#include "qxgame/display/Dialog.hpp"
#include "qxgame/display/PoltSelect.hpp"
#include "qxgame/display/World.hpp"
#include "qxgame/script/Script.hpp"
#include "support/qxgame/DemoCore.hpp"

using namespace qxgame::core;

TEST(MapTravel, GoMapEntersAtTheMapLeftAndRecordsTheTrip) {
    testing_support::DemoCore demo;
    ASSERT_TRUE(demo.started());
    ASSERT_TRUE(demo.enter("campsite.tmx", std::string("campsite_house")));

    // No entry is named, so the map being left becomes it: coming from campsite, the entry into
    // forest1 is "campsite".
    qxgame::script::Script::execute("goMap('forest1');");
    ASSERT_TRUE(testing_support::DemoCore::inWorld("forest1"));
    EXPECT_EQ(GameCore::currentWorld()->mapTargetNpcName(), "campsite");
    EXPECT_EQ(DataCore::getString("go_map_forest1"), "end");
    EXPECT_EQ(DataCore::getString("saveMap"), "forest1.tmx");
    EXPECT_EQ(DataCore::getString("saveMapTarget"), "campsite");

    // A second argument replaces that default, so the entry is campsite_house and not forest1.
    qxgame::script::Script::execute("goMap('campsite', 'campsite_house');");
    ASSERT_TRUE(testing_support::DemoCore::inWorld("campsite"));
    EXPECT_EQ(GameCore::currentWorld()->mapTargetNpcName(), "campsite_house");
}

TEST(MapTravel, TheCampsiteHouseTalksAndRemembersTheTalk) {
    testing_support::DemoCore demo;
    ASSERT_TRUE(demo.started());
    ASSERT_TRUE(demo.enter("campsite.tmx", std::string("campsite_house")));
    auto world = GameCore::currentWorld();
    auto house = world->getActorFormName("campsite_house");
    ASSERT_TRUE(house);
    ASSERT_TRUE(house->getPoltAtName("语录"));

    std::vector<std::string> said;
    std::shared_ptr<qxgame::display::PoltSelect> menu;
    // Both factories are static and outlive this test, while the replacements capture its locals
    // by reference, so the old ones are put back after the loop.
    auto keepDialog = PoltSystem::defaultDialogClass;
    auto keepSelect = PoltSystem::defaultPoltSelectClass;
    PoltSystem::defaultDialogClass = [&](const std::string& t) {
        said.push_back(t);
        return qxgame::display::Dialog::create(t);
    };
    PoltSystem::defaultPoltSelectClass = [&](pugi::xml_node x, std::function<void(pugi::xml_node)> back) {
        said.push_back(std::string("? ") + x.attribute("message").value());
        return menu = std::make_shared<qxgame::display::PoltSelect>(x, std::move(back));
    };
    auto& runner = *world->poltSystem;
    runner.polt(*house, false);
    runner.onFrame();
    // The bound turns a story that never ends into a failed isRuning check, not a hang.
    for (int i = 0; i < 500 && runner.isRuning; ++i) {
        if (menu) {
            auto m = menu;
            // Cleared before the key is sent, since the choice may open another menu that is
            // stored here.
            menu = nullptr;
            m->onDown(74);  // the first option
        } else if (auto d = runner.currentDialog) {
            d->quick();
            d->quick();
            for (int k = 0; k < 30 && runner.currentDialog == d; ++k) d->onFrame();
        }
    }
    PoltSystem::defaultDialogClass = keepDialog;
    PoltSystem::defaultPoltSelectClass = keepSelect;
    EXPECT_FALSE(runner.isRuning);
    EXPECT_EQ(said, (std::vector<std::string>{"欢迎来到营地！", "? 要听听森林的事吗？",
                                              "森林在右边，小心豆腐怪。"}));
    EXPECT_TRUE(PoltCore::hasEvent("demo_talked"));
}

TEST(MapTravel, TheDocumentClassRunsAMapWithoutAnEntry) {
    testing_support::DemoCore demo;
    ASSERT_TRUE(demo.started());
    ASSERT_TRUE(demo.enter("campsite.tmx", std::string("campsite_house")));
    ASSERT_TRUE(GameCore::currentCore->baseDisplay);
    // Only the map is given, and unlike goMap this does not fall back to the map left.
    GameCore::currentCore->baseDisplay->run("forest1.tmx");
    ASSERT_TRUE(testing_support::DemoCore::inWorld("forest1"));
    EXPECT_EQ(GameCore::currentWorld()->mapTargetNpcName(), std::nullopt);
}
