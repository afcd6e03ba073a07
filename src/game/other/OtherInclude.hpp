#pragma once
// The game's display classes that the framework's slots and data name by full name.
namespace game::other {

void registerOtherClasses();

}  // namespace game::other
