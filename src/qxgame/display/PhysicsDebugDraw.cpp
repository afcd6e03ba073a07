/*
 * Redraws the whole space from scratch on each call: first every body's shapes, turned and moved
 * from body space to canvas space, then the collision points. Keeping the points in a second pass
 * puts them on top of all shapes.
 */
#include "qxgame/display/PhysicsDebugDraw.hpp"

#include <cmath>

#include "platform/physics/Body.hpp"
#include "platform/runtime/Convert.hpp"
#include "qxgame/tmx/MapCanvas.hpp"

namespace qxgame::display {

using platform::physics::Body;
using platform::physics::BodyType;
using platform::physics::Shape;

// Terrain in its mode's colour, moving bodies yellow, other static bodies grey.
static uint32_t colourOf(const Body& b) {
    // The owner is held weakly, so a body whose owner is gone, or is not a map canvas, takes its
    // colour from the body type.
    if (auto canvas = std::dynamic_pointer_cast<tmx::MapCanvas>(b.userData.texture.lock()))
        return tmx::MapSpriteMode::getColor(canvas->mode);
    return b.type() == BodyType::Static ? 0x808080 : 0xFFFF00;
}

void PhysicsDebugDraw::draw(const platform::physics::Space& space) {
    _canvas->clear();
    // The canvas lies above the game and must not catch touches meant for it.
    _canvas->setTouchable(false);
    for (auto& b : space.bodies()) {
        auto p = b->position();
        double r = b->rotation(), c = std::cos(r), s = std::sin(r);
        // Rotates a body-space point, then adds the body's position and the margin. With the body
        // at (100, 50) turned by 90 degrees, the point (10, 0) lands at (132, 92).
        auto place = [&](platform::physics::Vec2 v) {
            return platform::display::Point{MARGIN + p.x + v.x * c - v.y * s,
                                            MARGIN + p.y + v.x * s + v.y * c};
        };
        _canvas->beginFill(colourOf(*b), b->userData.isThrough ? 0.25 : 0.4);
        for (auto& shape : b->shapes()) {
            if (shape.kind() == Shape::Kind::Circle) {
                // Only the centre needs turning; the radius is the same at any angle.
                auto at = place(shape.center());
                _canvas->drawCircle(at.x, at.y, shape.radius());
                continue;
            }
            // The buffer is shared by all polygons, so leftovers from the previous shape would
            // join this one.
            _points.clear();
            for (auto& v : shape.vertices()) _points.push_back(place(v));
            _canvas->drawPolygon(_points);
        }
    }
    _canvas->beginFill(0xFF0000, 1);
    for (auto& b : space.bodies()) {
        if (b->type() == BodyType::Static) continue;  // every contact has a moving body
        for (auto& k : b->contacts())
            if (k.kind == platform::physics::Interaction::Collision)
                _canvas->drawCircle(MARGIN + k.point.x, MARGIN + k.point.y, 3);
    }
    _canvas->endFill();
}

}  // namespace qxgame::display
