/*
 * Runs the eggplant boss fight and the monkey's rescue. onInit restores doors, boss and cage from
 * the kill record and story flags; fight then shuts the door and wakes the boss. While the door is
 * shut, onFrame watches for the boss's end and for half health, which starts the pillar cycle.
 * steelMove keeps that cycle going by scheduling itself, and dropPillars plays one round. Delayed
 * work sits in the shared juggler, so its callbacks hold the world and actors weakly.
 */
#include "game/world/EggplantWorld.hpp"

#include <cmath>
#include <memory>
#include <vector>

#include "game/actor/Hazards.hpp"
#include "game/world/BossRules.hpp"
#include "platform/anim/Juggler.hpp"
#include "platform/anim/Tween.hpp"
#include "qxgame/core/PoltCore.hpp"
#include "qxgame/display/Actor.hpp"
#include "qxgame/display/BaseRole.hpp"
#include "qxgame/display/DragonActor.hpp"

namespace game::world {

using platform::anim::Juggler;
using qxgame::core::PoltCore;

namespace {
constexpr double DEG = M_PI / 180;

// Delayed calls lock this pointer first, and do nothing if the world is gone.
std::weak_ptr<EggplantWorld> weakOf(EggplantWorld& w) {
    return std::static_pointer_cast<EggplantWorld>(w.shared_from_this());
}
}  // namespace

EggplantWorld::EggplantWorld(std::string mapName, std::optional<std::string> targetName)
    : GameWorld(std::move(mapName), std::move(targetName)) {}

void EggplantWorld::openCage() {
    if (auto cage = getActorFormName("cage1")) {
        // The same resting pose that saveMonkey's animation ends in: 84 degrees, 80 further along
        // x, y 795.
        cage->setRotation(84 * DEG);
        // A relative shift, unlike the angle and y. In onInit the two ways here exclude each other
        // through saved, so the cage is moved once.
        cage->posx(cage->posx() + 80);
        cage->posy(795);
    }
}

void EggplantWorld::onInit() {
    GameWorld::onInit();
    for (auto* c : {"cage2", "cage3"})
        if (auto cage = getActorFormName(c)) cage->isCanHit(false);
    // Comes before the kill test, because openDoor switches the event off again when the boss is
    // already beaten.
    rules::setEvent(*this, "closeDoorEvent", true);
    auto boss = getRoleFormName(BOSS);
    // A boss beaten lately may still wait to respawn and be absent: its fight is over all the same.
    if (rules::killed(BOSS)) {
        if (boss) {
            boss->ai = false;
            boss->setAlpha(0);
            boss->discarded();
        }
        openDoor();
    } else {
        isLimitProp = true;
    }
    // Until the fight flag exists the boss stands idle; fight turns its AI on.
    if (!PoltCore::hasEvent("与茄子战斗") && boss) boss->ai = false;
    bool saved = PoltCore::hasEvent("救出猴子");
    if (PoltCore::hasEvent("解开猴子铁笼") && !saved) {
        if (auto monkey = getActorFormName("monkey")) monkey->posy(840);
        openCage();
    }
    if (saved) monkeyHide();
}

void EggplantWorld::onFrame() {
    GameWorld::onFrame();
    // With the door open there is no fight to watch, so neither test below runs.
    if (isOpenDoor) return;
    auto boss = getRoleFormName(BOSS);
    // The kill count may come from an earlier fight, so the boss must also be gone from the map
    // before the doors open.
    if (rules::killed(BOSS) && !boss) {
        openDoor();
        return;
    }
    // Dividing by 2.0 keeps the half of an odd maximum: with 101 the limit is 50.5, so 50 health
    // starts the pillars and 51 does not.
    if (!openSteelMove && boss && boss->attribute &&
        boss->attribute->hp() <= boss->attribute->hpmax() / 2.0) {
        // Must be set before the call, as steelMove returns at once without it. It also keeps
        // onFrame from starting a second cycle.
        openSteelMove = true;
        steelMove();
    }
}

void EggplantWorld::fight() {
    closeDoor();
    if (auto boss = getRoleFormName(BOSS)) boss->ai = true;
}

void EggplantWorld::closeDoor() {
    auto boss = getRoleFormName(BOSS_ROLE);
    // Acts only on an open door, so calling it again does not repeat the tween or the hate.
    if (!boss || !isOpenDoor) return;
    rules::setEvent(*this, "closeDoorEvent", false);
    isOpenDoor = false;
    if (auto door = getActorFormName("door1")) Juggler::shared().tween(door, 0.3)->animate("posy", 382);
    boss->hate(role());
}

void EggplantWorld::openDoor() {
    isOpenDoor = true;
    // Keeps the closing event off after the fight, as closeDoor does during it.
    rules::setEvent(*this, "closeDoorEvent", false);
    for (auto* d : {"door1", "door2"})
        if (auto door = getActorFormName(d)) Juggler::shared().tween(door, 0.3)->animate("posy", 222);
}

void EggplantWorld::steelMove() {
    // Ends the cycle: once the boss is gone, the next scheduled call returns here and schedules
    // nothing more.
    if (!openSteelMove || !getRoleFormName(BOSS)) return;
    auto weak = weakOf(*this);
    // Scheduled pillars fall even if the boss dies before they rise.
    Juggler::shared().delayedCall(
        [weak] {
            auto w = weak.lock();
            if (!w) return;
            w->dropPillars(w->steelQueue);
            // Alternates 0 and 1, so the two halves of the pillars take turns.
            w->steelQueue = (w->steelQueue + 1) % 2;
        },
        RISE, this);
    Juggler::shared().delayedCall(
        [weak] {
            if (auto w = weak.lock()) w->steelMove();
        },
        CYCLE, this);
}

void EggplantWorld::dropPillars(int group) {
    auto& j = Juggler::shared();
    // Group 0 takes pillars 1, 3 and 5, group 1 takes 2, 4 and 6.
    for (int i = group + 1; i <= 6; i += 2) {
        auto pillar = std::dynamic_pointer_cast<actor::Steel>(getActorFormName("zhuzi" + std::to_string(i)));
        if (!pillar) continue;
        j.tween(pillar, 0.25)->animate("posy", 256);
        std::weak_ptr<actor::Steel> weak = pillar;
        using Act = void (*)(const std::shared_ptr<actor::Steel>&);
        // act is a plain function pointer, so the steps below can capture nothing and get their
        // pillar as an argument, locked when the delay ends.
        auto later = [this, weak](double at, Act act) {
            Juggler::shared().delayedCall(
                [weak, act] {
                    if (auto p = weak.lock()) act(p);
                },
                at, this);
        };
        // Times from the rise: the drop arms the pillar, which then disarms, hides and returns.
        later(1.5, [](const std::shared_ptr<actor::Steel>& p) {
            // The fall lasts from 1.5 to 1.75 and the pillar can hurt from its start.
            Juggler::shared().tween(p, 0.25)->animate("posy", 512);
            p->openHurt();
        });
        // Disarmed 0.25 after landing, so a pillar at rest soon stops hurting.
        later(2.0, [](const std::shared_ptr<actor::Steel>& p) { p->closeHurt(); });
        // Hidden half a second before resetPos, so it is out of sight when it goes back.
        later(3.0, [](const std::shared_ptr<actor::Steel>& p) { p->setShow(false); });
        later(3.5, [](const std::shared_ptr<actor::Steel>& p) { p->resetPos(); });
    }
}

void EggplantWorld::saveMonkey() {
    // Switched off for the 0.4 of the drop; the first delayed call switches it on again.
    autoOn(false);
    auto& j = Juggler::shared();
    auto monkey = getActorFormName("monkey");
    auto cage = getActorFormName("cage1");
    if (monkey) j.tween(monkey, 0.4)->animate("posy", 833);
    if (cage) j.tween(cage, 0.4)->animate("posy", 833);
    auto weak = weakOf(*this);
    std::weak_ptr<qxgame::display::Actor> weakCage = cage;
    j.delayedCall(
        [weak, weakCage] {
            auto w = weak.lock();
            if (!w) return;
            // Comes before the cage is checked, so it is restored even if the cage is missing.
            w->autoOn(true);
            auto c = weakCage.lock();
            if (!c) return;
            // From y 833 the cage tips to 90 degrees and rises by 45 to 788. The call after it
            // settles the cage at 84 degrees and 788 + 7 = 795, the pose openCage sets directly.
            Juggler::shared()
                .tween(c, 0.4)
                ->animate("rotation", 90 * DEG)
                .animate("posx", c->posx() + 80)
                .animate("posy", c->posy() - 45);
            Juggler::shared().delayedCall(
                [weakCage] {
                    if (auto c = weakCage.lock())
                        Juggler::shared()
                            .tween(c, 0.4)
                            ->animate("rotation", 84 * DEG)
                            .animate("posy", c->posy() + 7);
                },
                0.4, w.get());
        },
        0.4, this);
}

void EggplantWorld::monkeyHide() {
    rules::showActor(*this, "monkey", false);
    openCage();
    openDoor();
}

void EggplantWorld::monkeyAction() {
    auto monkey = getActorFormName("monkey");
    // Nothing is scheduled without the monkey.
    if (!monkey) return;
    if (auto dragon = std::dynamic_pointer_cast<qxgame::display::DragonActor>(monkey))
        dragon->playAction("离开");
    struct Leg {
        double x, y, time;
    };
    static const std::vector<Leg> legs = {
        {2600.85, 840, 0.5},   {2400, 650, 0.3},       {2311.6, 840, 0.3},     {1642.1, 840, 2},
        {1517.9, 699.85, 0.5}, {1384.65, 760.85, 0.5}, {1258.75, 828.85, 0.5}, {104.5, 840, 1}};
    // Each leg starts when the one before it ends: a delay of the legs before it.
    auto& j = Juggler::shared();
    // Running total of the leg times: the first legs start at 0, 0.5, 0.8 and 1.1, and after the
    // eighth it stands at 5.6, when the monkey is hidden.
    double at = 0;
    for (auto& leg : legs) {
        auto t = j.tween(monkey, leg.time);
        t->animate("posx", leg.x).animate("posy", leg.y);
        // All eight tweens are created now on the same actor; without the delay they would pull it
        // to different points at once.
        t->delay = at;
        at += leg.time;
    }
    std::weak_ptr<qxgame::display::Actor> weak = monkey;
    // at now holds the length of the whole path, so changing a leg's time moves the hiding with
    // it.
    j.delayedCall(
        [weak] {
            if (auto m = weak.lock()) m->setShow(false);
        },
        at, this);
}

void EggplantWorld::bind(platform::runtime::Binding<EggplantWorld>& b) {
    b.inherit<GameWorld>();
    b.property("isOpenDoor", &EggplantWorld::isOpenDoor)
        .property("steelQueue", &EggplantWorld::steelQueue)
        .property("openSteelMove", &EggplantWorld::openSteelMove);
    b.method("fight", &EggplantWorld::fight).method("closeDoor", &EggplantWorld::closeDoor);
    b.method("openDoor", &EggplantWorld::openDoor).method("steelMove", &EggplantWorld::steelMove);
    b.method("saveMonkey", &EggplantWorld::saveMonkey).method("monkeyHide", &EggplantWorld::monkeyHide);
    b.method("monkeyAction", &EggplantWorld::monkeyAction);
}

}  // namespace game::world
