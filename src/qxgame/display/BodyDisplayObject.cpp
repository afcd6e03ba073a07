/*
 * Gives a display object a physics body and keeps the two in step. createBody turns a vertex list
 * into a body or fetches it from bodyCache, tags it with its owner and puts it into the space of
 * the display's own world. Position setters and the move methods then act on that body, while the
 * hit queries read the owner tags back to sort what they find. Those queries search the game's
 * current world, not the display's own. Flags such as gravity and hittability are also kept in the
 * display, so that they reach a body made later.
 */
#include "qxgame/display/BodyDisplayObject.hpp"

#include <cmath>

#include "platform/physics/Decompose.hpp"
#include "platform/physics/Shape.hpp"
#include "platform/runtime/Convert.hpp"
#include "platform/runtime/Trace.hpp"
#include "qxgame/core/GameCore.hpp"
#include "qxgame/data/CollisionGroup.hpp"
#include "qxgame/display/BaseRole.hpp"
#include "qxgame/display/DamageActor.hpp"
#include "qxgame/display/EventDisplay.hpp"
#include "qxgame/display/Spoils.hpp"
#include "qxgame/display/World.hpp"
#include "qxgame/tmx/Map.hpp"

namespace qxgame::display {

using namespace platform;
using physics::Shape;

BodyDisplayObject::~BodyDisplayObject() = default;

physics::Space* BodyDisplayObject::ownSpace() const {
    auto w = world.lock();
    return w ? w->physicsSpace() : nullptr;
}

static physics::Space* currentSpace() {
    auto w = core::GameCore::currentWorld();
    return w ? w->physicsSpace() : nullptr;
}

// Vertices are written from last to first, so (0,0), (10,5) gives 10_5_0_0_. The same outline
// listed from another starting point gets another key, and so a body of its own.
std::string BodyDisplayObject::getBodyKey(const std::vector<Vec2>& v) {
    std::string key;
    getBodyKey(v, key);
    return key;
}

void BodyDisplayObject::getBodyKey(const std::vector<Vec2>& v, std::string& key) {
    key.clear();
    for (size_t i = v.size(); i-- > 0;) {
        key += runtime::numberToString(v[i].x);
        key += '_';
        key += runtime::numberToString(v[i].y);
        key += '_';
    }
}

std::shared_ptr<Body> BodyDisplayObject::findBodyCache(const std::string& key) const {
    auto it = bodyCache.find(key);
    return it == bodyCache.end() ? nullptr : it->second;
}

void BodyDisplayObject::createBody(const std::vector<Vec2>& vertices, std::optional<BodyType> type) {
    // A refused call changes nothing: the body in use stays. A zero scale would flatten the
    // shapes, and fewer than three points enclose no area.
    if (scaleX() == 0 || scaleY() == 0 || vertices.size() < 3) return;
    getBodyKey(vertices, _bodyKey);
    const std::string& key = _bodyKey;
    removeBody();
    // Converting NaN to int is undefined, so posx and posy are read only when both coordinates are
    // numbers. They cut fractions, so a display at 12.7 places its body at 12.
    bool placed = !std::isnan(x()) && !std::isnan(y());
    std::shared_ptr<Body> b = findBodyCache(key);
    // A cached body returns with the shapes, scale, filter and material it was built with. The
    // type argument therefore counts only the first time a vertex list is seen.
    if (b) {
        if (placed) b->setPosition({static_cast<double>(posx()), static_cast<double>(posy())});
    } else {
        b = Body::create(type.value_or(BodyType::Dynamic));
        auto pieces = physics::decomposeConvex(vertices);
        // The previous body is already gone here, so a list that cannot be split leaves the
        // display without one. Nothing is cached, and the next call tries again.
        if (!pieces.ok()) {
            runtime::trace("无法建立刚体：" + pieces.error + " (" + className() + ")");
            return;
        }
        for (auto& piece : pieces.pieces) {
            Shape s = Shape::polygon(piece);
            s.material = createMaterial();
            // Subclasses adjust the filter of each convex piece here, before the shape moves into
            // the body.
            onBodyFilter(s.filter);
            b->addShape(std::move(s));
        }
        if (placed) b->setPosition({static_cast<double>(posx()), static_cast<double>(posy())});
        b->setGravityScale(_grav ? 1 : 0);
        b->setFixedRotation(true);
        b->setBulletWhenFast(true);
        b->scaleShapes(scaleX(), scaleY());
        pushBodyCache(key, b);
    }
    _body = b;
    ownBody(*b);
    // removeBody cleared the user data of the body it took out, and that may be the very body now
    // fetched from the cache. Owner and noHit are therefore written on every pass, before the body
    // enters the space.
    b->userData.noHit = !_isHit;
    b->setRotation(rotation());
    // Without a world the body is still kept in _body, but it takes no part in any space.
    if (auto* space = ownSpace()) space->add(b);
}

void BodyDisplayObject::ownBody(Body& b) {
    // Owned by a shared pointer only once constructed, when the casts see the whole object.
    auto self = weak_from_this().lock();
    // The casts run once and the bits add up: a display that is both Actor and DamageActor gets 1
    // + 32 + 64 = 97. A call during construction finds no shared owner, leaves the kind at 0, and
    // detection waits for the next body. bodyOwner relies on these bits for its static_cast, so a
    // bit must never be set for a class the object is not.
    if (self && !_ownerKind) {
        _ownerKind = BodyOwner::Display;
        auto add = [&](auto* cast, uint32_t bit) {
            if (cast) _ownerKind |= bit;
        };
        add(dynamic_cast<RefRole*>(this), BodyOwner::Role);
        add(dynamic_cast<BaseRole*>(this), BodyOwner::BaseRole);
        add(dynamic_cast<Spoils*>(this), BodyOwner::Loot);
        add(dynamic_cast<EventDisplay*>(this), BodyOwner::Event);
        add(dynamic_cast<Actor*>(this), BodyOwner::Actor);
        add(dynamic_cast<DamageActor*>(this), BodyOwner::DamageActor);
        add(dynamic_cast<tmx::Map*>(this), BodyOwner::Level);
    }
    b.userData.setOwner(self, _ownerKind);
}

// Without a target this removes the current body. The entry in bodyCache stays, so createBody can
// bring the same body back for the same vertices.
void BodyDisplayObject::removeBody(Body* target) {
    Body* b = target ? target : _body.get();
    if (!b) return;
    b->userData.clear();
    if (b->space()) b->space()->remove(*b);
    // Released last, because b is a bare pointer and _body may be what keeps it alive.
    if (b == _body.get()) _body = nullptr;
}

void BodyDisplayObject::setX(double v) {
    // The other coordinate comes from the body, not the display, so setting x does not disturb
    // where physics has brought y. A static body is not moved with the display.
    if (_body && _body->type() != BodyType::Static) _body->setPosition({v, _body->position().y});
    KeyDisplayObject::setX(v);
}

void BodyDisplayObject::setY(double v) {
    if (_body && _body->type() != BodyType::Static) _body->setPosition({_body->position().x, v});
    KeyDisplayObject::setY(v);
}

void BodyDisplayObject::addX(int v) {
    // Counts from the body's position, which may be ahead of the display's. Without a body nothing
    // moves.
    if (_body) setX(_body->position().x + v);
}

void BodyDisplayObject::addY(int v) {
    if (_body) setY(_body->position().y + v);
}

void BodyDisplayObject::xMove(double v) {
    if (std::isnan(v)) return;
    // With a body the step becomes a velocity: v = 3 at speedScale 0.5 gives 3 * 60 * 0.5 = 90 a
    // second, and the body moves when the space steps. Without one the display shifts 1.5 at once.
    // The velocity on the other axis is kept.
    if (_body)
        _body->setVelocity({v * 60 * speedScale, _body->velocity().y});
    else
        KeyDisplayObject::setX(x() + v * speedScale);
}

void BodyDisplayObject::yMove(double v) {
    if (std::isnan(v)) return;
    if (_body)
        _body->setVelocity({_body->velocity().x, v * 60 * speedScale});
    else
        KeyDisplayObject::setY(y() + v * speedScale);
}

void BodyDisplayObject::isGravMode(bool on) {
    if (_body) _body->setGravityScale(on ? 1 : 0);
    // Remembered even without a body, since createBody reads it for a newly built one.
    _grav = on;
}

void BodyDisplayObject::isCanMove(bool on) {
    if (_body) _body->setMovable(on);
}

void BodyDisplayObject::isCanHit(bool on) {
    _isHit = on;
    if (_body) _body->userData.noHit = !on;
}

bool BodyDisplayObject::isCanHit() const {
    // The body's tag outranks _isHit, which only answers while there is no body and seeds the tag
    // of the next one.
    return _body ? !_body->userData.noHit : _isHit;
}

void BodyDisplayObject::isThrough(bool on) {
    // Stored on the body alone: without one the setting is dropped and reads back as false.
    if (_body) _body->userData.isThrough = on;
}

bool BodyDisplayObject::isThrough() const {
    return _body && _body->userData.isThrough;
}

static BodyDisplayObject* ownerOf(const Body& b) {
    return bodyOwner<BodyDisplayObject>(b);
}

std::vector<std::shared_ptr<Body>> BodyDisplayObject::hitTestAtMap(const Body& body) {
    std::vector<std::shared_ptr<Body>> out;
    hitTestAtMap(body, out);
    return out;
}

void BodyDisplayObject::hitTestAtMap(const Body& body, std::vector<std::shared_ptr<Body>>& out) {
    out.clear();
    auto* space = currentSpace();
    if (!space) return;
    space->bodiesInBody(body, out);
    // The tested body overlaps itself, so it is dropped first. What remains must have a
    // BodyDisplayObject owner that is a level or actor body and can be hit.
    std::erase_if(out, [&](const std::shared_ptr<Body>& b) {
        if (b.get() == &body) return true;
        auto* owner = ownerOf(*b);
        return !(owner && (owner->isLevelBody() || owner->isActorBody()) && owner->isCanHit());
    });
}

std::shared_ptr<Body> BodyDisplayObject::hitTestPosAtMap(double px, double py, bool andActor) {
    auto* space = currentSpace();
    if (!space) return nullptr;
    std::shared_ptr<Body> found;
    for (auto& b : space->bodiesUnderPoint({px, py})) {
        auto* owner = ownerOf(*b);
        if (!owner || !(owner->isLevelBody() || (andActor && owner->isActorBody())) || !owner->isCanHit())
            continue;
        // Only terrain of the solid mode counts as ground; walls and actors carry no canvas.
        auto canvas = b->userData.texture.lock();
        if (!canvas) continue;
        // The loop does not stop at a match, so of several solid bodies under the point the last
        // one listed is returned.
        if (runtime::toString(canvas->getField("mode")) == "not_penetrate") found = b;
    }
    return found;
}

int BodyDisplayObject::ray(Vec2 direction) {
    // 8096 stands both for no hit and for a display without a body in a space, so callers cannot
    // tell the two apart.
    if (!_body || !_body->space()) return 8096;
    physics::Space* space = _body->space();
    _body->setPosition({0, 0});
    auto hit = space->rayCast({x(), y()}, direction,
                              {data::CollisionGroup::ROLE, data::CollisionGroup::MASK_HIT_MAP});
    // The body sits at the origin during the cast and then returns to the display's coordinates,
    // not to the position it had before the call.
    _body->setPosition({x(), y()});
    return hit ? static_cast<int>(hit->distance) : 8096;
}

void BodyDisplayObject::dispose() {
    if (disposed()) return;
    KeyDisplayObject::dispose();
    // Bodies of earlier vertex lists are untagged too, so none of them names this display as owner
    // afterwards.
    for (auto& [k, b] : bodyCache) {
        b->userData.clear();
        if (b->space()) b->space()->remove(*b);
    }
    bodyCache.clear();
    // Handled apart from the cache, because body(...) can set a body that was never cached.
    if (_body) {
        _body->userData.clear();
        if (_body->space()) _body->space()->remove(*_body);
        _body = nullptr;
    }
}

void BodyDisplayObject::bind(runtime::Binding<BodyDisplayObject>& b) {
    b.inherit<KeyDisplayObject>();
    b.property("speedScale", &BodyDisplayObject::speedScale);
    b.property(
        "isCanHit", [](BodyDisplayObject& d) { return d.isCanHit(); },
        [](BodyDisplayObject& d, bool v) { d.isCanHit(v); });
    b.property(
        "isThrough", [](BodyDisplayObject& d) { return d.isThrough(); },
        [](BodyDisplayObject& d, bool v) { d.isThrough(v); });
    b.property(
        "isGravMode", [](BodyDisplayObject& d) { return d.isGravMode(); },
        [](BodyDisplayObject& d, bool v) { d.isGravMode(v); });
    b.property(
        "acceptOne", [](BodyDisplayObject& d) { return d.acceptOne(); },
        [](BodyDisplayObject& d, bool v) { d.acceptOne(v); });
    b.property(
        "posx", [](BodyDisplayObject& d) { return d.posx(); },
        [](BodyDisplayObject& d, int v) { d.posx(v); });
    b.property(
        "posy", [](BodyDisplayObject& d) { return d.posy(); },
        [](BodyDisplayObject& d, int v) { d.posy(v); });
    b.method("xMove", std::function<runtime::Value(BodyDisplayObject&, runtime::Args)>(
                          [](BodyDisplayObject& d, runtime::Args a) {
                              // An argument that converts to NaN is ignored by xMove, so it never
                              // reaches the body's velocity.
                              d.xMove(runtime::toNumber(runtime::arg(a, 0)));
                              return runtime::Value();
                          }));
    b.method("yMove", std::function<runtime::Value(BodyDisplayObject&, runtime::Args)>(
                          [](BodyDisplayObject& d, runtime::Args a) {
                              d.yMove(runtime::toNumber(runtime::arg(a, 0)));
                              return runtime::Value();
                          }));
}

}  // namespace qxgame::display
