/*
 * Runs a scripted scene in two halves joined by a story flag. eggPush() takes control from the
 * player and plays a chain of tweens, and the chain sets the flag at the moment of impact.
 * onFrame() sees the flag and moves the stone frame by frame until it is low enough, then clears
 * the flag. onEggJump() plays the egg's exit and sets a second flag, which onInit() reads to keep
 * the egg hidden on later entries.
 */
#include "game/world/GrubeWorld.hpp"

#include "game/actor/Props.hpp"
#include "platform/anim/Tween.hpp"
#include "qxgame/core/PoltCore.hpp"
#include "qxgame/display/Actor.hpp"

namespace game::world {

using qxgame::core::PoltCore;

namespace {
const std::string AWAY = "茶叶蛋不在Grube";
const std::string HIT = "以卵击石";
}  // namespace

GrubeWorld::GrubeWorld(std::string mapName, std::optional<std::string> targetName)
    : GameWorld(std::move(mapName), std::move(targetName)) {}

void GrubeWorld::onInit() {
    GameWorld::onInit();
    if (PoltCore::hasEvent(AWAY)) _scene.show("egg3", false);
}

// The flag is the only state of the roll, so the stone is pushed again on each frame until the
// flag is removed. If the stone is not found, the flag stays set.
void GrubeWorld::onFrame() {
    GameWorld::onFrame();
    if (!PoltCore::hasEvent(HIT)) return;
    auto stone = _scene.actor("grube_stone");
    if (!stone) return;
    // A stone actor of another class still rolls; only the hasMove switch is left out for it.
    auto* pushable = dynamic_cast<actor::Stone*>(stone.get());
    if (pushable) pushable->hasMove = true;
    stone->xMove(70);
    stone->yMove(20);
    // y grows downwards: at 339 the stone keeps moving, at 340 it stops and its place is locked.
    if (stone->y() < 340) return;
    stone->lockPoint();
    stone->yMove(0);
    PoltCore::removeEvent(HIT);
    if (pushable) pushable->hasMove = false;
}

void GrubeWorld::getMoney() {
    addProp("1002", 500);
}

void GrubeWorld::eggPush() {
    auto egg = _scene.actor("egg3");
    if (!egg) return;  // without the egg no scene runs, so control stays with the player
    _scene.control(false);
    SceneKit::flip(*egg);
    auto turn = [](double d) {
        return [d](platform::anim::Tween& t, platform::display::DisplayObject&) {
            t.animate("rotation", degrees(d));
        };
    };
    // The last step holds the egg weakly, so the callback does not keep it alive and copes with it
    // being gone.
    std::weak_ptr<qxgame::display::Actor> weakEgg = egg;
    // The five turns take 0.3 + 0.3 + 0.4 + 0.5 + 0.5 = 2.0, the throw ends at 2.5 and the fall
    // back at 3.0. Control returns only in that last callback, so a step added later must leave it
    // at the end.
    _scene.chain(
        egg,
        {{0.3, turn(-30)},
         {0.3, turn(30)},
         {0.4, turn(-45)},
         {0.5, turn(60)},
         {0.5, turn(-60)},
         {0.5,
          [](platform::anim::Tween& t, platform::display::DisplayObject&) {
              // The rocking ends at -60 degrees, so the throw also turns the egg upright.
              t.moveTo(1736.4, 287.25).animate("rotation", 0);
          },
          [] {
              // Set when the throw ends rather than when it starts, so the stone does not move
              // before the egg reaches it.
              PoltCore::addEvent(HIT);
              SceneKit::sound("event_knock_stone");
          }},
         {0.5, [](platform::anim::Tween& t, platform::display::DisplayObject&) { t.moveTo(1554.45, 419.1); },
          [this, weakEgg] {
              if (auto e = weakEgg.lock()) SceneKit::play(*e, "晕倒");
              _scene.control(true);
          }}});
}

void GrubeWorld::onEggJump() {
    auto egg = _scene.actor("egg3");
    if (!egg) return;
    SceneKit::play(*egg, "待机");
    auto hop = [](double x, double y) {
        return [x, y](platform::anim::Tween& t, platform::display::DisplayObject&) { t.moveTo(x, y); };
    };
    std::weak_ptr<qxgame::display::Actor> weakEgg = egg;
    _scene.chain(egg, {{0.5, hop(1422.7, 413.6)},
                       {0.5, hop(1414.3, 367.4)},
                       {0.5, hop(1419.9, 225.05)},
                       {0.5, hop(1419.9, 74.6), [weakEgg] {
                            // The egg is hidden for this visit here, while the flag hides it on
                            // the next one.
                            if (auto e = weakEgg.lock()) e->setShow(false);
                            PoltCore::addEvent(AWAY);
                        }}});
}

void GrubeWorld::dispose() {
    if (disposed()) return;
    // The chain's callbacks capture this world, so they are cancelled before the base class tears
    // it down.
    _scene.cancel();
    GameWorld::dispose();
}

void GrubeWorld::bind(platform::runtime::Binding<GrubeWorld>& b) {
    b.inherit<GameWorld>();
    b.method("getMoney", command(&GrubeWorld::getMoney));
    b.method("eggPush", command(&GrubeWorld::eggPush));
    b.method("onEggJump", command(&GrubeWorld::onEggJump));
}

}  // namespace game::world
