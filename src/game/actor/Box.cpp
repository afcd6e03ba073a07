/*
 * Each frame a box looks through its contacts for the event display of its own name, locks its
 * point there, then slows its sideways slide.
 */
#include "game/actor/Box.hpp"

#include "qxgame/display/EventDisplay.hpp"

namespace game::actor {

using qxgame::display::bodyOwner;
using qxgame::display::EventDisplay;

void Box::onInit() {
    EventActor::onInit();
    isCanHit(true);
    isGravMode(true);
}

void Box::onFrame() {
    EventActor::onFrame();
    if (_body) {
        std::string name = getName();
        for (auto& c : _body->contacts()) {
            // The box may be either body of a contact, so the other one is picked by comparison.
            auto& other = c.body1.get() == _body.get() ? c.body2 : c.body1;
            auto* e = other ? bodyOwner<EventDisplay>(*other) : nullptr;
            if (e && e->getName() == name) {
                lockPoint();
                break;
            }
        }
    }
    boxMove();
}

void Box::boxMove() {
    if (!_body) return;
    // A speed of 10 becomes 8, then 6.4; the vertical part is untouched, so falling is not slowed.
    auto v = _body->velocity();
    _body->setVelocity({v.x - 0.2 * v.x, v.y});
}

void Box::createBody(const std::vector<qxgame::display::Vec2>& vertices,
                     std::optional<qxgame::display::BodyType>) {
    EventActor::createBody(vertices, qxgame::display::BodyType::Dynamic);
}

}  // namespace game::actor
