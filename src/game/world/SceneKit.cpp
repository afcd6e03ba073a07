/*
 * Runs the small scripted scenes of a world: lookups by name that log a miss, switches on what
 * they find, and tweens, delays and particle effects bound to the world's life. Tweens and
 * particle systems are remembered as weak pointers in one list, while delayed calls carry the
 * world as their owner, so cancel() clears the two groups by different routes. A chain runs its
 * legs one after another, each started from the completion callback of the tween before it. Those
 * callbacks hold a plain pointer to the kit, so a world has to call cancel() before its own
 * teardown.
 */
#include "game/world/SceneKit.hpp"

#include <algorithm>
#include <sstream>

#include "game/actor/ObjectHelpers.hpp"
#include "game/world/GameWorld.hpp"
#include "platform/anim/Tween.hpp"
#include "platform/display/Particles.hpp"
#include "platform/runtime/Binding.hpp"
#include "platform/runtime/Convert.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/display/Actor.hpp"
#include "qxgame/display/BaseRole.hpp"
#include "qxgame/display/DragonActor.hpp"
#include "qxgame/display/EventDisplay.hpp"
#include "qxgame/log.hpp"

namespace game::world {

using platform::runtime::Value;
using qxgame::display::Actor;
using qxgame::display::BaseRole;
using qxgame::display::EventDisplay;

void SceneKit::missing(std::string_view kind, const std::string& name) {
    std::string key = std::string(kind) + ':' + name;
    // insert() reports true only for a key not seen before. The kind is part of the key, so an
    // actor and an event that are both called "ice" and both absent give two lines.
    if (_logged.insert(key).second)
        qxgame::log(_world->className(), "地图" + _world->mapTarget() + "没有" + std::string(kind), name);
}

std::shared_ptr<Actor> SceneKit::actor(const std::string& name) {
    auto a = _world->getActorFormName(name);
    if (!a) missing("对象", name);
    return a;
}

std::shared_ptr<EventDisplay> SceneKit::event(const std::string& name) {
    auto e = _world->getEventFormName(name);
    if (!e) missing("事件", name);
    return e;
}

std::shared_ptr<BaseRole> SceneKit::role(const std::string& name) {
    auto r = _world->getRoleFormName(name);
    if (!r) missing("角色", name);
    return r;
}

std::shared_ptr<EventDisplay> SceneKit::optionalEvent(const std::string& name) const {
    return _world->getEventFormName(name);
}

void SceneKit::show(const std::string& actorName, bool on) {
    if (auto a = actor(actorName)) a->setShow(on);
}

void SceneKit::available(const std::string& eventName, bool on) {
    if (auto e = event(eventName)) e->available(on);
}

std::optional<bool> SceneKit::canAsk(Actor& a) {
    // nullopt tells "has no such switch" apart from "switched off", which a plain bool could not.
    if (!a.binding().property("isCanAsk")) return std::nullopt;
    return platform::runtime::toBoolean(a.getField("isCanAsk"));
}

void SceneKit::canAsk(Actor& a, bool on) {
    a.setField("isCanAsk", Value(on));
}

void SceneKit::canAsk(const std::string& actorName, bool on) {
    if (auto a = actor(actorName)) canAsk(*a, on);
}

void SceneKit::chatty(Actor& a, bool on) {
    a.setField("isShowMsg", Value(on));
}

void SceneKit::startEvent(const std::string& eventName) {
    if (auto e = event(eventName)) e->startEvent();
}

void SceneKit::play(Actor& a, const std::string& animation) {
    if (auto* d = dynamic_cast<qxgame::display::DragonActor*>(&a)) d->playAction(animation);
}

void SceneKit::play(const std::string& actorName, const std::string& animation) {
    if (auto a = actor(actorName)) play(*a, animation);
}

void SceneKit::flip(platform::display::DisplayObject& d) {
    // Negates instead of setting a side, so the size is kept (0.8 becomes -0.8) and a second call
    // undoes the first.
    d.setScaleX(-d.scaleX());
}

void SceneKit::control(bool on) {
    _world->autoOn(on);
}

void SceneKit::focus(const std::shared_ptr<platform::display::DisplayObject>& d) {
    // Null is dropped, so focus(actor(name)) with a missing name keeps the present focus.
    if (d) _world->founcDisplay = d;
}

void SceneKit::focusBack() {
    _world->founcDisplay = _world->role();
}

void SceneKit::sound(const std::string& name) {
    actor::objects::sound(name);
}

void SceneKit::playStory(Actor& a) {
    auto story = a.polt();
    if (story && _world->poltSystem) _world->poltSystem->poltFormXML(story);
}

void SceneKit::playStory(EventDisplay& e) {
    auto story = e.polt();
    if (story && _world->poltSystem) _world->poltSystem->poltFormXML(story);
}

std::shared_ptr<platform::anim::Tween> SceneKit::tween(
    const std::shared_ptr<platform::runtime::Bindable>& target, double seconds, std::string_view transition) {
    // Entries whose object is gone are dropped before each push; otherwise the list would grow
    // with every tween for as long as the world lives.
    std::erase_if(_running, [](auto& w) { return w.expired(); });
    auto t = platform::anim::Juggler::shared().tween(target, seconds, transition);
    _running.push_back(t);
    return t;
}

struct SceneKit::Chain {
    // Weak, so a waiting chain does not keep an object alive that the map has let go; runLeg()
    // then finds it gone and stops.
    std::weak_ptr<platform::display::DisplayObject> target;
    std::vector<Leg> legs;
};

void SceneKit::chain(const std::shared_ptr<platform::display::DisplayObject>& target, std::vector<Leg> legs) {
    if (!target || legs.empty()) return;
    auto c = std::make_shared<Chain>();
    c->target = target;
    c->legs = std::move(legs);
    runLeg(c, 0);
}

void SceneKit::runLeg(const std::shared_ptr<Chain>& c, size_t i) {
    auto target = c->target.lock();
    // Ends the chain: with two legs this is entered with i = 0, 1 and 2, and the last call returns
    // here.
    if (!target || i >= c->legs.size()) return;
    auto& leg = c->legs[i];
    auto t = tween(target, leg.seconds, leg.transition);
    // End values are worked out now, not when the chain was built. From x = 100, two legs of +500
    // and +200 therefore end at 600 and 800.
    if (leg.to) leg.to(*t, *target);
    // The tween is cancelled with the world, so the kit outlives every call of this.
    t->onComplete = [this, c, i] {
        if (auto& then = c->legs[i].then) then();
        runLeg(c, i + 1);
    };
}

void SceneKit::after(double seconds, std::function<void()> fn) {
    // Two checks come before fn: the weak pointer tells whether the world object still exists,
    // disposed() whether it was torn down while something still holds it. The raw pointer is read
    // only after lock() has succeeded.
    std::weak_ptr<platform::runtime::HostObject> alive = _world->weak_from_this();
    auto* world = _world;
    platform::anim::Juggler::shared().delayedCall(
        [alive, world, fn = std::move(fn)] {
            auto w = alive.lock();
            if (w && !world->disposed()) fn();
        },
        seconds, static_cast<const platform::runtime::HostObject*>(_world));
}

void SceneKit::particles(const std::string& name, double x, double y, double seconds) {
    auto def = qxgame::core::DataCore::getXml(name);
    auto texture = qxgame::core::DataCore::getTexture("fog");
    // The last log field tells the cases apart: it names the texture when only that is missing and
    // stays empty when the definition is.
    if (!def || !texture) {
        qxgame::log(_world->className(), "没有粒子效果", name, def ? "缺少纹理 fog" : "");
        return;
    }
    // fromXml() takes text, so the parsed definition is written back to a string first.
    std::ostringstream text;
    def->save(text);
    std::string error;
    auto ps = platform::display::ParticleSystem::fromXml(text.str(), texture, &error);
    if (!ps) {
        qxgame::log(_world->className(), "粒子效果无法读取", name, error);
        return;
    }
    ps->setEmitterX(x);
    ps->setEmitterY(y);
    _world->addChild(ps);
    auto& juggler = platform::anim::Juggler::shared();
    juggler.add(ps);
    std::erase_if(_running, [](auto& w) { return w.expired(); });
    // Listed before the timed stop is set up, so cancel() in the middle of the effect still finds
    // it.
    _running.push_back(ps);
    ps->start();
    std::weak_ptr<platform::display::ParticleSystem> weak = ps;
    after(seconds, [weak] {
        auto p = weak.lock();
        if (!p) return;
        p->stop();
        platform::anim::Juggler::shared().remove(p.get());
        p->removeFromParent(true);
    });
}

void SceneKit::cancel() {
    auto& juggler = platform::anim::Juggler::shared();
    for (auto& w : _running) {
        auto a = w.lock();
        if (!a) continue;
        juggler.remove(a.get());
        // Taking a tween off the juggler is enough, but a particle system is also a child of the
        // world and has to leave the display tree.
        if (auto ps = std::dynamic_pointer_cast<platform::display::ParticleSystem>(a))
            ps->removeFromParent(true);
    }
    _running.clear();
    // The same base-class pointer as in after(). A base part can have another address than the
    // whole object, so both places have to cast alike for the owner to match.
    juggler.cancelOwner(static_cast<const platform::runtime::HostObject*>(_world));
}

std::string textArg(platform::runtime::Args a, size_t i) {
    auto& v = platform::runtime::arg(a, i);
    return v.isNullish() ? std::string() : platform::runtime::toString(v);
}

double numberArg(platform::runtime::Args a, size_t i, double def) {
    auto& v = platform::runtime::arg(a, i);
    // Only undefined counts as not given. A null from the script goes through the conversion,
    // unlike in textArg(), where null gives the empty text too.
    return v.isUndefined() ? def : platform::runtime::toNumber(v);
}

bool boolArg(platform::runtime::Args a, size_t i, bool def) {
    auto& v = platform::runtime::arg(a, i);
    return v.isUndefined() ? def : platform::runtime::toBoolean(v);
}

}  // namespace game::world
