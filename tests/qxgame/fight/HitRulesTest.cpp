#include <gtest/gtest.h>

#include "platform/runtime/Random.hpp"
#include "qxgame/data/BeHitData.hpp"
#include "qxgame/data/RoleAttributeData.hpp"

using qxgame::data::BeHitData;
using qxgame::data::RoleAttributeData;

namespace {

RoleAttributeData set(std::initializer_list<std::pair<const char*, int>> values) {
    RoleAttributeData a;
    for (auto& [k, v] : values) a.setValue(k, v);
    return a;
}

TEST(HitRules, ChanceIsShootingMinusDodgeWithAFloorOfThree) {
    struct Case {
        int shooting, dodge, chance;
    } cases[] = {{100, 0, 100}, {90, 30, 60}, {10, 7, 3}, {10, 8, 3}, {0, 50, 3}, {4, 0, 4}};
    for (auto& c : cases)
        EXPECT_EQ(BeHitData::hitChance(c.shooting, c.dodge), c.chance) << c.shooting << " " << c.dodge;
}

TEST(HitRules, DamageOnFixedDraws) {
    // factor 0.9 is the draw 0.5; a critical roll of 0 never crits, 0.99 crits from crit 2 up.
    struct Case {
        int power, magic, armorDefense, magicDefense;
        double armorScale, magicScale;
        int crit, critHurt;
        double critRoll;
        int hurt;
        bool isCrit;
    } cases[] = {
        {100, 0, 500, 0, 1, 0, 0, 150, 0, 46, false},      // 90, halved to 45, plus 1
        {100, 0, 1000, 0, 1, 0, 0, 150, 0, 1, false},      // full armour lets nothing through
        {100, 0, 1500, 0, 1, 0, 0, 150, 0, 1, false},      // more than full: still 1
        {100, 0, 500, 0, 1, 0, 100, 150, 0.99, 69, true},  // 46 critical at 150 %
        {100, 0, 0, 0, 1, 0, 1, 150, 0.99, 91, false},     // crit 1: above 0.99 is needed
        {100, 80, 0, 250, 1, 0.5, 0, 100, 0, 118, false},  // 90 + trunc(36 * 0.75) = 27
        {100, 80, 0, 0, 0, 1, 0, 100, 0, 73, false},       // magic only
        {100, 80, 0, 0, -1, 0, 0, 100, 0, 1, false},       // negative scales count nothing
    };
    for (auto& c : cases) {
        auto attacker =
            set({{"power", c.power}, {"magic", c.magic}, {"crit", c.crit}, {"critHurt", c.critHurt}});
        auto victim = set({{"armorDefense", c.armorDefense}, {"magicDefense", c.magicDefense}});
        bool crit = !c.isCrit;
        EXPECT_EQ(BeHitData::hurtFor(&attacker, victim, c.armorScale, c.magicScale, 0.9, c.critRoll, crit),
                  c.hurt)
            << c.power << " " << c.armorDefense << " " << c.critRoll;
        EXPECT_EQ(crit, c.isCrit);
    }
    // Not-a-number scales (an effect without damage keys) deal the bare 1.
    auto attacker = set({{"power", 100}});
    bool crit = false;
    EXPECT_EQ(BeHitData::hurtFor(&attacker, RoleAttributeData(), NAN, NAN, 0.9, 0, crit), 1);
}

TEST(HitRules, RecordWithoutAttackerDealsOnlyItsFixedDamage) {
    BeHitData h;
    RoleAttributeData victim;
    EXPECT_TRUE(h.isNoRole());
    EXPECT_EQ(h.getHurt(victim), 0);
    h.lockHurt = 7;
    h.isCrit = true;
    EXPECT_EQ(h.getHurt(victim), 7);
    EXPECT_FALSE(h.isCrit);  // a fixed amount is never a critical roll
    // Both scales 0 count as a full physical hit, and the record keeps that.
    h.lockHurt = 0;
    h.armorScale = 0;
    h.getHurt(victim);
    EXPECT_EQ(h.armorScale, 1);
}

}  // namespace
