#include <gtest/gtest.h>

#include <fstream>
#include <pugixml.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "game/data/Game.hpp"
#include "game/data/GameBagData.hpp"
#include "game/data/GameHooks.hpp"
#include "game/data/GameMsgManage.hpp"
#include "game/data/SaveKeys.hpp"
#include "game/view/AllStoreView.hpp"
#include "game/view/DiamondStore.hpp"
#include "game/view/ViewInclude.hpp"
#include "game/view/item/DiamondStoreItem.hpp"
#include "game/view/item/GoldStoreItem.hpp"
#include "game/view/item/PropStoreItem.hpp"
#include "platform/anim/Juggler.hpp"
#include "platform/assets/AssetStore.hpp"
#include "platform/assets/MainThread.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/Touch.hpp"
#include "platform/runtime/ClassRegistry.hpp"
#include "platform/runtime/Convert.hpp"
#include "platform/runtime/Json.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/core/GameCore.hpp"
#include "qxgame/core/SceneCore.hpp"
#include "qxgame/display/World.hpp"
#include "sdk/ZarpSDK.hpp"
#include "support/game/GameDoubles.hpp"
#include "support/game/ServiceDoubles.hpp"
#include "support/platform/FakeExtension.hpp"
#include "support/platform/Support.hpp"

using namespace game::view;
using game::data::Game;
using platform::runtime::Value;
using qxgame::core::DataCore;
namespace keys = game::data::keys;
namespace Phase = platform::display::TouchPhase;

namespace {

// Records what a view made by name was given.
class StandIn : public qxgame::display::DisplayObjectContainer {
public:
    std::string cls;
    std::vector<Value> args;
};

// Answers from the learned list, so pushing an id there makes the store treat that recipe as
// known. It gives 1 or 0, not a count.
struct Learned : testing_support::FakeMenuBook {
    int32_t checkMenu(const std::string& id) const override {
        return std::find(learned.begin(), learned.end(), id) != learned.end() ? 1 : 0;
    }
};

// The demo's store, whose pictures the layout builder also finds inside their atlases, as it
// does in the game's own store.
struct DemoSource : qxgame::core::StoreSource {
    using StoreSource::StoreSource;
    std::shared_ptr<platform::display::Texture> getTexture(const std::string& name) override {
        return store()->getTexture(name);
    }
};

// The game data over a fresh save with the fake SDK, a stage with the view stack, the demo's
// store documents (in the game's own store) and its store tables and pictures (in a second one,
// which a test may take away), a world that the page pauses, and stand-ins for the dialogs.
struct StorePages : ::testing::Test {
    testing_support::TempDir dir;
    testing_support::ServiceScope services{dir.path()};
    testing_support::FakeExtension& ext = *services.sdk.ext;
    testing_support::ManualClockScope clock;
    std::shared_ptr<platform::display::Stage> stage = std::make_shared<platform::display::Stage>(976, 550);
    std::shared_ptr<platform::display::Sprite> root = std::make_shared<platform::display::Sprite>();
    std::shared_ptr<platform::display::Sprite> holder = std::make_shared<platform::display::Sprite>();
    std::shared_ptr<qxgame::display::World> world = std::make_shared<qxgame::display::World>();
    std::shared_ptr<Learned> menus = std::make_shared<Learned>();
    std::vector<std::shared_ptr<StandIn>> made;

    StorePages() {
        // Erased before the services start, so that the table comes from the second store set up
        // below.
        services.game.data.assets->xml.erase("diamondStore");  // the demo's own table
        services.start();
        Game::menuData = menus;
        Game::msgManage->msgList.clear();
        platform::display::Stage::setCurrent(stage);
        stage->addChild(root);
        qxgame::core::SceneCore::init(root);
        holder->addChild(world);
        qxgame::core::GameCore::currentWorld(world);
        for (const char* doc : {"diamondStore", "diamondStoreItem", "propStoreItem"}) {
            std::ifstream in(std::string(MUDRIK_DEMO_ASSETS) + "/ui/view/" + doc + ".json");
            std::stringstream text;
            text << in.rdbuf();
            services.game.data.assets->json[doc] = platform::runtime::parseJson(text.str());
        }
        auto store = std::make_shared<platform::assets::AssetStore>(MUDRIK_DEMO_ASSETS);
        store->enqueue({"ui/com.png", "ui/com.xml", "ui/icon.png", "ui/icon.xml", "data/diamondStore.xml",
                        "data/goldStore.xml", "data/propStore.xml", "data/materialStore.xml"});
        bool done = false;
        // Loading finishes on the main thread's queue, so it has to be pumped. The callback holds
        // done by reference, which is why the constructor waits here until progress reaches 1.
        store->loadQueue([&](double p) { done = p >= 1; });
        EXPECT_TRUE(platform::assets::pumpUntil([&] { return done; }));
        DataCore::mapAssets = std::make_shared<DemoSource>(store);
        fillStoreHooks();
        // Covers three dialog names in the global registry, which other tests use as well. The
        // destructor removes these entries and registers the real views again.
        for (const char* cls :
             {"game.view.PurchaseView", "game.view.NewPackage", "game.view.AdventurePackage"})
            platform::runtime::ClassRegistry::global().add(cls, [this, cls](platform::runtime::Args a) {
                auto v = std::make_shared<StandIn>();
                v->cls = cls;
                // Copies the arguments, so a test can read them and call a callback long after the
                // tap that opened the dialog has returned.
                v->args.assign(a.begin(), a.end());
                made.push_back(v);
                return std::static_pointer_cast<platform::runtime::HostObject>(v);
            });
    }
    ~StorePages() override {
        while (auto s = AllStoreView::allStore()) s->close();
        for (auto& v : made) v->removeFromParent(true);
        for (const char* cls :
             {"game.view.PurchaseView", "game.view.NewPackage", "game.view.AdventurePackage"})
            platform::runtime::ClassRegistry::global().remove(cls);
        registerViewClasses();  // whatever the stand-ins covered
        qxgame::core::GameCore::currentWorld(nullptr);
        world->removeFromParent();
        world->dispose();
        DataCore::mapAssets = nullptr;
        // The juggler is shared by the whole process. Animations left in it would go on to move
        // objects of a stage that is disposed just below.
        platform::anim::Juggler::shared().purge();
        qxgame::core::SceneCore::_main = nullptr;
        stage->dispose();
        platform::display::Stage::setCurrent(nullptr);
    }
    // Wraps the page in a frame of its own and returns the page; the frame is reached through
    // AllStoreView::allStore(). Tabs count from 0: diamonds, gold, props, materials.
    std::shared_ptr<DiamondStore> open(int tab = 0) {
        auto page = std::make_shared<DiamondStore>(Value::null(), tab);
        qxgame::core::SceneCore::pushView(std::make_shared<AllStoreView>(page), true);
        return page;
    }
    static std::vector<std::string> column(const std::vector<Value>& rows, const char* key) {
        std::vector<std::string> out;
        for (auto& r : rows) out.push_back(platform::runtime::toString(r.get(key)));
        return out;
    }
    // Validates first, so that the renderers match the current rows. The result is null if the row
    // has no renderer or a card of another type.
    template <class Card>
    static Card* card(platform::ui::List& list, int index) {
        list.validate();
        return dynamic_cast<Card*>(list.rendererFor(index));
    }
    // Reads the object's bounds anew on each call, so a moved object is followed. dx shifts the
    // point sideways from the centre.
    void touch(const std::string& phase, platform::display::DisplayObject& on, double dx = 0) {
        auto r = on.getBounds(nullptr);
        stage->processTouch(1, phase, r.x + r.width / 2 + dx, r.y + r.height / 2);
    }
    void tap(platform::display::DisplayObject& on) {
        touch(Phase::BEGAN, on);
        touch(Phase::ENDED, on);
    }
    std::string storedSave() const {
        std::ifstream in(DataCore::shareData->path());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST_F(StorePages, DiamondTabOffersPackagesThenPacksAndCaptionsFollowThePurchases) {
    auto page = open();
    EXPECT_TRUE(world->isPause());
    EXPECT_EQ(column(*page->storeData, "name"),
              (std::vector<std::string>{"新手礼包", "冒险礼包", "200钻石", "550钻石", "900钻石", "1488钻石",
                                        "2488钻石", "4288钻石"}));
    EXPECT_EQ(page->_list->dataProvider()->length(), 8);
    auto* pack = card<item::DiamondStoreItem>(*page->_list, 3);
    ASSERT_TRUE(pack);
    // The row is named 550钻石, but the card splits it into 500 and a bonus of 50. Index 3 is the
    // second pack, after two packages and 200钻石.
    EXPECT_EQ(pack->_num->text(), "500钻石");
    EXPECT_EQ(pack->_msg->text(), "+ 50钻石");
    EXPECT_EQ(pack->_moneyLabel->text(), "5元");
    EXPECT_FALSE(pack->_tag->visible());

    // The price shows until the package is bought, then the caption says it can be collected, and
    // after that that it was. The second package has keys of its own and keeps its price
    // throughout.
    struct Case {
        bool bought, claimed;
        const char* caption;
    } cases[] = {{false, false, "8元"}, {true, false, "可领取"}, {true, true, "已领取"}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.caption);
        keys::isBuyNewPackage.set(c.bought);
        keys::isGetNewPackage.set(c.claimed);
        // Setting the keys does not touch the cards; this call redraws them.
        Game::onPayCall();  // what a grant calls last
        auto* novice = card<item::DiamondStoreItem>(*page->_list, 0);
        ASSERT_TRUE(novice);
        EXPECT_EQ(novice->_moneyLabel->text(), c.caption);
        EXPECT_FALSE(novice->_num->visible());
        EXPECT_EQ(card<item::DiamondStoreItem>(*page->_list, 1)->_moneyLabel->text(), "6元");
    }
}

TEST_F(StorePages, ARechargeTapPaysAndTheGrantComesOnceThroughTheSdk) {
    auto page = open();
    auto frame = AllStoreView::allStore();
    int before = Game::bagData->diamondNum();
    tap(*card<item::DiamondStoreItem>(*page->_list, 3)->_btn);
    EXPECT_EQ(ext.lines().back(), "pay(1004)");
    EXPECT_EQ(platform::runtime::stringifyJson(Game::zarpsdk->payExtend()),
              R"({"tag":"diamond","num":550,"money":5})")
        << "the bonus is in the count, the price in yuan";
    EXPECT_EQ(Game::bagData->diamondNum(), before) << "nothing before the SDK answers";
    keys::isBuyNewPackage.set(true);  // unseen until the cards are redrawn

    ext.fire("pay", "success");
    EXPECT_EQ(Game::bagData->diamondNum(), before + 550);
    EXPECT_EQ(keys::buyDiamondCount.get(), 550);
    EXPECT_EQ(Game::bagData->totalMoney(), 5);
    EXPECT_EQ(services.game.server->orders, (std::vector<std::string>{"5元钻石x1"}));
    EXPECT_NE(storedSave().find("\"diamond\":" + std::to_string(before + 550)), std::string::npos);
    EXPECT_EQ(frame->head->_diamondNum->text(), std::to_string(before + 550));
    EXPECT_EQ(card<item::DiamondStoreItem>(*page->_list, 0)->_moneyLabel->text(), "可领取");

    // Reports that belong to no new payment grant nothing and leave the stored save alone.
    std::string saved = storedSave();
    // The payment was settled above. What follows is a failure, a text that is no known result and
    // a repeated success, and none of them may pay out a second time.
    for (const char* level : {"error", "x%!{", "success"}) {
        SCOPED_TRACE(level);
        ext.fire("pay", level);
        EXPECT_EQ(Game::bagData->diamondNum(), before + 550);
        EXPECT_EQ(storedSave(), saved);
    }
    EXPECT_EQ(services.game.server->orders.size(), 1u);
    EXPECT_EQ(ext.count("pay"), 1);
}

TEST_F(StorePages, PackageCardsOpenTheirViewsWhichRedrawTheCards) {
    auto page = open();
    tap(*card<item::DiamondStoreItem>(*page->_list, 1)->_btn);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->cls, "game.view.AdventurePackage");
    EXPECT_EQ(made[0]->parent(), root.get());
    keys::isBuyAdventurePackage.set(true);
    // The first argument is the callback that the real view would use after a purchase. Calling it
    // redraws the cards, which then show the key set above.
    made[0]->args.at(0).call();
    EXPECT_EQ(card<item::DiamondStoreItem>(*page->_list, 1)->_moneyLabel->text(), "可领取");
    EXPECT_EQ(ext.count("pay"), 0);
}

TEST_F(StorePages, GoldCardsTradeDiamondsAndMoveBothCountersAtOnce) {
    // Adds the difference, so the balance is exactly 150 whatever the save started with. One
    // purchase for 100 then leaves 50, too little for another.
    Game::bagData->addDiamond(150 - Game::bagData->diamondNum(), false, false);
    auto page = open();
    auto frame = AllStoreView::allStore();
    // The open page is already a store page, so the frame switches its tab and pushes nothing.
    // That is why page can still be used below.
    frame->onGoldBuy();
    ASSERT_EQ(page->selectIndex, 1);
    auto* first = card<item::GoldStoreItem>(*page->_list, 0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->_num->text(), "10000金币");
    EXPECT_EQ(first->_moneyLabel->text(), "100");
    int gold = Game::bagData->goldNum();
    tap(*first->_btn);
    EXPECT_EQ(Game::bagData->diamondNum(), 50);
    EXPECT_EQ(frame->head->_diamondNum->text(), "50");
    EXPECT_EQ(frame->head->_goldNum->text(), std::to_string(gold + 10000));

    tap(*first->_btn);  // 100 more than the 50 left
    EXPECT_EQ(Game::bagData->diamondNum(), 50);
    EXPECT_EQ(Game::bagData->goldNum(), gold + 10000);
    EXPECT_TRUE(services.game.scene.has("DiamondSupplement"));

    // A drag that ends on a card is no tap. (The list is made narrower than its cards, so that it
    // scrolls; the card moves along under the finger.)
    Game::bagData->addDiamond(1000, false, false);
    // With 1050 diamonds in the bag a purchase would go through, so an unchanged balance proves
    // that the drag was not taken as a tap.
    page->_list->setWidth(300);
    first = card<item::GoldStoreItem>(*page->_list, 0);
    // The start point is worked out once. touch() would measure the card again at each phase, and
    // the card moves with the list during the drag.
    auto r = first->_btn->getBounds(nullptr);
    double x = r.x + r.width / 2, y = r.y + r.height / 2;
    for (auto [phase, dx] :
         {std::pair{Phase::BEGAN, 0}, {Phase::MOVED, -30}, {Phase::MOVED, -60}, {Phase::ENDED, -60}})
        stage->processTouch(1, phase, x + dx, y);
    EXPECT_GT(page->_list->horizontalScrollPosition(), 0);
    EXPECT_EQ(Game::bagData->diamondNum(), 1050);
}

TEST_F(StorePages, PropRowsOfferedAreScreenedByWhatThePlayerOwnsAndHasSeen) {
    // 2003 is dropped because it is in the bag, 2001 because it is in the warehouse and 3001
    // because it is learned. 2002 is owned nowhere and stays despite its lock. 4001 is locked but
    // on the watched list, so it stays; 4002 is locked and not on it, so it goes. The first 6001
    // row is unlocked and stays. The last two are rejected as bad data, one for a price of 0, one
    // for a count of 2.5, and are reported by their row in the table.
    pugi::xml_document doc;
    doc.load_string(R"(<data>
        <item propId="2003" num="1" price="300" isOnly="1" isLock="1"/>
        <item propId="2001" num="1" price="300" isOnly="1" isLock="0"/>
        <item propId="3001" num="1" price="100" isOnly="1" isLock="0"/>
        <item propId="2002" num="1" price="300" isOnly="1" isLock="1"/>
        <item propId="4001" num="5" price="88" isOnly="0" isLock="1"/>
        <item propId="4002" num="1" price="20" isOnly="0" isLock="1"/>
        <item propId="6001" num="1" price="2" isOnly="0" isLock="0"/>
        <item id="8" propId="6001" num="5" price="0" isOnly="0" isLock="0"/>
        <item id="9" propId="6001" num="2.5" price="8" isOnly="0" isLock="0"/>
    </data>)");
    Game::bagData->addProp("2003");
    Game::warehouseData->addProp("2001");
    menus->learned.push_back("3001");
    keys::watchPropData.set(Value::array({Value("4001")}));
    testing_support::TraceCapture trace;
    auto page = std::make_shared<DiamondStore>();
    auto rows = page->screenPropData(&doc, "propStore");
    EXPECT_EQ(column(rows, "propId"), (std::vector<std::string>{"2002", "4001", "6001"}));
    EXPECT_TRUE(trace.contains("propStore 第8行 8")) << "a row without a usable price is named";
    EXPECT_TRUE(trace.contains("propStore 第9行 9"));

    Game::bagData->addProp("2002");
    // Screens the list in place. 2002 came into the bag after the first pass, so now it leaves as
    // well.
    page->screenPropList(rows);
    EXPECT_EQ(column(rows, "propId"), (std::vector<std::string>{"4001", "6001"}));
}

TEST_F(StorePages, ABoughtOnceOnlyRowLeavesTheTabWhenTheDialogCallsBack) {
    auto page = open(2);
    ASSERT_EQ(column(*page->storeData, "propId"), (std::vector<std::string>{"2003", "3001", "4001", "4001"}));
    auto* knife = card<item::PropStoreItem>(*page->_propList, 0);
    ASSERT_TRUE(knife);
    EXPECT_EQ(knife->_name->text(), "菜刀");
    EXPECT_EQ(knife->_moneyLabel->text(), "300");
    tap(*knife->_btn);
    ASSERT_EQ(made.size(), 1u);
    auto& args = made[0]->args;
    // The test uses four of the five: the prop id, the trade as an object, a false flag and, at
    // index 4, the callback for a finished purchase.
    ASSERT_EQ(args.size(), 5u);
    EXPECT_EQ(platform::runtime::toString(args[0]), "2003");
    EXPECT_EQ(platform::runtime::stringifyJson(args[2]), R"({"price":300,"currencyType":"2","num":1})");
    EXPECT_FALSE(platform::runtime::toBoolean(args[3]));
    Game::bagData->addProp("2003");
    args[4].call();
    EXPECT_EQ(column(*page->storeData, "propId"), (std::vector<std::string>{"3001", "4001", "4001"}));
    EXPECT_EQ(page->_propList->dataProvider()->length(), 3);
}

TEST_F(StorePages, TabsSwitchInPlaceAndOpenOnTheTabAsked) {
    auto page = open(3);
    EXPECT_EQ(page->selectIndex, 3);
    EXPECT_DOUBLE_EQ(page->selectFrame->x(), page->btnList[3].btn->x());
    EXPECT_EQ(page->btnList[3].text->format().color, 0xFFFFFFu);
    EXPECT_EQ(page->btnList[0].text->format().color, 0x3756A1u);
    EXPECT_TRUE(page->_propList->visible());
    EXPECT_FALSE(page->_list->visible());
    EXPECT_EQ(column(*page->storeData, "propId"), (std::vector<std::string>{"6001", "6001"}));

    page->_propList->validate();
    // Counts the cards built so far for the materials tab, which has two rows. Props needs four,
    // so after switching there and back the total may not exceed the larger of the two numbers.
    int made = page->_propList->numRenderersMade();
    tap(*page->btnList[2].btn);
    EXPECT_EQ(page->selectIndex, 2);
    EXPECT_EQ(page->_propList->dataProvider()->length(), 4);
    tap(*page->btnList[3].btn);
    page->_propList->validate();
    EXPECT_EQ(page->_propList->numRenderersMade(), std::max(made, 4)) << "cards are refilled, not rebuilt";
    tap(*page->btnList[0].btn);
    EXPECT_EQ(page->storeTouchIndex, 1);
    EXPECT_TRUE(page->_list->visible());
}

TEST_F(StorePages, MissingTablesAndPicturesLeaveEmptyTabsThatStillWork) {
    // Taken away before the page is built, so both the table and the tab pictures fail to load.
    // The page must report each by name, hold no rows on any tab, and still close and resume the
    // world.
    DataCore::mapAssets = nullptr;
    testing_support::TraceCapture trace;
    auto page = open(1);
    EXPECT_TRUE(page->storeData->empty());
    EXPECT_TRUE(trace.contains("goldStore"));
    EXPECT_TRUE(trace.contains("btn_1"));
    for (int tab : {0, 2, 3}) {
        page->changeSelectContent(tab);
        EXPECT_TRUE(page->storeData->empty());
    }
    AllStoreView::allStore()->onBackFunc();
    EXPECT_FALSE(world->isPause());
}

}  // namespace
