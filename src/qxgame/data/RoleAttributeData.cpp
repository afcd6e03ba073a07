/*
 * Computes a role's attributes from stored integers, the bonuses of its buffs, and a level derived
 * from exp and growth. Reads add the buffs on the fly while writes touch the store alone, so a
 * bonus ends with its buff. A change of level through exp refills the set from the fight table.
 * Scripts come in through bind, whose numeric properties go through readAccessor and
 * writeAccessor. Buffs and cooldowns advance by separate calls, onBuffFrame and updateAllCD.
 */
#include "qxgame/data/RoleAttributeData.hpp"

#include <algorithm>
#include <cmath>

#include "platform/runtime/Random.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/data/GameEXPData.hpp"
#include "qxgame/data/GameFightData.hpp"

namespace qxgame::data {

using platform::runtime::Value;

RoleAttributeData::RoleAttributeData(std::optional<std::string> t) : target(std::move(t)) {
    if (target && !target->empty()) {
        name = *target;
        GameFightData::initAttributeOf(*this);
    }
}

int32_t RoleAttributeData::getValue(std::string_view key) const {
    int32_t v = _store.getValue(key);
    if (!buffs.empty()) {
        std::string k(key);
        for (auto it = buffs.rbegin(); it != buffs.rend(); ++it) v += (*it)->getAttributeBonus(k);
    }
    return v;
}

// gravity acts as a percentage: jump 20 with gravity 150 gives 30.
int32_t RoleAttributeData::jump() const {
    return static_cast<int32_t>(static_cast<double>(getValue("jump")) * getValue("gravity") / 100.0);
}

// Sets the maximum too, because replyBeatBack restores from maxBeatBack after weakenBeatBack has
// lowered the current value.
void RoleAttributeData::beatBack(int32_t v) {
    _store.setValue("beatBack", v);
    _store.setValue("maxBeatBack", v);
}

// Base times level times a random factor: 10 at level 5 with a draw of 0.5 gives 10 * 5 * 0.9 =
// 45.
int32_t RoleAttributeData::gold() const {
    double r = platform::runtime::Random::global().next();
    return static_cast<int32_t>(static_cast<double>(getValue("gold")) * lv() * (0.8 + r * 0.2));
}

int32_t RoleAttributeData::lv() const {
    return GameEXPData::lv(exp(), growth());
}
int32_t RoleAttributeData::nextexp() const {
    return GameEXPData::exp(lv(), growth());
}

// Holds the value between 0 and the maximum for this growth. The old level must be read before the
// store changes; a fall in level is handled like a rise.
void RoleAttributeData::exp(int32_t v) {
    int32_t maxExp = GameEXPData::getMaxExp(growth());
    if (v < 0) v = 0;
    if (v > maxExp) v = maxExp;
    int32_t before = lv();
    _store.setValue("exp", v);
    if (lv() != before) {
        // Refilling may overwrite the current hp, so it is carried over. It is read from the
        // store, not through hp(), or buff bonuses would be saved as real hp. The callback runs
        // last and sees the new values.
        int32_t keep = _store.getValue("hp");
        GameFightData::initAttributeOf(*this);
        hp(keep);
        if (onUpdateLevel) onUpdateLevel();
    }
}

// The running total is cut to a whole number after each term, so two terms of 0.6 give 0. With
// power 100, shooting 100, magic 50, both defences 10, hpmax 1000, dodgeRate 10, crit 20 and
// critHurt 150 the result is 100 + 50 + 10 + 10 + 22 + 30 = 222.
int32_t RoleAttributeData::fight() const {
    double t = 0;
    auto add = [&t](double v) { t = std::trunc(t + v); };
    double power = this->power(), shooting = this->shooting(), hpmax = this->hpmax();
    add(power * shooting / 100);
    add(magic() * shooting / 100);
    add(armorDefense());
    add(magicDefense());
    add((hpmax + hpmax * dodgeRate() / 100) / 50);
    add(power * crit() / 100 * critHurt() / 100);
    return static_cast<int32_t>(t);
}

std::optional<int32_t> RoleAttributeData::readAccessor(std::string_view key) const {
    static const char* plain[] = {
        "hp",      "hpmax",    "power",      "magic",    "armorDefense",     "magicDefense",
        "gravity", "shooting", "dodgeRate",  "crit",     "critHurt",         "speed",
        "desire",  "growth",   "expRewards", "beatBack", "resurrectionTime", "lucky",
        "exp"};
    for (auto* p : plain)
        if (key == p) return getValue(key);
    if (key == "jump") return jump();
    if (key == "gold") return gold();
    if (key == "lv") return lv();
    if (key == "nextexp") return nextexp();
    if (key == "fight") return fight();
    return std::nullopt;
}

// Keys with their own rule go through their setter, and the derived lv, nextexp and fight are
// refused. For the rest readAccessor only tests the name. jump and gold store the base value, so
// reading them back gives the computed one.
bool RoleAttributeData::writeAccessor(std::string_view key, int32_t v) {
    if (key == "hp")
        hp(v);
    else if (key == "hpmax")
        hpmax(v);
    else if (key == "growth")
        growth(v);
    else if (key == "exp")
        exp(v);
    else if (key == "beatBack")
        beatBack(v);
    else if (key == "lv" || key == "nextexp" || key == "fight")
        return false;
    else if (readAccessor(key))
        _store.setValue(key, v);
    else
        return false;
    return true;
}

// With clear, buffs of the same targetName are erased first and the new one replaces them;
// otherwise it is dropped once maxCount of them exist. A maxCount of 0 adds nothing in either
// case.
void RoleAttributeData::pushBuff(std::shared_ptr<buff::BuffRef> b, int32_t maxCount, bool clear) {
    if (!b) return;
    int32_t count = 0;
    for (size_t i = buffs.size(); i-- > 0;) {
        if (buffs[i]->targetName() != b->targetName()) continue;
        if (clear)
            buffs.erase(buffs.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++count;
    }
    if (count >= maxCount) return;
    buffs.push_back(std::move(b));
}

int32_t RoleAttributeData::getBuffCount(const std::string& n) const {
    return static_cast<int32_t>(
        std::count_if(buffs.begin(), buffs.end(), [&](auto& b) { return b->targetName() == n; }));
}

void RoleAttributeData::updateRole(std::weak_ptr<platform::runtime::HostObject> role) {
    for (auto& b : buffs) b->currentRole(role);
}

void RoleAttributeData::onBuffFrame() {
    // A buff's action may remove buffs itself; walk a copy and remove by identity. The copy's
    // room is kept for the next tick, unless a buff's action runs a tick inside this one.
    std::vector<std::shared_ptr<buff::BuffRef>> snapshot;
    snapshot.swap(_buffWalk);
    snapshot.assign(buffs.begin(), buffs.end());
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
        auto& b = *it;
        b->action();
        // Does nothing if the action already took the buff out. A buff added by an action is not
        // in the copy and first acts on a later tick.
        if (b->outTime()) std::erase(buffs, b);
    }
    snapshot.clear();
    if (snapshot.capacity() > _buffWalk.capacity()) snapshot.swap(_buffWalk);
}

static double* findCd(std::vector<std::pair<std::string, double>>& t, const std::string& k) {
    for (auto& e : t)
        if (e.first == k) return &e.second;
    return nullptr;
}

// Sixty steps make a second, so 1.5 seconds are stored as 90. _cdMax keeps the longest time seen
// for the skill until clear(); a shorter one does not lower it.
void RoleAttributeData::updateCD(const std::string& skill, double seconds) {
    double steps = seconds * 60;
    if (double* e = findCd(cdData, skill))
        *e = steps;
    else
        cdData.emplace_back(skill, steps);
    if (double* m = findCd(_cdMax, skill))
        *m = std::max(*m, steps);
    else
        _cdMax.emplace_back(skill, std::max(0.0, steps));
}

int32_t RoleAttributeData::getCD(const std::string& skill) const {
    for (auto& e : cdData)
        if (e.first == skill) return static_cast<int32_t>(e.second);
    return 0;
}

int32_t RoleAttributeData::getMaxCD(const std::string& skill) const {
    for (auto& e : _cdMax)
        if (e.first == skill) return static_cast<int32_t>(e.second);
    return 0;
}

// Entries of 50000 steps or more, such as 834 seconds (50040), do not count down and stay until
// replaced or cleared.
void RoleAttributeData::updateAllCD() {
    for (auto& e : cdData)
        if (e.second < 50000) e.second -= 1;
    std::erase_if(cdData, [](auto& e) { return e.second <= 0; });
}

void RoleAttributeData::clear() {
    _store.gc();
    cdData.clear();
    _cdMax.clear();
    buffs.clear();
}

void RoleAttributeData::bind(platform::runtime::Binding<RoleAttributeData>& b) {
    static const char* names[] = {
        "hp",      "hpmax",    "power",      "magic",    "armorDefense",     "magicDefense",
        "gravity", "shooting", "dodgeRate",  "crit",     "critHurt",         "speed",
        "desire",  "growth",   "expRewards", "beatBack", "resurrectionTime", "lucky",
        "exp",     "jump",     "gold",       "lv",       "nextexp",          "fight"};
    // The setter discards writeAccessor's result, so a script's write to lv has no effect and
    // raises no error.
    for (const char* n : names) {
        std::string key = n;
        b.property(
            key, [key](RoleAttributeData& d) { return d.readAccessor(key).value_or(0); },
            [key](RoleAttributeData& d, int32_t v) { d.writeAccessor(key, v); });
    }
    b.property("name", &RoleAttributeData::name).property("roleName", &RoleAttributeData::roleName);
    b.readonly("target", [](RoleAttributeData& d) { return d.target ? Value(*d.target) : Value::null(); });
    using platform::runtime::arg;
    using platform::runtime::Args;
    using platform::runtime::toString;
    b.method("getValue", std::function<Value(RoleAttributeData&, Args)>([](RoleAttributeData& d, Args a) {
                 return Value(d.getValue(toString(arg(a, 0))));
             }));
    // Writes the raw store and skips the setter rules: exp set this way is not clamped and does
    // not refill the attributes.
    b.method("setValue", std::function<Value(RoleAttributeData&, Args)>([](RoleAttributeData& d, Args a) {
                 d.setValue(toString(arg(a, 0)), platform::runtime::toInt32(arg(a, 1)));
                 return Value();
             }));
    b.method("getCD", &RoleAttributeData::getCD).method("updateCD", &RoleAttributeData::updateCD);
}

}  // namespace qxgame::data
