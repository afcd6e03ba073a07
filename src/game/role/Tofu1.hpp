#pragma once
// The summoned tofu: a flying monster and nothing more.
#include "game/role/FlyRole.hpp"

namespace game::role {

class Tofu1 : public FlyRole {
    MUDRIK_BINDABLE(Tofu1, "game.role.Tofu1")
public:
    using FlyRole::FlyRole;
    static void bind(platform::runtime::Binding<Tofu1>& b) { b.inherit<FlyRole>(); }
};

}  // namespace game::role
