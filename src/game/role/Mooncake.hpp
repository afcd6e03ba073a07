#pragma once
// The flying mooncake boss: opens with a barrage of ranged shots in place until the first hit
// gets through, then chases; every further tenth of its hit points lost sends it 200 px up,
// invulnerable for 100 steps, into a new barrage.
#include "game/role/FlyRole.hpp"

namespace game::role {

class Mooncake : public FlyRole {
    MUDRIK_BINDABLE(Mooncake, "game.role.Mooncake")
public:
    Mooncake(const std::string& roleTarget, int x, int y,
             const std::shared_ptr<qxgame::display::World>& world, int fps = 24, double scale = 1,
             int troop = -1, std::shared_ptr<qxgame::data::RoleAttributeData> attr = nullptr);
    static void bind(platform::runtime::Binding<Mooncake>& b) { b.inherit<FlyRole>(); }

    int hit2num = 10;  // tenths of hpmax left before the next rise
    int hit2open = 1;  // 1: barrage mode
    int hit2cd = 0;
    int wudi = 0;  // invulnerable steps
    int up = 0;    // rising steps

    void onMove() override;
    void onFrame() override;
    void onBeHit(qxgame::data::BeHitData& record) override;
};

}  // namespace game::role
