#pragma once
// The diamond durian: as strong as the hero hits, shown smaller and mirrored; its death pays a video offer or
// diamonds.
#include "game/role/GameRole.hpp"

namespace game::role {

class Durian : public GameRole {
    MUDRIK_BINDABLE(Durian, "game.role.Durian")
public:
    using GameRole::GameRole;
    static void bind(platform::runtime::Binding<Durian>& b) { b.inherit<GameRole>(); }
    void onInit() override;
};

}  // namespace game::role
