#pragma once
// Shared by the physics layer's sources only: conversions and access to Box2D objects.
#include <box2d/box2d.h>

#include <cmath>
#include <cstdint>
#include <unordered_map>

#include "platform/physics/Body.hpp"
#include "platform/physics/Space.hpp"

namespace platform::physics {

inline b2Vec2 toM(Vec2 p) {
    return b2Vec2(static_cast<float>(p.x / kPixelsPerMeter), static_cast<float>(p.y / kPixelsPerMeter));
}
inline Vec2 toPx(b2Vec2 v) {
    return {v.x * kPixelsPerMeter, v.y * kPixelsPerMeter};
}
// Box2D keeps floats: 101 px comes back as 100.9999990. Callers cut positions to whole pixels, so
// values read back are rounded to a thousandth of a pixel first, halves away from zero as
// std::round does (a library call on this target). A float's meters times 50000 is exact and has
// at most 40 significant bits, so adding the half is exact too below 2^52; from there on every
// value is whole. The sign is put back for the zeros that round() keeps negative.
inline double tidyM(float meters) {
    double r = static_cast<double>(meters) * (kPixelsPerMeter * 1000.0);
    if (std::abs(r) < 4503599627370496.0)
        r = std::copysign(static_cast<double>(static_cast<int64_t>(r + std::copysign(0.5, r))), r);
    return r / 1000.0;
}
inline Vec2 tidyPx(b2Vec2 v) {
    return {tidyM(v.x), tidyM(v.y)};
}

inline Body* bodyOf(const b2Body* b) {
    return reinterpret_cast<Body*>(const_cast<b2Body*>(b)->GetUserData().pointer);
}
// A fixture carries its body in its user data, so that the per-contact paths never load the Box2D
// body's far end for it, and its shape's index in its filter's two bit fields: the space decides
// which shapes meet itself (Space::Impl::ShouldCollide), so nothing else reads them.
inline void tagFixture(b2FixtureDef& fd, Body& body, size_t index) {
    fd.userData.pointer = reinterpret_cast<uintptr_t>(&body);
    fd.filter.categoryBits = static_cast<uint16>(index & 0xFFFF);
    fd.filter.maskBits = static_cast<uint16>(index >> 16);
    fd.filter.groupIndex = 0;
}
inline Body* bodyOf(const b2Fixture* f) {
    return reinterpret_cast<Body*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}
inline size_t shapeIndexOf(const b2Fixture* f) {
    const b2Filter& filter = f->GetFilterData();
    return static_cast<size_t>(filter.categoryBits) | static_cast<size_t>(filter.maskBits) << 16;
}

// A Box2D shape for one of ours, in meters; the storage lives in the holder.
struct B2ShapeHolder {
    b2PolygonShape polygon;
    b2CircleShape circle;
    const b2Shape* set(const Shape& s) {
        if (s.kind() == Shape::Kind::Circle) {
            circle.m_p = toM(s.center());
            circle.m_radius = static_cast<float>(s.radius() / kPixelsPerMeter);
            return &circle;
        }
        b2Vec2 pts[b2_maxPolygonVertices];
        int n = 0;
        for (const Vec2& v : s.vertices()) pts[n++] = toM(v);
        polygon.Set(pts, n);
        return &polygon;
    }
};

struct SpaceAccess {
    static b2Body* b2(const Body& b) { return b._b2; }
    static bool leaving(const Body& b) { return b._leaving; }
    static uint32_t& lastingPairs(Body& b) { return b._lastingPairs; }
    static b2Transform transform(const Body& b) {
        if (b._b2) return b._b2->GetTransform();
        return b2Transform(toM(b._position), b2Rot(static_cast<float>(b._rotation)));
    }
    static b2World& world(const Space& s);
    // The body's place in its space's list, for the space's checks (and a test that breaks one).
    static size_t& index(Body& b) { return b._index; }
};

Contact makeContact(b2Contact* c);

// The normal of a touching contact as b2Contact::GetWorldManifold gives it (from A toward B),
// without the contact points that it also works out.
inline b2Vec2 contactNormal(b2Contact* c) {
    const b2Manifold& m = *c->GetManifold();
    const b2Transform& xfA = c->GetFixtureA()->GetBody()->GetTransform();
    const b2Transform& xfB = c->GetFixtureB()->GetBody()->GetTransform();
    switch (m.type) {
        case b2Manifold::e_circles: {
            b2Vec2 n(1.0f, 0.0f);
            b2Vec2 pointA = b2Mul(xfA, m.localPoint);
            b2Vec2 pointB = b2Mul(xfB, m.points[0].localPoint);
            if (b2DistanceSquared(pointA, pointB) > b2_epsilon * b2_epsilon) {
                n = pointB - pointA;
                n.Normalize();
            }
            return n;
        }
        case b2Manifold::e_faceA:
            return b2Mul(xfA.q, m.localNormal);
        case b2Manifold::e_faceB:
            break;
    }
    return -b2Mul(xfB.q, m.localNormal);
}

}  // namespace platform::physics
