#pragma once
// The fish plays dead once: at its first death it lies hurt and immune for 201 steps, counts no
// kill and drops nothing, then stands up at full health; its second death is for good.
#include "game/role/GameRole.hpp"

namespace game::role {

class Fish : public GameRole {
    MUDRIK_BINDABLE(Fish, "game.role.Fish")
public:
    using GameRole::GameRole;
    static void bind(platform::runtime::Binding<Fish>& b) { b.inherit<GameRole>(); }
    int s = 0;   // steps spent in its first death
    int su = 0;  // 1 once it has come back

    void dieEffect() override;

protected:
    void onDie(const qxgame::data::BeHitData* record) override;

private:
    bool _diedForGood = false;
};

}  // namespace game::role
