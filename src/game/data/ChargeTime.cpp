/*
 * Keeps the revive counters straight in save keys, so an object holds no state and constructing
 * one simply runs the refill check. The constructor seeds the counters once, then compares the
 * last seen date with the stored reset date, refilling and calling fetchResetDate when the first
 * is later.
 */
#include "game/data/ChargeTime.hpp"

#include <tuple>

#include "game/data/Game.hpp"
#include "game/data/GameMsgManage.hpp"
#include "game/data/SaveKeys.hpp"
#include "game/data/StoryFlags.hpp"
#include "game/data/TimeData.hpp"

namespace game::data {

ChargeTime::ChargeTime() {
    auto& flags = storyFlags();
    if (!flags.hasEvent("第一次复活")) {
        flags.addEvent("第一次复活");
        keys::rebornNum.set(3);
        keys::diamondForRebornNum.set(10);
        fetchResetDate();
    }
    // Year, month, day order makes the tuple comparison chronological: (2024, 2, 1) is later than
    // (2024, 1, 31), since the month decides before the day.
    auto last = std::make_tuple(keys::overviewLastFullYear.get(), keys::overviewLastMonth.get(),
                                keys::overviewLastDate.get());
    auto reset =
        std::make_tuple(keys::overviewFullYear.get(), keys::overviewMonth.get(), keys::overviewDate.get());
    if (last > reset) {
        keys::rebornNum.set(3);
        fetchResetDate();
    }
    if (flags.hasEvent("无网络") && Game::msgManage)
        Game::msgManage->pushMsg("请保持网络通畅，避免错过每日免费复活");
}

void ChargeTime::fetchResetDate() {
    // The date comes through a callback; the reset keys change when it runs.
    TimeData::getTimer([](int32_t y, int32_t m, int32_t d) {
        keys::overviewFullYear.set(y);
        keys::overviewMonth.set(m);
        keys::overviewDate.set(d);
    });
}

int32_t ChargeTime::RebornNum() {
    return keys::rebornNum.get();
}
void ChargeTime::RebornNum(int32_t n) {
    keys::rebornNum.set(n);
}
int32_t ChargeTime::diamondForRebornNum() {
    return keys::diamondForRebornNum.get();
}
void ChargeTime::diamondForRebornNum(int32_t n) {
    keys::diamondForRebornNum.set(n);
}
int32_t ChargeTime::dieNum() {
    return keys::dieNum.get();
}
void ChargeTime::dieNum(int32_t n) {
    keys::dieNum.set(n);
}

}  // namespace game::data
