#pragma once
// The grape bursts on the first foe it touches: a tenth of its own hit points in damage, and it
// is gone without dying (no kill, no drops).
#include "game/role/GameRole.hpp"

namespace game::role {

class Grape : public GameRole {
    MUDRIK_BINDABLE(Grape, "game.role.Grape")
public:
    using GameRole::GameRole;
    static void bind(platform::runtime::Binding<Grape>& b) { b.inherit<GameRole>(); }
    void onFrameAfter() override;
};

}  // namespace game::role
