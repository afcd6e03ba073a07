/*
 * Two counters drive the boss: onBeHit raises one and onFrame the other, and onFrame spends both
 * on skills before the base step runs.
 */
#include "game/role/Eggplant.hpp"

#include <climits>

#include "game/other/GameMessage.hpp"
#include "game/role/MonsterSupport.hpp"

namespace game::role {

Eggplant::Eggplant(const std::string& roleTarget, int x, int y,
                   const std::shared_ptr<qxgame::display::World>& world, int fps, double scale, int troop,
                   std::shared_ptr<qxgame::data::RoleAttributeData> attr)
    : GameRole(roleTarget, x, y, world, fps, scale, troop, std::move(attr)) {
    isBoss = true;
    hateAround(*this, world, x, y);
}

void Eggplant::onFrame() {
    if (ai) {
        // While the boss is injured the count is kept, so the strike comes later instead of being
        // lost.
        if (behit > 15 && !isInjured()) {
            playSkill("三连击");
            behit = 0;
        }
        if (chong > 350) {
            // An equality, so the shout comes once although the counter stays above 350 until the
            // charge.
            if (chong == 351) bubble = shout(*this, "野蛮冲撞");
            if (chong > 400 && !isInjured() && !isLock()) {
                playSkill("冲撞");
                chong = 0;
            }
        }
        ++chong;
    }
    GameRole::onFrame();
}

void Eggplant::onBeHit(qxgame::data::BeHitData& record) {
    GameRole::onBeHit(record);
    // With a maximum of 1000, 399 qualifies and 400 does not.
    if (attribute && hp() < 0.4 * attribute->hpmax()) {
        attribute->setValue("speed", 10);
        golden(INT_MAX);  // armoured for the rest of the fight
    }
    ++behit;
}

}  // namespace game::role
