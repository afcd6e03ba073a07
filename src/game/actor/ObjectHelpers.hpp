#pragma once
// What the game's map objects share: the hero of their world, damage that comes from no hit,
// the roles touching a body, sounds, and the log line of an object that got no body.
#include <functional>
#include <memory>
#include <string>

#include "platform/display/Image.hpp"
#include "platform/physics/Body.hpp"
#include "qxgame/display/Actor.hpp"
#include "qxgame/display/BaseRole.hpp"

namespace game::actor::objects {

using qxgame::display::Actor;
using qxgame::display::BaseRole;

// The hero of the actor's world; none without a world or hero.
std::shared_ptr<BaseRole> hero(const Actor& a);
// The role owning the body, when a role owns it.
BaseRole* roleOf(const qxgame::display::Body& b);
// Every role that the body touches, with the contact, in the engine's order. Called per step:
// it allocates nothing once warm, and fn may look at contacts too.
template <class Fn>
void forRoleContacts(const qxgame::display::Body& body, Fn&& fn) {
    for (auto& c : platform::physics::ContactsOf(body)) {
        auto& other = c.body1.get() == &body ? c.body2 : c.body1;
        if (!other) continue;
        if (auto* r = roleOf(*other)) fn(*r, c);
    }
}
// The whole part of that share of the role's maximum hit points, buffs included.
int share(const BaseRole& r, double part);
// Damage from no hit: nothing while the role is invulnerable.
void hurt(BaseRole& r, int damage);
// Invulnerable steps of a role.
void godNumber(BaseRole& r, int steps);
void sound(const std::string& name);
// Turns the role to face right (true) or left.
void face(BaseRole& r, bool right);
// Squashes the picture to the kept scale less 0.2 and back, a quarter second each way.
void squash(const std::shared_ptr<platform::display::Image>& picture, double scaleX, double scaleY);
// Logs the object when its frame gave it no body: such an object neither blocks nor hurts.
bool requireBody(const Actor& a);
// The actor's display object as a shared pointer of its own type.
template <class T>
std::shared_ptr<T> sharedOf(T* t) {
    return std::static_pointer_cast<T>(t->shared_from_this());
}

}  // namespace game::actor::objects
