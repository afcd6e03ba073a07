#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "StoreRunFixture.hpp"
#include "game/view/CookingView.hpp"
#include "platform/input/InputEvents.hpp"
#include "qxgame/core/SceneCore.hpp"
#include "qxgame/display/BaseRole.hpp"
#include "support/app/GameRun.hpp"

using game::view::CookingView;
using platform::runtime::Json;
using qxgame::core::GameCore;

namespace {

struct CookingRun : testing_support::StoreRunFixture {
    static Json stack(const char* id, int num) {
        return Json{{"id", id}, {"num", num}, {"extendData", nullptr}};
    }
    static Json bag(Json material) {
        return Json{{"material", std::move(material)},
                    {"consumables", Json::array()},
                    {"crest", Json::array()},
                    {"task", Json::array()}};
    }
    void key(const std::string& type, int code) {
        platform::input::KeyboardEvent e(type, code);
        run.host.events().dispatchEvent(e);
    }
    static double heroX() {
        auto w = GameCore::currentWorld();
        return w && w->role() ? w->role()->x() : -1;
    }
    static double heroY() {
        auto w = GameCore::currentWorld();
        return w && w->role() ? w->role()->y() : -1;
    }
    // D held until the hero has passed x and the HUD offers a talk, then let go; false when it
    // never does.
    bool walkRightToATalk(const std::shared_ptr<game::view::GameStateView>& hud, double pastX = 0) {
        key(platform::input::EventType::KEY_DOWN, 68);
        auto* ask = hud->control("ask");
        bool offered =
            ask &&
            run.frameUntil([ask, pastX] { return heroX() >= pastX && ask->visible() && ask->stage(); }, 900);
        key(platform::input::EventType::KEY_UP, 68);
        return offered;
    }
    template <class V>
    static std::shared_ptr<V> onTop() {
        auto* root = qxgame::core::SceneCore::_main.get();
        if (!root || root->numChildren() == 0) return nullptr;
        return std::dynamic_pointer_cast<V>(root->getChildAt(root->numChildren() - 1)->shared_from_this());
    }
    static int count(const Json& inventory, const std::string& id) {
        int n = 0;
        for (auto& [category, list] : inventory.items())
            for (auto& s : list)
                if (s.value("id", "") == id) n += s.value("num", 0);
        return n;
    }
};

}  // namespace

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
