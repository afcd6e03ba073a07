#pragma once
// The actor classes that map data may name, registered by full name ("game.actor.Cow"...).
namespace game::actor {

class ActorInclude {};

void registerActorClasses();

}  // namespace game::actor
