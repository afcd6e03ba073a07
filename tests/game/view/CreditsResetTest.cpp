/*
 * Checks the credits page and the two-step reset of a save, over real pictures and a started set
 * of services whose platform extension is a fake with scripted answers. The credits tests move the
 * clock and compare positions and follow-up notices at chosen moments. The reset tests build on
 * the same fixture: they load a well-played save, go through both confirmations by tapping, and
 * compare the save read back from disk with what may remain. A hook on the store counts the
 * writes, so that a reset made in several steps would show.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "game/data/Game.hpp"
#include "game/data/GameBagData.hpp"
#include "game/data/GameMsgManage.hpp"
#include "game/data/SaveKeys.hpp"
#include "game/utils/DataConversion.hpp"
#include "game/view/AboutView.hpp"
#include "game/view/MsgView.hpp"
#include "game/view/ResetView.hpp"
#include "game/view/ResetView2.hpp"
#include "game/view/ViewInclude.hpp"
#include "platform/assets/AssetStore.hpp"
#include "platform/runtime/Json.hpp"
#include "platform/runtime/LocalStore.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/core/GameCore.hpp"
#include "qxgame/core/PoltCore.hpp"
#include "qxgame/core/SceneCore.hpp"
#include "sdk/ZarpSDK.hpp"
#include "support/game/ServiceDoubles.hpp"
#include "support/qxgame/DemoViews.hpp"

using namespace game::view;
using game::data::Game;
namespace keys = game::data::keys;
using platform::runtime::Json;
using platform::runtime::LocalStore;
using platform::runtime::Value;
using qxgame::core::DataCore;
using qxgame::core::SceneCore;

namespace {

// Number of flushes begun since the last zeroing. It lives outside the fixture because the static
// hook writes to it.
int flushes = 0;

// The credits and reset views over the demo's pictures and the game hub, whose SDK wrapper talks
// to the fake extension.
struct Credits : ::testing::Test {
    // The members depend on each other in this order: the services are built on the folder, and
    // the extension reference points into the services.
    testing_support::DemoViews views{976,
                                     {"ui/home.png", "ui/home.xml", "ui/reset.png", "ui/reset.xml",
                                      "ui/icon.png", "ui/icon.xml", "ui/bag.png", "ui/bag.xml"}};
    testing_support::TempDir dir;
    testing_support::ServiceScope services{dir.path()};
    testing_support::FakeExtension& ext = *services.sdk.ext;

    Credits() {
        // The map assets take over the current source before the next line replaces it; in the
        // other order both would be the same new source.
        DataCore::mapAssets = DataCore::otherAssets;
        DataCore::otherAssets = std::make_shared<qxgame::core::StoreSource>(views.store);
        game::utils::DataConversion::conversionPropsData(views.store->getXml("props")->document_element());
        registerViewClasses();
        // Answered before the services start, so that a question asked during the start already
        // finds the channel.
        ext.answers["getChannel"] = Value("desktop");
        services.start();
        // Zeroed after the start, so whatever the services write while starting is not counted.
        flushes = 0;
        LocalStore::flushStepHook = [](LocalStore::FlushStep s) {
            // A flush reports several steps; adding the comparison counts one for each flush and
            // ignores the later steps.
            flushes += s == LocalStore::FlushStep::Start;
        };
    }
    // Both are static and would otherwise stay set after the fixture is gone.
    ~Credits() override {
        LocalStore::flushStepHook = nullptr;
        DataCore::mapAssets = nullptr;
    }
    void tap(platform::display::DisplayObject& d) {
        auto b = d.getBounds(views.stage.get());
        views.tap(b.x + b.width / 2, b.y + b.height / 2);
        views.advance(0.5);
    }
    // The pointers share ownership, so a test can still ask a view for its parent after the view
    // has left the root.
    template <class T>
    std::vector<std::shared_ptr<T>> onRoot() const {
        std::vector<std::shared_ptr<T>> out;
        for (auto& c : views.root->children())
            if (auto v = std::dynamic_pointer_cast<T>(c)) out.push_back(v);
        return out;
    }
    // Half a second passes before the view is returned; tests that measure time from the opening
    // have to count it.
    template <class T>
    std::shared_ptr<T> push() {
        auto v = std::make_shared<T>();
        SceneCore::pushView(v, true);
        views.advance(0.5);
        return v;
    }
    // Opens a second store on the same id and folder, so the result is what a restarted game would
    // load and not what the running one holds in memory.
    Json stored() const { return LocalStore(DataCore::saveID, dir.path()).data(); }
};

}  // namespace

// The text scrolls inside a fixed, clipped window. It rests for 2 s, rises for 20 s, rests again
// and starts over, and the positions are sampled along two rounds.
TEST_F(Credits, TheCreditsRiseAfterTwoSecondsOverTwentyRestAndRunAgain) {
    ext.answers["getOnlineString isShowLink"] = Value("true");
    auto v = push<AboutView>();
    ASSERT_TRUE(v->txt && v->link);
    EXPECT_EQ(v->window->y(), 130);
    ASSERT_TRUE(v->window->clipRect());
    EXPECT_EQ(v->window->clipRect()->height, 550);
    EXPECT_EQ(v->window->clipRect()->width, v->txt->width());
    EXPECT_TRUE(v->link->visible());
    EXPECT_EQ(v->link->y(), v->txt->height() + 10);
    double start = 20, rise = (v->txt->height() + v->link->height()) / 2 + 100;
    EXPECT_EQ(v->scroll->y(), start);  // 150 from the top, inside a window at 130
    // The first rise runs from 2 to 22 s, so it is half done at 12. The second is half done at 35
    // and complete at 45, which puts its start at 25: three seconds of rest after the first, with
    // 24.5 still inside that rest.
    struct Moment {
        double at;  // seconds since the page opened
        double y;
    } moments[] = {{2, start},           {12, start - rise / 2}, {22, start - rise},
                   {24.5, start - rise}, {35, start - rise / 2}, {45, start - rise}};
    // Opening the page has used up half a second already.
    double now = 0.5;
    for (auto& m : moments) {
        SCOPED_TRACE(m.at);
        // Only the difference is advanced, as the moments count from the opening: 1.5 s to the
        // first, then 10 s to the second.
        views.advance(m.at - now);
        now = m.at;
        // The clock moves in steps, so the position may be a little off the exact line.
        EXPECT_NEAR(v->scroll->y(), m.y, 1.5);
    }
}

// Both channels go through the same taps. The tap itself advances 0.5 s, when no notice may be
// there yet; 0.6 s more makes 1.1 s, just past the one-second delay.
TEST_F(Credits, TheDisclaimerFollowsOnlyOnThePlayChannelOneSecondAfterClosing) {
    for (const char* channel : {"play", "desktop"}) {
        SCOPED_TRACE(channel);
        // Answered before the page opens, and changed again for the second round.
        ext.answers["getChannel"] = Value(channel);
        auto v = push<AboutView>();
        EXPECT_FALSE(v->link->visible());  // "isShowLink" is not "true"
        tap(*v->back);
        EXPECT_FALSE(v->parent());
        EXPECT_TRUE(onRoot<MsgView>().empty());
        views.advance(0.6);
        auto notices = onRoot<MsgView>();
        if (std::string(channel) == "play") {
            ASSERT_EQ(notices.size(), 1u);
            EXPECT_EQ(notices[0]->_title->text(), "免责声明");
            EXPECT_EQ(notices[0]->_msg->text(), AboutView::disclaimer());
            // Taken away so that the second round starts without a notice and finds none of its
            // own.
            SceneCore::removeView(notices[0]);
        } else {
            EXPECT_TRUE(notices.empty());
        }
    }
}

// The atlas is removed before the page is built, so its pictures cannot be found. The page has to
// report that by name and still offer a back button that works.
TEST_F(Credits, WithoutItsPicturesThePageIsLoggedAndStillCloses) {
    views.store->remove(platform::assets::Kind::Atlas, "home");
    testing_support::TraceCapture trace;
    auto v = push<AboutView>();
    EXPECT_TRUE(trace.contains("home/about_txt.png"));
    tap(*v->back);
    EXPECT_FALSE(v->parent());
}

namespace {

// A player well into the game who bought 550 diamonds and the novice package, and claimed it.
Json playedSave() {
    // Mixes what must survive (identity, purchases, the prologue event) with what must go (name,
    // skin, gold, the shop event). The balance is 20 against 550 bought, so a reset that kept the
    // balance gives another number than one that returns the purchase.
    return {{"uuid", "u-42"},
            {"poltEvents", Json::array({"已出现过序章", "已开启商店功能"})},
            {"role_name", "小厨"},
            {"buy_diamond_count", 550},
            {"_currencyData", {{"diamond", 20}, {"gold", 500}}},
            {"isBuyNewPackage", true},
            {"isGetNewPackage", true},
            {"skin6", true},
            {"gqqSkin", 5},
            {"sign_last_day", 4},
            {"shareTime", "2024,2,29"},
            {"inviteRewardMark", Json::array({0})},
            {"sound_volume", 0}};
}

}  // namespace

struct Reset : Credits {
    // What a game started on an empty save writes with its first save.
    std::set<std::string> freshKeys;
    // An empty save is started and stored first to learn which keys a new game writes by itself;
    // the played save is loaded over it afterwards.
    Reset() {
        DataCore::clear();
        Game::init();
        DataCore::save();
        Json fresh = stored();
        for (auto& [k, v] : fresh.items()) freshKeys.insert(k);
        load(playedSave());
    }
    // Puts a save in place as if the game had been started with it: stored and flushed first, then
    // taken over by DataCore, then used by the game's data objects. The count is zeroed last,
    // because the flush in here would be counted too.
    void load(const Json& save) {
        DataCore::shareData->data() = save;
        DataCore::shareData->flush();
        DataCore::backSaveData();
        Game::init();
        flushes = 0;
    }
    // Goes through both pages by tapping. The second page is created by the first one's
    // confirmation, so it has to be looked up on the root.
    void confirmTwice() {
        auto first = push<ResetView>();
        tap(*first->sure);
        views.advance(0.5);  // the fade's cover goes after the second comes
        EXPECT_FALSE(first->parent());
        auto second = onRoot<ResetView2>();
        // This ends the helper alone; a test goes on and fails on its own checks as well.
        ASSERT_EQ(second.size(), 1u);
        tap(*second[0]->sure);
        EXPECT_FALSE(second[0]->parent());
    }
};

TEST_F(Reset, OnlyWhatWasPaidForAndTheIdentitySurviveInOneWrite) {
    Json before = stored();
    confirmTwice();
    // One write means no half-reset save can be on disk, whatever moment the game stops at between
    // the steps.
    EXPECT_EQ(flushes, 1);
    // The previous copy is the save as it was: nothing was written between.
    EXPECT_EQ(Json::parse(testing_support::readText(DataCore::shareData->backupPath())), before);
    Json after = stored();
    // The expected keys are those of a new game plus the ones listed. Both sides are compared as
    // whole sets, so a leftover such as skin6 fails as surely as a lost purchase.
    std::set<std::string> kept = freshKeys;
    kept.insert({"uuid", "buy_diamond_count", "isBuyNewPackage", "isBuyAdventurePackage", "poltEvents",
                 "_currencyData"});  // the bought diamonds given back
    std::set<std::string> got;
    for (auto& [k, v] : after.items()) got.insert(k);
    EXPECT_EQ(got, kept);
    EXPECT_EQ(after["uuid"], "u-42");
    EXPECT_EQ(after["buy_diamond_count"], 550);
    // The 550 bought diamonds come back in full, although just 20 were left; the 500 gold do not.
    EXPECT_EQ(after["_currencyData"]["diamond"], 550);
    EXPECT_EQ(after["_currencyData"].value("gold", 0), 0);
    EXPECT_EQ(after["isBuyNewPackage"], true);
    // The played save has no such key, so the reset writes the answer out as false.
    EXPECT_EQ(after["isBuyAdventurePackage"], false);
    // Of the two story events the prologue stays and the opened shop is dropped.
    EXPECT_EQ(after["poltEvents"], Json::array({"已出现过序章"}));
    // The paid package is offered for claiming again; the name is asked for again.
    EXPECT_FALSE(keys::isGetNewPackage.get());
    EXPECT_FALSE(keys::roleName.has());
    EXPECT_EQ(Game::bagData->diamondNum(), 550);
}

// The same reset for a player who never bought diamonds. The key is still written, as 0, and no
// message may speak of diamonds given back.
TEST_F(Reset, ASaveWithoutBoughtDiamondsStoresZeroAndAddsNothing) {
    Json save = playedSave();
    save.erase("buy_diamond_count");
    load(save);
    // Loading may have left messages; they are cleared so that the list below shows the reset's
    // own.
    Game::msgManage->msgList.clear();
    confirmTwice();
    EXPECT_EQ(stored()["buy_diamond_count"], 0);
    Json after = stored();
    // A missing currency entry and one with no diamonds are both accepted.
    EXPECT_TRUE(!after.contains("_currencyData") || after["_currencyData"].value("diamond", 0) == 0);
    EXPECT_TRUE(Game::msgManage->msgList.empty());
}

// The state is taken twice, from memory and from disk, because a change could stay in memory and
// be stored with some later save.
TEST_F(Reset, CloseOnEitherConfirmationChangesNothing) {
    std::string tree = platform::runtime::stringifyJson(DataCore::_saveData);
    Json before = stored();
    auto first = push<ResetView>();
    tap(*first->close);
    EXPECT_FALSE(first->parent());
    EXPECT_TRUE(onRoot<ResetView2>().empty());
    // Closing the first page does not lead here, so the second one is opened directly.
    auto second = push<ResetView2>();
    tap(*second->close);
    EXPECT_FALSE(second->parent());
    EXPECT_EQ(stored(), before);
    EXPECT_EQ(platform::runtime::stringifyJson(DataCore::_saveData), tree);
    EXPECT_EQ(flushes, 0);
}
