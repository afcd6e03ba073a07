/*
 * Drives the sign-in board from outside: a test writes save keys and a server reply, pushes a
 * board through SceneCore, taps points on the demo stage, then reads the save, the bag, the tip
 * queue and the views on root. A claim has two halves in time: the reward is there right after the
 * tap, while its date comes back later over HTTP and needs the main thread pumped. Save keys,
 * PoltCore events and the statics of Game and SignListView outlive a single board, so reopening
 * one is itself a tested step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "game/data/Game.hpp"
#include "game/data/GameBagData.hpp"
#include "game/data/GameMsgManage.hpp"
#include "game/data/SaveKeys.hpp"
#include "game/utils/DataConversion.hpp"
#include "game/view/ShowSIgnRewardView.hpp"
#include "game/view/SignDetailView.hpp"
#include "game/view/SignListView.hpp"
#include "game/view/ViewInclude.hpp"
#include "game/view/item/SignItem.hpp"
#include "platform/assets/MainThread.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/display/Touch.hpp"
#include "platform/net/Settings.hpp"
#include "platform/runtime/Convert.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/core/GameCore.hpp"
#include "qxgame/core/PoltCore.hpp"
#include "qxgame/core/SceneCore.hpp"
#include "qxgame/display/World.hpp"
#include "support/game/ServiceDoubles.hpp"
#include "support/platform/FakeServer.hpp"
#include "support/qxgame/DemoViews.hpp"

using namespace game::view;
using game::data::Game;
using item::SignItem;
using platform::runtime::Value;
using qxgame::core::DataCore;
using qxgame::core::PoltCore;
using qxgame::core::SceneCore;
namespace keys = game::data::keys;

namespace {

// Months count from 1: a reply for {2024, 3, 10} is stored as signMonth 3. Two triples that are no
// dates also occur in the save, all -1 for an unreachable service and all 0 for a reply that does
// not parse.
struct Date {
    int y, m, d;
};

// The demo's board (its fifteen days, pictures and reward pop-up) over a fresh save, with the
// bag and the tip queue, and a time service whose answer a test sets.
struct SignIn : ::testing::Test {
    testing_support::DemoViews views{
        976, {"ui/icon.png", "ui/icon.xml", "ui/bag.png", "ui/bag.xml", "ui/sign.png", "ui/sign.xml"}};
    testing_support::FakeServer server;
    // Guards reply and asked, because the request handler runs on the server's threads while the
    // test body uses both on its own.
    std::mutex mutex;
    std::string reply;
    int asked = 0;

    SignIn() {
        game::utils::DataConversion::conversionPropsData(DataCore::getXml("props")->document_element());
        registerViewClasses();
        Game::bagData = std::make_shared<game::data::GameBagData>();
        Game::msgManage = std::make_shared<game::data::GameMsgManage>();
        // The handler reads reply at the moment of the request, so a test calls answer() before
        // the tap that claims. It raises asked before the response has gone out, so a higher count
        // does not yet mean that the date was written.
        server.http.Get("/getServerTimeMsec", [this](const httplib::Request&, httplib::Response& res) {
            std::lock_guard lock(mutex);
            ++asked;
            res.set_content(reply, "text/plain");
        });
        platform::net::Settings::set("time_address", server.start());
        answer(Date{2024, 3, 10});
    }
    // Resets what is static and would reach the next test. A toufuLayout left from the last board
    // would make hintShows() answer for a board that is gone.
    ~SignIn() override {
        platform::net::Settings::reset();
        SignListView::toufuLayout = nullptr;
        Game::bagData = nullptr;
        Game::msgManage = nullptr;
        DataCore::props = nullptr;
    }
    void answer(Date d) {
        answer(platform::runtime::toString(Value(testing_support::localNoonMs(d.y, d.m, d.d))));
    }
    void answer(const std::string& text) {
        std::lock_guard lock(mutex);
        reply = text;
    }
    int requests() {
        std::lock_guard lock(mutex);
        return asked;
    }
    // Waits for the claim's date request to be answered and written.
    void awaitDate(int requestsBefore) {
        EXPECT_TRUE(platform::assets::pumpUntil([&] { return requests() > requestsBefore; }));
        // The predicate is never true, so this pumps the main thread for a fixed 200 ms, in which
        // the reply can travel back and its date reach the save.
        platform::assets::pumpUntil([] { return false; }, std::chrono::milliseconds(200));
    }
    // Sets the date the board takes as today. It is separate from answer(), which decides the date
    // stored with a claim, so the two can lie on different days.
    static void today(Date d) {
        keys::fullYearLast.set(d.y);
        keys::monthLast.set(d.m);
        keys::dateLast.set(d.d);
    }
    // Writes the save as it stands after lastDay claims, the last one made on the given date. It
    // sets flags but clears none above lastDay, so flags from a longer run must be cleared first.
    static void claimed(int lastDay, Date on) {
        for (int n = 1; n <= lastDay; ++n) keys::signTaken(n).set(true);
        keys::signLastDay.set(lastDay);
        keys::signFullYear.set(on.y);
        keys::signMonth.set(on.m);
        keys::signDate.set(on.d);
        if (lastDay > 0) PoltCore::addEvent("首次签到");
    }
    std::shared_ptr<SignListView> open() {
        auto board = std::make_shared<SignListView>();
        SceneCore::pushView(board);
        board->list->validate();
        return board;
    }
    // Days count from 1 and rows from 0, so day 15 is row 14. The result is null when the row has
    // no renderer or one of another type.
    static SignItem* tile(SignListView& b, int day) {
        b.list->validate();
        return dynamic_cast<SignItem*>(b.list->rendererFor(day - 1));
    }
    static std::vector<int> claimable(SignListView& b) {
        std::vector<int> out;
        for (int day = 1; day <= 15; ++day)
            if (auto* t = tile(b, day); t && t->claimable()) out.push_back(day);
        return out;
    }
    // Taps the centre of the object's bounds in stage coordinates. If another layer covers that
    // point, the layer gets the touch and not the object.
    void tap(platform::display::DisplayObject& d) {
        auto r = d.getBounds(views.stage.get());
        views.tap(r.x + r.width / 2, r.y + r.height / 2);
    }
    void tapDay(SignListView& b, int day) {
        auto* t = tile(b, day);
        ASSERT_TRUE(t) << day;
        tap(*t);
        b.list->validate();
    }
    // Searches the direct children of root and returns shared pointers. Callers can therefore
    // close the views while looping, as closing takes them off root but not out of this copy.
    template <class T>
    std::vector<std::shared_ptr<T>> onRoot() const {
        std::vector<std::shared_ptr<T>> out;
        for (auto& c : views.root->children())
            if (auto v = std::dynamic_pointer_cast<T>(c)) out.push_back(v);
        return out;
    }
    bool tipped(const std::string& text) const {
        auto& l = Game::msgManage->msgList;
        return std::find(l.begin(), l.end(), text) != l.end();
    }
    static bool hintShows() { return SignListView::toufuLayout && SignListView::toufuLayout->visible(); }
    int count(const std::string& id) const { return Game::bagData->props().cheakAll(id); }
};

}  // namespace

TEST_F(SignIn, FirstBoardMarksDayOneAndShowsItsWordsOnce) {
    auto board = open();
    EXPECT_EQ(claimable(*board), std::vector<int>{1});
    EXPECT_TRUE(PoltCore::hasEvent("首次签到"));
    ASSERT_TRUE(hintShows());
    EXPECT_EQ(board->hint->text(),
              "奖励是留给最勤劳的厨师，记得<font color='#ff0000' size='24'>每日签到</font>哟！");
    auto* first = tile(*board, 1);
    EXPECT_EQ(first->title->text(), "第1天");
    EXPECT_EQ(first->count->text(), "x2");

    // The words hide on a tap and stay hidden while the board is built again the same way.
    tap(*SignListView::toufuLayout);
    EXPECT_FALSE(hintShows());
    board->close();
    EXPECT_TRUE(PoltCore::hasEvent("已退出签到"));
    board = open();
    EXPECT_FALSE(hintShows());
    EXPECT_EQ(claimable(*board), std::vector<int>{1});
}

TEST_F(SignIn, TheNextDayOpensOnlyOnALaterServerDate) {
    // Here open lists the days that may be claimed. Dates compare by year, then month, then day: 1
    // February follows 31 January although 1 is less than 31, and December 2023 comes before
    // January 2024 although 12 is more than 1. Being away for fifteen days still opens one day, 4
    // after 3. With -1 as today nothing opens, while -1 or 0 as the claim date holds nothing back.
    struct Case {
        const char* what;
        int lastDay;
        Date claimedOn, today;
        std::vector<int> open;
    } cases[] = {
        {"day 1 claimed today", 1, {2024, 3, 10}, {2024, 3, 10}, {}},
        {"claim on the 10th, back on the 25th", 3, {2024, 3, 10}, {2024, 3, 25}, {4}},
        {"31 January, then 1 February", 5, {2024, 1, 31}, {2024, 2, 1}, {6}},
        {"new year", 5, {2023, 12, 31}, {2024, 1, 1}, {6}},
        {"no network at the campsite", 2, {2024, 3, 1}, {-1, -1, -1}, {}},
        {"no network at the claim", 2, {-1, -1, -1}, {2024, 3, 1}, {3}},
        {"a garbled claim date", 2, {0, 0, 0}, {2024, 3, 1}, {3}},
        {"an earlier day", 4, {2024, 3, 10}, {2024, 3, 9}, {}},
        {"a later month but an earlier year", 4, {2024, 1, 10}, {2023, 12, 10}, {}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        claimed(c.lastDay, c.claimedOn);
        today(c.today);
        auto board = open();
        EXPECT_EQ(claimable(*board), c.open);
        EXPECT_EQ(hintShows(), !c.open.empty());
        board->close();
        // claimed() clears no flag. Without this loop, the case with five days taken would leave
        // days 3 to 5 taken for the next one, which claims two.
        for (int n = 1; n <= 15; ++n) keys::signTaken(n).set(false);
    }
}

TEST_F(SignIn, ADayNotYetDueShowsWhatItGives) {
    claimed(1, {2024, 3, 10});
    today({2024, 3, 10});
    auto board = open();
    tapDay(*board, 2);
    auto details = onRoot<SignDetailView>();
    ASSERT_EQ(details.size(), 1u);
    EXPECT_EQ(details[0]->nameText->text(), "筷子");
    EXPECT_EQ(details[0]->infoText->text(), "一双长筷子，戳起来又快又准");
    // Looking at a day that is not due sets signShown alone. signTap marks a claim that was tried,
    // and the next board can grant such a day without a tap, so it must stay unset here.
    EXPECT_TRUE(keys::signShown(2).get());
    EXPECT_FALSE(keys::signTap(2).get());
    EXPECT_FALSE(keys::signTaken(2).get());
    EXPECT_EQ(keys::signLastDay.get(), 1);

    views.tap(5, 5);  // beside the panel
    EXPECT_TRUE(onRoot<SignDetailView>().empty());
}

TEST_F(SignIn, AClaimGivesOnceAndKeepsTheServerDate) {
    auto board = open();
    tap(*SignListView::toufuLayout);
    int before = requests();
    tapDay(*board, 1);
    // The grant does not wait for the network: props, last day and flag are in place as soon as
    // the tap returns.
    EXPECT_EQ(count("4001"), 2);
    EXPECT_EQ(keys::signLastDay.get(), 1);
    EXPECT_TRUE(keys::signTaken(1).get());
    EXPECT_FALSE(tile(*board, 1)->claimable());
    EXPECT_FALSE(hintShows());
    EXPECT_EQ(board->hint->text(), "明天签到可以领取<font color='#ff0000' size='24'>筷子</font>哦！");
    auto reward = onRoot<ShowSIgnRewardView>();
    ASSERT_EQ(reward.size(), 1u);
    ASSERT_TRUE(reward[0]->revealImage);

    // The reveal takes no touch in its first second; then a touch on its backdrop closes it
    // and brings back the words for the next day.
    views.tap(5, 5);
    EXPECT_EQ(onRoot<ShowSIgnRewardView>().size(), 1u);
    views.advance(1.1);
    views.tap(5, 5);
    EXPECT_TRUE(onRoot<ShowSIgnRewardView>().empty());
    EXPECT_TRUE(hintShows());
    tap(*SignListView::toufuLayout);

    // The row again, a second tap, a new board: nothing more.
    board->list->dataProvider()->updateItemAt(0);
    tapDay(*board, 1);
    board->close();
    board = open();
    tapDay(*board, 1);
    EXPECT_EQ(count("4001"), 2);
    EXPECT_TRUE(onRoot<ShowSIgnRewardView>().empty());
    EXPECT_EQ(claimable(*board), std::vector<int>{});

    // The date reply lands after the board closed and grants nothing either.
    board->close();
    awaitDate(before);
    EXPECT_EQ(keys::signFullYear.get(), 2024);
    EXPECT_EQ(keys::signMonth.get(), 3);
    EXPECT_EQ(keys::signDate.get(), 10);
    EXPECT_EQ(count("4001"), 2);
    EXPECT_EQ(keys::signLastDay.get(), 1);
    // Reads the save file itself, since the keys checked above could be right in memory with
    // nothing written to disk.
    std::string stored = testing_support::readText(DataCore::shareData->path());
    EXPECT_NE(stored.find("\"sign_last_day\":1"), std::string::npos) << stored;
    EXPECT_NE(stored.find("\"date\":10"), std::string::npos) << stored;
}

TEST_F(SignIn, TheClaimDateWhenTheServiceFailsOrTalksNonsense) {
    struct Case {
        const char* what;
        std::string reply;
        bool refused;
        int want;
    } cases[] = {{"refused", "", true, -1}, {"garbled", "not a time", false, 0}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        keys::signTaken(1).set(false);
        keys::signLastDay.set(0);
        // 99 is neither expected value nor a day of any month, so a change of this key shows that
        // the date request has ended.
        keys::signDate.set(99);
        platform::net::Settings::set(
            "time_address", c.refused ? testing_support::FakeServer::refusedAddress() : server.address());
        answer(c.reply);
        auto board = open();
        if (hintShows()) tap(*SignListView::toufuLayout);
        tapDay(*board, 1);
        EXPECT_TRUE(keys::signTaken(1).get());
        EXPECT_TRUE(platform::assets::pumpUntil([&] { return keys::signDate.get() != 99; }));
        EXPECT_EQ(keys::signFullYear.get(), c.want);
        EXPECT_EQ(keys::signMonth.get(), c.want);
        EXPECT_EQ(keys::signDate.get(), c.want);
        // Closes the reveal by a direct call, which needs no wait for the second in which it
        // ignores touches. Left on root, it would still be there in the next case.
        for (auto& r : onRoot<ShowSIgnRewardView>()) r->closeWindow();
        board->close();
    }
}

TEST_F(SignIn, DayFifteenRestartsTheCycleWithTheExtraDiamonds) {
    claimed(14, {2024, 3, 9});
    today({2024, 3, 10});
    auto board = open();
    EXPECT_EQ(claimable(*board), std::vector<int>{15});
    tap(*SignListView::toufuLayout);
    tapDay(*board, 15);
    EXPECT_TRUE(PoltCore::hasEvent("签到重启"));
    EXPECT_FALSE(PoltCore::hasEvent("首次签到"));
    tapDay(*board, 15);  // again before the board closes: nothing
    EXPECT_EQ(count("4001"), 10);
    for (auto& r : onRoot<ShowSIgnRewardView>()) r->closeWindow();
    board->close();

    board = open();
    // The new board has used up the restart event: the last day is 0 again, the fifteen flags are
    // unset and the round-ended event stands instead.
    EXPECT_EQ(keys::signLastDay.get(), 0);
    EXPECT_FALSE(PoltCore::hasEvent("签到重启"));
    EXPECT_TRUE(PoltCore::hasEvent("第一轮签到已结束"));
    for (int n = 1; n <= 15; ++n) EXPECT_FALSE(keys::signTaken(n).get()) << n;
    EXPECT_EQ(claimable(*board), std::vector<int>{1});  // the same day as day 15
    EXPECT_TRUE(hintShows());
    EXPECT_EQ(tile(*board, 2)->count->text(), "x150");
    EXPECT_EQ(tile(*board, 3)->count->text(), "x3");
    tap(*SignListView::toufuLayout);
    tapDay(*board, 1);
    for (auto& r : onRoot<ShowSIgnRewardView>()) r->closeWindow();
    board->close();

    // Day 2 of the second cycle gives the diamonds and its own prop.
    claimed(1, {2024, 3, 10});
    // One day after the claim date just written, so day 2 is due. The service's reply for the day
    // 1 tap carries the same 10 March and changes nothing whenever it lands.
    today({2024, 3, 11});
    int diamonds = Game::bagData->diamondNum();
    board = open();
    tap(*SignListView::toufuLayout);
    tapDay(*board, 2);
    EXPECT_EQ(Game::bagData->diamondNum(), diamonds + 150);
    EXPECT_EQ(count("2001"), 1);
    EXPECT_TRUE(keys::signTaken(2).get());
}

TEST_F(SignIn, AFullBagHoldsTheClaimUntilTheNextBoard) {
    std::string last;
    // Adds ids until no grid is free and skips the rest. At the end last holds the id added most
    // recently, and removing its single piece later makes room again.
    for (const char* id :
         {"2001", "2003", "3001", "5001", "6001", "6031", "6032", "6033", "6034", "6035", "9001"})
        if (Game::bagData->spaceGridNum() > 0) {
            ASSERT_TRUE(Game::bagData->addProp(id, 1, false, true, false)) << id;
            last = id;
        }
    ASSERT_EQ(Game::bagData->spaceGridNum(), 0);
    auto board = open();
    tap(*SignListView::toufuLayout);
    tapDay(*board, 1);
    EXPECT_TRUE(tipped("背包已满"));
    EXPECT_FALSE(keys::signTaken(1).get());
    // The tap is remembered although nothing was granted. This pair, signTap set and signTaken
    // unset, is what the next board acts on.
    EXPECT_TRUE(keys::signTap(1).get());
    EXPECT_TRUE(onRoot<ShowSIgnRewardView>().empty());
    board->close();

    ASSERT_TRUE(Game::bagData->removeProp(last, 1));
    board = open();  // no tap
    EXPECT_TRUE(keys::signTaken(1).get());
    EXPECT_EQ(count("4001"), 2);
    EXPECT_EQ(onRoot<ShowSIgnRewardView>().size(), 1u);
}

TEST_F(SignIn, NoNetworkIsToldAndAMissingTableLeavesAnEmptyBoard) {
    PoltCore::addEvent("无网络");
    auto board = open();
    EXPECT_TRUE(tipped("为不错过签到奖励，请保持网络通畅。"));
    board->close();

    testing_support::TraceCapture trace;
    views.store->remove(platform::assets::Kind::Xml, "sign_list");
    board = open();
    EXPECT_EQ(board->list->dataProvider()->length(), 0);
    EXPECT_TRUE(trace.contains("sign_list"));
}

TEST_F(SignIn, TheRevealTurnsOnThePausedWorldsUpdateListUntilItCloses) {
    auto world = std::make_shared<qxgame::display::World>();
    auto holder = std::make_shared<platform::display::Sprite>();
    holder->addChild(world);  // a world steps only while it has a place
    qxgame::core::GameCore::currentWorld(world);
    world->pause();
    auto board = open();
    tap(*SignListView::toufuLayout);
    tapDay(*board, 1);
    auto reward = onRoot<ShowSIgnRewardView>();
    ASSERT_EQ(reward.size(), 1u);
    ASSERT_TRUE(reward[0]->light);
    double turned = reward[0]->light->rotation();
    world->onFrameUpdate(nullptr);
    EXPECT_GT(reward[0]->light->rotation(), turned);
    // The shared pointer in reward keeps the view alive after closing, so its light can still be
    // read. An unchanged angle after another step shows that it no longer gets updates.
    reward[0]->closeWindow();
    turned = reward[0]->light->rotation();
    world->onFrameUpdate(nullptr);
    EXPECT_EQ(reward[0]->light->rotation(), turned);
    qxgame::core::GameCore::currentWorld(nullptr);
    world->removeFromParent();
    world->dispose();
}
