/*
 * Stands in for the hero's role, so that effects on it can be checked without a world. HeroScope
 * installs hooks that log each request in calls and, where it matters, apply it to the FakeRole.
 * They look at hero on every call, so a test may remove or swap it midway.
 */
#include "support/game/RoleDoubles.hpp"

#include <algorithm>

#include "game/data/GameHooks.hpp"

namespace testing_support {

std::shared_ptr<FakeRole> FakeRole::hero() {
    auto r = std::make_shared<FakeRole>();
    r->reset();
    return r;
}

// The attribute object is kept and refilled, so pointers to it that were handed out earlier show
// the new numbers.
void FakeRole::reset() {
    invulnerable = false;
    troopid = 1;
    goldenTime = 0;
    auto& a = *attribute;
    a.buffs.clear();
    a.hpmax(100);
    a.hp(60);
    a.setValue("power", 10);
    a.setValue("speed", 4);
    a.setValue("crit", 10);
    a.setValue("jump", 20);
    a.setValue("gravity", 100);
}

static std::string num(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

HeroScope::HeroScope() {
    auto& h = game::data::hooks();
    h.heroRole = [this] { return std::static_pointer_cast<platform::runtime::HostObject>(hero); };
    // Another kind of role gives null here, whereas the hurtNumber and goldenTime hooks cast by
    // reference and throw std::bad_cast.
    h.attributeOf = [](const platform::runtime::HostObject& role) {
        auto* r = dynamic_cast<const FakeRole*>(&role);
        return r ? r->attribute : nullptr;
    };
    // The request is logged even when the hero is gone or invulnerable. From 60, a hurt of 10
    // leaves 50; an invulnerable hero stays at 60.
    h.hurtHero = [this](int32_t n) {
        calls.push_back("hurt " + std::to_string(n));
        if (hero && !hero->invulnerable) hero->attribute->hp(hero->attribute->hp() - n);
    };
    // The raise goes into the log and changes nothing on the role.
    h.hurtNumber = [this](platform::runtime::HostObject& role, int32_t n, double raise) {
        calls.push_back("hurtNumber " + std::to_string(n) + " +" + num(raise));
        auto& r = dynamic_cast<FakeRole&>(role);
        if (!r.invulnerable) r.attribute->hp(r.attribute->hp() - n);
    };
    h.goldenTime = [this](platform::runtime::HostObject& role, int32_t s) {
        calls.push_back("golden " + std::to_string(s));
        dynamic_cast<FakeRole&>(role).goldenTime = s;
    };
    h.heroTroopId = [this](int32_t id) {
        calls.push_back("troopid " + std::to_string(id));
        if (hero) hero->troopid = id;
    };
    h.updateAttackUp = [this] { calls.push_back("updateAttackUp"); };
    h.closeStore = [this] { calls.push_back("closeStore"); };
}

void HeroScope::removeHero() {
    hero = nullptr;
}

// Matches whole lines, unlike RecordingScene::count, which matches a prefix.
int HeroScope::count(const std::string& line) const {
    return static_cast<int>(std::count(calls.begin(), calls.end(), line));
}

}  // namespace testing_support
