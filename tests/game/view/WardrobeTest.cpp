/*
 * Drives the skin wardrobe page with taps and display frames, then reads back what the cards show,
 * the diamond count, the skin flags and the save file. The fixture builds the skin table, the bag,
 * the SDK and the class registrations before a page is opened. The page's list is reached through
 * the static SkinListView::_bag, so the helpers work on that shared list. A row has three distinct
 * numbers: its index in the table, its _id, which selects the ownership flag, and its roleid,
 * which is the value gqqSkin holds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "game/data/Game.hpp"
#include "game/data/GameBagData.hpp"
#include "game/data/GameMsgManage.hpp"
#include "game/data/SaveKeys.hpp"
#include "game/utils/DataConversion.hpp"
#include "game/view/DiamondSupplement.hpp"
#include "game/view/SkinListView.hpp"
#include "game/view/ViewInclude.hpp"
#include "game/view/item/SkinItem.hpp"
#include "platform/display/Touch.hpp"
#include "platform/runtime/ClassRegistry.hpp"
#include "platform/runtime/Convert.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/core/GameCore.hpp"
#include "qxgame/core/SceneCore.hpp"
#include "qxgame/display/World.hpp"
#include "sdk/ZarpSDK.hpp"
#include "support/platform/FakeExtension.hpp"
#include "support/qxgame/DemoViews.hpp"

using namespace game::view;
using game::data::Game;
using item::SkinItem;
using platform::runtime::Value;
using qxgame::core::DataCore;
using qxgame::core::SceneCore;
namespace keys = game::data::keys;

namespace {

// The whole skin table: _id, roleid, img, info, price.
const char* const SKINS[][5] = {
    {"1", "0", "role_img5", "甘丘丘", ""},
    {"2", "2", "role_img1", "战士甘丘丘", "首充获得"},
    {"6", "5", "role_img6", "金童甘丘丘", "活动获得"},
    {"3", "3", "role_img3", "船长甘丘丘", "588"},
    {"4", "4", "role_img2", "酋长甘丘丘", "888"},
    {"5", "1", "role_img4", "游侠甘丘丘", "998"},
};

// An empty container is enough, since the tests count how often the package is created and do not
// look inside it.
class StandIn : public qxgame::display::DisplayObjectContainer {};

// The demo's wardrobe pictures over the whole table, a bag, a paused-able world without a hero,
// a native SDK whose review mode and online switch the tests set, and the first-recharge package
// as a stand-in.
struct Wardrobe : ::testing::Test {
    testing_support::DemoViews views{976,
                                     {"ui/wardrobe.png", "ui/wardrobe.xml", "ui/sign.png", "ui/sign.xml"}};
    testing_support::FakeExtensionScope sdk;
    std::shared_ptr<qxgame::display::World> world = std::make_shared<qxgame::display::World>();
    int packages = 0;

    Wardrobe() {
        game::utils::DataConversion::conversionPropsData(DataCore::getXml("props")->document_element());
        auto table = std::make_shared<pugi::xml_document>();
        auto root = table->append_child("data");
        for (auto& s : SKINS) {
            auto item = root.append_child("item");
            item.append_attribute("_id") = s[0];
            item.append_attribute("roleid") = s[1];
            item.append_attribute("img") = s[2];
            item.append_attribute("info") = s[3];
            item.append_attribute("effectInfo") = "";
            item.append_attribute("price") = s[4];
        }
        views.store->addXml("skin_list", table);
        registerViewClasses();
        fillPopUpHooks();
        platform::runtime::ClassRegistry::global().add(
            "game.view.FirstChargePackage", [this](platform::runtime::Args) {
                ++packages;
                return std::static_pointer_cast<platform::runtime::HostObject>(std::make_shared<StandIn>());
            });
        Game::bagData = std::make_shared<game::data::GameBagData>();
        Game::msgManage = std::make_shared<game::data::GameMsgManage>();
        Game::zarpsdk = std::make_shared<sdk::ZarpSDK>();
        // Outside review mode and without the package is the starting state. A test that needs
        // another one calls online again before it opens the page.
        online(false, "false");
        qxgame::core::GameCore::currentWorld(world);
    }
    ~Wardrobe() override {
        registerViewClasses();
        // The world is taken off GameCore before it is disposed, so GameCore is not left with a
        // disposed world. The statics cleared below would otherwise carry this test's data into
        // the next one.
        qxgame::core::GameCore::currentWorld(nullptr);
        world->dispose();
        Game::zarpsdk = nullptr;
        sdk::ZarpSDK::extContext = nullptr;
        Game::bagData = nullptr;
        Game::msgManage = nullptr;
        DataCore::props = nullptr;
    }
    // The review answer is a boolean, but the package answer is text, "true" or "false", because
    // getOnlineString answers with a string.
    void online(bool review, const char* firstPackage) {
        sdk.ext->answers["isReview"] = Value(review);
        sdk.ext->answers["getOnlineString"] = Value(std::string(firstPackage));
    }
    std::shared_ptr<SkinListView> open() {
        auto page = std::make_shared<SkinListView>();
        SceneCore::pushView(page);
        frames(1);
        return page;
    }
    // Display frames: the juggler, the list's motion and the page's snapping.
    void frames(int n) {
        // Both clocks get the same 1/60 s, so n frames stand for n/60 s: 12 frames are 0.2 s and
        // 60 are one second.
        for (int i = 0; i < n; ++i) {
            views.advance(1.0 / 60);
            views.stage->advanceTime(1.0 / 60);
            // Validating after each frame brings the list's layout up to date before a caller
            // measures a card. The check allows frames to run while there is no list.
            if (SkinListView::_bag) SkinListView::_bag->validate();
        }
    }
    // Gives null when the row has no renderer or one of another type. The raw pointer does not
    // keep the card alive, so it is fetched again after the list has changed.
    static SkinItem* card(int index) {
        auto& list = SkinListView::_bag;
        list->validate();
        return dynamic_cast<SkinItem*>(list->rendererFor(index));
    }
    // Turns an _id into a row index, which is not the same number: "6" is row 2 and "2" is row 1.
    // An unknown id gives -1.
    static int indexOf(const std::string& id) {
        for (int i = 0; i < 6; ++i)
            if (SKINS[i][0] == id) return i;
        return -1;
    }
    // The card's centre, off the stage's centre.
    double offCentre(int index) {
        // Measured in stage coordinates: 0 is centred and a positive result lies to the right of
        // the centre.
        auto r = card(index)->getBounds(views.stage.get());
        return r.x + r.width / 2 - views.stage->stageWidth() / 2;
    }
    // The 15 frames are 0.25 s, longer than the 0.2 s the page takes to centre a card, so the card
    // is at rest when its buttons are measured for a tap.
    void select(const std::string& id) {
        SkinListView::_bag->setSelectedIndex(indexOf(id));
        frames(15);
    }
    // Sends a touch to the middle of the object's bounds, so the object has to be on the stage and
    // at rest. The frame afterwards lets the page react.
    void press(platform::display::DisplayObject& d) {
        auto r = d.getBounds(views.stage.get());
        views.tap(r.x + r.width / 2, r.y + r.height / 2);
        frames(1);
    }
    // What the card shows: cover, in-use mark, choose, buy, and the price text when buying.
    static std::string looks(SkinItem& c) {
        // Every part ends in a space, and so do the expected strings. A price whose bar is hidden
        // is marked "(large)", which tells "buy:588 " from "buy:首充获得(large) ".
        std::string s;
        if (c.cover->visible()) s += "cover ";
        if (c.mark->visible()) s += "in-use ";
        if (c.chooseBtn->visible()) s += "choose ";
        if (c.buyBtn->visible())
            s += "buy:" + c.priceText->text() + (c.bar->visible() ? "" : "(large)") + " ";
        return s;
    }
    template <class T>
    std::vector<std::shared_ptr<T>> onRoot() const {
        // Searches the root's direct children only; a view nested deeper is not found.
        std::vector<std::shared_ptr<T>> out;
        for (auto& c : views.root->children())
            if (auto v = std::dynamic_pointer_cast<T>(c)) out.push_back(v);
        return out;
    }
};

}  // namespace

TEST_F(Wardrobe, TheFirstOpeningCentresTheSkinInUse) {
    auto page = open();
    EXPECT_TRUE(world->isPause());
    EXPECT_EQ(SkinListView::_bag->selectedIndex(), 0);
    EXPECT_EQ(looks(*card(0)), "in-use ");
    EXPECT_NEAR(offCentre(0), 0, 1);
    EXPECT_EQ(looks(*card(1)), "cover ");

    // Another skin in use: its row (by skin number, not row id) is the one held.
    SceneCore::removeView(page, nullptr, true);
    // Both lines mean the last row: flag 5 is its _id and 1 is its roleid. Mixing the two up would
    // centre row 0 or another card.
    keys::skin(5).set(true);
    Game::gqqSkin(1);
    open();
    EXPECT_EQ(SkinListView::_bag->selectedIndex(), indexOf("5"));
    EXPECT_NEAR(offCentre(indexOf("5")), 0, 1);
    EXPECT_EQ(looks(*card(indexOf("5"))), "in-use ");
    EXPECT_EQ(looks(*card(indexOf("4"))), "cover ");
}

TEST_F(Wardrobe, EachCardShowsWhatCanBeDoneWithItsSkin) {
    struct Case {
        const char* what;
        std::string id;
        bool review;
        const char* firstPackage;
        std::string want;
    } cases[] = {
        {"the default look, not in use", "1", false, "false", "choose "},
        {"an owned skin", "4", false, "false", "choose "},
        {"a skin for diamonds", "3", false, "false", "buy:588 "},
        {"with the first-recharge package", "2", false, "false", "buy:首充获得(large) "},
        {"from the seasonal event", "6", false, "false", "buy:活动获得(large) "},
        {"in review mode with the package offered", "2", true, "true", "buy:首充获得(large) "},
        // Last: from here on this run sells that skin for 588 diamonds.
        {"in review mode without the package", "2", true, "false", "buy:588 "},
    };
    keys::skin(4).set(true);
    keys::skin(5).set(true);
    // Wearing roleid 1, the row with _id "5", takes the default look out of use. Row "1" can then
    // show "choose " although the test sets no ownership flag for it.
    Game::gqqSkin(1);
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        online(c.review, c.firstPackage);
        auto page = open();
        select(c.id);
        auto* shown = card(indexOf(c.id));
        // Stops here on a missing card, because looks dereferences it.
        ASSERT_TRUE(shown);
        EXPECT_EQ(looks(*shown), c.want);
        SceneCore::removeView(page, nullptr, true);
    }
}

TEST_F(Wardrobe, BuyingTakesTheDiamondsOnlyWhenTheyAreThere) {
    // 600 diamonds less the price of 588 leave the 12 expected below.
    Game::bagData->addDiamond(600, false, false);
    auto page = open();
    select("3");
    press(*card(indexOf("3"))->buyBtn);
    EXPECT_EQ(Game::bagData->diamondNum(), 12);
    EXPECT_TRUE(keys::skin(3).get());
    // Reading the file instead of the key shows that the purchase has been written out by the time
    // the tap is handled.
    std::string stored = testing_support::readText(DataCore::shareData->path());
    EXPECT_NE(stored.find("\"skin3\":true"), std::string::npos) << stored;
    EXPECT_EQ(looks(*card(indexOf("3"))), "choose ");

    // 500 diamonds do not buy the 888 one: the shortage dialog and nothing else.
    Game::bagData->addDiamond(488, false, false);
    select("4");
    press(*card(indexOf("4"))->buyBtn);
    EXPECT_EQ(Game::bagData->diamondNum(), 500);
    EXPECT_FALSE(keys::skin(4).get());
    EXPECT_EQ(onRoot<DiamondSupplement>().size(), 1u);
    // Buying skin 3 did not put it on. That is also why its card changed to "choose " and not to
    // "in-use ".
    EXPECT_EQ(Game::gqqSkin(), 0);
}

TEST_F(Wardrobe, ChoosingSetsTheSkinNumberOfTheRow) {
    keys::skin(5).set(true);
    auto page = open();
    select("5");
    press(*card(indexOf("5"))->chooseBtn);
    EXPECT_EQ(Game::gqqSkin(), 1);
    EXPECT_EQ(looks(*card(indexOf("5"))), "in-use ");
    std::string stored = testing_support::readText(DataCore::shareData->path());
    // The text is printed when the assertion fails. At this point the choice must not be in the
    // file yet, unlike a purchase, whose flag is there right after the tap.
    EXPECT_EQ(stored.find("\"gqqSkin\":1"), std::string::npos) << "saved at once";
}

TEST_F(Wardrobe, PackageAndEventCardsSendThePlayerElsewhere) {
    // 1000 diamonds would pay for the dearest row, 998, so an unchanged count means that no sale
    // took place and not that the money was short.
    Game::bagData->addDiamond(1000, false, false);
    struct Case {
        const char* what;
        std::string id;
        bool review;
        // A running total, since the counter belongs to the fixture: the event card expects 2
        // because it adds nothing to the two packages before it.
        int packages;
        const char* tip;
    } cases[] = {
        {"first-recharge card", "2", false, 1, nullptr},
        {"first-recharge card in review mode with the package offered", "2", true, 2, nullptr},
        {"event card", "6", false, 2, "通过新春活动获得"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        online(c.review, c.review ? "true" : "false");
        auto page = open();
        select(c.id);
        press(*card(indexOf(c.id))->buyBtn);
        frames(60);  // the package's fade
        EXPECT_EQ(packages, c.packages);
        auto& tips = Game::msgManage->msgList;
        if (c.tip) {
            EXPECT_NE(std::find(tips.begin(), tips.end(), c.tip), tips.end());
        }
        EXPECT_EQ(Game::bagData->diamondNum(), 1000);
        EXPECT_FALSE(keys::skin(platform::runtime::toInt32(Value(c.id))).get());
        SceneCore::removeView(page, nullptr, true);
    }
}

TEST_F(Wardrobe, AReviewPriceIsBoughtLikeAnyOtherAndANonsensePriceSpendsNothing) {
    Game::bagData->addDiamond(600, false, false);
    // Set before the page is opened, which makes card "2" sell for 588 diamonds: 600 - 588 = 12,
    // and no package is created.
    online(true, "false");
    auto page = open();
    select("2");
    press(*card(indexOf("2"))->buyBtn);
    EXPECT_EQ(Game::bagData->diamondNum(), 12);
    EXPECT_TRUE(keys::skin(2).get());
    EXPECT_EQ(packages, 0);

    testing_support::TraceCapture trace;
    Value row = SkinListView::_bag->dataProvider()->getItemAt(indexOf("4"));
    // The price is changed in the list's own row and the buy event is sent directly, so no card
    // has to be redrawn or tapped. A price that is not a number must leave the 12 diamonds and the
    // flag alone and show up in the trace.
    row.set("price", Value("八百"));
    SkinListView::_bag->dispatchEventWith("buyRole", true, row);
    EXPECT_EQ(Game::bagData->diamondNum(), 12);
    EXPECT_FALSE(keys::skin(4).get());
    EXPECT_TRUE(trace.contains("八百"));
}

TEST_F(Wardrobe, LettingGoBetweenCardsCentresTheCardOfThePosition) {
    auto page = open();
    auto& list = SkinListView::_bag;
    double max = list->maxHorizontalScrollPosition();
    ASSERT_GT(max, 0);
    // A drag to the left let go while the list moves: the page lets the list run out.
    auto r = card(0)->getBounds(views.stage.get());
    double y = r.y + r.height / 2, x = r.x + r.width / 2;
    namespace Phase = platform::display::TouchPhase;
    views.stage->processTouch(0, Phase::BEGAN, x, y);
    for (int i = 1; i <= 10; ++i) {
        views.stage->processTouch(0, Phase::MOVED, x - 30.0 * i, y);
        frames(1);
    }
    views.stage->processTouch(0, Phase::ENDED, x - 300, y);
    EXPECT_EQ(page->_lockIndex, -1);
    // A _lockIndex of -1 means that no card is held. The wait is limited to 300 frames, five
    // seconds, so a page that never takes a card fails the next assertion instead of hanging.
    for (int i = 0; i < 300 && page->_lockIndex == -1; ++i) frames(1);
    frames(15);
    ASSERT_GE(list->selectedIndex(), 0);
    EXPECT_NEAR(offCentre(list->selectedIndex()), 0, 2);

    // Come to rest at 45% of the way: the formula's card, int(0.45 x 6) = 2, in 0.2 s.
    list->setHorizontalScrollPosition(max * 0.45);
    // Frees the card held since the drag, so that the page picks one anew from the position just
    // set.
    page->_lockIndex = -1;
    frames(1);
    EXPECT_EQ(list->selectedIndex(), 2);
    EXPECT_EQ(page->_lockIndex, 2);
    frames(12);
    EXPECT_NEAR(offCentre(2), 0, 2);
}
