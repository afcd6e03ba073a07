/*
 * Scans the world's roles once, after the first base step; roles that join later are not added
 * here.
 */
#include "game/role/Cucumber.hpp"

#include "qxgame/display/World.hpp"

namespace game::role {

void Cucumber::onFrame() {
    GameRole::onFrame();
    if (hates) return;
    hates = 1;
    auto w = world.lock();
    if (!w) return;
    for (auto& r : w->getRoleList())
        if (r && r.get() != this && r->troopid != troopid) hate(r);
}

}  // namespace game::role
