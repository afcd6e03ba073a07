#include <gtest/gtest.h>

#include "CookingRunFixture.hpp"
#include "game/view/CookingView.hpp"

using game::view::CookingView;
using platform::runtime::Json;
using qxgame::core::GameCore;
using testing_support::CookingRun;

// A cook who knows the tofu soup and carries four tofu walks from the house to the campfire,
// talks to it through the HUD, asks for two and cooks: the save holds the first dish and the
// soup, and no tofu.
TEST_F(CookingRun, TheCampfireCooksTwoSoupsFromFourTofu) {
    writeSave({{"_menuData", {{"menus", {"3001"}}, {"cooking", Json::array()}}},
               {"props", bag(Json::array({stack("6001", 4)}))}});
    ASSERT_TRUE(run.start());
    auto hud = playToHud();
    ASSERT_TRUE(hud);
    // Past the house, whose talk the HUD offers at the start.
    auto campfire = testing_support::placedObject("campsite.tmx", "campfire");
    ASSERT_TRUE(walkRightToATalk(hud, campfire.centre() - 40)) << "the campfire never offered a talk";
    ASSERT_TRUE(tap(*hud->control("ask")));
    std::shared_ptr<CookingView> view;
    ASSERT_TRUE(run.frameUntil([&] { return (view = onTop<CookingView>()) != nullptr; }));
    EXPECT_TRUE(GameCore::currentWorld()->isPause());
    ASSERT_EQ(view->curMenuId, "3001");
    ASSERT_TRUE(tap(*view->_addNumBtn));
    EXPECT_EQ(view->selectNum(), 2);
    ASSERT_TRUE(tap(*view->_cookingBtn));
    Json save = stored();
    EXPECT_EQ(save["cookingFoodList"], Json::array({"4001"})) << save.dump();
    EXPECT_EQ(count(save["props"], "4001"), 2) << save["props"].dump();
    EXPECT_EQ(count(save["props"], "6001"), 0) << save["props"].dump();
}
