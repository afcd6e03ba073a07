#pragma once
// The turkey bonus monster: its strength comes from the hero's.
#include "game/role/GameRole.hpp"

namespace game::role {

class Turkey : public GameRole {
    MUDRIK_BINDABLE(Turkey, "game.role.Turkey")
public:
    using GameRole::GameRole;
    static void bind(platform::runtime::Binding<Turkey>& b) { b.inherit<GameRole>(); }
    void onInit() override;
};

}  // namespace game::role
