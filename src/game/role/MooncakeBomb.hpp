#pragma once
// The mooncake boss's bomb: falls 10 px a step to the arena floor, explodes harmlessly 5 s
// after landing, and hurts the hero once for a fifth of its hit points when touched first.
#include <memory>

#include "game/actor/GameActor.hpp"

namespace platform::display {
class ParticleSystem;
}

namespace game::role {

class MooncakeBomb : public actor::GameActor {
    MUDRIK_BINDABLE(MooncakeBomb, "game.role.MooncakeBomb")
public:
    static constexpr double FLOOR_Y = 826.45;
    MooncakeBomb();
    static void bind(platform::runtime::Binding<MooncakeBomb>& b) { b.inherit<actor::GameActor>(); }

    bool isHurt = false;  // gone off, or must not hurt
    bool isMove = true;   // falling
    bool isDown = false;  // landed
    bool isBomb = false;  // exploded
    int bombAfterTime = 5;

    void onFrame() override;
    void bombSelf();
    void onBomb();
    void dispose() override;

private:
    int _fuse = -1;     // steps until the self-explosion; -1 unarmed
    int _clearAt = -1;  // steps until the blast is cleared away
    std::shared_ptr<platform::display::ParticleSystem> _boom;
};

}  // namespace game::role
