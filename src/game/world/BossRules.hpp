#pragma once
// What the boss-map worlds share: a boss hidden (AI off, transparent, on the hero's side so that it
// neither hits nor is hit) and shown again, switches of event rectangles and the tests of kills and
// tasks. Every lookup may miss; a missing object makes its rule do nothing.
#include <memory>
#include <string>

#include "game/world/GameWorld.hpp"

namespace game::world::rules {

void hideRole(qxgame::display::BaseRole* r);
void showRole(qxgame::display::BaseRole* r);
// Hidden, or shown with its AI on, by map name or role name.
void hideRole(GameWorld& w, const std::string& name);
void showRole(GameWorld& w, const std::string& name);
void removeRole(GameWorld& w, const std::string& name);
void setEvent(GameWorld& w, const std::string& name, bool on);
void showActor(GameWorld& w, const std::string& name, bool on);
// A talkable object: whether the talk button takes it (on a door: whether it opens).
void canAsk(GameWorld& w, const std::string& name, bool on);
void chatty(GameWorld& w, const std::string& name, bool on);

bool killed(const std::string& name);  // a kill count above 0
bool taskFinished(const std::string& id);
// Finished, or its completion test holds.
bool taskDone(GameWorld& w, const std::string& id);

}  // namespace game::world::rules
