/*
 * Builds the ladder's climbable area as a kinematic sensor body cut into convex pieces, and
 * collects the element children of its XML document as entries when it is set up.
 */
#include "game/actor/Ladder.hpp"

#include "platform/physics/Decompose.hpp"
#include "platform/physics/Space.hpp"
#include "platform/runtime/Trace.hpp"

namespace game::actor {

void Ladder::onInit() {
    MovieDisplay::onInit();
    _entries.clear();
    if (_xml)
        for (auto n : _xml->document_element().children())
            if (n.type() == pugi::node_element) _entries.push_back(n);
}

void Ladder::createBody(const std::vector<qxgame::display::Vec2>& vertices,
                        std::optional<qxgame::display::BodyType>) {
    // Leaving before removeBody keeps any earlier body. A zero scale would flatten the shapes, and
    // two points enclose no area.
    if (scaleX() == 0 || scaleY() == 0 || vertices.size() < 3) return;
    auto pieces = platform::physics::decomposeConvex(vertices);
    if (!pieces.ok()) {
        platform::runtime::trace("无法建立刚体：" + pieces.error + " (" + className() + ")");
        return;
    }
    removeBody();
    auto b = qxgame::display::Body::create(qxgame::display::BodyType::Kinematic);
    for (auto& piece : pieces.pieces) {
        auto s = platform::physics::Shape::polygon(piece);
        // Roles pass through a sensor, while its contacts are still reported.
        s.sensor = true;
        b->addShape(std::move(s));
    }
    b->setPosition({x(), y()});
    b->setFixedRotation(true);
    b->scaleShapes(scaleX(), scaleY());
    b->userData.noHit = true;
    _body = b;
    ownBody(*b);
    if (auto* space = ownSpace()) space->add(b);
}

}  // namespace game::actor
