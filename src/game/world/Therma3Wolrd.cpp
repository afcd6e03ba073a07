/*
 * Runs a boss map whose outcome starts a ferry: once the boss is killed, onFrame starts the
 * noodle's walk a single time, and the end of that walk shows the step and plays a story. From
 * then on the direction flags in PoltCore drive ferry(), which moves the step with the noodle on
 * it, while arrive() stops it at an end and schedules the way back. Progress is kept as PoltCore
 * events, so onInit can rebuild the scene from them. Delayed calls hold the world weakly and do
 * nothing once it is gone.
 */
#include "game/world/Therma3Wolrd.hpp"

#include <memory>

#include "game/actor/Hazards.hpp"
#include "game/world/BossRules.hpp"
#include "platform/anim/Juggler.hpp"
#include "platform/anim/Tween.hpp"
#include "platform/runtime/Convert.hpp"
#include "qxgame/core/PoltCore.hpp"
#include "qxgame/core/PoltSystem.hpp"
#include "qxgame/display/Actor.hpp"
#include "qxgame/display/BaseRole.hpp"
#include "qxgame/display/DragonActor.hpp"
#include "qxgame/display/EventDisplay.hpp"

namespace game::world {

using platform::anim::Juggler;
using platform::runtime::Args;
using platform::runtime::Value;
using qxgame::core::PoltCore;

namespace {
// A null actor, or one that is not a DragonActor, fails the cast and is skipped, so callers need
// not check first.
void play(const std::shared_ptr<qxgame::display::Actor>& a, const char* action) {
    if (auto d = std::dynamic_pointer_cast<qxgame::display::DragonActor>(a)) d->playAction(action);
}
// Looked up on every step: made once.
const std::string NOODLE_CAME = "therma3_noodleMove";
const std::string RIGHT = "台阶移动";
const std::string LEFT = "来回走动";

void clearFlag(const std::string& flag) {
    while (PoltCore::hasEvent(flag)) PoltCore::removeEvent(flag);
}
// Adds the event only when absent, so a repeated noodleCome() or monsterAI(true) does not record
// it twice.
void setFlag(const std::string& flag) {
    if (!PoltCore::hasEvent(flag)) PoltCore::addEvent(flag);
}
}  // namespace

Therma3Wolrd::Therma3Wolrd(std::string mapName, std::optional<std::string> targetName)
    : GameWorld(std::move(mapName), std::move(targetName)) {}

// Order matters: the direction flags are cleared before a finished task sets RIGHT, and
// therma_event is switched off before "showNoodle2" may switch it on again. A direction still set
// from before would otherwise move the ferry on the first frame.
void Therma3Wolrd::onInit() {
    GameWorld::onInit();
    rules::setEvent(*this, "noodleMoveAround", false);
    auto noodle = getActorFormName(NOODLE);
    if (noodle) {
        play(noodle, "待机开心");
        noodle->setShow(false);
    }
    if (auto step = getActorFormName(STEP)) step->setAlpha(0);
    if (rules::killed(BOSS)) {
        rules::showActor(*this, "46266", true);
        rules::removeRole(*this, BOSS);
    } else {
        rules::showActor(*this, "46266", false);
        isLimitProp = true;
        if (!PoltCore::hasEvent("第一次开启AI"))
            if (auto boss = getRoleFormName(BOSS)) boss->ai = false;
    }
    clearFlag(LEFT);
    clearFlag(RIGHT);
    // With the task done the ferry runs from the start, towards the right.
    if (rules::taskFinished(TASK)) PoltCore::addEvent(RIGHT);
    rules::setEvent(*this, "therma_event", false);
    if (PoltCore::hasEvent("showNoodle2")) {
        if (noodle) noodle->setShow(true);
        rules::setEvent(*this, "therma_event", true);
    }
    rules::showActor(*this, STEP, PoltCore::hasEvent("台阶出现"));
}

void Therma3Wolrd::onFrame() {
    GameWorld::onFrame();
    // NOODLE_CAME is the latch: this test runs on every frame, and without the event the walk
    // would start again each time.
    if (rules::killed(BOSS) && !PoltCore::hasEvent(NOODLE_CAME)) {
        rules::showActor(*this, "46266", true);
        PoltCore::addEvent(NOODLE_CAME);
        rules::setEvent(*this, "noodleMoveAround", true);
        openTheDoor(true);
        noodleCome();
    }
    if (auto recipe = getActorFormName("46163")) {
        // The recipe bobs between y 421 and 441, a quarter unit per frame, so one way takes 80
        // frames; isMoveShipu is true while y grows.
        if (isMoveShipu) {
            recipe->setY(recipe->y() + 0.25);
            if (recipe->y() >= 441) isMoveShipu = false;
        } else {
            recipe->setY(recipe->y() - 0.25);
            if (recipe->y() <= 421) isMoveShipu = true;
        }
    }
    ferry();
}

void Therma3Wolrd::ferry() {
    auto step = getActorFormName(STEP);
    auto noodle = getActorFormName(NOODLE);
    // A due turn waits here for as long as the water is down and the event is absent, and is tried
    // again on the next frame. After the right end _turnRight is false, so LEFT is set and the
    // noodle's scale becomes 1.
    if (_turnDue && !(actor::Water::isDown && !PoltCore::hasEvent("已完成泡面事件并且过图"))) {
        _turnDue = false;
        PoltCore::addEvent(_turnRight ? RIGHT : LEFT);
        if (noodle) noodle->setScaleX(_turnRight ? -1 : 1);
    }
    if (!step || !noodle) return;
    bool right = PoltCore::hasEvent(RIGHT);
    // RIGHT wins if both flags are set, so at most one arrival is handled per frame.
    bool left = !right && PoltCore::hasEvent(LEFT);
    if (!right && !left) return;
    step->xMove(right ? SPEED : -SPEED);
    // The noodle is placed 92 to the right of the step on each moving frame, and the ends are
    // measured on the noodle: the step itself stops about 92 short of RIGHT_END.
    noodle->setX(step->x() + 92);
    play(noodle, "移动");
    if (right && noodle->x() >= RIGHT_END) arrive(true);
    if (left && noodle->x() <= LEFT_END) arrive(false);
}

// Needs both step and noodle to exist, which ferry() has checked before calling. With the flag
// cleared, ferry() moves nothing until the turn is taken.
void Therma3Wolrd::arrive(bool right) {
    clearFlag(right ? RIGHT : LEFT);
    auto step = getActorFormName(STEP);
    auto noodle = getActorFormName(NOODLE);
    step->xMove(0);
    play(noodle, "待机");
    step->lockPoint();
    auto weak = std::weak_ptr<Therma3Wolrd>(std::static_pointer_cast<Therma3Wolrd>(shared_from_this()));
    Juggler::shared().delayedCall(
        [weak, right] {
            auto w = weak.lock();
            if (!w) return;
            // Only marks the turn; ferry() sets the flag, since the water has to be tested at that
            // moment and not when the delay began.
            w->_turnDue = true;
            w->_turnRight = !right;
        },
        TURN, this);
}

// Moves nothing itself: after two seconds it sets RIGHT, and the next ferry() call starts the
// crossing.
void Therma3Wolrd::noodleMove() {
    auto weak = std::weak_ptr<Therma3Wolrd>(std::static_pointer_cast<Therma3Wolrd>(shared_from_this()));
    Juggler::shared().delayedCall(
        [weak] {
            auto w = weak.lock();
            if (!w) return;
            if (auto n = w->getActorFormName(NOODLE)) n->setScaleX(-1);
            PoltCore::addEvent(RIGHT);
        },
        2, this);
}

void Therma3Wolrd::noodleShow() {
    rules::showActor(*this, NOODLE, true);
}

void Therma3Wolrd::noodleCome() {
    auto weak = std::weak_ptr<Therma3Wolrd>(std::static_pointer_cast<Therma3Wolrd>(shared_from_this()));
    Juggler::shared().delayedCall(
        [weak] {
            auto w = weak.lock();
            auto noodle = w ? w->getActorFormName(NOODLE) : nullptr;
            if (!noodle) return;
            noodle->setShow(true);
            noodle->posx(400);
            noodle->posy(676);
            noodle->setScaleX(-1);
            play(noodle, "移动");
            struct Leg {
                double x, y, time;
            };
            // Each leg is delayed by the sum of those before it: they start at 0, 4 and 4.5
            // seconds, and the closing call comes at 5, about six seconds after noodleCome() with
            // its first one-second wait.
            static const Leg legs[] = {{1726.35, 676, 4}, {1868.35, 545.45, 0.5}, {2036.4, 860.25, 0.5}};
            double at = 0;
            for (auto& leg : legs) {
                auto t = Juggler::shared().tween(noodle, leg.time);
                t->animate("posx", leg.x).animate("posy", leg.y);
                t->delay = at;
                at += leg.time;
            }
            Juggler::shared().delayedCall(
                [weak] {
                    auto w = weak.lock();
                    if (!w) return;
                    rules::setEvent(*w, "therma_event", true);
                    if (auto n = w->getActorFormName(NOODLE)) {
                        n->setScaleX(1);
                        play(n, "待机");
                    }
                    rules::showActor(*w, STEP, true);
                    // These two events let a later onInit show the noodle and the step at once,
                    // without the walk.
                    setFlag("showNoodle2");
                    setFlag("台阶出现");
                    if (auto e = w->getEventFormName("therma3_event"); e && w->poltSystem)
                        if (auto story = e->polt()) w->poltSystem->poltFormXML(story);
                },
                at, w.get());
        },
        1, this);
}

// Switching on also records the event that keeps onInit from stopping the boss on the next entry;
// switching off leaves that event in place.
void Therma3Wolrd::monsterAI(bool on) {
    if (on) setFlag("第一次开启AI");
    if (auto boss = getRoleFormName(BOSS)) boss->ai = on;
}

void Therma3Wolrd::openTheDoor(bool open) {
    rules::setEvent(*this, "a", open);
}

void Therma3Wolrd::onCamara(double s) {
    cameraPy = s;
}

void Therma3Wolrd::bind(platform::runtime::Binding<Therma3Wolrd>& b) {
    using Fn = std::function<Value(Therma3Wolrd&, Args)>;
    using platform::runtime::arg;
    b.inherit<GameWorld>();
    b.property("isMoveShipu", &Therma3Wolrd::isMoveShipu);
    b.method("noodleMove", &Therma3Wolrd::noodleMove).method("noodleShow", &Therma3Wolrd::noodleShow);
    b.method("noodleCome", &Therma3Wolrd::noodleCome);
    // Script arguments arrive as loosely typed values, so the bindings with a parameter convert
    // them before the call.
    b.method("monsterAI", Fn([](Therma3Wolrd& w, Args a) {
                 w.monsterAI(platform::runtime::toBoolean(arg(a, 0)));
                 return Value();
             }));
    b.method("openTheDoor", Fn([](Therma3Wolrd& w, Args a) {
                 w.openTheDoor(platform::runtime::toBoolean(arg(a, 0)));
                 return Value();
             }));
    b.method("onCamara", Fn([](Therma3Wolrd& w, Args a) {
                 w.onCamara(platform::runtime::toNumber(arg(a, 0)));
                 return Value();
             }));
}

}  // namespace game::world
