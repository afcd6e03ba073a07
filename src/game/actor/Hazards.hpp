/*
 * Declares the map objects that harm or hold the hero, as classes driven through callbacks such as
 * onInit, onFrame or onFrameAfter. Two families share behaviour by inheritance: Poison and
 * FireWater build on Water and replace its per-step callback, while DThorn, BarbedFence and
 * SeaUrchin build on Thorn and its hurtRole. Water::isDown is the one state shared across objects;
 * the other fields belong to a single instance. The bind bodies written inline add no script names
 * of their own.
 */
#pragma once
// Things on the maps that hurt the hero by a share of its maximum hit points: water and magma
// that drown it, poison, lava, fireballs, cacti, thorns, spiked fences, falling stones, pillars,
// and the cage that only blocks. Most are switched off by an immunity buff.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/actor/GameActor.hpp"
#include "qxgame/display/DamageActor.hpp"
#include "qxgame/display/EventActor.hpp"
#include "qxgame/display/SwitchDisplay.hpp"

namespace game::actor {

using qxgame::display::BaseRole;
using qxgame::display::Body;
using qxgame::display::BodyType;
using qxgame::display::Vec2;

class Water : public qxgame::display::Actor {
    MUDRIK_BINDABLE(Water, "game.actor.Water")
public:
    // From a hero's fall into a water until its death step; a map world holds a platform meanwhile.
    static inline bool isDown = false;
    using Actor::Actor;
    static void bind(platform::runtime::Binding<Water>& b) { b.inherit<Actor>(); }
    // The map's stretch widens the repeated band and the body instead of stretching the picture.
    void setScaleX(double v) override { _scale = v; }
    // setScaleX only stores the stretch and does not pass it to the base, so code that needs the
    // map's horizontal stretch must read it here. After setScaleX(3) this gives 3 while the
    // picture keeps its own scale; without a call it gives 1.
    double waterScale() const { return _scale; }
    // A default argument follows the static type at the call, not the override that runs, so keep
    // nullopt the same across overrides.
    void createBody(const std::vector<Vec2>& vertices, std::optional<BodyType> type = std::nullopt) override;
    void onInit() override;
    void onFrameAfter() override;
    bool spent() const { return _spent; }
    void dispose() override;

protected:
    bool sinks(const BaseRole& hero) const;
    void stopMoves(BaseRole& hero);

private:
    double _scale = 1;
    bool _spent = false;
    bool _deathPending = false;
};

class Poison : public Water {
    MUDRIK_BINDABLE(Poison, "game.actor.Poison")
public:
    using Water::Water;
    static void bind(platform::runtime::Binding<Poison>& b) { b.inherit<Water>(); }
    // Replaces Water's per-step callback, so whatever Water does there happens for poison only if
    // this override calls it.
    void onFrameAfter() override;

private:
    // Kept per pool and starting at zero, so two poisons on one map do not share it.
    int _count = 0;
};

class FireWater : public Water {
    MUDRIK_BINDABLE(FireWater, "game.actor.FireWater")
public:
    using Water::Water;
    static void bind(platform::runtime::Binding<FireWater>& b) { b.inherit<Water>(); }
    void onFrameAfter() override;
};

class Lava : public qxgame::display::Actor {
    MUDRIK_BINDABLE(Lava, "game.actor.Lava")
public:
    using Actor::Actor;
    static void bind(platform::runtime::Binding<Lava>& b) { b.inherit<Actor>(); }
    void onInit() override;
    void onFrame() override;
};

class FireBall : public GameActor {
    MUDRIK_BINDABLE(FireBall, "game.actor.FireBall")
public:
    using GameActor::GameActor;
    static void bind(platform::runtime::Binding<FireBall>& b) { b.inherit<GameActor>(); }
    void onInit() override;
    void onFrame() override;
    void reUseFireBall();
    // A new ball reports false, as _still starts cleared.
    bool held() const { return _still; }

private:
    void hold();
    void explode();
    double _speed = 1, _scale = 0.5, _offset = 0;
    bool _still = false;
};

class Cactus : public qxgame::display::SwitchDisplay {
    MUDRIK_BINDABLE(Cactus, "game.actor.Cactus")
public:
    using SwitchDisplay::SwitchDisplay;
    static void bind(platform::runtime::Binding<Cactus>& b);
    double posy1 = 0;  // sunk
    double posy2 = 0;  // up
    void onInit() override;
    void onSwitch(bool open) override;

protected:
    void touch(BaseRole& role);
};

class Cactus2 : public qxgame::display::DamageActor {
    MUDRIK_BINDABLE(Cactus2, "game.actor.Cactus2")
public:
    using DamageActor::DamageActor;
    static void bind(platform::runtime::Binding<Cactus2>& b) { b.inherit<DamageActor>(); }
    void createBody(const std::vector<Vec2>& vertices, std::optional<BodyType> type = std::nullopt) override;
    void onInit() override;
    void onBeHit(const qxgame::display::DamageHit& hit) override;

private:
    int _hits = 0;
};

class Thorn : public qxgame::display::EventActor {
    MUDRIK_BINDABLE(Thorn, "game.actor.Thorn")
public:
    using EventActor::EventActor;
    static void bind(platform::runtime::Binding<Thorn>& b) { b.inherit<EventActor>(); }
    void onInit() override;
    // Virtual so that a derived thorn can change how it hurts without repeating the set-up: a call
    // through a Thorn reference on a DThorn runs DThorn's version. SeaUrchin leaves it alone and
    // keeps this one.
    virtual void hurtRole(BaseRole& role);
};

class DThorn : public Thorn {
    MUDRIK_BINDABLE(DThorn, "game.actor.DThorn")
public:
    using Thorn::Thorn;
    static void bind(platform::runtime::Binding<DThorn>& b) { b.inherit<Thorn>(); }
    void hurtRole(BaseRole& role) override;
};

// Takes DThorn's hurtRole unchanged, so an edit there changes these fences too.
class BarbedFence : public DThorn {
    MUDRIK_BINDABLE(BarbedFence, "game.actor.BarbedFence")
public:
    using DThorn::DThorn;
    static void bind(platform::runtime::Binding<BarbedFence>& b);
    double initY = 0;
    // One flag per fence. It has nothing to do with Water::isDown, which is static and common to
    // all waters.
    bool isDown = false;
    void onInit() override;
    void move();
};

class SeaUrchin : public Thorn {
    MUDRIK_BINDABLE(SeaUrchin, "game.actor.SeaUrchin")
public:
    using Thorn::Thorn;
    static void bind(platform::runtime::Binding<SeaUrchin>& b) { b.inherit<Thorn>(); }
    void onFrame() override;

private:
    int _count1 = 0, _count2 = 0;
    bool _moving = true;
};

class KillStone : public qxgame::display::EventActor {
    MUDRIK_BINDABLE(KillStone, "game.actor.KillStone")
public:
    using EventActor::EventActor;
    static void bind(platform::runtime::Binding<KillStone>& b) { b.inherit<EventActor>(); }
    void createBody(const std::vector<Vec2>& vertices, std::optional<BodyType> type = std::nullopt) override;
    void onInit() override;
    void onFrame() override;

private:
    bool _falling = false;  // the hide is due once; re-arming it every step near the hero piled up calls
};

class Steel : public qxgame::display::Actor {
    MUDRIK_BINDABLE(Steel, "game.actor.Steel")
public:
    using Actor::Actor;
    static void bind(platform::runtime::Binding<Steel>& b);
    bool isHurt = false;
    double initY = 0;
    void onInit() override;
    void onFrameAfter() override;
    void openHurt();
    void closeHurt();
    void resetPos();
    // Answers true whatever the state, so isHurt has no influence on it.
    bool isMustDrawStage() override { return true; }
};

class Cage : public qxgame::display::EventActor {
    MUDRIK_BINDABLE(Cage, "game.actor.Cage")
public:
    using EventActor::EventActor;
    static void bind(platform::runtime::Binding<Cage>& b) { b.inherit<EventActor>(); }
    // The one callback replaced here; frame steps and events stay those of EventActor.
    void onInit() override;
};

}  // namespace game::actor
