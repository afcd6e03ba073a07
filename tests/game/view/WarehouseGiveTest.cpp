/*
 * Moves props between the bag, the warehouse and the gift view, and checks that counts, grids,
 * dialogs and tips agree after each step. The fixture loads a small prop table and a food effect
 * table, then creates fresh bag, warehouse, equipment and message data. Tests fill the bag with
 * give, open a view and pick a cell by setting the list's selected index, which the views answer
 * as they would a tap. A gift leaves the bag as soon as it is held, so several tests follow that
 * one item through giving, closing, disposal and a rebuilt bag.
 */
#include <gtest/gtest.h>

#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "game/data/Game.hpp"
#include "game/data/GameBagData.hpp"
#include "game/data/GameEquipData.hpp"
#include "game/data/GameHooks.hpp"
#include "game/data/GameMsgManage.hpp"
#include "game/data/SaveKeys.hpp"
#include "game/utils/DataConversion.hpp"
#include "game/view/BuyGridView.hpp"
#include "game/view/GiveView.hpp"
#include "game/view/NoviceBootView.hpp"
#include "game/view/PropNumSelect.hpp"
#include "game/view/ViewInclude.hpp"
#include "game/view/WarehouseView.hpp"
#include "platform/runtime/Convert.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/core/GameCore.hpp"
#include "qxgame/core/SceneCore.hpp"
#include "qxgame/display/World.hpp"
#include "support/game/ViewScope.hpp"
#include "support/qxgame/DemoViews.hpp"

using namespace game::view;
using game::data::Game;
using platform::runtime::Value;
using qxgame::core::DataCore;
using qxgame::core::GameCore;
using qxgame::core::SceneCore;

namespace {

using testing_support::ViewScope;

// The pills 4024, 4025, 4027 and 4028 share type 4 with the dishes 4003 and 4011, so a filter by
// type alone cannot tell them apart.
const char* PROPS = R"(<data>
  <item id="2003" name="菜刀" type="2" icon="icon_2003" islost="1"/>
  <item id="4003" name="苦瓜" type="4" icon="icon_4001" islost="1" maxCount="999"/>
  <item id="4011" name="甜汤" type="4" icon="icon_4001" islost="1" maxCount="999"/>
  <item id="4024" name="药丸" type="4" icon="icon_4001" islost="1" maxCount="999"/>
  <item id="4025" name="药丸二" type="4" icon="icon_4001" islost="1" maxCount="999"/>
  <item id="4027" name="药丸三" type="4" icon="icon_4001" islost="1" maxCount="999"/>
  <item id="4028" name="药丸四" type="4" icon="icon_4001" islost="1" maxCount="999"/>
  <item id="5001" name="饭团炸弹" type="5" icon="icon_5001" islost="1"/>
  <item id="6001" name="豆腐" type="6" icon="icon_6001" islost="1"/>
</data>)";
// Only the three props that can be given have a row here. The bomb's empty fulfil counts as a
// change of 0.
const char* EFFECTS = R"(<data>
  <item id="4003" info="苦瓜" effectInfo="苦" fulfil="-20"/>
  <item id="4011" info="甜汤" effectInfo="甜" fulfil="10"/>
  <item id="5001" info="饭团炸弹" effectInfo="炸" fulfil=""/>
</data>)";

struct Moving : ::testing::Test {
    ViewScope scope{{"ui/icon.png", "ui/icon.xml", "ui/bag.png", "ui/bag.xml"}};
    testing_support::DemoViews& views = scope.views;
    std::shared_ptr<qxgame::display::World>& world = scope.world;

    Moving() {
        DataCore::otherAssets->addXml("props", ViewScope::table(PROPS));
        DataCore::otherAssets->addXml("foodEffect", ViewScope::table(EFFECTS));
        game::utils::DataConversion::conversionPropsData(DataCore::getXml("props")->document_element());
        // Cleared after the conversion and before the bag data is created, so that the bag does
        // not start from the previous test's props.
        DataCore::props = nullptr;
        Game::bagData = std::make_shared<game::data::GameBagData>();
        Game::warehouseData = std::make_shared<game::data::GameWarehouseData>();
        Game::equipData = std::make_shared<game::data::GameEquipData>();
        Game::msgManage = std::make_shared<game::data::GameMsgManage>();
        NoviceBootView("024").markTag();
    }
    // A failed ASSERT leaves only this helper. The failure is recorded, but the calling test goes
    // on with the prop missing.
    static void give(const char* id, int n) {
        ASSERT_TRUE(Game::bagData->addProp(id, n, false, true, false));
    }
    // Both counters give the total held of an id and 0 when there is none, so a move can be
    // checked as a pair: what one side loses the other gains.
    static int inBag(const char* id) { return Game::bagData->props().cheakAll(id); }
    static int stored(const char* id) { return Game::warehouseData->props().cheakAll(id); }
    template <class V>
    std::shared_ptr<V> open(std::shared_ptr<V> view) {
        SceneCore::pushView(view, false);
        views.advance(0.05);
        return view;
    }
    // The 0.6 s after the tap gives dialogs and closing views time to finish before the next
    // check.
    void tapOn(platform::display::DisplayObject& d) {
        auto b = d.getBounds(views.stage.get());
        views.tap(b.x + b.width / 2, b.y + b.height / 2);
        views.advance(0.6);
    }
    // The pointers are borrowed from the root's children. They must not be used after the view has
    // been taken down, so the tests call this again for every new dialog.
    template <class T>
    std::vector<T*> onRoot() const {
        std::vector<T*> out;
        for (auto& c : views.root->children())
            if (auto* v = dynamic_cast<T*>(c.get())) out.push_back(v);
        return out;
    }
    // Copies the messages, so the result does not change when later ones are pushed.
    std::vector<std::string> tips() const {
        return {Game::msgManage->msgList.begin(), Game::msgManage->msgList.end()};
    }
    // Finds the first row with the id, or -1 when the grid has none; one test uses the -1 to show
    // that a used-up stack is gone.
    static int indexOf(platform::ui::List& list, const char* id) {
        auto& rows = *list.dataProvider();
        for (int i = 0; i < rows.length(); ++i)
            if (platform::runtime::toString(rows.getItemAt(i).get("id")) == id) return i;
        return -1;
    }
};

}  // namespace

TEST_F(Moving, AStackOfSevenIsStoredThroughThePickerAndSinglesMoveWithOneTap) {
    give("6001", 7);
    give("4003", 1);
    auto view = open(std::make_shared<WarehouseView>());
    ASSERT_EQ(view->_bag->dataProvider()->length(), 60);
    ASSERT_EQ(view->_warehouse->dataProvider()->length(), 100);

    view->_bag->setSelectedIndex(indexOf(*view->_bag, "6001"));
    EXPECT_EQ(view->_bag->selectedIndex(), -1) << "the same cell can be tapped again";
    // Storing opens the picker behind a fade, so the test waits before looking for it.
    views.advance(0.6);
    auto pickers = onRoot<PropNumSelect>();
    ASSERT_EQ(pickers.size(), 1u);
    EXPECT_EQ(pickers[0]->_btnLabel->text(), "存放");
    // The picker starts at the whole stack. Choosing 3 of 7 leaves 4 in the bag and puts 3 in the
    // warehouse.
    EXPECT_EQ(pickers[0]->selectNum(), 7);
    pickers[0]->selectNum(3);
    tapOn(*pickers[0]->_btn);
    EXPECT_EQ(inBag("6001"), 4);
    EXPECT_EQ(stored("6001"), 3);
    EXPECT_EQ(indexOf(*view->_warehouse, "6001"), 0) << "the grids show the move";
    EXPECT_EQ(view->_bag->dataProvider()->length(), 60);

    // A single item moves at once in either direction, with no picker in between.
    view->_bag->setSelectedIndex(indexOf(*view->_bag, "4003"));
    EXPECT_EQ(inBag("4003"), 0);
    EXPECT_EQ(stored("4003"), 1);
    EXPECT_TRUE(onRoot<PropNumSelect>().empty());
    view->_warehouse->setSelectedIndex(indexOf(*view->_warehouse, "4003"));
    EXPECT_EQ(inBag("4003"), 1);
    EXPECT_EQ(stored("4003"), 0);

    view->_warehouse->setSelectedIndex(indexOf(*view->_warehouse, "6001"));
    views.advance(0.1);
    pickers = onRoot<PropNumSelect>();
    ASSERT_EQ(pickers.size(), 1u) << "taking out a stack asks, without the fade";
    EXPECT_EQ(pickers[0]->_btnLabel->text(), "取出");
    EXPECT_EQ(pickers[0]->selectNum(), 3);
    tapOn(*pickers[0]->_btn);
    // The 4 left in the bag and the 3 taken out make the full stack of 7 again.
    EXPECT_EQ(inBag("6001"), 7);
    EXPECT_EQ(stored("6001"), 0);
}

TEST_F(Moving, TheEquippedToolStaysAndOnlyTheFirstLockCellSellsASlotAtAnUnchangedPrice) {
    give("2003", 1);
    Game::equipData->useEquip("2003");
    Game::bagData->addGold(10000, false, false);
    auto view = open(std::make_shared<WarehouseView>());
    view->_bag->setSelectedIndex(indexOf(*view->_bag, "2003"));
    views.advance(0.6);
    EXPECT_EQ(inBag("2003"), 1);
    EXPECT_TRUE(onRoot<PropNumSelect>().empty());

    // The bag starts with 8 open slots and the tool lies in the first. Cells 1 and 7 are free,
    // while 9 and 59 are locked but not next in line, so none of them may open the shop.
    for (int free : {1, 7, 9, 59}) {
        view->_bag->setSelectedIndex(free);
        EXPECT_TRUE(onRoot<BuyGridView>().empty()) << free;
    }
    view->_bag->setSelectedIndex(8);
    auto dialogs = onRoot<BuyGridView>();
    ASSERT_EQ(dialogs.size(), 1u);
    auto price = dialogs[0]->priceParam;
    tapOn(*dialogs[0]->_confirmBtn);
    EXPECT_EQ(Game::bagData->gridNum(), 9);
    EXPECT_TRUE(tips().empty()) << "a gained slot pushes no tip";
    EXPECT_EQ(platform::runtime::toString(view->_bag->dataProvider()->getItemAt(8).get("gridType")), "space");
    // After the sale cell 8 is an ordinary free slot, and cell 9 has become the first lock cell
    // with a num of 1.
    EXPECT_EQ(platform::runtime::toNumber(view->_bag->dataProvider()->getItemAt(9).get("num")), 1);

    view->_bag->setSelectedIndex(9);
    dialogs = onRoot<BuyGridView>();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0]->priceParam, price) << "the next slot costs the same";

    view->_closeBtn->dispatchEventWith("triggered");
    views.advance(1);
    EXPECT_FALSE(view->parent());
    // Closing takes the view off the root but does not dispose it.
    EXPECT_FALSE(view->disposed());
}

TEST_F(Moving, TheGiftGridListsDishesAndTheBombButNotThePills) {
    // Added in a mixed order on purpose: the expected list is this order with the tofu and the
    // pills left out, not the ids sorted.
    for (const char* id : {"4024", "4011", "6001", "4025", "5001", "4027", "4003", "4028"}) give(id, 2);
    auto view = open(std::make_shared<GiveView>());
    std::vector<std::string> ids;
    for (auto& row : view->bagFood()) ids.push_back(platform::runtime::toString(row.get("id")));
    EXPECT_EQ(ids, (std::vector<std::string>{"4011", "5001", "4003"})) << "in the inventory's order";
    // The grid has exactly one row per dish, without the padding of empty cells that the warehouse
    // view's bag has.
    EXPECT_EQ(view->_bag->dataProvider()->length(), 3);
    EXPECT_TRUE(tips().empty());
}

TEST_F(Moving, OneDishIsHeldAtATimeAndATapOnItReturnsIt) {
    give("4003", 2);
    give("4011", 1);
    auto view = open(std::make_shared<GiveView>());
    view->_bag->setSelectedIndex(indexOf(*view->_bag, "4003"));
    // Holding a dish takes one piece out of the bag at once, so the 2 become 1 before anything is
    // given.
    EXPECT_EQ(inBag("4003"), 1);
    EXPECT_EQ(platform::runtime::toString(view->_list->dataProvider()->getItemAt(0).get("id")), "4003");
    view->_bag->setSelectedIndex(indexOf(*view->_bag, "4011"));
    EXPECT_EQ(inBag("4011"), 1) << "a second dish is ignored";
    EXPECT_EQ(view->giveData.size(), 1u);

    view->_list->setSelectedIndex(0);
    EXPECT_EQ(inBag("4003"), 2);
    EXPECT_TRUE(view->giveData.empty());
    EXPECT_EQ(platform::runtime::toString(view->_list->dataProvider()->getItemAt(0).get("gridType")),
              "space");

    view->_bag->setSelectedIndex(indexOf(*view->_bag, "4011"));
    EXPECT_EQ(inBag("4011"), 0);
    EXPECT_EQ(indexOf(*view->_bag, "4011"), -1) << "a used-up stack leaves the grid";
    // The only row left is the 4003 stack, which was returned in full.
    EXPECT_EQ(view->_bag->dataProvider()->length(), 1);
}

// The total stops at zero, but the tip and the callback still report the dish's own change: 5 - 20
// becomes 0, with "-20" in the tip and {0, -20} passed on.
TEST_F(Moving, AGiftChangesTheFavourWhichNeverFallsBelowZero) {
    struct Case {
        const char* dish;
        double before, after, change;
        std::string tip;
    } cases[] = {
        {"4003", 5, 0, -20, "小鱼饼好感度-20"},
        {"4011", 5, 15, 10, "小鱼饼好感度+10"},
        {"5001", 7, 7, 0, "小鱼饼好感度+0"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.dish);
        Game::msgManage->msgList.clear();
        game::data::keys::totalFulfil.set(c.before);
        give(c.dish, 1);
        std::vector<double> told;
        auto view =
            open(std::make_shared<GiveView>(Value::function([&told](const Value&, platform::runtime::Args a) {
                told = {platform::runtime::toNumber(platform::runtime::arg(a, 0)),
                        platform::runtime::toNumber(platform::runtime::arg(a, 1))};
                return Value();
            })));
        // Row 0 is this case's dish, because the gift of the case before has been eaten and the
        // grid holds nothing else.
        view->_bag->setSelectedIndex(0);
        tapOn(*view->_btn);
        EXPECT_FALSE(view->parent());
        EXPECT_EQ(tips(), std::vector<std::string>{c.tip});
        EXPECT_EQ(game::data::keys::totalFulfil.get(), c.after);
        EXPECT_EQ(told, (std::vector<double>{c.after, c.change}));
        EXPECT_EQ(inBag(c.dish), 0) << "the gift is eaten";
        // Disposal returns a dish that is still held, so a dish already given must no longer count
        // as held.
        view->dispose();
        EXPECT_EQ(inBag(c.dish), 0) << "and does not come back";
    }
}

TEST_F(Moving, WithoutDishesTheViewSaysSoAndTheGiveButtonAsksForOne) {
    // Tofu does not count as a dish, so the bag is not empty and the gift grid still is.
    give("6001", 3);
    auto view = open(std::make_shared<GiveView>());
    EXPECT_EQ(tips(), std::vector<std::string>{"你没有可给予的食物"});
    tapOn(*view->_btn);
    EXPECT_EQ(tips(), (std::vector<std::string>{"你没有可给予的食物", "请选择一个料理"}));
    EXPECT_EQ(view->parent(), views.root.get()) << "the view stays open";
}

TEST_F(Moving, AHeldDishGoesBackOnceWhetherClosedOrTakenDown) {
    give("4011", 1);
    auto view = open(std::make_shared<GiveView>());
    view->_bag->setSelectedIndex(0);
    tapOn(*view->_closeBtn);
    EXPECT_FALSE(view->parent());
    EXPECT_EQ(inBag("4011"), 1);
    view->dispose();
    EXPECT_EQ(inBag("4011"), 1) << "closing already returned it";

    view = open(std::make_shared<GiveView>());
    view->_bag->setSelectedIndex(0);
    EXPECT_EQ(inBag("4011"), 0);
    view->dispose();  // as a map change takes every view down
    EXPECT_EQ(inBag("4011"), 1);
    view->dispose();
    EXPECT_EQ(inBag("4011"), 1);

    view = open(std::make_shared<GiveView>());
    view->_bag->setSelectedIndex(0);
    // The held dish belongs to the old bag. After the bag has been rebuilt, disposing the view
    // must not add it to the new one.
    DataCore::props = nullptr;  // rebuilt from the save, as a reset does
    Game::bagData = std::make_shared<game::data::GameBagData>();
    // Read before the disposal, since the check is about the count staying the same and not about
    // what the save holds.
    int rebuilt = inBag("4011");
    view->dispose();
    EXPECT_EQ(inBag("4011"), rebuilt) << "the new bag gets nothing twice";
}
