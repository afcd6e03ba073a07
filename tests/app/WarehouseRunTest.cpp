#include <gtest/gtest.h>

#include "CookingRunFixture.hpp"
#include "game/view/NoviceBootView.hpp"
#include "game/view/WarehouseView.hpp"
#include "platform/ui/ListCollection.hpp"
#include "qxgame/core/PoltSystem.hpp"
#include "qxgame/display/Actor.hpp"

using game::view::NoviceBootView;
using game::view::WarehouseView;
using platform::runtime::Json;
using qxgame::core::GameCore;

namespace {

struct WarehouseRun : testing_support::CookingRun {
    static bool storyRuns() {
        auto w = GameCore::currentWorld();
        return w && w->poltSystem && w->poltSystem->isRuning;
    }
    static bool talksTo(const std::string& npc) {
        auto w = GameCore::currentWorld();
        auto a = w ? w->getCanMessageNpc() : nullptr;
        return a && a->getName() == npc;
    }
    static int indexOf(platform::ui::List& grid, const std::string& id) {
        auto& rows = *grid.dataProvider();
        for (int i = 0; i < rows.length(); ++i)
            if (platform::runtime::toString(rows.getItemAt(i).get("id")) == id) return i;
        return -1;
    }
};

}  // namespace

// A player with one tofu soup climbs to the pumpkin house on the platform, talks to it through
// the HUD, reads its words and the lesson over the warehouse, and taps the soup in the bag grid:
// the save keeps it in the warehouse, not in the bag. The talk keeps the hero up on the platform.
TEST_F(WarehouseRun, ThePumpkinHouseStoresASoupTappedInTheBag) {
    writeSave({{"props", bag(Json::array({stack("4001", 1)}))}});
    ASSERT_TRUE(run.start());
    auto hud = playToHud();
    ASSERT_TRUE(hud);
    ASSERT_TRUE(climbCampsiteLadder()) << "hero at " << heroX() << "," << heroY();
    double platform = heroY();
    // In front of the house, where the merchant beside it must not take the talk.
    auto house = testing_support::placedObject("campsite.tmx", "pumpkin_house");
    ASSERT_TRUE(walkRightToATalk(hud, house.centre() - 20)) << "hero at " << heroX();
    run.frames(5);
    ASSERT_TRUE(talksTo("pumpkin_house")) << "hero at " << heroX() << "," << heroY();

    ASSERT_TRUE(tap(*hud->control("ask")));
    ASSERT_TRUE(run.frameUntil([] {
        return storyRuns() && GameCore::currentWorld()->poltSystem->currentDialog;
    })) << "the house's story never spoke";
    // The HUD's ask hurries the words while the story runs.
    for (int i = 0; i < 5 && storyRuns(); ++i) {
        EXPECT_NEAR(heroY(), platform, 2) << "the talk took the hero off the platform at x " << heroX();
        ASSERT_TRUE(tap(*hud->control("ask")));
        run.frames(10);
    }
    ASSERT_FALSE(storyRuns());
    std::shared_ptr<WarehouseView> view;
    std::shared_ptr<NoviceBootView> lesson;
    ASSERT_TRUE(run.frameUntil([&] {
        lesson = onTop<NoviceBootView>();
        return lesson && lesson->noviceTag == "024";
    })) << "no warehouse lesson on top";
    ASSERT_TRUE(run.frameUntil([&] { return lesson->isTouch; }));
    ASSERT_TRUE(tap(*lesson));
    ASSERT_TRUE(run.frameUntil([&] { return (view = onTop<WarehouseView>()) != nullptr; }));
    EXPECT_FALSE(GameCore::currentWorld()->isPause());

    int at = indexOf(*view->_bag, "4001");
    ASSERT_GE(at, 0);
    auto* cell = view->_bag->rendererFor(at);
    ASSERT_TRUE(cell);
    ASSERT_TRUE(tap(*cell));
    Json save = stored();
    EXPECT_EQ(count(save["props"], "4001"), 0) << save["props"].dump();
    EXPECT_EQ(count(save["_warehouseData"], "4001"), 1) << save["_warehouseData"].dump();
}
