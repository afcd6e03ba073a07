/*
 * Each step hands the bodies touching the actor's body to one of two callbacks, then tests a
 * separate trigger body against contacts of roles with troopid 1. The first such contact calls
 * trigger(), which latches and eases moveSpeed towards tweenSpeed. The lock flag silences the
 * callbacks but not the trigger, and without a main body neither runs.
 */
#include "qxgame/display/EventActor.hpp"

#include <cmath>

#include "platform/anim/Juggler.hpp"
#include "platform/anim/Tween.hpp"
#include "platform/physics/Shape.hpp"
#include "platform/runtime/Trace.hpp"
#include "qxgame/display/BaseRole.hpp"
#include "qxgame/display/World.hpp"

namespace qxgame::display {

using namespace platform;

EventActor::~EventActor() = default;

void EventActor::onInit() {
    runtime::trace("onCreateEvent");
    Actor::onInit();
}

static BaseRole* roleOf(const Body& b) {
    return bodyOwner<BaseRole>(b);
}

void EventActor::onFrame() {
    Actor::onFrame();
    if (!_body) return;
    if (!lock) {
        // The local copy keeps the body alive while a callback runs. A callback runs once per
        // contact, so a body listed in two contacts is passed twice.
        if (onArbitersBody) {
            auto self = _body;
            for (auto& c : physics::ContactsOf(*self)) {
                auto other = c.body1.get() == self.get() ? c.body2 : c.body1;
                if (!other) continue;
                // Of a role only its hurt body counts.
                if (auto* r = roleOf(*other); r && r->hitBody() != other) continue;
                onArbitersBody(other);
            }
        } else if (onContainsBody) {
            auto* space = _body->space();
            if (space)
                space->bodiesInBody(*_body, _inside);
            else
                _inside.clear();
            if (_inside.empty()) runtime::trace("无接触");
            // Taken out while the callbacks run (they may query again), put back for its room.
            auto bodies = std::move(_inside);
            for (auto& b : bodies) onContainsBody(b);
            bodies.clear();
            if (_inside.capacity() < bodies.capacity()) _inside = std::move(bodies);
        }
    }
    if (_triggerBody && !_triggered) {
        // The trigger body follows the actor only until it fires; after that its contacts are no
        // longer read.
        _triggerBody->setPosition({x(), y()});
        for (auto& c : physics::ContactsOf(*_triggerBody)) {
            auto& other = c.body1 == _triggerBody ? c.body2 : c.body1;
            auto* r = other ? roleOf(*other) : nullptr;
            if (r && r->troopid == 1) {
                trigger();
                break;
            }
        }
    }
}

void EventActor::trigger() {
    // Latched before the speed test, so equal speeds also count as triggered and onFrame does not
    // ask again.
    _triggered = true;
    if (tweenSpeed == moveSpeed) return;
    auto t = anim::Juggler::shared().tween(std::static_pointer_cast<EventActor>(shared_from_this()), 0.5,
                                           "easeIn");
    t->animate("moveSpeed", tweenSpeed);
}

void EventActor::rect(const Rectangle& r) {
    // Takes an earlier trigger body out of its space before the pointer is replaced.
    discardedBody();
    _triggerBody = Body::create(BodyType::Kinematic);
    _triggerBody->addShape(physics::Shape::box(r.x, r.y, r.width, r.height));
    _triggerBody->setPosition({x(), y()});
    ownBody(*_triggerBody);
    _triggerBody->userData.noHit = true;
    if (auto* space = ownSpace()) space->add(_triggerBody);
}

void EventActor::discardedBody() {
    if (_triggerBody && _triggerBody->space()) _triggerBody->space()->remove(*_triggerBody);
}

void EventActor::setRotation(double r) {
    if (_body) _body->setRotation(r);
    if (_triggerBody) _triggerBody->setRotation(r);
    Actor::setRotation(r);
    // The unit vector (0, 1) turned by r: 0 gives (0, 1), a quarter turn gives about (-1, 0).
    impulse = {std::sin(-r), std::cos(-r)};
}

void EventActor::dispose() {
    if (disposed()) return;
    // Must run before the pointer is cleared, since the removal goes through it. Clearing the
    // callbacks releases whatever they captured.
    discardedBody();
    _triggerBody = nullptr;
    onArbitersBody = nullptr;
    onContainsBody = nullptr;
    Actor::dispose();
}

void EventActor::bind(runtime::Binding<EventActor>& b) {
    b.inherit<Actor>();
    b.property("lock", &EventActor::lock);
    b.property("moveSpeed", &EventActor::moveSpeed).property("tweenSpeed", &EventActor::tweenSpeed);
    b.method("trigger", &EventActor::trigger);
}

}  // namespace qxgame::display
