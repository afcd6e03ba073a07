/*
 * The dialogs for buying, exchanging, unlocking slots and running short of money are opened and
 * tapped, and the cases check texts, balances, tips and callbacks. The fixture registers the view
 * classes and fills the game's hooks, so a refused payment in the bag opens the real shortage
 * dialog on the root. Control then runs from a tap to the bag, from there to a hook and on to the
 * next dialog, and the cases follow it by looking for views of a given type on the root. Money is
 * set at the start of a scenario, which also empties the tip queue.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/data/Game.hpp"
#include "game/data/GameBagData.hpp"
#include "game/data/GameHooks.hpp"
#include "game/data/GameMsgManage.hpp"
#include "game/data/SaveKeys.hpp"
#include "game/utils/DataConversion.hpp"
#include "game/view/AllStoreView.hpp"
#include "game/view/BuyGridView.hpp"
#include "game/view/DiamondStore.hpp"
#include "game/view/DiamondSupplement.hpp"
#include "game/view/GoldSupplement.hpp"
#include "game/view/PurchaseView.hpp"
#include "game/view/ViewInclude.hpp"
#include "platform/assets/AssetStore.hpp"
#include "platform/display/TextureAtlas.hpp"
#include "platform/display/Touch.hpp"
#include "platform/runtime/Json.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/core/SceneCore.hpp"
#include "support/qxgame/DemoViews.hpp"

using namespace game::view;
using game::data::Game;
using platform::runtime::Value;
using qxgame::core::DataCore;
using qxgame::core::SceneCore;

namespace {

// The demo's dialogs, tables and icons over a fresh save, with the bag and the tip queue, and
// the game data's shortage slots opening the real dialogs.
struct Dialogs : ::testing::Test {
    testing_support::DemoViews views{976, {"ui/icon.png", "ui/icon.xml", "ui/bag.png", "ui/bag.xml"}};
    game::data::GameHooks saved = game::data::hooks();

    Dialogs() {
        game::utils::DataConversion::conversionPropsData(DataCore::getXml("props")->document_element());
        registerViewClasses();
        // The slots filled here are what turns a refused addGold or addDiamond into a dialog on
        // the root; the saved copy of the hooks was taken before this.
        fillPopUpHooks();
        Game::bagData = std::make_shared<game::data::GameBagData>();
        Game::msgManage = std::make_shared<game::data::GameMsgManage>();
    }
    ~Dialogs() override {
        game::data::hooks() = saved;
        Game::bagData = nullptr;
        Game::msgManage = nullptr;
        DataCore::props = nullptr;
    }
    game::data::GameBagData& bag() { return *Game::bagData; }
    // Reaches a balance by adding the difference, which may be negative: from 1000 to 250 it adds
    // -750. The tips are cleared last, so a later check finds only those of the action being
    // tested.
    void setMoney(int gold, int diamonds) {
        bag().addGold(gold - bag().goldNum(), false, false);
        bag().addDiamond(diamonds - bag().diamondNum(), false, false);
        Game::msgManage->msgList.clear();
    }
    // A touch that begins and ends on the middle of a display.
    void tap(platform::display::DisplayObject& d) {
        auto b = d.getBounds(views.stage.get());
        views.tap(b.x + b.width / 2, b.y + b.height / 2);
        views.advance(0.2);
    }
    // The backdrop, beside the panel.
    void tapBackdrop() {
        views.tap(5, 5);
        views.advance(0.2);
    }
    template <class T>
    std::vector<T*> onRoot() const {
        // The raw pointers hold only as long as something owns the views. Because the result is a
        // separate list, a caller can close the views while looping over it, although closing
        // takes them off the root.
        std::vector<T*> out;
        for (auto& c : views.root->children())
            if (auto* v = dynamic_cast<T*>(c.get())) out.push_back(v);
        return out;
    }
    bool open(platform::display::DisplayObject& v) const { return v.parent() == views.root.get(); }
    std::shared_ptr<PurchaseView> purchase(const std::string& id, int start = 1, Value data = Value::null(),
                                           bool change = true, std::function<void()> fn = nullptr) {
        auto v = std::make_shared<PurchaseView>(id, start, data, change, std::move(fn));
        SceneCore::pushView(v);
        return v;
    }
    bool tipped(const std::string& text) const {
        auto& l = Game::msgManage->msgList;
        return std::find(l.begin(), l.end(), text) != l.end();
    }
    // The whole save as one text, so comparing two of them shows a change in any saved value and
    // not just in the balances.
    std::string save() const { return platform::runtime::stringifyJson(DataCore::_saveData); }
};

Value pack(double price, const char* currency, int num) {
    return Value::object({{"price", price}, {"currencyType", currency}, {"num", num}});
}

}  // namespace

// The price shown is the unit price times the count: 4001 costs 100 gold, so 3 pieces show x300.
// The count stays within 1 to 99, and recipes and tools are fixed at one whatever start is asked
// for. A pack of 5 for 900 shows count 1, price x900 and pack x5.
TEST_F(Dialogs, PurchaseCountPriceAndIconFollowThePropAndItsPriceData) {
    struct Case {
        const char* why;
        std::string id;
        int start;
        Value data;
        bool change;
        std::vector<bool> taps;  // true +, false -
        std::string num, price, pack;
        bool buttons;
        std::string icon, currency;
    } cases[] = {
        {"+ twice",
         "4001",
         1,
         Value::null(),
         true,
         {true, true},
         "3",
         "x300",
         "x1",
         true,
         "icon_4001",
         "com_gold_icon"},
        {"- at 1 stays",
         "4001",
         1,
         Value::null(),
         true,
         {false},
         "1",
         "x100",
         "x1",
         true,
         "icon_4001",
         "com_gold_icon"},
        {"+ at 99 stays",
         "4001",
         99,
         Value::null(),
         true,
         {true},
         "99",
         "x9900",
         "x1",
         true,
         "icon_4001",
         "com_gold_icon"},
        {"a start beyond 99 shows 99",
         "4001",
         150,
         Value::null(),
         true,
         {},
         "99",
         "x9900",
         "x1",
         true,
         "icon_4001",
         "com_gold_icon"},
        {"a recipe: one, no buttons",
         "3001",
         4,
         Value::null(),
         true,
         {},
         "1",
         "x100",
         "x1",
         false,
         "recipe",
         "com_gold_icon"},
        {"a tool: one, no buttons",
         "2003",
         3,
         Value::null(),
         true,
         {},
         "1",
         "x100",
         "x1",
         false,
         "icon_2003",
         "com_gold_icon"},
        {"count changing off",
         "4001",
         2,
         Value::null(),
         false,
         {},
         "2",
         "x200",
         "x1",
         false,
         "icon_4001",
         "com_gold_icon"},
        {"a diamond pack of 5",
         "4001",
         1,
         pack(900, "2", 5),
         false,
         {},
         "1",
         "x900",
         "x5",
         false,
         "icon_4001",
         "com_diamond_icon"},
        {"zero fields keep the defaults",
         "4001",
         1,
         pack(0, "", 0),
         true,
         {true},
         "2",
         "x200",
         "x1",
         true,
         "icon_4001",
         "com_gold_icon"},
    };
    auto icons = DataCore::getTextureAtlas("icon");
    auto com = DataCore::getTextureAtlas("com");
    for (auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto v = purchase(c.id, c.start, c.data, c.change);
        ASSERT_TRUE(v->built());
        for (bool plus : c.taps) tap(plus ? *v->_addBtn : *v->_diminishBtn);
        EXPECT_EQ(v->_num->text(), c.num);
        EXPECT_EQ(v->_price->text(), c.price);
        EXPECT_EQ(v->_propNum->text(), c.pack);
        EXPECT_EQ(v->_addBtn->visible(), c.buttons);
        EXPECT_EQ(v->_diminishBtn->visible(), c.buttons);
        // Textures are compared by identity, so the dialog must use the very object the atlas
        // returns for that name and not an equal copy.
        EXPECT_EQ(v->_img->texture(), icons->getTexture(c.icon));
        EXPECT_EQ(v->_currencyIcon->texture(), com->getTexture(c.currency));
        EXPECT_EQ(v->_name->text(), DataCore::props->queryAll(c.id).attribute("name").value());
        v->closeWindow();
    }
}

// A successful purchase takes 900 of 1000 diamonds and adds 5 pieces. When the bag does not accept
// the goods, the balance ends where it began and a tip says so. The completion function runs in
// both cases, which is why its counter goes from 1 to 2 to 3.
TEST_F(Dialogs, BuyingChargesOnceAndAFullBagOrAnOwnedToolGivesTheWholePriceBack) {
    setMoney(0, 1000);
    int fnRuns = 0;
    auto v = purchase("4001", 1, pack(900, "2", 5), false, [&] { ++fnRuns; });
    tap(*v->_btn);
    EXPECT_EQ(bag().diamondNum(), 100);
    EXPECT_EQ(bag().props().cheakAll("4001"), 5);
    EXPECT_EQ(fnRuns, 1);
    EXPECT_FALSE(open(*v));

    // An owned tool is refused by the bag.
    setMoney(500, 0);
    ASSERT_TRUE(bag().addProp("2003", 1, false, true, false));
    v = purchase("2003", 1, Value::null(), true, [&] { ++fnRuns; });
    tap(*v->_btn);
    EXPECT_EQ(bag().goldNum(), 500);
    EXPECT_EQ(bag().props().cheakAll("2003"), 1);
    EXPECT_TRUE(tipped("背包已满"));
    EXPECT_EQ(fnRuns, 2);

    // Every slot taken: the goods do not fit.
    setMoney(0, 1000);
    // Together with the 4001 and 2003 put in above, these props leave no free slot. Checking that
    // first matters, because with room left the purchase below would go through.
    for (const char* id : {"2001", "5001", "6001", "6031", "6032", "6033"})
        ASSERT_TRUE(bag().addProp(id, 1, false, true, false)) << id;
    ASSERT_EQ(bag().spaceGridNum(), 0);
    // Prop 6034 is not in the bag yet, so it needs a slot of its own.
    v = purchase("6034", 1, pack(900, "2", 5), false, [&] { ++fnRuns; });
    tap(*v->_btn);
    EXPECT_EQ(bag().diamondNum(), 1000);
    EXPECT_EQ(bag().props().cheakAll("6034"), 0);
    EXPECT_TRUE(tipped("背包已满"));
    EXPECT_EQ(fnRuns, 3);
    EXPECT_FALSE(open(*v));
}

TEST_F(Dialogs, ARefusedSpendOpensOneShortageDialogAndChangesNothing) {
    for (const char* currency : {"1", "2"}) {
        SCOPED_TRACE(currency);
        setMoney(250, 250);
        std::string before = save();
        int fnRuns = 0;
        // Three pieces at 100 make 300 against a balance of 250. The balance covers two, so the
        // refusal shows that nothing is bought in part.
        auto v = purchase("4001", 3, pack(100, currency, 1), true, [&] { ++fnRuns; });
        tap(*v->_btn);
        EXPECT_FALSE(open(*v));
        EXPECT_EQ(fnRuns, 0);
        EXPECT_EQ(save(), before);
        // Building a std::string makes this a comparison of text; comparing two const char
        // pointers would compare addresses.
        EXPECT_TRUE(tipped(currency == std::string("1") ? "金币不足" : "钻石不足"));
        EXPECT_EQ(onRoot<GoldSupplement>().size(), currency == std::string("1") ? 1u : 0u);
        EXPECT_EQ(onRoot<DiamondSupplement>().size(), currency == std::string("1") ? 0u : 1u);
        for (auto* d : onRoot<GoldSupplement>()) d->closeWindow();
        for (auto* d : onRoot<DiamondSupplement>()) d->closeWindow();
    }
    // The backdrop closes without buying.
    auto v = purchase("4001");
    tapBackdrop();
    EXPECT_FALSE(open(*v));
    EXPECT_EQ(bag().goldNum(), 250);
}

// 99 counts of a price that a 32-bit total cannot hold: refused as too dear, never wrapped round
// into a spend that pays the player.
TEST_F(Dialogs, ATotalBeyondAnyBalanceIsRefused) {
    // The total is 99 times 30000000, or 2970000000, above the 32-bit limit of 2147483647. Wrapped
    // round it would be -1324967296, a negative price. The balance of 2000000000 still fits, yet
    // lies below the true total.
    setMoney(2000000000, 0);
    auto v = purchase("4001", 99, pack(30000000, "1", 1), true);
    tap(*v->_btn);
    EXPECT_EQ(bag().goldNum(), 2000000000);
    EXPECT_EQ(bag().props().cheakAll("4001"), 0);
    EXPECT_EQ(onRoot<GoldSupplement>().size(), 1u);
}

// One diamond buys 100 gold and the shortfall is rounded up. Spending 1888 from 1000 lacks 888, so
// the offer is 9 diamonds for 900 gold. A shortfall of exactly 800 stays at 8, and a shortfall of
// 1 still costs a whole diamond.
TEST_F(Dialogs, TheGoldDialogOffersTheShortfallInWholeHundreds) {
    struct Case {
        int gold, spend;
        std::string diamonds, goldShown;
    } cases[] = {{1000, 1888, "9", "900"}, {1000, 1800, "8", "800"}, {0, 1, "1", "100"}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.spend);
        setMoney(c.gold, 0);
        EXPECT_FALSE(bag().addGold(-c.spend));
        auto dialogs = onRoot<GoldSupplement>();
        ASSERT_EQ(dialogs.size(), 1u);
        EXPECT_EQ(dialogs[0]->_diamond->text(), c.diamonds);
        EXPECT_EQ(dialogs[0]->_gold->text(), c.goldShown);
        dialogs[0]->closeWindow();
    }
    setMoney(300, 0);
    // With an amount of 0 the offer ignores the balance of 300: a shortfall of 10000 gives 100
    // diamonds. The dialog is read without being opened.
    GoldSupplement whole(nullptr, 0);
    EXPECT_EQ(whole._diamond->text(), "100") << "no amount: 10000 more than the balance";
}

// The offer for 1888 costs 9 of the 20 diamonds and brings the gold from 1000 to 1900. The dialog
// only supplies the gold; the 1888 is not spent here, and the supply function is the place where a
// caller can go on.
TEST_F(Dialogs, ExchangingAddsGoldOnlyForDiamondsPaid) {
    setMoney(1000, 20);
    int supplied = 0, closed = 0;
    auto offer = std::make_shared<GoldSupplement>([&] { ++closed; }, -1888, [&] { ++supplied; });
    SceneCore::pushView(offer);
    tap(*offer->_changeBtn);
    EXPECT_EQ(bag().diamondNum(), 11);
    EXPECT_EQ(bag().goldNum(), 1900);
    EXPECT_TRUE(tipped("获得900金币"));
    EXPECT_EQ(supplied, 1);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(open(*offer));

    // Short of diamonds: no gold, the diamond dialog alone stays.
    setMoney(1000, 5);
    // The 888 gold lacking would cost 9 diamonds and only 5 are there, so the exchange is refused
    // in turn and one shortage dialog gives way to the other.
    EXPECT_FALSE(bag().addGold(-1888));
    ASSERT_EQ(onRoot<GoldSupplement>().size(), 1u);
    tap(*onRoot<GoldSupplement>()[0]->_changeBtn);
    EXPECT_EQ(bag().goldNum(), 1000);
    EXPECT_EQ(bag().diamondNum(), 5);
    EXPECT_TRUE(onRoot<GoldSupplement>().empty());
    EXPECT_EQ(onRoot<DiamondSupplement>().size(), 1u);

    // Cancel and the backdrop just close.
    for (bool cancel : {true, false}) {
        auto d = std::make_shared<GoldSupplement>([&] { ++closed; }, -1888);
        SceneCore::pushView(d);
        cancel ? tap(*d->_cancelBtn) : tapBackdrop();
        EXPECT_FALSE(open(*d));
    }
    // One close comes from the successful exchange and one each from cancel and the backdrop. The
    // dialog opened by the bag in between does not carry this function.
    EXPECT_EQ(closed, 3);
    EXPECT_EQ(bag().goldNum(), 1000);
}

// The number of slots already bought picks the price row: none gives 200 gold, 7 gives 2500 gold,
// and from 8 on the cases are priced in diamonds. Counts of 51 and 60 get the same 200 diamonds as
// 40.
TEST_F(Dialogs, TheSlotPriceRisesWithTheSlotsBought) {
    struct Case {
        int bought;
        std::string msg;
    } cases[] = {
        {0, "解锁背包位置需要花费：200金币"},  {7, "解锁背包位置需要花费：2500金币"},
        {8, "解锁背包位置需要花费：10钻石"},   {40, "解锁背包位置需要花费：200钻石"},
        {51, "解锁背包位置需要花费：200钻石"}, {60, "解锁背包位置需要花费：200钻石"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.bought);
        game::data::keys::unLockGridNum.set(c.bought);
        auto v = std::make_shared<BuyGridView>();
        SceneCore::pushView(v);
        EXPECT_EQ(v->_msg->text(), c.msg);
        EXPECT_EQ(v->_title->text(), "购买背包");
        v->closeWindow();
    }
    // A row without a whole positive amount is left out, said with the table and the row.
    auto doc = std::make_shared<pugi::xml_document>();
    // The first row's amount is not a number, so it drops out and the second row becomes the price
    // of the first slot: 30 diamonds. This document takes the place of the demo's table under the
    // same name.
    doc->load_string(R"(<data><item num="1" price="1002,abc"/><item num="2" price="1001,30"/></data>)");
    views.store->addXml("unlockGridPrice", doc);
    game::data::keys::unLockGridNum.set(0);
    {
        testing_support::TraceCapture trace;
        auto v = std::make_shared<BuyGridView>();
        SceneCore::pushView(v);
        EXPECT_EQ(v->_msg->text(), "解锁背包位置需要花费：30钻石");
        EXPECT_TRUE(trace.contains("unlockGridPrice 1")) << "the bad row is named";
        v->closeWindow();
    }
    // Without the table, 50 diamonds.
    views.store->remove(platform::assets::Kind::Xml, "unlockGridPrice");
    auto v = std::make_shared<BuyGridView>();
    SceneCore::pushView(v);
    EXPECT_EQ(v->_msg->text(), "解锁背包位置需要花费：50钻石");
}

// The first slot costs 200 of the 250 gold, and success runs before close. The close function runs
// however the dialog ends, whether by payment, refusal, cancel or backdrop, so a caller cannot
// take it as a sign of failure.
TEST_F(Dialogs, UnlockingASlotPaysThenRunsTheSuccessAndTheCloseFunctions) {
    std::vector<std::string> calls;
    auto success = [&] { calls.push_back("success"); };
    auto closed = [&] { calls.push_back("close"); };
    setMoney(250, 0);
    auto v = std::make_shared<BuyGridView>(success, closed);
    SceneCore::pushView(v);
    tap(*v->_confirmBtn);
    EXPECT_EQ(bag().goldNum(), 50);
    EXPECT_EQ(calls, (std::vector<std::string>{"success", "close"}));
    EXPECT_FALSE(open(*v));

    // Refused: the shortage dialog, the close function, no success.
    calls.clear();
    // The purchase above left 50 gold, too little for the next slot, so this second attempt takes
    // the refused path without the balance being set again.
    v = std::make_shared<BuyGridView>(success, closed);
    SceneCore::pushView(v);
    tap(*v->_confirmBtn);
    EXPECT_EQ(bag().goldNum(), 50);
    EXPECT_EQ(calls, std::vector<std::string>{"close"});
    EXPECT_EQ(onRoot<GoldSupplement>().size(), 1u);
    onRoot<GoldSupplement>()[0]->closeWindow();

    calls.clear();
    for (bool cancel : {true, false}) {
        v = std::make_shared<BuyGridView>(success, closed);
        SceneCore::pushView(v);
        cancel ? tap(*v->_cancleBtn) : tapBackdrop();
        EXPECT_FALSE(open(*v));
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"close", "close"}));
}

// The quick slot differs from the bag slot: cancelling runs neither function, paying runs only
// success and a refusal runs only close. The first payment takes 100 of the 150 diamonds, and the
// 50 left make the second one fail.
TEST_F(Dialogs, TheQuickSlotRunsItsCloseFunctionOnlyAfterARefusedPayment) {
    std::vector<std::string> calls;
    auto success = [&] { calls.push_back("success"); };
    auto closed = [&] { calls.push_back("close"); };
    setMoney(0, 150);
    auto v = std::make_shared<BuyQuickPropBoxView>(success, closed);
    SceneCore::pushView(v);
    EXPECT_EQ(v->_title->text(), "解锁道具栏");
    EXPECT_EQ(v->_msg->text(), "花费100钻石增加一个快捷道具栏");
    tap(*v->_cancleBtn);
    EXPECT_FALSE(open(*v));
    EXPECT_TRUE(calls.empty()) << "cancelled: the prop details stay";

    v = std::make_shared<BuyQuickPropBoxView>(success, closed);
    SceneCore::pushView(v);
    tap(*v->_confirmBtn);
    EXPECT_EQ(bag().diamondNum(), 50);
    EXPECT_EQ(calls, std::vector<std::string>{"success"});

    calls.clear();
    v = std::make_shared<BuyQuickPropBoxView>(success, closed);
    SceneCore::pushView(v);
    tap(*v->_confirmBtn);
    EXPECT_EQ(bag().diamondNum(), 50);
    EXPECT_EQ(calls, std::vector<std::string>{"close"});
    EXPECT_FALSE(open(*v));
    EXPECT_EQ(onRoot<DiamondSupplement>().size(), 1u);
}

TEST_F(Dialogs, GoingToBuyShowsTheDiamondTabOfTheOpenFrameAndBackShowsTheBagAgain) {
    auto bagPage = std::make_shared<platform::display::Sprite>();  // the bag book, as far as the frame cares
    auto frame = std::make_shared<AllStoreView>(bagPage);
    SceneCore::pushView(frame);
    setMoney(0, 0);
    std::shared_ptr<DiamondStore> store;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // With no diamonds, any spend is refused and opens the shortage dialog, whose button leads
        // on to the store.
        EXPECT_FALSE(bag().addDiamond(-10));
        auto dialogs = onRoot<DiamondSupplement>();
        ASSERT_EQ(dialogs.size(), 1u);
        tap(*dialogs[0]->_btn);
        EXPECT_TRUE(onRoot<DiamondSupplement>().empty());
        ASSERT_EQ(frame->displays.size(), 2u) << "one store page, reused";
        store = std::dynamic_pointer_cast<DiamondStore>(frame->displays[1]);
        ASSERT_TRUE(store);
        EXPECT_TRUE(store->visible());
        EXPECT_EQ(store->selectIndex, 0);
        EXPECT_FALSE(bagPage->visible());
        // Leaves the diamond tab on purpose: in the second round the reused page would still stand
        // on tab 1 if going to buy did not select tab 0 again.
        store->changeSelectContent(1);
        frame->onBackFunc();
        EXPECT_TRUE(bagPage->visible());
        EXPECT_FALSE(store->visible());
    }

    // With no frame open, a new one around a store page on the diamond tab.
    frame->onBackFunc();
    // Going back from the store page showed the bag, while going back from the bag page closes the
    // frame. The check matters because an open frame would be reused instead of a new one being
    // made.
    ASSERT_TRUE(onRoot<AllStoreView>().empty());
    EXPECT_FALSE(bag().addDiamond(-10));
    tap(*onRoot<DiamondSupplement>()[0]->_btn);
    auto frames = onRoot<AllStoreView>();
    ASSERT_EQ(frames.size(), 1u);
    auto page = std::dynamic_pointer_cast<DiamondStore>(frames[0]->initDisplay);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->selectIndex, 0);
    frames[0]->close();
}
