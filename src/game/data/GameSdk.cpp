// Game's side of the SDK wrapper: grants of what was paid for, video and share rewards, gift
// codes, the invite count and the share link.
#include <algorithm>
#include <cmath>

#include "game/data/Game.hpp"
#include "game/data/GameBagData.hpp"
#include "game/data/GameHooks.hpp"
#include "game/data/GameMsgManage.hpp"
#include "game/data/SaveKeys.hpp"
#include "game/data/ServiceSettings.hpp"
#include "game/data/TimeData.hpp"
#include "platform/crypto/Crypto.hpp"
#include "platform/net/Http.hpp"
#include "platform/runtime/Convert.hpp"
#include "platform/runtime/Json.hpp"
#include "platform/runtime/Random.hpp"
#include "platform/runtime/Trace.hpp"
#include "qxgame/core/DataCore.hpp"
#include "sdk/ZarpSDK.hpp"

namespace game::data {

using platform::runtime::doubleToInt32;
using platform::runtime::numberToString;
using platform::runtime::stringifyJson;
using platform::runtime::stringToNumber;
using platform::runtime::toNumber;
using platform::runtime::toString;
using platform::runtime::trace;
using platform::runtime::Value;
using sdk::ZarpSDK;
using sdk::ZarpSDKEvent;

namespace {

// Before msgManage exists the text is simply dropped, so SDK handlers may call this at any point
// of start-up.
void tip(const std::string& text) {
    if (Game::msgManage) Game::msgManage->pushMsg(text);
}

// Throws rather than returning null. Callers must reach this before granted(), since that call
// takes the code off resumePayList and ends the chance of a later replay.
GameBagData& bag() {
    // The grants run from SDK reports, which may come before the game data exists; failing
    // here keeps the code on the list for the campsite to grant later.
    if (!Game::bagData) throw std::runtime_error("no game data yet");
    return *Game::bagData;
}

// An online parameter read as a whole number; def when missing or empty, 0 when no number.
int32_t onlineCount(const std::string& key, const std::string& def) {
    // The default is passed along and then applied again below, because the answer can still be
    // empty or absent. It goes through the same parse as a real value, so "10" ends as 10.
    std::optional<std::string> text = Game::zarpsdk ? Game::zarpsdk->getOnlineString(key, def) : std::nullopt;
    if (!text || text->empty()) text = def;
    return doubleToInt32(stringToNumber(*text));
}

// A count from outside (a gift-code reply, a pay's extend object): used only when it is a
// positive whole number.
std::optional<int32_t> positiveCount(const Value& v) {
    double n = toNumber(v);
    // The upper bound keeps the cast below within int32_t: 2147483647 passes, while 2147483648,
    // 2.5, 0 and -3 give no count.
    if (!std::isfinite(n) || n < 1 || n != std::floor(n) || n > 2147483647.0) return std::nullopt;
    return static_cast<int32_t>(n);
}

// An attribute wins over a child element of the same name, even when the attribute is empty. With
// neither present the result is "", which callers compare or parse like any other text.
std::string field(pugi::xml_node item, const char* name) {
    if (auto a = item.attribute(name)) return a.value();
    return item.child(name).text().as_string();
}

// Takes off one entry, not all equal ones: with the same code listed twice, one grant leaves the
// other entry waiting. A code that is not on the list changes nothing.
void granted(const std::string& code) {
    auto& list = Game::resumePayList;
    if (auto it = std::find(list.begin(), list.end(), code); it != list.end()) list.erase(it);
}

// Hands the reward to the scene at the hero's x and at his y less 50, not to the bag. Without a
// hero nothing is dropped.
void dropDiamonds(int32_t count) {
    auto hero = hooks().hero();
    if (!hero) return;
    hooks().dropNewSpoils("1001", count, hero->x, hero->y - 50);
}

}  // namespace

// The guard lets this be called again without binding the handlers twice, which would grant each
// payment twice. The handlers are bound before init(), so an event raised during init() already
// finds them.
void Game::initSDK() {
    if (zarpsdk) return;
    zarpsdk = std::make_shared<ZarpSDK>();
    // The cast in the listener is unchecked, so bind only event types that the SDK wrapper raises
    // as ZarpSDKEvent. The handler is a plain function pointer captured by value, so no object has
    // to outlive the listener.
    auto bind = [](const char* type, void (*fn)(const ZarpSDKEvent&)) {
        zarpsdk->addEventListener(type,
                                  [fn](platform::runtime::Event& e) { fn(static_cast<ZarpSDKEvent&>(e)); });
    };
    bind(ZarpSDKEvent::PAY_ERROR, onPayError);
    bind(ZarpSDKEvent::PAY_SUCCESS, onPaySuccess);
    bind(ZarpSDKEvent::EXCHANGE_ERROR, onExchangeError);
    bind(ZarpSDKEvent::EXCHANGE_SUCCESS, onExchangeSuccess);
    bind(ZarpSDKEvent::VIDEO_REWARD, onVideoReward);
    bind(ZarpSDKEvent::VIDEO_ERROR, onVideoError);
    bind(ZarpSDKEvent::SHARE_SUCCESS, onShareReward);
    bind(ZarpSDKEvent::SHARE_ERROR, onShareError);
    zarpsdk->init();
    // Only the exact text "false" leaves the video button as it is; a missing parameter, an empty
    // one or any other text switches it off.
    if (zarpsdk->getOnlineString("home_suspension_disable", "true").value_or("") != "false")
        zarpsdk->setVideoButtonUse(false);
}

// The code goes on resumePayList first and comes off in granted() once the goods are given, so a
// grant that throws on the way leaves it there for replayPaidCodes(). An extend object describes
// the goods itself; without one the code is looked up in the store table.
void Game::onPaySuccess(const ZarpSDKEvent& e) {
    const std::string& code = e.targetData;
    trace("游戏内购买成功：" + code + "，" + stringifyJson(e.extendData));
    trace("游戏内输出e.extendData：" + toString(e.extendData));
    resumePayList.push_back(code);
    tip("购买成功");
    if (e.extendData.isObject()) {
        trace("进入砖石发放方法-1");
        const Value& ext = e.extendData;
        double money = toNumber(ext.get("money"));
        // The first use of the bag on this path: if there is none, it throws before any diamonds
        // are counted. Only whole money is added, so 6.5 counts as 6, and a value that is no
        // finite number counts as 0.
        bag().addTotalMoney(std::isfinite(money) ? std::trunc(money) : 0);
        if (toString(ext.get("tag")) == "diamond") {
            if (auto n = positiveCount(ext.get("num"))) {
                keys::buyDiamondCount.set(keys::buyDiamondCount.get() + *n);
                if (localUserData) localUserData->pushOrder(numberToString(money) + "元钻石", 1);
                bag().addDiamond(*n, true);
            } else {
                trace("pay " + code + ": no whole diamond count in its extend object");
            }
        }
        granted(code);
        // The goods are given and the code is off the list by now, so a std::exception from the
        // buyer's callback is swallowed instead of making a finished purchase look failed.
        try {
            Value fn = ext.get("fn");
            if (fn.isFunction()) fn.call();
        } catch (const std::exception&) {
        }
    } else {
        trace("进入砖石发放方法0");
        getPayCodeProp(code);
    }
    // Runs after either path, but not when the grant has thrown.
    if (onPayCall) onPayCall();
}

// Only reports: nothing is put on resumePayList, so a failed payment leaves nothing to replay.
void Game::onPayError(const ZarpSDKEvent& e) {
    std::string line = "支付失败：" + stringifyJson(Value(e.targetData)) + "，" + stringifyJson(e.extendData);
    trace(line);
    if (zarpsdk) zarpsdk->log(line);
    tip("购买失败");
}

// Grants by the row of the store table whose code matches. A missing table, or a missing bag for a
// diamond row, throws before granted(), which is what keeps the code on the list.
void Game::getPayCodeProp(const std::string& code) {
    auto doc = qxgame::core::DataCore::getXml("diamondStore");
    if (!doc) throw std::runtime_error("no diamond store table yet");
    for (auto item : doc->document_element().children("item")) {
        if (field(item, "code") != code) continue;
        std::string type = field(item, "type");
        if (type == "1") {
            // The bonus is added to the bought amount: num 60 with addNum 6 gives 66 diamonds, and
            // all 66 go into buyDiamondCount as well. A row without addNum adds 0.
            int32_t n = doubleToInt32(stringToNumber(field(item, "num"))) +
                        doubleToInt32(stringToNumber(field(item, "addNum")));
            if (localUserData) localUserData->pushOrder(field(item, "price") + "元钻石", 1);
            bag().addDiamond(n, true);
            keys::buyDiamondCount.set(keys::buyDiamondCount.get() + n);
        } else if (type == "2") {
            std::string tag = field(item, "tag");
            if (tag == "novicePackage") {
                if (localUserData) localUserData->pushOrder("新手礼包", 1);
                // A package row only sets its bought flag here and saves at once; the contents are
                // not added to the bag at this point.
                keys::isBuyNewPackage.set(true);
                qxgame::core::DataCore::save();
            } else if (tag == "adventurePackage") {
                if (localUserData) localUserData->pushOrder("冒险礼包", 1);
                keys::isBuyAdventurePackage.set(true);
                qxgame::core::DataCore::save();
            }
        }
        break;
    }
    granted(code);
}

void Game::replayPaidCodes() {
    trace("游戏首页发送道具方法");
    // Granting takes each code off the list, so walk a copy.
    auto codes = resumePayList;
    // Each code has its own try, so one that cannot be granted yet stays on the list without
    // holding up those after it.
    for (auto& code : codes) {
        trace("游戏首页发送道具成功");
        try {
            getPayCodeProp(code);
        } catch (const std::exception& e) {
            trace("pay " + code + " waits: " + e.what());
        }
    }
}

void Game::onVideoReward(const ZarpSDKEvent&) {
    tip("观看成功");
    int32_t count = onlineCount("video_reward", "10");
    markVideoCount();
    dropDiamonds(count);
}

void Game::onVideoError(const ZarpSDKEvent&) {
    tip("视频似乎出现了一些小状况");
    // A failed video still drops something, by default 1 against the 10 of a watched one; each
    // amount has its own online parameter.
    dropDiamonds(onlineCount("error_video_reward", "1"));
}

// Keeps one record for the day: its date, the time of the latest video in cd, and the count. A
// record dated before today is replaced, so yesterday's count of 3 becomes 0 here and 1 below. A
// record of the same day is carried on.
void Game::markVideoCount() {
    std::string today = TimeData::today();
    Value param = keys::durianVideoParam.get();
    if (!param.isObject() || convertDate(toString(param.get("date"))) < convertDate(today)) {
        param = Value::object();
        param.set("date", Value(today));
        param.set("cd", Value(0));
        param.set("count", Value(0));
    }
    param.set("cd", Value(TimeData::nowMs()));
    param.set("count", Value(toNumber(param.get("count")) + 1));
    keys::durianVideoParam.set(param);
}

void Game::share(const std::string& text) {
    static const char* const phrases[] = {"这20种丧心病狂的焦糊菜，全吃过的人，我服！",
                                          "是男人就吃下去！",
                                          "能够把方便食品都煮成焦糊菜的人你伤不起！",
                                          "做事情就要全力以赴，做饭除外~",
                                          "食物比人更得我心。",
                                          "焦糊菜，黑暗到底~"};
    std::string t = text;
    // Rounding a number between 0 and 1 times 5 gives an index from 0 to 5, for example 0.5 gives
    // 2.5 and so 3. The factor belongs to the six phrases: change both together.
    if (t.empty()) t = phrases[static_cast<int>(std::lround(platform::runtime::Random::global().next() * 5))];
    if (zarpsdk)
        zarpsdk->share("甘丘丘的焦糊菜", t, services::gameServerUrl("/mudrik/icon/icon.png"), shareUrl(),
                       services::appId());
}

// The tip comes with every share, the diamonds only with the first of a day. A player with no
// stored share date is treated as having last shared on 1990,1,1, so the first share pays.
void Game::onShareReward(const ZarpSDKEvent&) {
    tip("分享成功");
    std::string today = TimeData::today();
    std::string last = keys::shareTime.get().value_or("1990,1,1");
    if (convertDate(last) < convertDate(today)) {
        keys::shareTime.set(today);
        if (bagData) bagData->addDiamond(onlineCount("share_reward", "10"));
    }
}

void Game::onShareError(const ZarpSDKEvent&) {
    tip("分享失败");
}

void Game::onExchangeError(const ZarpSDKEvent&) {
    tip("兑换失败");
}

// An empty or unparsable answer ends before the tip. The entries are then added one by one, and
// one with a bad count is traced and skipped without stopping the others.
void Game::onExchangeSuccess(const ZarpSDKEvent& e) {
    if (e.targetData.empty()) return;
    Value reply = platform::runtime::parseJson(e.targetData);
    if (reply.isUndefined()) return;
    tip("兑换成功");
    Value data = reply.isObject() ? reply.get("data") : Value();
    if (!data.isArray() || !bagData) return;
    for (auto& entry : data.arrayRef()) {
        std::string id = toString(entry.get("productKey"));
        auto n = positiveCount(entry.get("value"));
        if (!n) {
            trace("gift code entry " + id + " skipped: its count is not a positive whole number");
            continue;
        }
        bagData->addProp(id, *n);
    }
}

// The number arrives later, in the callback. A failed request or an unreadable body leaves
// inviteNum as it was, while an empty body from a successful request means 0.
void Game::getShareInviteNum() {
    platform::net::post(services::gameServerUrl("/mudrik/share.php"), {{"uuid", UUID().value_or("null")}},
                        [](const platform::net::Response& r) {
                            if (!r.ok) return;
                            if (r.body.empty()) {
                                inviteNum = 0;
                                return;
                            }
                            Value j = platform::runtime::parseJson(r.body);
                            if (j.isUndefined()) return;
                            Value data = j.isObject() ? j.get("data") : Value();
                            inviteNum = platform::runtime::toInt32(data);
                        });
}

std::string Game::shareUrl() {
    std::string uuid = UUID().value_or("null");
    std::string link = services::landingLink();
    // The hash of the uuid is joined with the link and the sign word, and the whole is hashed
    // again. The order of the three parts matters: another order gives another sign for the same
    // link.
    std::string sign = platform::crypto::md5Hex(platform::crypto::md5Hex(uuid) + link +
                                                services::signWord(services::SHARE_LINK));
    return services::gameServerUrl("/mudrik/share.php?") + "uuid=" + uuid + "&url=" + link + "&sign=" + sign;
}

}  // namespace game::data
