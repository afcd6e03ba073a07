#pragma once
// The milk monster: the roles it hits are slowed for 5 s unless the hero is immune to slowing.
#include "game/role/GameRole.hpp"

namespace game::role {

class Milkmonster : public GameRole {
    MUDRIK_BINDABLE(Milkmonster, "game.role.Milkmonster")
public:
    using GameRole::GameRole;
    static void bind(platform::runtime::Binding<Milkmonster>& b) { b.inherit<GameRole>(); }
    void onHitEnemy(qxgame::data::BeHitData& hit, qxgame::display::BaseRole& enemy) override;
};

}  // namespace game::role
