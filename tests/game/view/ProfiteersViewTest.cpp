#include <gtest/gtest.h>

#include <algorithm>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "game/data/Game.hpp"
#include "game/data/GameBagData.hpp"
#include "game/data/GameMsgManage.hpp"
#include "game/data/SaveKeys.hpp"
#include "game/utils/DataConversion.hpp"
#include "game/view/NoviceBootView.hpp"
#include "game/view/ProfiteersView.hpp"
#include "game/view/PurchaseView.hpp"
#include "game/view/ViewInclude.hpp"
#include "game/view/item/ProfiteersItem.hpp"
#include "platform/runtime/ClassRegistry.hpp"
#include "platform/runtime/Convert.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/core/SceneCore.hpp"
#include "support/game/GameDoubles.hpp"
#include "support/qxgame/DemoViews.hpp"

using namespace game::view;
using game::data::Game;
using platform::runtime::Value;
using qxgame::core::DataCore;
using qxgame::core::SceneCore;
namespace keys = game::data::keys;

namespace {

// The businessman's whole table: id, propId, num, currencyType, price, isOnly, isLock, salesID.
const char* const GOODS[][8] = {
    {"10001", "2005", "1", "2", "1888", "1", "0", "1"},  {"10002", "3014", "1", "1", "10000", "1", "0", "1"},
    {"10003", "3019", "1", "1", "10000", "1", "0", "1"}, {"20003", "4021", "1", "1", "18888", "0", "0", "1"},
    {"20004", "4022", "1", "1", "18888", "0", "0", "1"}, {"20005", "4023", "1", "1", "2000", "0", "1", "1"},
    {"30001", "4024", "1", "2", "20", "0", "0", "1"},    {"30002", "4024", "5", "2", "88", "0", "0", "1"},
    {"30003", "4025", "1", "2", "20", "0", "0", "1"},    {"30004", "4025", "5", "2", "88", "0", "0", "1"},
    {"30005", "6001", "1", "1", "100", "0", "1", "1"},   {"30006", "6002", "1", "1", "80", "0", "1", "1"},
    {"30007", "6003", "1", "1", "120", "0", "1", "1"},   {"30008", "6004", "1", "1", "240", "0", "1", "1"},
    {"30009", "6005", "1", "1", "100", "0", "1", "1"},   {"30010", "6006", "1", "1", "170", "0", "1", "1"},
    {"30011", "6007", "1", "1", "210", "0", "1", "1"},   {"30012", "6008", "1", "1", "1000", "0", "1", "1"},
    {"30013", "6009", "1", "1", "130", "0", "1", "1"},   {"30014", "6010", "1", "1", "110", "0", "1", "1"},
    {"30015", "6011", "1", "1", "50", "0", "1", "1"},    {"30016", "6012", "1", "1", "120", "0", "1", "1"},
    {"30017", "6013", "1", "1", "110", "0", "1", "1"},   {"30019", "6014", "1", "1", "130", "0", "1", "1"},
    {"30020", "6015", "1", "1", "90", "0", "1", "1"},    {"30022", "6017", "1", "1", "210", "0", "0", "1"},
    {"30023", "6019", "1", "1", "320", "0", "1", "1"},   {"30024", "6020", "1", "1", "450", "0", "1", "1"},
    {"30025", "6021", "1", "1", "600", "0", "1", "1"},   {"30026", "6022", "1", "1", "125", "0", "0", "1"},
    {"30027", "6023", "1", "1", "800", "0", "1", "1"},   {"30028", "6024", "1", "1", "270", "0", "1", "1"},
    {"30029", "6025", "1", "1", "888", "0", "1", "1"},   {"30030", "6026", "1", "1", "188", "0", "1", "1"},
    {"30031", "6027", "1", "1", "150", "0", "0", "1"},   {"30032", "6028", "1", "1", "222", "0", "1", "1"},
    {"30033", "6029", "1", "1", "66", "0", "0", "1"},    {"30034", "6030", "1", "1", "400", "0", "1", "1"},
    {"30035", "3015", "1", "1", "20000", "1", "0", "2"}, {"30036", "6018", "1", "1", "250", "0", "0", "2"},
    {"30037", "6039", "1", "2", "100", "0", "1", "1"},
};

struct Learned : testing_support::FakeMenuBook {
    // Returns 1 for an id in the learned list and 0 otherwise. A case teaches a recipe by pushing
    // its id, and a shop sees it the next time it asks.
    int32_t checkMenu(const std::string& id) const override {
        return std::find(learned.begin(), learned.end(), id) != learned.end() ? 1 : 0;
    }
};

// Records what a view made by name was given.
class StandIn : public qxgame::display::DisplayObjectContainer {
public:
    std::vector<Value> args;
};

// The demo's shop documents and pictures over the whole table, a bag and a warehouse that know
// the props put in them, a recipe book, and the purchase dialog as a stand-in unless a test
// wants the real one.
struct Shop : ::testing::Test {
    testing_support::DemoViews views{
        976, {"ui/icon.png", "ui/icon.xml", "ui/bag.png", "ui/bag.xml", "ui/shop.png", "ui/shop.xml"}};
    std::shared_ptr<Learned> menus = std::make_shared<Learned>();
    std::vector<std::shared_ptr<StandIn>> purchases;

    Shop() {
        auto props = DataCore::getXml("props");
        for (const char* id : {"2005", "6005"}) {
            auto row = props->document_element().append_child("item");
            row.append_attribute("id") = id;
            row.append_attribute("name") = id;
            // The type is the id's first digit, so 2005 gets type 2 and 6005 gets type 6. The
            // temporary string lives until the end of this statement, and pugixml copies the text
            // on assignment, so no pointer is left dangling.
            row.append_attribute("type") = std::string(id).substr(0, 1).c_str();
            row.append_attribute("icon") = "";
        }
        game::utils::DataConversion::conversionPropsData(props->document_element());
        auto table = std::make_shared<pugi::xml_document>();
        auto root = table->append_child("data");
        int n = 0;
        for (auto& g : GOODS) {
            auto item = root.append_child("item");
            item.append_attribute("_id") = ++n;
            item.append_attribute("id") = g[0];
            item.append_attribute("name") = "";
            item.append_attribute("groupId") = "1";
            item.append_attribute("propId") = g[1];
            item.append_attribute("num") = g[2];
            item.append_attribute("currencyType") = g[3];
            item.append_attribute("price") = g[4];
            item.append_attribute("weight") = "10";
            item.append_attribute("isOnly") = g[5];
            item.append_attribute("isLock") = g[6];
            item.append_attribute("salesID") = g[7];
        }
        views.store->addXml("commodity", table);
        // This must come before standInPurchase: both register a class under the purchase dialog's
        // name and the later entry counts. In the other order the cases would get the real dialog
        // and the purchases list would stay empty.
        registerViewClasses();
        fillPopUpHooks();
        Game::bagData = std::make_shared<game::data::GameBagData>();
        Game::warehouseData = std::make_shared<game::data::GameWarehouseData>();
        Game::msgManage = std::make_shared<game::data::GameMsgManage>();
        Game::menuData = menus;
        standInPurchase();
        markGuide();
    }
    // The shop's lesson has been seen, so that taps reach the grid.
    static void markGuide() {
        Value marked = Value::array();
        marked.arrayRef().push_back(Value("025"));
        keys::noviceMarkTag.set(marked);
    }
    ~Shop() override {
        for (auto& p : purchases) p->removeFromParent(true);
        registerViewClasses();
        Game::bagData = nullptr;
        Game::warehouseData = nullptr;
        Game::msgManage = nullptr;
        Game::menuData = nullptr;
        DataCore::props = nullptr;
    }
    void standInPurchase() {
        platform::runtime::ClassRegistry::global().add(
            "game.view.PurchaseView", [this](platform::runtime::Args a) {
                auto v = std::make_shared<StandIn>();
                v->args.assign(a.begin(), a.end());
                purchases.push_back(v);
                return std::static_pointer_cast<platform::runtime::HostObject>(v);
            });
    }
    std::shared_ptr<ProfiteersView> open(Value fixed = Value::null()) {
        auto shop = std::make_shared<ProfiteersView>(fixed);
        SceneCore::pushView(shop);
        // Validating here lays the grid out at once, so its cells can be found and tapped without
        // waiting for a frame.
        shop->_list->validate();
        return shop;
    }
    static std::vector<std::string> ids(const ProfiteersView& shop) {
        std::vector<std::string> out;
        for (auto& g : shop.goods()) out.push_back(platform::runtime::toString(g.get("id")));
        return out;
    }
    static std::vector<std::string> sold(const ProfiteersView& shop) {
        std::vector<std::string> out;
        for (auto& g : shop.goods())
            if (platform::runtime::toBoolean(g.get("isBuy")))
                out.push_back(platform::runtime::toString(g.get("id")));
        return out;
    }
    // The list is validated again because its data may have changed since opening. A dynamic cast
    // of a null pointer, or of a renderer of another type, gives null.
    static item::ProfiteersItem* cell(ProfiteersView& shop, int index) {
        shop._list->validate();
        return dynamic_cast<item::ProfiteersItem*>(shop._list->rendererFor(index));
    }
    void tap(platform::display::DisplayObject& d) {
        auto r = d.getBounds(views.stage.get());
        views.tap(r.x + r.width / 2, r.y + r.height / 2);
        views.advance(0.2);
    }
    // Finds the good's place by its id and taps that cell. A fatal assertion leaves only this
    // helper, not the calling test, and googletest allows it only in functions that return void.
    void tapGood(ProfiteersView& shop, const std::string& id) {
        int index = shop.getCommodityData(id).index;
        ASSERT_GE(index, 0) << id;
        auto* c = cell(shop, index);
        ASSERT_TRUE(c) << id;
        tap(*c);
    }
    template <class T>
    std::vector<std::shared_ptr<T>> onRoot() const {
        std::vector<std::shared_ptr<T>> out;
        for (auto& c : views.root->children())
            if (auto v = std::dynamic_pointer_cast<T>(c)) out.push_back(v);
        return out;
    }
    static void watch(std::vector<std::string> props) {
        Value list = Value::array();
        for (auto& p : props) list.arrayRef().push_back(Value(p));
        keys::watchPropData.set(list);
    }
};

using Ids = std::vector<std::string>;

}  // namespace

TEST_F(Shop, TheNormalShopListsWhatIsOpenAndWhatTheBagHasHad) {
    struct Case {
        const char* what;
        Ids watched;
        Ids extra;  // besides the goods that are always listed
    } cases[] = {
        {"nothing watched", {}, {}},
        {"two ingredients and the voucher watched", {"6005", "6030", "6039"}, {"30009", "30034", "30037"}},
        {"a watched prop that no locked good sells", {"6017", "9999"}, {}},
    };
    // These are the table's rows with isLock 0 and salesID 1. Rows 30035 and 30036 are unlocked
    // too, but their salesID is 2, so the normal shop leaves them out. Watching a prop adds its
    // locked goods: 6005 brings in 30009, for example.
    const Ids always = {"10001", "10002", "10003", "20003", "20004", "30001", "30002",
                        "30003", "30004", "30022", "30026", "30031", "30033"};
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        watch(c.watched);
        auto shop = open();
        Ids want = always;
        want.insert(want.end(), c.extra.begin(), c.extra.end());
        // The ids all have five digits, so sorting them as text gives number order, which is also
        // the table's order. Prop 6017 adds nothing here because its good 30022 is listed already.
        std::sort(want.begin(), want.end());
        EXPECT_EQ(ids(*shop), want);
        EXPECT_EQ(shop->_list->dataProvider()->length(), static_cast<int>(want.size()));
        EXPECT_FALSE(shop->_refreshBtn->visible());
        EXPECT_FALSE(shop->_timerLabel->visible());
        SceneCore::removeView(shop, nullptr, true);
    }
}

// A fixed list ignores isLock and salesID: 6001 brings in the locked 30005, and 3015 brings in
// 30035 with salesID 2. Prop 4024 gives both of its packs, 30001 and 30002, an unknown prop gives
// nothing, and the number 4025 matches as its text would.
TEST_F(Shop, AFixedListSellsExactlyItsPropsGoods) {
    struct Case {
        const char* what;
        std::vector<Value> props;
        Ids want;
    } cases[] = {
        {"recipe and ingredient kept from the normal shop",
         {Value("3015"), Value("6018")},
         {"30035", "30036"}},
        {"a prop sold twice, a locked one, one nobody sells",
         {Value("4024"), Value("6001"), Value("1234")},
         {"30001", "30002", "30005"}},
        {"ids given as numbers", {Value(4025)}, {"30003", "30004"}},
        {"an empty list is the normal shop",
         {},
         {"10001", "10002", "10003", "20003", "20004", "30001", "30002", "30003", "30004", "30022", "30026",
          "30031", "30033"}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        Value list = Value::array();
        list.arrayRef() = c.props;
        auto shop = open(list);
        EXPECT_EQ(ids(*shop), c.want);
        SceneCore::removeView(shop, nullptr, true);
    }
}

// Two kinds of ownership mark a once-only good as sold: a learned recipe, 3014 for good 10002, and
// a tool in the warehouse, 2005 for good 10001. Good 10003 is once-only as well but not owned, so
// it stays on sale.
TEST_F(Shop, OnceOnlyGoodsShowSoldWhereTheyAreOwned) {
    menus->learned.push_back("3014");
    ASSERT_TRUE(Game::warehouseData->addProp("2005", 1, false, false, false));
    auto shop = open();
    EXPECT_EQ(sold(*shop), (Ids{"10001", "10002"}));
    auto* tool = cell(*shop, shop->getCommodityData("10001").index);
    ASSERT_TRUE(tool);
    EXPECT_TRUE(tool->_nobody->visible());
    EXPECT_EQ(tool->_num->text(), "x1");
    EXPECT_EQ(tool->_price->text(), "1888");
    EXPECT_FALSE(cell(*shop, shop->getCommodityData("10003").index)->_nobody->visible());

    // Sold goods ignore taps.
    tapGood(*shop, "10002");
    tapGood(*shop, "10001");
    EXPECT_TRUE(purchases.empty());

    // A fixed list does not look in the warehouse.
    SceneCore::removeView(shop, nullptr, true);
    Value list = Value::array();
    list.arrayRef() = {Value("2005"), Value("3014")};
    shop = open(list);
    // Both goods are listed and both props are still owned, yet only the recipe counts: 2005 lies
    // in the warehouse, and that is not asked for a fixed list.
    EXPECT_EQ(sold(*shop), Ids{"10002"});
}

TEST_F(Shop, ATapOpensThePurchaseAndAOnceOnlyPurchaseRebuildsTheGrid) {
    auto shop = open();
    tapGood(*shop, "30002");
    tapGood(*shop, "30002");  // the same good twice: two dialogs
    ASSERT_EQ(purchases.size(), 2u);
    // The arguments come in the order prop id, starting count, price data, whether the count may
    // change, and the function to run afterwards. Good 30002 is therefore passed on as prop 4024,
    // in a pack of 5 for 88 of currency 2.
    auto& a = purchases[0]->args;
    ASSERT_EQ(a.size(), 5u);
    EXPECT_EQ(platform::runtime::toString(a[0]), "4024");
    EXPECT_EQ(platform::runtime::toNumber(a[1]), 1);
    EXPECT_EQ(platform::runtime::toString(a[2].get("currencyType")), "2");
    EXPECT_EQ(platform::runtime::toNumber(a[2].get("price")), 88);
    EXPECT_EQ(platform::runtime::toNumber(a[2].get("num")), 5);
    EXPECT_TRUE(platform::runtime::toBoolean(a[3]));
    // The selection is cleared after a tap. If it stayed on the cell, a second tap on the same
    // good would not be a change of selection.
    EXPECT_EQ(shop->_list->selectedIndex(), -1);

    tapGood(*shop, "10002");
    ASSERT_EQ(purchases.size(), 3u);
    // The recipe has to be learned before the callback runs, because the rebuilt grid asks the
    // recipe book which goods are sold.
    menus->learned.push_back("3014");  // what the dialog's purchase did
    purchases[2]->args[4].call();
    EXPECT_EQ(sold(*shop), Ids{"10002"});
    EXPECT_TRUE(cell(*shop, shop->getCommodityData("10002").index)->_nobody->visible());
}

// Good 30001 costs 20 of currency 2 and the fresh bag holds no diamonds, so the real dialog must
// refuse. Afterwards the balance, the bag, the listed goods and the sold marks are all as before.
TEST_F(Shop, ARefusedPurchaseChangesNothing) {
    registerViewClasses();  // the real dialog
    auto shop = open();
    Ids before = ids(*shop);
    tapGood(*shop, "30001");
    std::shared_ptr<PurchaseView> dialog;
    for (auto& c : views.root->children())
        if (auto p = std::dynamic_pointer_cast<PurchaseView>(c)) dialog = p;
    ASSERT_TRUE(dialog);
    tap(*dialog->_btn);
    EXPECT_EQ(Game::bagData->diamondNum(), 0);
    EXPECT_EQ(Game::bagData->props().cheakAll("4024"), 0);
    EXPECT_EQ(ids(*shop), before);
    EXPECT_TRUE(sold(*shop).empty());
}

TEST_F(Shop, AMissingTableOrPictureIsNamedAndTheShopStillOpens) {
    // The capture starts before the shop opens, since the picture of 6005, whose icon is left
    // empty in the fixture, is looked for while the cells are built.
    testing_support::TraceCapture trace;
    watch({"6005"});
    auto shop = open();
    auto* c = cell(*shop, shop->getCommodityData("30009").index);
    ASSERT_TRUE(c);
    EXPECT_TRUE(trace.contains("bag_question") || trace.contains("icon/6005")) << "no line for the icon";
    EXPECT_GT(c->_img->width(), 0);  // the stand-in picture

    views.store->remove(platform::assets::Kind::Xml, "commodity");
    // Dropping the earlier lines makes sure that the table's name, looked for below, comes from
    // opening the shop without its table.
    trace.clear();
    SceneCore::removeView(shop, nullptr, true);
    shop = open();
    EXPECT_TRUE(shop->goods().empty());
    EXPECT_TRUE(trace.contains("commodity"));
}

// The fixture has already marked tag 025, so the first shop opens without a guide. Emptying the
// list of marks makes the same shop show exactly one, carrying that tag.
TEST_F(Shop, TheShopLessonShowsUntilItIsMarked) {
    auto shop = open();
    EXPECT_TRUE(onRoot<NoviceBootView>().empty());
    SceneCore::removeView(shop, nullptr, true);
    keys::noviceMarkTag.set(Value::array());
    shop = open();
    auto guides = onRoot<NoviceBootView>();
    ASSERT_EQ(guides.size(), 1u);
    EXPECT_EQ(guides[0]->noviceTag, "025");
}
