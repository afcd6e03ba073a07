/*
 * Turns a map entry into a sensor rectangle and answers a role's entry with either a map change or
 * a story. onEvent() passes a chain of gates (availability, one-shot state, a short grace, the
 * hero test) before it acts. The one-shot and availability answers live in PoltCore under the
 * event's name, not in the object. A warp leaves the hero's position and motion in DataCore before
 * it calls goMap.
 */
#include "qxgame/display/EventDisplay.hpp"

#include <algorithm>
#include <cmath>

#include "platform/display/Quad.hpp"
#include "platform/physics/Body.hpp"
#include "platform/physics/Shape.hpp"
#include "platform/runtime/Convert.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/core/GameCore.hpp"
#include "qxgame/core/PoltCore.hpp"
#include "qxgame/core/PoltSystem.hpp"
#include "qxgame/core/ScriptCore.hpp"
#include "qxgame/debug/Debug.hpp"
#include "qxgame/display/BaseRole.hpp"
#include "qxgame/display/World.hpp"

namespace qxgame::display {

using namespace platform;
using core::DataCore;
using core::PoltCore;
using runtime::toNumber;
using runtime::toString;
using runtime::Value;

void EventDisplay::agentGoMap(const std::string& map, const std::optional<std::string>& target) {
    if (core::ScriptCore::scriptCore) core::ScriptCore::scriptCore->goMap(map, target);
}

EventDisplay::EventDisplay(const Value& entry) {
    // Without an entry object rootData stays unset, so onInit() builds no body and type() is
    // empty.
    if (!entry.isObject()) return;
    rootData = entry;
    setTargetName(entry.get("instanceName").isNullish() ? "" : toString(entry.get("instanceName")));
    setPolt(entry.get("poltData"));
    // Placed at once too: a world places an arriving hero from its rectangles before they start.
    setX(toNumber(entry.get("x")));
    setY(toNumber(entry.get("y")));
    rectWidth = toNumber(entry.get("width"));
    rectHeight = toNumber(entry.get("height"));
    // Comes last because debug() marks itself drawn before it checks the size; called before the
    // extent is set, it would never draw the rectangle.
    if (debug::Debug::IS_SHOW_ROLE_LINE) debug();
}

void EventDisplay::onInit() {
    BodyDisplayObject::onInit();
    if (!rootData.isObject()) return;
    // Placed again from the entry, so a move made between construction and this call is undone.
    setX(toNumber(rootData.get("x")));
    setY(toNumber(rootData.get("y")));
    double w = rectWidth, h = rectHeight;
    // Without gravity and not hittable: contacts are reported, never resolved.
    isGravMode(false);
    isCanHit(false);
    // The polygon starts at (0, 0), so the event's position is the rectangle's corner, not its
    // middle.
    createBody({{0, 0}, {w, 0}, {w, h}, {0, h}});
}

// The smallest box around all shapes of the body, starting from an inverted infinite box so that
// the first point sets every side. A circle at (10, 10) with radius 5 adds the corners (5, 5) and
// (15, 15).
platform::display::Rectangle EventDisplay::bodyBounds() const {
    if (!_body || _body->shapes().empty()) return {0, 0, rectWidth, rectHeight};
    double minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    auto take = [&](double px, double py) {
        minX = std::min(minX, px), maxX = std::max(maxX, px);
        minY = std::min(minY, py), maxY = std::max(maxY, py);
    };
    for (auto& shape : _body->shapes()) {
        if (shape.kind() == platform::physics::Shape::Kind::Circle) {
            take(shape.center().x - shape.radius(), shape.center().y - shape.radius());
            take(shape.center().x + shape.radius(), shape.center().y + shape.radius());
        } else {
            for (auto& v : shape.vertices()) take(v.x, v.y);
        }
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

double EventDisplay::width() const {
    return bodyBounds().width;
}

double EventDisplay::height() const {
    return bodyBounds().height;
}

void EventDisplay::onFrame() {
    BodyDisplayObject::onFrame();
    // _grace starts at 3, so onEvent() ignores entries until this has run three times.
    if (_grace > 0) --_grace;
}

std::string EventDisplay::type() const {
    return rootData.isObject() && !rootData.get("type").isNullish() ? toString(rootData.get("type"))
                                                                    : std::string();
}

// An explicit "one" in the entry wins, even when it is false; only without that key does the type
// decide.
bool EventDisplay::isOneEvent() const {
    if (rootData.isObject() && rootData.objectRef().has("one"))
        return runtime::toBoolean(rootData.get("one"));
    return type() == "onec_event";
}

// An event that is not one-shot is never over, whatever its stored state says.
bool EventDisplay::isEventOver() const {
    return isOneEvent() && PoltCore::getPoltState(getName()) == "EventOver";
}

void EventDisplay::eventOver() {
    PoltCore::changePoltState(getName(), "EventOver");
}

void EventDisplay::startEvent() {
    PoltCore::changePoltState(getName(), "EventStart");
}

// An event whose state was never changed counts as available; after that only the text "true"
// does. The key must match the one the setter builds: the name followed by "_available".
bool EventDisplay::available() const {
    // World rules ask this every step: the key goes into kept room.
    static std::string key;
    std::string s = PoltCore::getPoltStateAt(PoltCore::stateKeyInto(key, getName(), "_available"));
    return s == PoltCore::defaultState || s == "true";
}

void EventDisplay::available(bool on) {
    PoltCore::changePoltState(getName() + "_available", on ? "true" : "false");
}

std::string EventDisplay::getEventPolt() const {
    if (auto f = _polts.flagged()) return *f;
    return PoltCore::defaultState;
}

// None while the event is more than slightly transparent (alpha below 0.9). A stored state other
// than the default is used directly as the entry's name, whereas onEvent() goes by the flagged
// entry alone.
std::shared_ptr<pugi::xml_document> EventDisplay::polt() const {
    if (alpha() < 0.9 || !_polts.has()) return nullptr;
    std::string state = PoltCore::getPoltState(getName());
    return getPoltAtName(state == PoltCore::defaultState ? getEventPolt() : state);
}

void EventDisplay::onEvent(BaseRole& role) {
    if (!available()) return;
    // These tests come before the split into warp and story, so they hold back both.
    if ((isOneEvent() && isEventOver()) || _grace > 0) return;
    auto w = world.lock();
    if (!w) w = core::GameCore::currentWorld();
    // With hitType "role" only the world's own hero counts, compared by address; with no world
    // nobody does. Other hitType values let any role through.
    if (hitType == "role" && (!w || w->role().get() != &role)) return;
    // Warps branch off before the story system is asked, so a running story does not stop them;
    // only isLockAsk() does. They also return before eventOver(), so a warp does not use up a
    // one-shot state here.
    if (type() == "warp_event") {
        if (w && w->isLockAsk()) return;
        warp(role);
        return;
    }
    // Returning here leaves the one-shot state untouched, so the event can still start on a later
    // entry once the running story has ended.
    if (w && w->poltSystem && w->poltSystem->isRuning) return;
    if (auto doc = getPoltAtName(getEventPolt()); doc && w && w->poltSystem) w->poltSystem->poltFormXML(doc);
    role.lastTimeX = 0;
    if (isOneEvent()) eventOver();
}

void EventDisplay::warp(BaseRole& role) {
    // Both onUp calls come first, so the motion values stored below are those the role has after
    // them.
    role.onUp(75);
    role.onUp(74);
    // A rectangle with no extent has no "across": the middle stands for it, never a NaN.
    auto fraction = [](double offset, double size) { return size != 0 ? offset / size : 0.5; };
    // Stored as a share of the rectangle rather than in pixels, so it does not depend on this
    // rectangle's size: a role 30 right of x in a width of 120 gives 0.25. Values below 0 or above
    // 1 are kept as they are.
    DataCore::updateValue("warp_x", Value(fraction(role.x() - x(), width())));
    DataCore::updateValue("warp_y", Value(fraction(role.y() - y(), height())));
    DataCore::updateValue("warp_lastX", Value(role.lastTimeX));
    DataCore::updateValue("warp_scaleX", Value(role.scaleX()));
    DataCore::updateValue("warp_isJump", Value(role.isJump()));
    DataCore::updateValue("warp_jumpMath", Value(role.jumpMath));
    std::string go = rootData.isObject() ? toString(rootData.get("go")) : "";
    std::optional<std::string> to;
    // A missing target stays an empty optional, which goMap can tell apart from an empty name.
    if (rootData.isObject() && !rootData.get("to").isNullish()) to = toString(rootData.get("to"));
    if (goMap) goMap(go, to);
}

void EventDisplay::debug() {
    // Drawn at most once, since the constructor may already have called this.
    if (!rootData.isObject() || _debugDrawn) return;
    _debugDrawn = true;  // the base cross came with the construction
    if (rectWidth <= 0 || rectHeight <= 0) return;
    auto q = platform::display::Quad::create(rectWidth, rectHeight, 0xFF0000);
    q->setAlpha(0.5);
    addChild(q);
}

void EventDisplay::bind(runtime::Binding<EventDisplay>& b) {
    b.inherit<BodyDisplayObject>();
    b.property("hitType", &EventDisplay::hitType);
    // Lambdas pick between the two overloads of available(), which a plain member pointer would
    // leave ambiguous.
    b.property(
        "available", [](EventDisplay& e) { return e.available(); },
        [](EventDisplay& e, bool v) { e.available(v); });
    b.readonly("type", [](EventDisplay& e) { return e.type(); });
    b.readonly("width", [](EventDisplay& e) { return e.width(); });
    b.readonly("height", [](EventDisplay& e) { return e.height(); });
    b.method("isEventOver", &EventDisplay::isEventOver).method("isOneEvent", &EventDisplay::isOneEvent);
    b.method("eventOver", &EventDisplay::eventOver).method("startEvent", &EventDisplay::startEvent);
    b.method("hasPolt", &EventDisplay::hasPolt).method("setPolt", &EventDisplay::setPolt);
    b.method("onEvent", std::function<runtime::Value(EventDisplay&, runtime::Args)>(
                            [](EventDisplay& e, runtime::Args a) {
                                // An argument that is not a role is ignored without an error.
                                if (auto r = runtime::arg(a, 0).host<BaseRole>()) e.onEvent(*r);
                                return runtime::Value();
                            }));
}

}  // namespace qxgame::display
