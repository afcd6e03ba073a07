/*
 * Turns held keys into wanted speeds and eases the real ones toward them; an injured or locked
 * role moves by the base rules instead.
 */
#include "game/role/FlyRole.hpp"

namespace game::role {

FlyRole::FlyRole(const std::string& roleTarget, int x, int y,
                 const std::shared_ptr<qxgame::display::World>& world, int fps, double scale, int troop,
                 std::shared_ptr<qxgame::data::RoleAttributeData> attr)
    : GameRole(roleTarget, x, y, world, fps, scale, troop, std::move(attr)) {
    isGravMode(false);
}

void FlyRole::onInit() {
    GameRole::onInit();
    _initY = y();
}

void FlyRole::onMove() {
    if (isInjured() || isLock()) {
        GameRole::onMove();
        return;
    }
    double speed = attribute ? attribute->speed() : 0;
    double wantY = 0, wantX = 0;
    if (isKeyDown(87)) {
        if (isHitMap()) {
            wantY = -2 * speed;
            // Sets the eased speed directly, so the take-off is felt at once: speed 5 gives -10 in
            // this very step.
            _my = wantY;
        } else {
            // y grows downward: started at 500, the role stops climbing by key once y is below
            // 300.
            wantY = _initY - y() > 200 ? 0 : -speed;
        }
    } else if (isKeyDown(83)) {
        wantY = speed;
    }
    if (isKeyDown(65)) {
        wantX = -speed;
        face(true);
    } else if (isKeyDown(68)) {
        wantX = speed;
        face(false);
    }
    // Closes a fifth of the gap: from 0 toward 5 the speed is 1, then 1.8.
    _mx += (wantX - _mx) * 0.2;
    _my += (wantY - _my) * 0.2;
    xMove(_mx);
    yMove(_my);
}

void FlyRole::action(const std::string& name) {
    if ((name == "跳跃" || name == "降落") && !hasAction(name)) {
        GameRole::action(isKeyDown(65) || isKeyDown(68) ? "移动" : "待机");
        return;
    }
    GameRole::action(name);
}

}  // namespace game::role
