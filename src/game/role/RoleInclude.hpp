#pragma once
// The role classes that role descriptions and the game world name, registered by full name
// ("game.role.GQQRole"...); every constructor takes GameRole's arguments.
namespace game::role {

class RoleInclude {};

void registerRoleClasses();

}  // namespace game::role
