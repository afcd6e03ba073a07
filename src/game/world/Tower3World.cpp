/*
 * Drives the map as a sequence of story flags: onInit rebuilds the door, the boss and the events
 * from them, and the script operations set them as the story moves on. openView trades the
 * fragments for the jigsaw, callMooncake reveals the boss, and onFrame watches for the finished
 * task. Delayed steps go through the shared juggler with this world as their owner and hold only
 * weak pointers, so they never keep the world or its actors alive.
 */
#include "game/world/Tower3World.hpp"

#include <functional>
#include <sstream>

#include "game/actor/ObjectHelpers.hpp"
#include "game/data/Game.hpp"
#include "game/data/GameBagData.hpp"
#include "game/data/GameServices.hpp"
#include "game/view/ViewInclude.hpp"
#include "platform/anim/Juggler.hpp"
#include "platform/anim/Tween.hpp"
#include "platform/display/Particles.hpp"
#include "platform/runtime/Convert.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/core/PoltCore.hpp"
#include "qxgame/core/SceneCore.hpp"
#include "qxgame/display/Actor.hpp"
#include "qxgame/display/BaseRole.hpp"
#include "qxgame/display/EventDisplay.hpp"
#include "qxgame/ui/BaseUiEffect.hpp"

namespace game::world {

using data::Game;
using platform::anim::Juggler;
using platform::runtime::Args;
using platform::runtime::Value;
using qxgame::core::DataCore;
using qxgame::core::PoltCore;

namespace {
// hasGain needs all five in the bag, and openView takes one of each.
const char* const FRAGMENTS[] = {"6031", "6032", "6033", "6034", "6035"};
}

Tower3World::Tower3World(std::string mapName, std::optional<std::string> targetName)
    : GameWorld(std::move(mapName), std::move(targetName)) {}

void Tower3World::setEvent(const std::string& name, bool on) const {
    if (auto e = getEventFormName(name)) e->available(on);
}

// Three settings change together: a hidden boss has no AI, alpha 0 and troopid 1, a shown one has
// AI, alpha 1 and troopid 0. callMooncake restores only the last two, so there the AI waits for
// onAI.
void Tower3World::showBoss(bool on) {
    auto boss = getRoleFormName(BOSS);
    if (!boss) return;
    boss->ai = on;
    boss->setAlpha(on ? 1 : 0);
    boss->troopid = on ? 0 : 1;
}

void Tower3World::onInit() {
    GameWorld::onInit();
    PoltCore::addEvent("食谱不出现");
    if (auto egg = getActorFormName("egg2")) egg->setShow(false);
    bool beaten = Game::killData && Game::killData->getCount(BOSS) > 0;
    // With the jigsaw solved, an unbeaten boss keeps the door shut and a beaten one is discarded.
    // A missing killData counts as unbeaten.
    if (PoltCore::hasEvent("完成拼图")) {
        if (!beaten)
            lockDoor(false);
        else if (auto boss = getRoleFormName(BOSS))
            boss->discarded();
    } else {
        PoltCore::addEvent("食谱不出现");
        setEvent("event_t3", false);
        // The flag means the fragments were already taken, so this call only brings the jigsaw
        // back and takes nothing again.
        if (PoltCore::hasEvent("显示碎片")) openView();
    }
    if (PoltCore::hasEvent("召唤月饼")) {
        isLimitProp = true;
        showBoss(true);
    } else {
        showBoss(false);
    }
    // An unfinished fight shuts the door on every entry, until onFrame removes the flag.
    if (PoltCore::hasEvent("bossFight")) lockDoor(false);
}

void Tower3World::onFrame() {
    GameWorld::onFrame();
    // The recipe bobs between y 715 and 730. At 0.25 a frame, the 15 pixels take 60 frames down
    // and 60 back up.
    if (auto recipe = getActorFormName("46265")) {
        if (isMoveShipu) {
            recipe->setY(recipe->y() + 0.25);
            if (recipe->y() >= 730) isMoveShipu = false;
        } else {
            recipe->setY(recipe->y() - 0.25);
            if (recipe->y() <= 715) isMoveShipu = true;
        }
    }
    if (isCompleteTask(TASK)) {
        completeTask(TASK);
        // Without this removal the next onInit would shut the door again.
        PoltCore::removeEvent("bossFight");
        lockDoor(true);
        setEvent("event2_t3", false);
    }
}

void Tower3World::dispose() {
    if (disposed()) return;
    // Drops the pending calls of openView, eggFight and callMooncake, which all name this world as
    // owner.
    Juggler::shared().cancelOwner(static_cast<const platform::runtime::HostObject*>(this));
    GameWorld::dispose();
}

// A missing bag or a single absent fragment gives false.
bool Tower3World::hasGain() const {
    auto& bag = Game::bagData;
    if (!bag) return false;
    for (auto* id : FRAGMENTS)
        if (bag->getPropIndex(id) < 0) return false;
    return true;
}

void Tower3World::openView() {
    // The flag is set along with the removal, so a second call or a later entry cannot take the
    // fragments twice.
    if (!PoltCore::hasEvent("显示碎片")) {
        PoltCore::addEvent("显示碎片");
        for (auto* id : FRAGMENTS) removeProp(id, 1);
    }
    // shared_from_this needs the world to be held by a shared_ptr already, so this must not run
    // from the constructor.
    std::weak_ptr<Tower3World> weak = std::static_pointer_cast<Tower3World>(shared_from_this());
    Juggler::shared().delayedCall(
        [weak] {
            auto w = weak.lock();
            if (!w) return;
            auto view = std::dynamic_pointer_cast<platform::display::DisplayObject>(
                game::view::createByName("game.view.JigsawPuzzle"));
            if (view) qxgame::core::SceneCore::pushView(view, true, qxgame::ui::Fade::cls());
            // The event opens even when the view could not be created, so the story does not hang
            // on the jigsaw window.
            w->setEvent("event_t3", true);
        },
        1, this);
    setEvent("t3_event2", false);
    lockDoor(false);
}

void Tower3World::eggFight() {
    auto egg = getActorFormName("egg2");
    auto hero = role();
    if (!egg || !hero) return;
    egg->setShow(true);
    auto& j = Juggler::shared();
    auto roll = j.tween(egg, 1);
    // The egg rolls for one second to a point 50 pixels right of where the hero stands now; it
    // does not follow him if he moves.
    roll->animate("posx", hero->x() + 50).animate("rotation", -1);
    std::weak_ptr<qxgame::display::Actor> weakEgg = egg;
    std::weak_ptr<qxgame::display::BaseRole> weakHero = hero;
    // The delay equals the roll's length, so the hit lands as the egg arrives, and the egg then
    // straightens up in a quarter second.
    j.delayedCall(
        [weakEgg, weakHero] {
            if (auto h = weakHero.lock()) actor::objects::hurt(*h, 5);
            if (auto e = weakEgg.lock()) Juggler::shared().tween(e, 0.25)->animate("rotation", 0);
        },
        1, this);
}

void Tower3World::callMooncake() {
    // The flag is set before the fog starts: if the hero leaves during the three seconds, the next
    // onInit shows the boss at once.
    PoltCore::addEvent("召唤月饼");
    PoltCore::addEvent("食谱不出现");
    std::weak_ptr<Tower3World> weak = std::static_pointer_cast<Tower3World>(shared_from_this());
    auto reveal = [weak] {
        auto w = weak.lock();
        if (!w) return;
        if (auto boss = w->getRoleFormName(BOSS)) {
            boss->setAlpha(1);
            boss->troopid = 0;
        }
    };
    auto def = DataCore::getXml("fog");
    auto fog = DataCore::getTexture("fog");
    auto scroll = getActorFormName("scroll");
    std::shared_ptr<platform::display::ParticleSystem> ps;
    // Fog is optional. Without its definition or texture ps stays null, and the boss still appears
    // after the same three seconds.
    if (def && fog) {
        std::ostringstream text;
        def->save(text);
        ps = platform::display::ParticleSystem::fromXml(text.str(), fog);
    }
    if (ps) {
        // Without a scroll on the map the fog falls back to the point 50, 50.
        ps->setX((scroll ? scroll->x() : 0) + 50);
        ps->setY((scroll ? scroll->y() : 0) + 50);
        addChild(ps);
        Juggler::shared().add(ps);
        ps->start();
    }
    std::weak_ptr<platform::display::ParticleSystem> weakFog = ps;
    Juggler::shared().delayedCall(
        [weakFog, reveal] {
            if (auto p = weakFog.lock()) {
                // The fog was handed to both the display tree and the juggler, so it has to be
                // taken out of both.
                p->stop();
                p->removeFromParent(true);
                Juggler::shared().remove(p.get());
            }
            reveal();
        },
        3, this);
}

void Tower3World::eggMove() {
    setEvent("event_t3", false);
    auto egg = getActorFormName("egg2");
    if (!egg) return;
    egg->setScaleX(-egg->scaleX());
    auto walk = Juggler::shared().tween(egg, 2);
    // The egg turns about and walks 1000 to the right in two seconds, so from posx 400 it ends at
    // 1400.
    walk->animate("posx", egg->posx() + 1000);
    std::weak_ptr<qxgame::display::Actor> weakEgg = egg;
    walk->onComplete = [weakEgg] {
        if (auto e = weakEgg.lock()) e->setShow(false);
        // The flag marks the end of the walk, not its start, and is set even if the egg itself is
        // gone by then.
        PoltCore::addEvent("egg2离开tower3");
    };
}

// The argument says whether the door can be used: true lets it be asked, false shuts it.
void Tower3World::lockDoor(bool usable) {
    if (auto door = getActorFormName("a")) door->setField("isCanAsk", Value(usable));
}

void Tower3World::onAI() {
    if (auto boss = getRoleFormName(BOSS)) boss->ai = true;
}

void Tower3World::bind(platform::runtime::Binding<Tower3World>& b) {
    using Fn = std::function<Value(Tower3World&, Args)>;
    // Adapts an operation without parameters to the script signature: arguments are ignored and an
    // empty value is returned.
    auto none = [](void (Tower3World::*op)()) {
        return Fn([op](Tower3World& w, Args) {
            (w.*op)();
            return Value();
        });
    };
    b.inherit<GameWorld>();
    b.property("isMoveShipu", &Tower3World::isMoveShipu);
    b.readonly("hasGain", [](Tower3World& w) { return w.hasGain(); });
    b.method("openView", none(&Tower3World::openView));
    b.method("eggFight", none(&Tower3World::eggFight));
    b.method("callMooncake", none(&Tower3World::callMooncake));
    b.method("eggMove", none(&Tower3World::eggMove));
    b.method("onAI", none(&Tower3World::onAI));
    b.method("lockDoor", Fn([](Tower3World& w, Args a) {
                 w.lockDoor(platform::runtime::toBoolean(platform::runtime::arg(a, 0)));
                 return Value();
             }));
}

}  // namespace game::world
