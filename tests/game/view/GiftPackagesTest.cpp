/*
 * Plays the gift package views through their whole cycle of buying, claiming and closing, with a
 * fake SDK extension answering for the payments and a temporary directory holding the save. A test
 * puts a view on the scene with show, presses its buttons with tap, and sends payment results in
 * through paid or straight through the extension. The outcome is then read from the live Game
 * data, from the save as loaded afresh by stored, and from the orders at the fake server. Much of
 * this state is static, so the fixture installs it in a fixed order and detaches its world and map
 * assets when it goes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/data/Game.hpp"
#include "game/data/GameBagData.hpp"
#include "game/data/GameMsgManage.hpp"
#include "game/data/SaveKeys.hpp"
#include "game/utils/DataConversion.hpp"
#include "game/view/AdventurePackage.hpp"
#include "game/view/AllStoreView.hpp"
#include "game/view/DiamondStore.hpp"
#include "game/view/FirstChargePackage.hpp"
#include "game/view/NewPackage.hpp"
#include "platform/assets/AssetStore.hpp"
#include "platform/display/TextureAtlas.hpp"
#include "platform/runtime/LocalStore.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/core/GameCore.hpp"
#include "qxgame/core/PoltCore.hpp"
#include "qxgame/core/SceneCore.hpp"
#include "qxgame/display/World.hpp"
#include "sdk/ZarpSDK.hpp"
#include "support/game/ServiceDoubles.hpp"
#include "support/qxgame/DemoViews.hpp"

using namespace game::view;
using game::data::Game;
namespace keys = game::data::keys;
using platform::runtime::Value;
using qxgame::core::DataCore;
using qxgame::core::GameCore;
using qxgame::core::SceneCore;

namespace {

// The demo's package documents, pictures and props over the game hub, whose SDK wrapper talks
// to the fake extension; a world stands by for the campsite rule.
struct Packages : ::testing::Test {
    testing_support::DemoViews views{976, {"ui/icon.png", "ui/icon.xml", "ui/bag.png", "ui/bag.xml"}};
    // Declared ahead of services, which takes its path during construction; as members are
    // destroyed in reverse, the directory also outlasts the services that use it. The two
    // references below point into services and so must come after it.
    testing_support::TempDir dir;
    testing_support::ServiceScope services{dir.path()};
    testing_support::FakeExtension& ext = *services.sdk.ext;
    std::vector<std::string>& orders = services.game.server->orders;
    std::shared_ptr<qxgame::display::World> world;

    Packages() {
        // The demo's documents, pictures and tables first, the fixture's behind them.
        DataCore::mapAssets = DataCore::otherAssets;
        // Has to follow the assignment above: that line has just kept the fixture's own source as
        // mapAssets, and with the order swapped that source would be held by neither.
        DataCore::otherAssets = std::make_shared<qxgame::core::StoreSource>(views.store);
        game::utils::DataConversion::conversionPropsData(views.store->getXml("props")->document_element());
        services.start();
        // Tips queued during the start are dropped, so lastTip reports what the test itself
        // caused.
        Game::msgManage->msgList.clear();
        enter("forest1");
    }
    ~Packages() override {
        // The current world is cleared first, so GameCore is not left pointing at a world that has
        // been disposed.
        GameCore::currentWorld(nullptr);
        if (world) world->dispose();
        DataCore::mapAssets = nullptr;
    }
    // Swaps the current world for a new one on the given map. The fixture keeps its own pointer so
    // that it can dispose the old world here and the last one in the destructor; on the first call
    // there is nothing to dispose.
    void enter(const std::string& map) {
        if (world) world->dispose();
        world = std::make_shared<qxgame::display::World>(map);
        GameCore::currentWorld(world);
    }
    template <class T>
    std::shared_ptr<T> show(std::function<void()> fn = nullptr) {
        // The test shares ownership of the view, so it can still ask about it after the scene has
        // let it go. T must be constructible from a function, and that function may be null.
        auto v = std::make_shared<T>(std::move(fn));
        SceneCore::pushView(v);
        return v;
    }
    // Presses the middle of the object's bounds in stage coordinates: x 100 and width 40 give a
    // tap at 120. The clock then moves on 0.2 s so that what the press started can run.
    void tap(platform::display::DisplayObject& d) {
        auto b = d.getBounds(views.stage.get());
        views.tap(b.x + b.width / 2, b.y + b.height / 2);
        views.advance(0.2);
    }
    bool open(platform::display::DisplayObject& v) const { return v.parent() == views.root.get(); }
    bool pictured(const GiftPackage& v, const std::string& name) const {
        return v._btn->texture() == DataCore::getTextureAtlas("com")->getTexture(name);
    }
    // Reports a successful payment. The id is spliced into the JSON unescaped, so it must be plain
    // text without quotes.
    void paid(const std::string& id) { ext.fire("pay", R"({"isSuccess":"success","id":")" + id + R"("})"); }
    // Writes of the save while fn runs.
    static int flushesDuring(const std::function<void()>& fn) {
        // The hook lambda captures nothing, so the count has to be static and is reset at the
        // start of every call. Calls must not be nested, as the inner one would reset the count
        // and remove the hook.
        static int flushes = 0;
        flushes = 0;
        platform::runtime::LocalStore::flushStepHook = [](platform::runtime::LocalStore::FlushStep s) {
            if (s == platform::runtime::LocalStore::FlushStep::Done) ++flushes;
        };
        fn();
        platform::runtime::LocalStore::flushStepHook = nullptr;
        return flushes;
    }
    nlohmann::ordered_json stored() const {
        // Opens a separate store over the same id and directory, so the result is what a new start
        // would load and not the running game's memory. It is returned by value because the store
        // ends with this function.
        platform::runtime::LocalStore s(DataCore::saveID, dir.path());
        return s.data();
    }
    std::string lastTip() const {
        auto& l = Game::msgManage->msgList;
        // An empty list gives an empty text, since back() on an empty list is undefined.
        return l.empty() ? "" : l.back();
    }
};

}  // namespace

TEST_F(Packages, APaidNovicePackageIsBoughtOnceAndSavedEvenAfterItsViewWent) {
    int fnRuns = 0;
    auto v = show<NewPackage>([&] { ++fnRuns; });
    ASSERT_TRUE(v->built());
    EXPECT_TRUE(v->_tips->visible());
    tap(*v->_btn);
    EXPECT_EQ(ext.lines().back(), "pay(1001)");
    // The function has run by the end of the press, before any payment result has come in.
    EXPECT_EQ(fnRuns, 1);

    // Refused: nothing changes.
    std::string before = stored().dump();
    ext.fire("pay", "error");
    EXPECT_EQ(lastTip(), "购买失败");
    EXPECT_FALSE(keys::isBuyNewPackage.get());
    EXPECT_TRUE(pictured(*v, "gift_buybtn"));
    EXPECT_EQ(stored().dump(), before);

    tap(*v->_btn);
    // One flush is expected for the whole purchase: the flag and the money paid reach the save
    // together.
    EXPECT_EQ(flushesDuring([&] { paid("1001"); }), 1);
    EXPECT_EQ(Game::bagData->totalMoney(), 6);
    EXPECT_EQ(orders, std::vector<std::string>{"新手礼包x1"});
    EXPECT_TRUE(pictured(*v, "first_btn_get2"));
    EXPECT_EQ(stored()["isBuyNewPackage"], true);
    EXPECT_EQ(stored()["_currencyData"]["totalMoney"], 6);
    EXPECT_EQ(Game::bagData->diamondNum(), 0) << "a package brings no diamonds of its own";

    // The adventure package bought from a view that a map change disposed meanwhile.
    auto adventure = show<AdventurePackage>();
    tap(*adventure->_btn);
    EXPECT_EQ(ext.lines().back(), "pay(1002)");
    adventure->removeFromParent(true);
    EXPECT_EQ(flushesDuring([&] { paid("1002"); }), 1);
    EXPECT_EQ(orders.back(), "冒险礼包x1");
    EXPECT_EQ(stored()["isBuyAdventurePackage"], true);
    // The 6 paid for the novice package plus 5 for this one.
    EXPECT_EQ(stored()["_currencyData"]["totalMoney"], 11);
    // A repeated report with no new pay adds no money paid.
    ext.fire("pay", R"({"isSuccess":"success","id":"1002"})");
    EXPECT_EQ(Game::bagData->totalMoney(), 11);
}

TEST_F(Packages, AClaimNeedsItsFreeSlotsAndGrantsOnce) {
    // Setting the flag directly starts the test at a package that is bought but not yet claimed.
    keys::isBuyNewPackage.set(true);
    // The demo's novice package holds a tool, diamonds, gold and two kinds of items: three slots.
    for (const char* id : {"2001", "6001", "6031", "6032", "6033", "6034"})
        ASSERT_TRUE(Game::bagData->addProp(id, 1, false, true, false));
    // Two free slots are one short of the three needed, so the first claim must be refused and
    // leave the save as it was.
    ASSERT_EQ(Game::bagData->spaceGridNum(), 2);
    auto v = show<NewPackage>();
    EXPECT_EQ(v->needGrid, 3);
    EXPECT_TRUE(pictured(*v, "first_btn_get2"));
    std::string before = stored().dump();
    tap(*v->_btn);
    EXPECT_EQ(lastTip(), "空间不足，需要3个背包位置才能领取");
    EXPECT_TRUE(open(*v));
    EXPECT_FALSE(keys::isGetNewPackage.get());
    EXPECT_EQ(stored().dump(), before);

    // Frees exactly one slot, so 2 + 1 meets the need of 3 with none to spare.
    Game::bagData->removeProp("6034");
    tap(*v->_btn);
    EXPECT_FALSE(open(*v));
    auto save = stored();
    EXPECT_EQ(save["isGetNewPackage"], true);
    auto& bag = *Game::bagData;
    EXPECT_EQ(bag.props().cheakAll("2003"), 1);
    EXPECT_EQ(bag.props().cheakAll("4001"), 2);
    EXPECT_EQ(bag.props().cheakAll("5001"), 5);
    EXPECT_EQ(bag.diamondNum(), 600);
    EXPECT_EQ(bag.goldNum(), 18888);
    EXPECT_EQ(save["_currencyData"]["gold"], 18888);

    // Claimed: neither the next press nor a new view grants anything.
    auto again = show<NewPackage>();
    EXPECT_TRUE(pictured(*again, "first_btn_get3"));
    int fnRuns = 0;
    // The function is put in after construction, so the count covers this press alone. A claimed
    // package still runs it, while gold and items stay as they were.
    again->fn = [&] { ++fnRuns; };
    tap(*again->_btn);
    EXPECT_EQ(fnRuns, 1);
    EXPECT_EQ(Game::bagData->goldNum(), 18888);
    EXPECT_EQ(Game::bagData->props().cheakAll("4001"), 2);
}

TEST_F(Packages, OnlyTheNovicePackagePostsItsFlagOutsideTheCampsite) {
    struct Case {
        const char* why;
        std::string map;
        int kind;  // 0 novice, 1 adventure, 2 first charge
        bool posted;
    } cases[] = {
        {"novice in the forest", "forest1", 0, true},
        {"adventure in the forest", "forest1", 1, false},
        {"first charge in the forest", "forest1", 2, false},
        {"adventure in the campsite", "campsite", 1, true},
        {"first charge in the campsite", "campsite", 2, true},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.why);
        // The event outlives a case: without this, the one posted by the novice case would still
        // be there when the adventure case expects none.
        qxgame::core::PoltCore::removeEvent("退出弹出礼包");
        // The map is entered before the view is built, so the view has the right world both when
        // it is made and when it closes.
        enter(c.map);
        int fnRuns = 0;
        auto fn = [&] { ++fnRuns; };
        std::shared_ptr<GiftPackage> v;
        if (c.kind == 0) v = show<NewPackage>(fn);
        if (c.kind == 1) v = show<AdventurePackage>(fn);
        if (c.kind == 2) v = show<FirstChargePackage>(fn);
        tap(*v->_closeBtn);
        EXPECT_FALSE(open(*v));
        EXPECT_EQ(fnRuns, 1);
        EXPECT_EQ(qxgame::core::PoltCore::hasEvent("退出弹出礼包"), c.posted);
    }
}

TEST_F(Packages, TheFirstChargePackageLeadsToTheStoreUntilMoneyWasPaid) {
    ASSERT_TRUE(Game::bagData->addProp("2001", 1, false, true, false));
    auto v = show<FirstChargePackage>();
    EXPECT_TRUE(pictured(*v, "first_btn_get1"));
    // A held tool still takes a slot here.
    EXPECT_EQ(v->needGrid, 2);
    tap(*v->_btn);
    views.advance(1);  // through the fade
    EXPECT_FALSE(open(*v));
    // The press should have opened the shared store frame on its diamond page, with the first
    // entry selected and the world paused, and without marking the package as claimed.
    auto frame = AllStoreView::allStore();
    ASSERT_TRUE(frame);
    auto page = std::dynamic_pointer_cast<DiamondStore>(frame->initDisplay);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->selectIndex, 0);
    EXPECT_TRUE(open(*frame));
    EXPECT_TRUE(world->isPause());
    EXPECT_FALSE(keys::isGetFirstChargePackage.get());
    frame->close();

    // Any money paid counts here, not a purchase of this package. The first view is already
    // closed, so a new one is built to pick up the changed state.
    Game::bagData->addTotalMoney(5);
    v = show<FirstChargePackage>();
    EXPECT_TRUE(pictured(*v, "first_btn_get2"));
    tap(*v->_btn);
    EXPECT_FALSE(open(*v));
    EXPECT_EQ(stored()["isGetFirstChargePackage"], true);
    EXPECT_EQ(Game::bagData->diamondNum(), 100);
}
