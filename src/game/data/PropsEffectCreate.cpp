/*
 * Turns a food effect into its result: healing, damage, diamonds, a permanent attribute rise or a
 * timed buff. useProps() looks up the dish's effect row and hands its id, parameter and timer to
 * matchBuff(), which picks the case and acts mostly through a small helper bound to the hero and
 * its attributes. Buffs are known by name, so the names given to removeBuff() must match those the
 * buffs were added under.
 */
#include "game/data/PropsEffectCreate.hpp"

#include "game/buff/AgainstPoison.hpp"
#include "game/buff/AvoidCactus.hpp"
#include "game/buff/AvoidFire.hpp"
#include "game/buff/AvoidWater.hpp"
#include "game/buff/Carriers.hpp"
#include "game/buff/GBuff.hpp"
#include "game/buff/IgnoreEnemy.hpp"
#include "game/buff/ImpetusBuff.hpp"
#include "game/buff/Revive.hpp"
#include "game/buff/SpeedControl.hpp"
#include "game/data/Game.hpp"
#include "game/data/GameBagData.hpp"
#include "game/data/GameHooks.hpp"
#include "game/data/GameMenuData.hpp"
#include "platform/runtime/Convert.hpp"
#include "qxgame/buff/AttributeChangeBuff.hpp"

namespace game::data {

using platform::runtime::doubleToInt32;
using platform::runtime::toNumber;
using platform::runtime::toString;
using qxgame::buff::AttributeChangeBuff;
using qxgame::buff::BuffRef;
using qxgame::data::RoleAttributeData;

std::shared_ptr<platform::runtime::HostObject> PropsEffectCreate::role() {
    return hooks().heroRole();
}

void PropsEffectCreate::useProps(const std::string& id) {
    Value record = GameMenuData::getEffectData(id);
    if (record.isNull()) return;
    matchBuff(toString(record.get("effectId")), toNumber(record.get("effectParam")),
              toNumber(record.get("timer")));
    // Sounds even when matchBuff() found nothing to do, such as for an unknown effect id.
    hooks().playEffect("12_buff");
}

void PropsEffectCreate::removeBuff(const std::string& buffName) {
    // Drops each buff that carries the name, not just the first; without hero attributes nothing
    // happens.
    if (auto hero = buff::heroAttribute())
        std::erase_if(hero->buffs, [&buffName](auto& b) { return b->targetName() == buffName; });
}

namespace {

// One effect on the hero: its role, its attribute set and the buff rules every effect shares.
struct Effect {
    std::shared_ptr<platform::runtime::HostObject> role;
    std::shared_ptr<RoleAttributeData> attr;
    int32_t seconds;

    // A dish eaten again restarts its buff instead of stacking it.
    void add(std::shared_ptr<BuffRef> b) const { attr->pushBuff(std::move(b), 1, true); }
    template <class T>
    void marker(const char* name) const {
        add(std::make_shared<T>(name, role, seconds));
    }
    void timed(const char* name, const char* key, int32_t amount) const {
        // The buff carries a fresh attribute set with just this key, holding the amount of the
        // change and not the resulting total.
        auto change = std::make_shared<RoleAttributeData>();
        change->setValue(key, amount);
        add(std::make_shared<AttributeChangeBuff>(name, role, seconds, change));
    }
    void permanent(const char* key, int32_t amount) const {
        // setValue() stores a total, so the amount is first added to the figure from ceData().
        attr->setValue(key, attr->ceData().getValue(key) + amount);
    }
    // A timer of -1 makes the change permanent, any other a buff of that name.
    void raise(const char* name, const char* key, int32_t amount, bool isPermanent) const {
        if (isPermanent)
            permanent(key, amount);
        else
            timed(name, key, amount);
    }
    // Raises hpmax and hp by the same amount, hp no higher than the new hpmax.
    void raiseHpmax(int32_t amount, bool isPermanent) const {
        // The raise goes first because the cap below must be the new hpmax: a hero at 100 of 100
        // given 50 ends at 150, but with the old cap would gain no hp.
        raise("hpMaxUp", "hpmax", amount, isPermanent);
        attr->hp(std::min(attr->hp() + amount, attr->hpmax()));
    }
    void heal(int32_t amount) const { attr->hp(std::min(attr->hp() + amount, attr->hpmax())); }
};

int32_t share(double percent, int32_t value) {
    // 20 percent of 250 gives 50.
    return doubleToInt32(percent * value / 100);
}

}  // namespace

void PropsEffectCreate::matchBuff(const std::string& effectId, double effectParam, double timer) {
    // Diamonds go to the bag and need no hero, so this case comes before the hero lookup.
    if (effectId == "23") {
        if (Game::bagData) Game::bagData->addDiamond(doubleToInt32(effectParam));
        return;
    }
    auto hero = role();
    auto attr = buff::attributeOf(hero);
    if (!attr) return;
    Effect e{hero, attr, doubleToInt32(timer)};
    int32_t amount = doubleToInt32(effectParam);
    bool forever = timer == -1;
    // hpmax rises for good with any timer not above 0, the other attributes only with -1: a timer
    // of 0 makes effect "5" permanent but gives effect "1" a buff of 0 seconds.
    bool hpmaxForever = !(timer > 0);

    if (effectId == "1") {
        removeBuff("attckUp");
        e.raise("attckUp", "power", amount, forever);
    } else if (effectId == "2") {
        // The old buff goes first so that the percentage is taken from power without it: with 100
        // power and a running rise of 20, 10 percent is 10, not 12.
        removeBuff("attckUp");
        e.raise("attckUp", "power", share(effectParam, attr->power()), forever);
    } else if (effectId == "3") {
        e.heal(amount);
    } else if (effectId == "4") {
        e.heal(share(effectParam, attr->hpmax()));
    } else if (effectId == "5") {
        // A permanent rise leaves a running "hpMaxUp" alone; only a new timed one replaces it.
        if (!hpmaxForever) removeBuff("hpMaxUp");
        e.raiseHpmax(amount, hpmaxForever);
    } else if (effectId == "6") {
        if (!hpmaxForever) removeBuff("hpMaxUp");
        e.raiseHpmax(share(effectParam, attr->hpmax()), hpmaxForever);
    } else if (effectId == "7") {
        // A permanent rise leaves a running "speedUp" in place and measures with it.
        if (!forever) removeBuff("speedUp");
        e.raise("speedUp", "speed", share(effectParam, attr->speed()), forever);
    } else if (effectId == "8") {
        hooks().hurtHero(amount);
        // The hit may have used up the hero's hp, so hp is read after it.
        if (attr->hp() <= 0) hooks().closeStore();
    } else if (effectId == "9") {
        // Unlike speed and jump, crit loses its running buff even when the new rise is permanent.
        removeBuff("critUp");
        e.raise("critUp", "crit", share(effectParam, attr->crit()), forever);
    } else if (effectId == "10") {
        e.marker<buff::GBuff>("golden");
    } else if (effectId == "11") {
        e.marker<buff::AvoidFire>("avoidfire");
        // Ends a "Fire" buff the hero already carries; effect "16" does the same with
        // "Deceleration".
        removeBuff("Fire");
    } else if (effectId == "12") {
        e.marker<buff::ImpetusBuff>("impetus");
    } else if (effectId == "13") {
        e.marker<buff::AvoidWater>("avoidwater");
    } else if (effectId == "14") {
        e.marker<buff::AgainstPoison>("againstpoison");
    } else if (effectId == "15") {
        e.marker<buff::AvoidCactus>("avoidcactus");
    } else if (effectId == "16") {
        e.marker<buff::SpeedControl>("speedControl");
        removeBuff("Deceleration");
    } else if (effectId == "17") {
        e.marker<buff::Revive>("revive");
    } else if (effectId == "21") {
        if (!forever) removeBuff("jumpUp");
        e.raise("jumpUp", "jump", amount, forever);
    } else if (effectId == "22") {
        e.marker<buff::IgnoreEnemy>("ignoreEnemy");
    }
    // "18", "19" and "20" are the stepping stone, the bridge and the trampoline, placed by their use.
}

}  // namespace game::data
