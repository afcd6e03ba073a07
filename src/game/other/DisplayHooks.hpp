#pragma once
// The game data's hooks that only the running world and the display clock can answer: loot
// dropped for the bag, the campfire, sound effects and delayed calls.
namespace game::other {

void fillDisplayHooks();

}  // namespace game::other
