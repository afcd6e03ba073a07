#pragma once
// The salted fish bonus monster: its strength comes from the hero's.
#include "game/role/GameRole.hpp"

namespace game::role {

class Xianyu : public GameRole {
    MUDRIK_BINDABLE(Xianyu, "game.role.Xianyu")
public:
    using GameRole::GameRole;
    static void bind(platform::runtime::Binding<Xianyu>& b) { b.inherit<GameRole>(); }
    void onInit() override;
};

}  // namespace game::role
