/*
 * Checks after each step for a role of another troop within 20 units both ways; on finding one it
 * shows an effect, hurts that role and removes itself.
 */
#include "game/role/Grape.hpp"

#include <cmath>

#include "game/role/MonsterSupport.hpp"
#include "game/skill/SkillUtils.hpp"
#include "qxgame/core/GameCore.hpp"
#include "qxgame/core/SoundCore.hpp"
#include "qxgame/display/World.hpp"

namespace game::role {

void Grape::onFrameAfter() {
    auto w = world.lock();
    if (!w || !parent()) return;
    std::shared_ptr<qxgame::display::BaseRole> foe;
    // The first match in list order is taken, not the nearest, so a single role is hurt.
    for (auto& r : w->getRoleList())
        if (r && r.get() != this && r->troopid != troopid && std::fabs(r->x() - x()) < 20 &&
            std::fabs(r->y() - y()) < 20) {
            foe = r;
            break;
        }
    if (foe) {
        if (auto& sound = qxgame::core::GameCore::soundCore) sound->playEffect("16_ptg_attack");
        if (skill::hasDescription("grape_effect")) {
            auto fx = std::make_shared<qxgame::display::EffectDisplay>(
                "grape_effect", platform::runtime::Value(), this, scaleX(), scaleY());
            w->addChild(fx);
            // The effect may already be disposed after being added, and is then not placed.
            if (!fx->disposed()) {
                double half = std::fabs(fx->width()) / 2;
                fx->setX(x() + (scaleX() < 0 ? -half : half));
                fx->setY(y() - std::fabs(fx->height()) / 2 - std::fabs(height()) / 2);
            }
        }
        // Read before the grape is discarded. The tenth is cut down: 95 hp deal 9, and fewer than
        // 10 deal 0.
        hurtRole(*foe, hp() / 10);
        discarded();
    }
    GameRole::onFrameAfter();
}

}  // namespace game::role
