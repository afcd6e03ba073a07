/*
 * Checks role attributes that start from the fight table: base values, growth by experience, timed
 * buffs, cooldowns and drop lists. The fixture registers the XML tables on fake assets and then
 * loads them, so a RoleAttributeData built from a role id finds its row. Time is simulated by
 * calling onBuffFrame or updateAllCD directly, one call per step. Drop counts are kept by DataCore
 * rather than by the role, so they carry over from one getProps call to the next.
 */
#include <gtest/gtest.h>

#include "platform/runtime/Random.hpp"
#include "qxgame/data/GameEXPData.hpp"
#include "qxgame/data/GameFightData.hpp"
#include "qxgame/data/RoleAttributeData.hpp"
#include "support/platform/Support.hpp"
#include "support/qxgame/FakeAssets.hpp"

using namespace qxgame::data;
using qxgame::core::DataCore;

namespace {
// Member order matters: scope is built from dir.path(), so dir has to be constructed first and
// outlive it. The XML files are registered before initData runs, as that call loads the tables
// from them.
struct Attributes : ::testing::Test {
    testing_support::TempDir dir;
    testing_support::DataCoreScope scope{dir.path()};
    Attributes() {
        scope.assets->addXmlFile("data/fight.xml");
        scope.assets->addXmlFile("data/propsdata.xml");
        scope.initData();
    }
};

class Marker : public qxgame::buff::BuffRef {
public:
    using BuffRef::BuffRef;
    int acted = 0;
    int32_t bonus = 0;
    // Runs the base action first so the buff keeps its normal behaviour, then counts the call.
    void action() override {
        BuffRef::action();
        ++acted;
    }
    // Answers for "power" alone, so a bonus leaking into another attribute would show up as a
    // wrong value there.
    int32_t getAttributeBonus(const std::string& n) override { return n == "power" ? bonus : 0; }
};
}  // namespace

TEST_F(Attributes, FillFromTheFightTable) {
    RoleAttributeData g("gqq1");
    EXPECT_EQ(g.roleName, "甘丘丘");
    EXPECT_EQ(g.lv(), 1);
    EXPECT_EQ(g.hp(), 55);
    EXPECT_EQ(g.hpmax(), 55);
    EXPECT_EQ(g.power(), 5);
    EXPECT_EQ(g.speed(), 4);
    EXPECT_EQ(g.jump(), 20);
    EXPECT_EQ(g.beatBack(), 0);
    EXPECT_EQ(g.ceData().getValue("maxBeatBack"), 0);
    EXPECT_EQ(g.crit(), 10);
    EXPECT_EQ(g.critHurt(), 150);
    EXPECT_EQ(g.growth(), 50);
    EXPECT_EQ(g.fight(), 6);
    EXPECT_EQ(RoleAttributeData("shrimp").hp(), 82);
    EXPECT_EQ(RoleAttributeData("octopus").jump(), 0);

    RoleAttributeData change;  // no role id: everything 0, level 40
    EXPECT_EQ(change.hp(), 0);
    EXPECT_EQ(change.lv(), 40);
    RoleAttributeData unknown("nobody");
    EXPECT_EQ(unknown.roleName, "");
    EXPECT_EQ(unknown.hp(), 50);
    EXPECT_TRUE(DataCore::fightData->hasData("tofu_small"));  // through "contains"
    EXPECT_FALSE(DataCore::fightData->hasData("nobody"));
}

TEST_F(Attributes, LevelsFromExperience) {
    struct Case {
        // Pairs sit on both sides of a threshold: 299 is still level 1 and 300 is level 2, so
        // reaching the threshold exactly is enough.
        int32_t exp, lv;
    } cases[] = {{0, 1}, {299, 1}, {300, 2}, {899, 2}, {900, 3}, {2100, 4}, {2975700, 40}};
    for (auto c : cases) EXPECT_EQ(GameEXPData::lv(c.exp, 50), c.lv) << c.exp;
    EXPECT_EQ(GameEXPData::getMaxExp(50), 3210000);

    RoleAttributeData g("gqq1");
    int levelCalls = 0;
    g.onUpdateLevel = [&] { ++levelCalls; };
    g.hp(30);
    g.exp(100);
    EXPECT_EQ(levelCalls, 0);
    g.exp(300);  // level 2: hp factor 1 gives 70 at level 2, current hp stays
    EXPECT_EQ(levelCalls, 1);
    EXPECT_EQ(g.hpmax(), 70);
    EXPECT_EQ(g.hp(), 30);
    // exp() sets a total and clamps it to 0..getMaxExp. The role's growth is 50, so 5000000
    // becomes 3210000, and -5 becomes 0 instead of being subtracted.
    g.exp(5000000);
    EXPECT_EQ(g.exp(), 3210000);
    EXPECT_EQ(g.hpmax(), 8050);
    g.exp(-5);
    EXPECT_EQ(g.exp(), 0);
}

TEST_F(Attributes, BuffsTickStackAndAddBonuses) {
    RoleAttributeData g("gqq1");
    auto b = std::make_shared<Marker>("m", std::weak_ptr<platform::runtime::HostObject>(), 3);
    b->bonus = 7;
    g.pushBuff(b, 1);
    // The bonus is added when the value is read: 5 from the table plus 7 from the buff gives 12,
    // while the stored value stays 5.
    EXPECT_EQ(g.power(), 12);
    EXPECT_EQ(g.ceData().getValue("power"), 5);
    auto second = std::make_shared<Marker>("m", std::weak_ptr<platform::runtime::HostObject>(), 10);
    g.pushBuff(second, 1);  // refused: the first keeps running
    EXPECT_EQ(g.buffs.size(), 1u);
    for (int i = 0; i < 3; ++i) g.onBuffFrame();
    EXPECT_EQ(b->acted, 3);
    EXPECT_TRUE(g.buffs.empty());

    g.pushBuff(std::make_shared<Marker>("p", std::weak_ptr<platform::runtime::HostObject>(), -1), 1);
    // A duration of -1 does not run out, so the buff is still there after five steps.
    for (int i = 0; i < 5; ++i) g.onBuffFrame();
    EXPECT_EQ(g.getBuffCount("p"), 1);
    auto replacement = std::make_shared<Marker>("p", std::weak_ptr<platform::runtime::HostObject>(), 0);
    // The third argument replaces the running buff of the same name. Had the endless "p" stayed,
    // the list could not be empty after the next step.
    g.pushBuff(replacement, 1, true);
    EXPECT_EQ(g.buffs.back(), replacement);
    g.onBuffFrame();  // a buff of 0 seconds acts once
    EXPECT_EQ(replacement->acted, 1);
    EXPECT_TRUE(g.buffs.empty());
    EXPECT_NE(g.hasBuff<Marker>(), replacement);
}

TEST_F(Attributes, Cooldowns) {
    RoleAttributeData g("gqq1");
    // Seconds become steps at 60 per second: 1.5 gives 90. One update plus 89 more reaches 0, and
    // the maximum stays 90 for later reads.
    g.updateCD("普通攻击", 1.5);
    EXPECT_EQ(g.getCD("普通攻击"), 90);
    g.updateAllCD();
    EXPECT_EQ(g.getCD("普通攻击"), 89);
    for (int i = 0; i < 89; ++i) g.updateAllCD();
    EXPECT_EQ(g.getCD("普通攻击"), 0);
    EXPECT_EQ(g.getMaxCD("普通攻击"), 90);
    // A cooldown of 900 is stored as 54000 steps and is not counted down, so ten updates leave it
    // unchanged.
    g.updateCD("大招", 900);
    for (int i = 0; i < 10; ++i) g.updateAllCD();
    EXPECT_EQ(g.getCD("大招"), 54000);
}

TEST_F(Attributes, DropListHonoursMostAndGold) {
    RoleAttributeData tofu("tofu1");
    // A fixed seed makes the random drops the same on each run.
    platform::runtime::Random::seed(7);
    auto drops = DataCore::fightData->getProps(tofu, nullptr);
    ASSERT_TRUE(drops);
    ASSERT_GE(drops->size(), 2u);
    EXPECT_EQ((*drops)[0], "6001");
    EXPECT_EQ((*drops)[1], "6002");
    DataCore::statisticalProps("6002");
    DataCore::statisticalProps("6002");  // "most" is 2: no more of it drops
    for (int i = 0; i < 20; ++i) {
        auto again = DataCore::fightData->getProps(tofu, nullptr);
        EXPECT_EQ(std::count(again->begin(), again->end(), "6002"), 0);
    }
    GameFightData none(nullptr);
    EXPECT_FALSE(none.getProps(tofu, nullptr));
}
