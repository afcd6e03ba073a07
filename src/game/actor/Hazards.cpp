/*
 * Implements the things in a map that harm the hero: liquids, the fireball, cacti, thorns and
 * falling or moving scenery. Two patterns carry the damage. Some classes walk their body's role
 * contacts in the frame step, while others set a contact callback in onInit. Both compare the
 * touched role or body with the current hero, and most check a protective buff before hurting.
 * Delayed steps and tweens run on the shared juggler, so their effects come later than the frame
 * that started them.
 */
#include "game/actor/Hazards.hpp"

#include <cmath>

#include <sstream>

#include "game/actor/ObjectHelpers.hpp"
#include "game/buff/AgainstPoison.hpp"
#include "game/buff/AvoidCactus.hpp"
#include "game/buff/AvoidFire.hpp"
#include "game/buff/AvoidWater.hpp"
#include "platform/anim/Juggler.hpp"
#include "platform/anim/Tween.hpp"
#include "platform/display/Particles.hpp"
#include "platform/runtime/Random.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/display/World.hpp"
#include "qxgame/display/style/Filters.hpp"

namespace game::actor {

using namespace objects;
using platform::anim::Juggler;

namespace {
// Compares identity, so with no hero in the world no role matches.
bool isThe(const std::shared_ptr<BaseRole>& hero, const BaseRole& r) {
    return hero && hero.get() == &r;
}
}  // namespace

// ---- Water, poison and magma ----

void Water::createBody(const std::vector<Vec2>& vertices, std::optional<BodyType> type) {
    // The outline is widened by the same factor as the picture in onInit, which keeps the two in
    // line. The caller's vertices are left alone.
    std::vector<Vec2> scaled = vertices;
    for (auto& v : scaled) v.x *= _scale;
    Actor::createBody(scaled, type);
}

void Water::onInit() {
    Actor::onInit();
    requireBody(*this);
    if (auto& picture = display()) {
        picture->setFilter(std::make_shared<qxgame::filters::WavesFilter>(132, 132));
        picture->setBlendMode("add");
        picture->setTileGrid(platform::display::Rectangle{0, 0, 0, 0});
        picture->readjustSize(picture->width() * _scale, picture->height());
    }
    if (auto w = world.lock()) w->addUpdateList(sharedOf(this));
    lockBounds();
}

// Y grows downwards, so the hero must be 90 deep: with the water at 500 it sinks from 590 on. The
// hp test keeps a dead hero from drowning again.
bool Water::sinks(const BaseRole& hero) const {
    return !hero.hasBuff<buff::AvoidWater>() && hero.hp() > 0 && hero.y() - 90 >= y();
}

void Water::stopMoves(BaseRole& hero) {
    // Moves the hero by a twentieth of its velocity, so 20 gives a step of 1. Without a body the
    // step is zero.
    auto v = hero.body() ? hero.body()->velocity() : Vec2{0, 0};
    hero.yMove(v.y * 0.5 / 10);
    hero.xMove(v.x * 0.5 / 10);
}

// Drowning has two stages: the fall locks the hero and starts the action, and the delayed step
// takes the hp to 0. The contacts are only read in the loop, and the hero is changed after it.
// _spent lets one water start this once.
void Water::onFrameAfter() {
    auto h = hero(*this);
    if (_body && !_spent && h) {
        bool drowns = false;
        forRoleContacts(*_body,
                        [&](BaseRole& r, const auto&) { drowns = drowns || (isThe(h, r) && sinks(r)); });
        if (drowns) {
            _spent = true;
            isDown = true;
            h->breakAction();
            h->runLockAction("掉水里");
            sound("19_water_fall");
            h->isLock(true);
            _deathPending = true;
            // Held weakly, since the hero may be gone by the time the delay ends.
            std::weak_ptr<BaseRole> weakHero = h;
            Juggler::shared().delayedCall(
                [this, weakHero] {
                    // Both flags are cleared before the hero is looked up, so they are released
                    // even when it no longer exists.
                    _deathPending = false;
                    isDown = false;
                    auto r = weakHero.lock();
                    if (!r || !r->attribute) return;
                    stopMoves(*r);
                    r->attribute->hp(0);
                    sound("14_die");
                },
                1.3, this);
        }
    }
    Actor::onFrameAfter();
}

void Water::dispose() {
    if (disposed()) return;
    // The death step dies with the water: a flag left set would hold every later world's platform.
    if (_deathPending) isDown = false;
    _deathPending = false;
    Actor::dispose();
}

void Poison::onFrameAfter() {
    auto h = hero(*this);
    if (_body && h) {
        forRoleContacts(*_body, [&](BaseRole& r, const auto&) {
            if (!isThe(h, r) || r.hasBuff<buff::AgainstPoison>()) return;
            // Counts contact steps rather than time, and keeps its count when the hero leaves: 40
            // steps now and 20 on a later visit make one hit. A hero with the buff returns earlier
            // and adds nothing.
            if (++_count % 60 != 0) return;
            auto& rnd = platform::runtime::Random::global();
            r.hurtNumber(share(r, 0.1), nullptr, {r.x() + rnd.range(-25, 25), r.y() - 50});
            if (r.hp() <= 0) sound("14_die");
        });
    }
    // Poison can drown the hero as well, since Water's own check still runs.
    Water::onFrameAfter();
}

void FireWater::onFrameAfter() {
    auto h = hero(*this);
    if (_body && h) {
        forRoleContacts(*_body, [&](BaseRole& r, const auto&) {
            // Death is immediate here, with no delayed step. Because sinks() needs hp above 0, a
            // hero whose hp has reached 0 is passed over both here and in Water's check below.
            if (!isThe(h, r) || !sinks(r) || !r.attribute) return;
            r.isLock(true);
            stopMoves(r);
            r.attribute->hp(0);
            sound("14_die");
        });
    }
    Water::onFrameAfter();
}

void Lava::onInit() {
    Actor::onInit();
    requireBody(*this);
    if (auto w = world.lock()) w->addUpdateList(sharedOf(this));
}

void Lava::onFrame() {
    Actor::onFrame();
    auto h = hero(*this);
    if (!_body || !h) return;
    forRoleContacts(*_body, [&](BaseRole& r, const auto&) {
        // Unlike Poison there is no counter: the hurt is asked for on every frame of contact.
        if (!isThe(h, r) || r.hasBuff<buff::AvoidFire>()) return;
        hurt(r, share(r, 0.05));
        sound("event_fire_hurt");
    });
}

// ---- Fireball ----

void FireBall::onInit() {
    GameActor::onInit();
    sound("event_FireBall");
    reUseFireBall();
}

// Sends the same ball back to the top with a new size and place instead of making another.
void FireBall::reUseFireBall() {
    auto& rnd = platform::runtime::Random::global();
    _speed = 1;
    sound("event_FireBall");
    setY(0);
    _scale = 0.5 + rnd.next();
    // Sizes above 1 fall back to 0.5, so a draw of 0.3 gives 0.8, but 0.7 gives 1.2 and then 0.5.
    if (_scale > 1) _scale = 0.5;
    _offset = rnd.range(0, 300);
    if (rnd.next() < 0.5) _offset = -_offset;
    // The ball moves equally far right and down, so starting at x - y aims it at the hero. For a
    // hero at 800, 300 and an offset of 50 it starts at 550 and is at 850 when it reaches height
    // 300.
    if (auto h = hero(*this)) setX(h->x() - h->y() + _offset);
    setScaleX(_scale);
    setScaleY(_scale);
    setRotation(-M_PI / 2);
}

void FireBall::hold() {
    _still = true;
    Juggler::shared().delayedCall([this] { _still = false; }, 2, this);
}

void FireBall::explode() {
    // If the world, the definition or the texture is missing, the particles are left out and the
    // sound still plays.
    auto w = world.lock();
    auto def = qxgame::core::DataCore::getXml("boom");
    auto fog = qxgame::core::DataCore::getTexture("fog");
    if (w && def && fog) {
        std::ostringstream text;
        def->save(text);
        if (auto ps = platform::display::ParticleSystem::fromXml(text.str(), fog)) {
            ps->setX(x());
            ps->setY(y());
            w->addChild(ps);
            Juggler::shared().add(ps);
            ps->start();
            // The weak pointer keeps the delayed clean-up from holding the particles alive by
            // itself.
            std::weak_ptr<platform::display::ParticleSystem> weak = ps;
            Juggler::shared().delayedCall(
                [weak] {
                    if (auto p = weak.lock()) {
                        p->stop();
                        p->removeFromParent(true);
                        Juggler::shared().remove(p.get());
                    }
                },
                0.25, this);
        }
    }
    sound("event_bomb");
}

void FireBall::onFrame() {
    GameActor::onFrame();
    // A running story freezes the ball where it is, hits included.
    if (storyRuns()) return;
    auto h = hero(*this);
    if (!h) return;
    if (bounds().contains(h->x(), h->y())) {
        if (!h->hasBuff<buff::AvoidFire>()) hurt(*h, share(*h, 0.2));
        // The explosion uses the ball's present position, so it must come before the ball is sent
        // back to the top.
        explode();
        reUseFireBall();
        hold();
    } else if (y() >= 1350) {
        reUseFireBall();
        hold();
    }
    if (!_still) {
        // The speed grows by one each frame, and both axes get the same step, which the aim in
        // reUseFireBall relies on.
        _speed += 1;
        yMove(_speed / 3);
        xMove(_speed / 3);
    }
}

// ---- Cacti ----

void Cactus::onInit() {
    SwitchDisplay::onInit();
    requireBody(*this);
    isCanHit(true);
    isThrough(false);
    // The raised and lowered places, one height apart: at y 400 with height 64 they are 400 and
    // 464.
    posy2 = y();
    posy1 = y() + height();
    onArbitersBody = [this](const std::shared_ptr<Body>& b) {
        if (auto* r = roleOf(*b)) touch(*r);
    };
}

void Cactus::touch(BaseRole& role) {
    auto h = hero(*this);
    if (!isCanHit() || !isThe(h, role) || role.isGod() || !h || h->hasBuff<buff::AvoidCactus>()) return;
    auto b = bounds();
    face(role, role.x() < b.x + b.width / 2);
    hurt(role, share(role, 0.05));
    sound("20_bushes_hurt");
}

// Moves 2 per call. The cactus stops hurting as soon as it starts to sink and hurts again only
// when fully raised. The last step may overshoot by less than 2: with a lower end of 463, 462 goes
// on to 464.
void Cactus::onSwitch(bool open) {
    if (open) {
        if (y() < posy1) setY(y() + 2);
        isCanHit(false);
    } else {
        if (y() > posy2) setY(y() - 2);
        if (y() <= posy2) isCanHit(true);
    }
}

void Cactus::bind(platform::runtime::Binding<Cactus>& b) {
    b.inherit<SwitchDisplay>();
    b.property("posy1", &Cactus::posy1).property("posy2", &Cactus::posy2);
}

// The requested body type is ignored; the body is made dynamic so that it can fall once hit.
void Cactus2::createBody(const std::vector<Vec2>& vertices, std::optional<BodyType>) {
    DamageActor::createBody(vertices, BodyType::Dynamic);
}

void Cactus2::onInit() {
    DamageActor::onInit();
    requireBody(*this);
    onArbitersBody = [this](const std::shared_ptr<Body>& b) {
        auto* r = roleOf(*b);
        auto h = hero(*this);
        // Only a role with this exact target name is hurt, whereas Cactus tests for the current
        // hero.
        if (!r || r->isGod() || !isCanHit() || r->targetName() != "gqq1" || !h ||
            h->hasBuff<buff::AvoidCactus>())
            return;
        auto bb = bounds();
        face(*r, r->x() < bb.x + bb.width / 2);
        hurt(*r, share(*r, 0.05));
        sound("20_bushes_hurt");
    };
    isCanHit(true);
    isThrough(true);
    isCanMove(false);
}

void Cactus2::onBeHit(const qxgame::display::DamageHit&) {
    // The first hit frees the cactus to move and fall; later hits only add to the count.
    if (_hits++ > 0) return;
    isCanMove(true);
    isGravMode(true);
}

// ---- Thorns ----

void Thorn::onInit() {
    EventActor::onInit();
    requireBody(*this);
    isCanMove(true);
    onArbitersBody = [this](const std::shared_ptr<Body>& b) {
        auto h = hero(*this);
        // The touching body must be the hero's hit body, so contact with another body does
        // nothing.
        if (!h || h->hitBody() != b || h->isGod() || h->hasBuff<buff::AvoidCactus>()) return;
        face(*h, x() > h->x());
        hurtRole(*h);
    };
}

void Thorn::hurtRole(BaseRole& role) {
    sound("20_bushes_hurt");
    hurt(role, share(role, 0.05));
}

void DThorn::hurtRole(BaseRole& role) {
    // The hurt comes first, then godNumber. Thorn's callback passes over a hero whose isGod()
    // holds.
    Thorn::hurtRole(role);
    godNumber(role, 60);
}

void BarbedFence::onInit() {
    DThorn::onInit();
    // Must be stored before the first move, because both ends of the travel are worked out from
    // it.
    initY = y();
    move();
}

void BarbedFence::move() {
    if (disposed()) return;
    // isDown names the direction of the coming move and is flipped afterwards. Going down takes 1
    // and coming up 0.3, both shorter than the delay of 4 before the next move. The cycle ends
    // when a call finds the fence disposed.
    auto t =
        isDown ? Juggler::shared().tween(sharedOf(this), 1) : Juggler::shared().tween(sharedOf(this), 0.3);
    t->animate("y", isDown ? initY + height() : initY);
    isDown = !isDown;
    Juggler::shared().delayedCall([this] { move(); }, 4, this);
}

void BarbedFence::bind(platform::runtime::Binding<BarbedFence>& b) {
    b.inherit<DThorn>();
    b.property("initY", &BarbedFence::initY).property("isDown", &BarbedFence::isDown);
}

void SeaUrchin::onFrame() {
    Thorn::onFrame();
    ++_count1;
    ++_count2;
    // The two branches alternate, down by 0.1 and back up by 0.1. The else keeps both from running
    // in one frame, which would cancel the step.
    if (_moving && _count1 % 100 == 0) {
        yMove(0.1);
        _moving = false;
    } else if (!_moving && _count2 % 100 == 0) {
        _moving = true;
        yMove(-0.1);
    }
}

// ---- Falling stone, pillar, cage ----

void KillStone::createBody(const std::vector<Vec2>& vertices, std::optional<BodyType>) {
    EventActor::createBody(vertices, BodyType::Dynamic);
}

void KillStone::onInit() {
    EventActor::onInit();
    requireBody(*this);
    onArbitersBody = [this](const std::shared_ptr<Body>& b) {
        auto h = hero(*this);
        if (!isCanHit() || !h || h->hitBody() != b || h->isGod()) return;
        face(*h, h->x() > x());
        hurt(*h, share(*h, 0.05));
        h->beHitX = -10;
        h->beHitY = 10;
    };
    isCanHit(true);
    isThrough(true);
    // The body is dynamic, so gravity stays off until the hero comes under the stone.
    isGravMode(false);
}

void KillStone::onFrame() {
    EventActor::onFrame();
    auto h = hero(*this);
    // Only the sideways distance counts, at any height: 31 starts the fall, 32 does not. _falling
    // makes it a single fall.
    if (_falling || !h || std::fabs(h->x() - x()) >= 32) return;
    _falling = true;
    isGravMode(true);
    Juggler::shared().delayedCall([this] { setShow(false); }, 0.6, this);
}

void Steel::onInit() {
    Actor::onInit();
    requireBody(*this);
    isCanHit(true);
    // Kept as the place resetPos returns to.
    initY = y();
    if (auto w = world.lock()) w->addUpdateList(sharedOf(this));
}

void Steel::onFrameAfter() {
    if (isHurt && _body) {
        auto h = hero(*this);
        bool hit = false;
        forRoleContacts(*_body, [&](BaseRole& r, const auto&) {
            if (r.isGod()) return;
            auto b = bounds();
            face(r, r.x() < b.x + b.width / 2);
            hurt(r, isThe(h, r) ? share(r, 0.1) : 0);
            hit = true;
        });
        // Disarms after the loop, so every role touched in this frame is handled first. A role
        // other than the hero takes 0 but still uses up the hit; one in god mode does not.
        if (hit) closeHurt();
    }
    Actor::onFrameAfter();
}

// Arming also makes the pillar solid, and closeHurt undoes both, so the two settings change
// together.
void Steel::openHurt() {
    isHurt = true;
    isThrough(false);
}

void Steel::closeHurt() {
    isHurt = false;
    isThrough(true);
}

// Restores place and visibility only; whether the pillar is armed stays as it was.
void Steel::resetPos() {
    setY(initY);
    setShow(true);
}

void Steel::bind(platform::runtime::Binding<Steel>& b) {
    b.inherit<Actor>();
    b.property("isHurt", &Steel::isHurt).property("initY", &Steel::initY);
    b.method("openHurt", &Steel::openHurt).method("closeHurt", &Steel::closeHurt);
    b.method("resetPos", &Steel::resetPos);
}

void Cage::onInit() {
    EventActor::onInit();
    requireBody(*this);
    isCanHit(true);
}

}  // namespace game::actor
