#pragma once
// The cucumber monster (not the skill of that name): on its first step it hates every role of
// another troop, once.
#include "game/role/GameRole.hpp"

namespace game::role {

class Cucumber : public GameRole {
    MUDRIK_BINDABLE(Cucumber, "game.role.Cucumber")
public:
    using GameRole::GameRole;
    static void bind(platform::runtime::Binding<Cucumber>& b) { b.inherit<GameRole>(); }
    int hates = 0;  // 1 once it has picked its foes
    void onFrame() override;
};

}  // namespace game::role
