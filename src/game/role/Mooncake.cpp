/*
 * Swaps the boss between a barrage and a chase. onBeHit picks the phase through hit2open and ai,
 * and sets the counters up and wudi, which onMove and onFrame then run down.
 */
#include "game/role/Mooncake.hpp"

namespace game::role {

Mooncake::Mooncake(const std::string& roleTarget, int x, int y,
                   const std::shared_ptr<qxgame::display::World>& world, int fps, double scale, int troop,
                   std::shared_ptr<qxgame::data::RoleAttributeData> attr)
    : FlyRole(roleTarget, x, y, world, fps, scale, troop, std::move(attr)) {
    isBoss = true;
}

void Mooncake::onMove() {
    if (up > 0) {
        posy(posy() - 2);
        --up;
        return;
    }
    if (!hit2open) {
        FlyRole::onMove();
        return;
    }
    // The counter restarts at 31, so a shot comes every 31st step and lowers the boss by 10 px.
    if (++hit2cd <= 30) return;
    hit2cd = 0;
    if (auto hated = getHateRole()) {
        face(!(hated->x() > x()));
        playSkill("攻击远战");
        posy(posy() + 10);
    }
}

void Mooncake::onFrame() {
    FlyRole::onFrame();
    if (wudi > 0) --wudi;
}

void Mooncake::onBeHit(qxgame::data::BeHitData& record) {
    if (wudi > 0) return;
    FlyRole::onBeHit(record);
    // The hit that ends a barrage returns before the threshold test, so the next rise needs one
    // more hit. With hpmax 1000 and hit2num 9, that later hit must leave fewer than 900.
    if (hit2open) {
        hit2open = 0;
        ai = true;
        return;
    }
    if (attribute && hp() < attribute->hpmax() * hit2num * 0.1) {
        up = 100;
        wudi = 100;
        ai = false;
        if (_body) _body->setVelocity({0, 0});
        hit2open = 1;
        --hit2num;
    }
}

}  // namespace game::role
