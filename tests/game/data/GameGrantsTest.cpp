/*
 * Fires reports from a fake SDK extension, such as payments, videos, shares and gift codes, and
 * checks what the player receives. A payment is granted from the extend object given to pay() if
 * one is pending, otherwise from a table by its code; a code that arrives while there is no bag
 * waits in resumePayList for replayPaidCodes(). The effects are read from the bag, the saved keys,
 * the server's order list and the queued tips. These live in shared state, so tests take a
 * starting value or clear the lists before the step they measure.
 */
#include <gtest/gtest.h>

#include "game/data/Game.hpp"
#include "game/data/GameBagData.hpp"
#include "game/data/GameMsgManage.hpp"
#include "game/data/SaveKeys.hpp"
#include "platform/runtime/Convert.hpp"
#include "sdk/ZarpSDK.hpp"
#include "support/game/ServiceDoubles.hpp"
#include "support/platform/Support.hpp"

using namespace game::data;
using platform::runtime::toNumber;
using platform::runtime::Value;

namespace {

struct Grants : ::testing::Test {
    testing_support::TempDir dir;
    testing_support::ServiceScope services{dir.path()};
    // This reference and the next point into services, so they have to be declared after it.
    testing_support::FakeExtension& ext = *services.sdk.ext;
    std::vector<std::string>& orders = services.game.server->orders;
    int payCalls = 0;

    Grants() {
        services.start();
        Game::onPayCall = [this] { ++payCalls; };
        // Tips left over from starting the services would otherwise come first in the queue, where
        // several tests look for their own.
        Game::msgManage->msgList.clear();
    }
    int diamonds() const { return Game::bagData->diamondNum(); }
    std::vector<std::string> tips() const { return services.game.tips(); }
    // Builds the extend object that pay() keeps until the report arrives. The callback is set only
    // when one is given and is wrapped as a script function returning an empty value.
    static Value diamondPack(double num, double money, std::function<void()> fn = {}) {
        Value v = Value::object();
        v.set("tag", Value(std::string("diamond")));
        v.set("num", Value(num));
        v.set("money", Value(money));
        if (fn)
            v.set("fn", Value::function([fn](const Value&, platform::runtime::Args) {
                      fn();
                      return Value();
                  }));
        return v;
    }
    // Sends the report form that names the paid code. A plain "success" carries no code, and the
    // receiver has to rely on what it remembers.
    void paid(const std::string& id) { ext.fire("pay", R"({"isSuccess":"success","id":")" + id + R"("})"); }
};

}  // namespace

TEST_F(Grants, APaidDiamondPackIsGrantedOnceThroughItsExtendObject) {
    int before = diamonds(), fnRuns = 0;
    Game::zarpsdk->pay("1004", diamondPack(550, 5, [&] { ++fnRuns; }));
    EXPECT_EQ(ext.lines().back(), "pay(1004)");
    paid("1004");
    EXPECT_EQ(diamonds(), before + 550);
    EXPECT_EQ(Game::bagData->totalMoney(), 5);
    // This key adds up diamonds, not purchases, so one pack of 550 makes it 550.
    EXPECT_EQ(keys::buyDiamondCount.get(), 550);
    EXPECT_EQ(orders, (std::vector<std::string>{"5元钻石x1"}));
    EXPECT_EQ(fnRuns, 1);
    EXPECT_EQ(payCalls, 1);
    EXPECT_EQ(tips().front(), "购买成功");
    // Granted: off the list, so the campsite's replay grants nothing more.
    EXPECT_TRUE(Game::resumePayList.empty());
    Game::replayPaidCodes();
    EXPECT_EQ(diamonds(), before + 550);

    // A second report of the same pay has no extend object left: the table decides by its
    // code, and the remembered code is gone too.
    ext.fire("pay", "success");
    EXPECT_EQ(diamonds(), before + 550);
    EXPECT_EQ(fnRuns, 1);
    EXPECT_EQ(orders.size(), 1u);
}

TEST_F(Grants, AStrayPayReportGrantsThroughTheTableByItsCode) {
    // This first purchase uses up its extend object, so the reports that follow find none and go
    // through the table.
    Game::zarpsdk->pay("1004", diamondPack(550, 5));
    paid("1004");
    int before = diamonds();
    orders.clear();
    Game::msgManage->msgList.clear();

    paid("1005");
    EXPECT_EQ(diamonds(), before + 900);  // never the 550 of the old extend object
    EXPECT_EQ(keys::buyDiamondCount.get(), 550 + 900);
    EXPECT_EQ(Game::bagData->totalMoney(), 5);  // the table path leaves the money alone
    paid("1001");
    EXPECT_TRUE(keys::isBuyNewPackage.get());
    paid("1002");
    EXPECT_TRUE(keys::isBuyAdventurePackage.get());
    // Emptying the queue here leaves only the tip of the unknown code to be seen below.
    Game::msgManage->msgList.clear();
    paid("7777");
    EXPECT_EQ(orders, (std::vector<std::string>{"8元钻石x1", "新手礼包x1", "冒险礼包x1"}));
    EXPECT_EQ(diamonds(), before + 900);
    EXPECT_EQ(tips(), (std::vector<std::string>{"购买成功"}));  // nothing granted, still thanked
    EXPECT_TRUE(Game::resumePayList.empty());
    // The callback ran for all five reports, 1004, 1005, 1001, 1002 and 7777, including the one
    // that granted nothing.
    EXPECT_EQ(payCalls, 5);
}

TEST_F(Grants, APayReportedBeforeTheGameDataWaitsForTheCampsite) {
    auto bag = Game::bagData;
    // Without a bag there is nowhere to put the diamonds, so the report must store its code
    // instead of granting.
    Game::bagData = nullptr;
    paid("1003");
    EXPECT_EQ(Game::resumePayList, (std::vector<std::string>{"1003"}));
    Game::bagData = bag;
    int before = diamonds();
    Game::replayPaidCodes();
    // The first replay empties the list, so the second adds nothing and the total stays at 200.
    Game::replayPaidCodes();
    EXPECT_EQ(diamonds(), before + 200);
    EXPECT_TRUE(Game::resumePayList.empty());
}

TEST_F(Grants, PayErrorsGrantNothing) {
    int before = diamonds();
    Game::zarpsdk->pay("1004", diamondPack(550, 5));
    ext.fire("pay", "error");
    EXPECT_EQ(diamonds(), before);
    EXPECT_EQ(tips(), (std::vector<std::string>{"购买失败"}));
    EXPECT_EQ(ext.count("sendLog"), 3);  // the result, the plain form's note, the failure
}

TEST_F(Grants, ExtendCountsMustBePositiveWholeNumbers) {
    int before = diamonds();
    // A negative, a zero and a fractional count each go through a full purchase. Every round calls
    // pay() again to supply a new extend object, and neither diamonds nor an order may come of it.
    for (double bad : {-50.0, 0.0, 2.5}) {
        Game::zarpsdk->pay("1004", diamondPack(bad, 5));
        paid("1004");
    }
    EXPECT_EQ(diamonds(), before);
    EXPECT_TRUE(orders.empty());
}

TEST_F(Grants, VideoRewardsDropDiamondsAboveTheHero) {
    // The drop is expected at 100,250: the hero's 100 across, and 300 less the 50 in the last
    // field.
    services.game.scene.hero = HeroState{100, 300, 1, 50};
    // Without a parameter a success drops 10 and an error 1. A numeric parameter replaces either
    // amount, and text that is no number gives 0. Only successes raise the daily count.
    struct Case {
        const char* code;
        std::optional<std::string> param;
        std::string drop;
        bool counted;
    } cases[] = {
        {"success", std::nullopt, "1001 x10 @ 100,250", true},
        {"success", std::string("25"), "1001 x25 @ 100,250", true},
        {"success", std::string("many"), "1001 x0 @ 100,250", true},
        {"error", std::nullopt, "1001 x1 @ 100,250", false},
        {"error", std::string("3"), "1001 x3 @ 100,250", false},
    };
    for (auto& c : cases) {
        // A missing parameter is answered as an empty string, which selects the default amount.
        ext.answers["getOnlineString"] = Value(c.param.value_or(""));
        services.drops.clear();
        Game::msgManage->msgList.clear();
        Value before = keys::durianVideoParam.get();
        // Before the first counted video the key may hold no object yet, and the count then starts
        // from 0.
        double countBefore = before.isObject() ? toNumber(before.get("count")) : 0;
        ext.fire("showVideoAd", c.code);
        EXPECT_EQ(services.drops, (std::vector<std::string>{c.drop})) << c.code;
        double counted = toNumber(keys::durianVideoParam.get().get("count"));
        EXPECT_EQ(counted == countBefore + 1, c.counted) << c.code;
        EXPECT_EQ(tips().front(), std::string(c.counted ? "观看成功" : "视频似乎出现了一些小状况"));
    }
    // With no hero on the scene there is no position to drop at, so even a success drops nothing.
    services.game.scene.hero.reset();
    services.drops.clear();
    ext.fire("showVideoAd", "success");
    EXPECT_TRUE(services.drops.empty());
}

TEST_F(Grants, VideoCountRestartsEachDay) {
    // Five marks on one day add up. The stored date is written without leading zeros, and cd keeps
    // the time of the latest mark.
    for (int i = 0; i < 5; ++i) Game::markVideoCount();
    Value p = keys::durianVideoParam.get();
    EXPECT_EQ(toNumber(p.get("count")), 5);
    EXPECT_EQ(platform::runtime::toString(p.get("date")), "2024,3,1");
    EXPECT_EQ(toNumber(p.get("cd")), services.nowMs);
    // Moving the clock to the next day makes the following mark start again at 1 instead of
    // reaching 6.
    services.nowMs = testing_support::localNoonMs(2024, 3, 2);
    Game::markVideoCount();
    EXPECT_EQ(toNumber(keys::durianVideoParam.get().get("count")), 1);
}

TEST_F(Grants, OnlyTheFirstShareOfADayPays) {
    int before = diamonds();
    ext.fire("share", "success");
    // The second share falls on the date already stored in shareTime and pays nothing, so the sum
    // stays at 10.
    ext.fire("share", "success");
    EXPECT_EQ(diamonds(), before + 10);
    EXPECT_EQ(keys::shareTime.get(), "2024,3,1");
    services.nowMs = testing_support::localNoonMs(2024, 3, 2);
    ext.answers["getOnlineString"] = Value(std::string("30"));
    ext.fire("share", "success");
    // On the new day the online parameter replaces the default 10 with 30, which makes 40 since
    // the start.
    EXPECT_EQ(diamonds(), before + 40);
    ext.fire("share", "cancel");
    EXPECT_EQ(tips().back(), "分享失败");

    Game::share();
    // The reference is read before the next share() records another call.
    auto& call = ext.calls.back();
    ASSERT_EQ(call.function, "share");
    EXPECT_EQ(call.args[0], "甘丘丘的焦糊菜");
    EXPECT_EQ(call.args[3], Game::shareUrl());
    // A text passed to share() travels as the second argument.
    Game::share("学会了新菜");
    EXPECT_EQ(ext.calls.back().args[1], "学会了新菜");
}

TEST_F(Grants, GiftCodesAddTheirWholePositiveEntries) {
    // Of the three 1001 entries only the 5 counts, as -3 is negative and 2.5 is not whole; the
    // last entry has no value and is skipped. The value "7" is text but still converts, giving 7
    // gold.
    ext.fire(
        "exchange",
        R"({"data":[{"productKey":"1001","value":5},{"productKey":"1001","value":-3},)"
        R"({"productKey":"1001","value":2.5},{"productKey":"1002","value":"7"},{"productKey":"1001"}]})");
    EXPECT_EQ(tips().front(), "兑换成功");
    EXPECT_EQ(Game::bagData->diamondNum(), 5);
    EXPECT_EQ(Game::bagData->goldNum(), 7);
    Game::msgManage->msgList.clear();
    // A report that cannot be parsed shows no tip at all, unlike the explicit "error" below.
    ext.fire("exchange", "not json");
    EXPECT_TRUE(tips().empty());
    ext.fire("exchange", "error");
    EXPECT_EQ(tips(), (std::vector<std::string>{"兑换失败"}));
}

TEST(GameSdk, InitSdkBindsOnceAndHidesTheVideoButtonUnlessTold) {
    // Each parameter gets its own scope, so that every round begins with an SDK that has not been
    // bound yet.
    for (auto [param, hidden] : {std::pair{"", true}, {"false", false}, {"true", true}}) {
        testing_support::TempDir dir;
        testing_support::ServiceScope services{dir.path()};
        services.sdk.ext->answers["getOnlineString"] = Value(std::string(param));
        Game::initSDK();
        Game::initSDK();
        auto lines = services.sdk.ext->lines();
        EXPECT_EQ(services.sdk.ext->count("init"), 1);
        // Here hidden stands for a last call of hideVideoButton(false). The empty parameter and
        // "true" lead to it, and only "false" does not.
        EXPECT_EQ(lines.back() == "hideVideoButton(false)", hidden) << param;
    }
}
