/*
 * These tests feed food effects and dish ids through PropsEffectCreate to a fake hero, then read
 * back three things: the hero's attribute values, the names in its buff list and the calls its
 * double recorded. Time passes only when a test ticks the buff list by hand, so a timer is a
 * number of ticks and no clock is involved. A few tests push buffs straight onto a role to see how
 * immunity, slowing, burning and the skin bonus act on each other. The hero, its buffs and the
 * recorded calls last for a whole test, so a step has to clear them before it can be checked
 * alone.
 */
#include <gtest/gtest.h>

#include "game/buff/AgainstPoison.hpp"
#include "game/buff/AvoidCactus.hpp"
#include "game/buff/AvoidFire.hpp"
#include "game/buff/AvoidWater.hpp"
#include "game/buff/Deceleration.hpp"
#include "game/buff/Fire.hpp"
#include "game/buff/GBuff.hpp"
#include "game/buff/IgnoreEnemy.hpp"
#include "game/buff/ImpetusBuff.hpp"
#include "game/buff/Revive.hpp"
#include "game/buff/SkinAttrData.hpp"
#include "game/buff/SpeedControl.hpp"
#include "game/data/Game.hpp"
#include "game/data/GameBagData.hpp"
#include "game/data/GameMenuData.hpp"
#include "game/data/PropsEffectCreate.hpp"
#include "qxgame/buff/AttributeChangeBuff.hpp"
#include "qxgame/core/DataCore.hpp"
#include "support/game/GameDoubles.hpp"
#include "support/game/RoleDoubles.hpp"
#include "support/platform/Support.hpp"

using namespace game::data;
using game::buff::SkinAttrData;
using qxgame::buff::AttributeChangeBuff;
using qxgame::buff::BuffRef;
using qxgame::data::RoleAttributeData;

namespace {
// Member order matters: the game scope takes the temp directory's path, and attr is a reference
// taken from the hero once. The tests go on using attr after hero->reset(), so they count on the
// role keeping the same attribute object.
struct Buffs : ::testing::Test {
    testing_support::TempDir dir;
    testing_support::GameScope game{dir.path()};
    testing_support::HeroScope heroScope;
    std::shared_ptr<testing_support::FakeRole> hero = heroScope.hero;
    RoleAttributeData& attr = *hero->attribute;
    Buffs() {
        game.data.assets->addXmlFile("books/foodEffect.xml");
        game.init();
    }
    // The hero's current values, bonuses included.
    std::string values() const {
        // All six values go into one string, so an effect that also changes an attribute it should
        // leave alone fails the same comparison.
        return "power " + std::to_string(attr.power()) + ", hpmax " + std::to_string(attr.hpmax()) + ", hp " +
               std::to_string(attr.hp()) + ", speed " + std::to_string(attr.speed()) + ", crit " +
               std::to_string(attr.crit()) + ", jump " + std::to_string(attr.jump());
    }
    // Names come in list order, each followed by a space. An empty list therefore gives "" and one
    // buff gives "golden ", and a buff held twice would show twice.
    std::string buffNames() const {
        std::string out;
        for (auto& b : attr.buffs) out += b->targetName() + " ";
        return out;
    }
    void tick(int n = 1) {
        for (int i = 0; i < n; ++i) attr.onBuffFrame();
    }
};

// Matches T and classes derived from it, and gives false for a null pointer. Each instantiation
// has the signature of Check, so the case table can hold it as a plain function pointer.
template <class T>
bool is(const std::shared_ptr<BuffRef>& b) {
    return dynamic_cast<T*>(b.get()) != nullptr;
}
}  // namespace

// Runs each row on a freshly reset hero: the effect is applied, the values and the buff are
// compared, and then the buff is ticked to its end.
TEST_F(Buffs, EveryEffectIdOnTheHero) {
    const std::string start = "power 10, hpmax 100, hp 60, speed 4, crit 10, jump 20";
    using Check = bool (*)(const std::shared_ptr<BuffRef>&);
    struct Case {
        std::string id;
        double param, timer;
        std::string after;           // the hero's values right after
        std::string buff;            // "" when none is added
        Check kind = nullptr;        // the buff's class
        std::string afterBuff = "";  // the values once the buff ran out; "" for a permanent or no buff
        std::string perTick = "";    // what the buff does on each tick
    };
    // Effects 2, 7 and 9 take param as a percentage: 20 percent of power 10 gives 12, and 55
    // percent gives 15.5, shown as 15. Effect 1 adds param as it is. Effects 5 and 6 raise hp
    // together with hpmax, and hp isn't taken back when a timed one ends: after 50 it stays at 110
    // over an hpmax of 100 again.
    std::vector<Case> cases = {
        {"1", 1, -1, "power 11, hpmax 100, hp 60, speed 4, crit 10, jump 20", ""},
        {"1", 5, 3, "power 15, hpmax 100, hp 60, speed 4, crit 10, jump 20", "attckUp",
         is<AttributeChangeBuff>, start},
        {"2", 20, 3, "power 12, hpmax 100, hp 60, speed 4, crit 10, jump 20", "attckUp",
         is<AttributeChangeBuff>, start},
        {"2", 55, -1, "power 15, hpmax 100, hp 60, speed 4, crit 10, jump 20", ""},
        {"3", 30, 0, "power 10, hpmax 100, hp 90, speed 4, crit 10, jump 20", ""},
        {"3", 50, 9, "power 10, hpmax 100, hp 100, speed 4, crit 10, jump 20", ""},  // capped, timer ignored
        {"4", 30, 0, "power 10, hpmax 100, hp 90, speed 4, crit 10, jump 20", ""},
        {"4", 100, 0, "power 10, hpmax 100, hp 100, speed 4, crit 10, jump 20", ""},
        {"5", 10, -1, "power 10, hpmax 110, hp 70, speed 4, crit 10, jump 20", ""},
        {"5", 10, 0, "power 10, hpmax 110, hp 70, speed 4, crit 10, jump 20", ""},  // 0 is permanent too
        {"5", 50, 3, "power 10, hpmax 150, hp 110, speed 4, crit 10, jump 20", "hpMaxUp",
         is<AttributeChangeBuff>, "power 10, hpmax 100, hp 110, speed 4, crit 10, jump 20"},
        {"6", 30, 3, "power 10, hpmax 130, hp 90, speed 4, crit 10, jump 20", "hpMaxUp",
         is<AttributeChangeBuff>, "power 10, hpmax 100, hp 90, speed 4, crit 10, jump 20"},
        {"6", 50, -1, "power 10, hpmax 150, hp 110, speed 4, crit 10, jump 20", ""},
        {"7", 25, 3, "power 10, hpmax 100, hp 60, speed 5, crit 10, jump 20", "speedUp",
         is<AttributeChangeBuff>, start},
        {"7", 50, -1, "power 10, hpmax 100, hp 60, speed 6, crit 10, jump 20", ""},
        {"8", 25, 0, "power 10, hpmax 100, hp 35, speed 4, crit 10, jump 20", ""},
        {"9", 100, 3, "power 10, hpmax 100, hp 60, speed 4, crit 20, jump 20", "critUp",
         is<AttributeChangeBuff>, start},
        {"9", 50, -1, "power 10, hpmax 100, hp 60, speed 4, crit 15, jump 20", ""},
        {"10", 0, 3, start, "golden", is<game::buff::GBuff>, start, "golden 2"},
        {"11", 0, 3, start, "avoidfire", is<game::buff::AvoidFire>, start},
        {"12", 0, 3, start, "impetus", is<game::buff::ImpetusBuff>, start},
        {"13", 0, 3, start, "avoidwater", is<game::buff::AvoidWater>, start},
        {"14", 0, 3, start, "againstpoison", is<game::buff::AgainstPoison>, start},
        {"15", 0, 3, start, "avoidcactus", is<game::buff::AvoidCactus>, start},
        {"16", 0, 3, start, "speedControl", is<game::buff::SpeedControl>, start},
        {"17", 0, -1, start, "revive", is<game::buff::Revive>, ""},
        {"18", 5, 3, start, ""},
        {"19", 5, 3, start, ""},
        {"20", 5, 3, start, ""},
        {"21", 1, 3, "power 10, hpmax 100, hp 60, speed 4, crit 10, jump 21", "jumpUp",
         is<AttributeChangeBuff>, start},
        {"21", 2, -1, "power 10, hpmax 100, hp 60, speed 4, crit 10, jump 22", ""},
        {"22", 0, 3, start, "ignoreEnemy", is<game::buff::IgnoreEnemy>, start, "troopid -1"},
        {"23", 10, 0, start, ""},
        {"", 10, 3, start, ""},
        {"24", 10, 3, start, ""},
    };
    // The trace names id, param and timer, because several ids have more than one row.
    for (auto& c : cases) {
        SCOPED_TRACE("effect " + c.id + " " + std::to_string(c.param) + " " + std::to_string(c.timer));
        hero->reset();
        heroScope.calls.clear();
        // Diamonds lie in the bag, which resetting the hero doesn't touch, so the gain is measured
        // as a difference.
        int diamonds = Game::bagData->diamondNum();

        PropsEffectCreate::matchBuff(c.id, c.param, c.timer);
        EXPECT_EQ(values(), c.after);
        // Effect 23 pays its param in diamonds, 10 in its row; every other row must leave the
        // purse alone.
        EXPECT_EQ(Game::bagData->diamondNum() - diamonds, c.id == "23" ? 10 : 0);
        // Instant and permanent changes go straight into the values and leave nothing in the list
        // to tick.
        if (c.buff.empty()) {
            EXPECT_EQ(buffNames(), "");
            continue;
        }
        // An assertion that stops the test, since the next line indexes the first buff.
        ASSERT_EQ(buffNames(), c.buff + " ");
        EXPECT_TRUE(c.kind(attr.buffs[0]));
        if (c.afterBuff.empty()) {  // permanent: never runs out
            tick(100);
            EXPECT_EQ(buffNames(), c.buff + " ");
            continue;
        }
        // Acts on each of its N ticks and is gone after the last.
        tick(2);
        // Each timed row with a buff runs for 3 ticks, so after two the buff and its bonus must
        // both still be whole.
        EXPECT_EQ(buffNames(), c.buff + " ");
        EXPECT_EQ(values(), c.after);
        tick();
        EXPECT_EQ(buffNames(), "");
        EXPECT_EQ(values(), c.afterBuff);
        if (!c.perTick.empty()) {
            // The recorded calls were cleared before the effect was applied, so 3 means one call
            // for each tick and none extra at the start or the end.
            EXPECT_EQ(heroScope.count(c.perTick), 3);
        }
    }
}

// Damage far above the 60 hp stops at 0 and is followed by closing the store. An invulnerable hero
// still gets the hurt call, but hp stays and the store isn't closed, so closing depends on what
// the hurt did, not on its being sent.
TEST_F(Buffs, TheHarmfulDishAndItsOutcomes) {
    PropsEffectCreate::matchBuff("8", 10000, 0);
    EXPECT_EQ(attr.hp(), 0);
    EXPECT_EQ(heroScope.calls, (std::vector<std::string>{"hurt 10000", "closeStore"}));

    hero->reset();
    hero->invulnerable = true;
    heroScope.calls.clear();
    PropsEffectCreate::matchBuff("8", 10000, 0);
    EXPECT_EQ(attr.hp(), 60);
    EXPECT_EQ(heroScope.calls, (std::vector<std::string>{"hurt 10000"}));
}

TEST_F(Buffs, EatingAgainRestartsReplacesOrEnds) {
    // A permanent power dish ends the running timed one.
    PropsEffectCreate::useProps("4008");
    EXPECT_EQ(attr.power(), 12);
    // The timed bonus of 2 goes first and the permanent 1 is added to the bare 10, giving 11 and
    // not 13.
    PropsEffectCreate::useProps("4021");
    EXPECT_EQ(buffNames(), "");
    EXPECT_EQ(attr.power(), 11);
    // ceData holds 11 as well, so the permanent gain was written there and isn't carried by a
    // buff.
    EXPECT_EQ(attr.ceData().getValue("power"), 11);

    // A second speed dish is measured without the first and restarts its time.
    attr.setValue("speed", 8);
    PropsEffectCreate::useProps("4002");
    tick(30);
    PropsEffectCreate::useProps("4002");
    EXPECT_EQ(buffNames(), "speedUp ");
    // The bonus is worked out from 8 both times, so it is 2 again and the speed stays at 10 and
    // doesn't climb to 12.
    EXPECT_EQ(attr.speed(), 10);
    // 30 ticks had already passed on the first dish, so a full 60 shows that the count began anew.
    EXPECT_EQ(attr.buffs[0]->currentTime(), 60);

    // One revive covers one death, however many were eaten.
    PropsEffectCreate::useProps("4013");
    PropsEffectCreate::useProps("4013");
    EXPECT_EQ(attr.getBuffCount("revive"), 1);

    // Fire immunity puts out the burning; slowing immunity ends the slowing.
    attr.pushBuff(std::make_shared<game::buff::Fire>("Fire", hero, 5, 30), 1);
    // Both harmful buffs are pushed directly. No tick runs before the checks below, so the
    // immunities have to end them at the moment they are gained.
    attr.pushBuff(std::make_shared<game::buff::Deceleration>("Deceleration", hero, 5), 1);
    PropsEffectCreate::useProps("4020");
    PropsEffectCreate::matchBuff("16", 0, 60);
    EXPECT_EQ(attr.getBuffCount("Fire"), 0);
    EXPECT_EQ(attr.getBuffCount("Deceleration"), 0);
    // The survivors keep the order in which they were gained.
    EXPECT_EQ(buffNames(), "speedUp revive avoidfire speedControl ");

    PropsEffectCreate::removeBuff("revive");
    EXPECT_EQ(attr.getBuffCount("revive"), 0);

    // Every dish plays the buff sound, even one whose effect does nothing; an id without a row is silent.
    game.scene.sounds.clear();
    PropsEffectCreate::useProps("4099");
    PropsEffectCreate::useProps("4024");
    PropsEffectCreate::useProps("4777");
    // Two sounds for three calls: 4777 is the id without a row.
    EXPECT_EQ(game.scene.sounds, (std::vector<std::string>{"12_buff", "12_buff"}));
}

// The fixture's own pointer keeps the role alive after removeHero, so attr can still be read. One
// effect that would change a value and one that would add a buff are tried, and neither may reach
// the former hero.
TEST_F(Buffs, WithoutAHeroDishesDoNothing) {
    heroScope.removeHero();
    PropsEffectCreate::matchBuff("1", 5, -1);
    PropsEffectCreate::matchBuff("17", 0, -1);
    EXPECT_EQ(attr.ceData().getValue("power"), 10);
    EXPECT_TRUE(attr.buffs.empty());
    EXPECT_FALSE(PropsEffectCreate::role());
}

TEST_F(Buffs, BurningSlowingAndTheSkin) {
    // A second role with attributes of its own, so effects on it can be told apart from those on
    // the hero.
    auto monster = testing_support::FakeRole::hero();
    auto& m = *monster->attribute;

    // Burning takes a tenth of the attacker's power each tick, unless the carrier is immune.
    m.pushBuff(std::make_shared<game::buff::Fire>("Fire", monster, 2, 37), 1);
    m.onBuffFrame();
    m.onBuffFrame();
    EXPECT_EQ(heroScope.calls, (std::vector<std::string>{"hurtNumber 3 +45", "hurtNumber 3 +45"}));
    // A tenth of 37 is cut to 3, and two ticks take 6 from the starting 60. The fire lasted 2
    // ticks, so the list is empty afterwards.
    EXPECT_EQ(m.hp(), 54);
    EXPECT_TRUE(m.buffs.empty());
    m.pushBuff(std::make_shared<game::buff::AvoidFire>("avoidfire", monster, -1), 1);
    m.pushBuff(std::make_shared<game::buff::Fire>("Fire", monster, 2, 37), 1);
    m.onBuffFrame();
    EXPECT_EQ(m.hp(), 54);

    // Slowing counts on speed alone, and not while the hero is immune, whoever carries it.
    m.pushBuff(std::make_shared<game::buff::Deceleration>("Deceleration", monster, 5), 1);
    EXPECT_EQ(m.speed(), 2);
    EXPECT_EQ(m.power(), 10);
    attr.pushBuff(std::make_shared<game::buff::SpeedControl>("speedControl", hero, 5), 1);
    // The immunity was pushed on the hero, not on the monster, yet the monster's speed is back
    // from 2 to 4 without a tick.
    EXPECT_EQ(m.speed(), 4);

    // The skin bonus by the skin worn, measured without itself.
    auto skin = std::make_shared<SkinAttrData>(hero);
    EXPECT_EQ(skin->targetName(), "skin_buff");
    // A time of -1 marks a buff that doesn't run out.
    EXPECT_EQ(skin->currentTime(), -1);
    attr.pushBuff(skin, 1);
    struct Case {
        int32_t skin;
        std::string values;
    };
    // The rows share one buff and no reset comes between them, so each also proves that the
    // previous skin's bonus is gone: jump is 22 with skin 1 and 20 again with skin 2. Skin 3
    // raises hpmax but leaves hp at 60, unlike the dishes that raise both. Skins 0 and 5 give
    // nothing.
    for (auto& c : std::vector<Case>{{0, "power 10, hpmax 100, hp 60, speed 4, crit 10, jump 20"},
                                     {1, "power 10, hpmax 100, hp 60, speed 4, crit 10, jump 22"},
                                     {2, "power 12, hpmax 100, hp 60, speed 4, crit 10, jump 20"},
                                     {3, "power 10, hpmax 130, hp 60, speed 4, crit 10, jump 20"},
                                     {4, "power 10, hpmax 100, hp 60, speed 4, crit 25, jump 20"},
                                     {5, "power 10, hpmax 100, hp 60, speed 4, crit 10, jump 20"}}) {
        // Changing the skin only sets which one is worn; the test calls update() before it expects
        // the new bonus.
        Game::gqqSkin(c.skin);
        skin->update();
        skin->update();  // a second refresh does not feed on the first
        EXPECT_EQ(values(), c.values) << c.skin;
    }
    EXPECT_EQ(attr.gravity(), 100);  // the change set's own gravity never counts
}
