/*
 * Runs the rival's race from onFrame: refill life, run right, probe the ground ahead, then wait,
 * jump or taunt. _runing remembers that the waiting is over, and say passes taunts through the
 * game hooks. The same step also watches for the end of the map.
 */
#include "game/role/Sausage.hpp"

#include <cmath>

#include "game/data/AI.hpp"
#include "game/data/GameHooks.hpp"
#include "game/other/GameMessage.hpp"
#include "game/role/MonsterSupport.hpp"
#include "qxgame/core/PoltCore.hpp"
#include "qxgame/display/World.hpp"
#include "qxgame/tmx/Map.hpp"

namespace game::role {

void Sausage::onInit() {
    GameRole::onInit();
    auto w = world.lock();
    if (w && w->targetName().find("milk") != std::string::npos) {
        ai = false;
        _isEvent = true;
    }
}

void Sausage::onFrame() {
    GameRole::onFrame();
    // The base step may have removed the role, and the code below needs it in the world.
    if (disposed() || !parent()) return;
    // Written anew each step, so a troopid set from outside does not last.
    troopid = _isEvent ? 1 : 0;
    auto hero = heroOf(*this);
    if (runai) {
        if (attribute) attribute->hp(attribute->hpmax());
        move(RIGHT);
        auto self = std::dynamic_pointer_cast<BaseRole>(shared_from_this());
        // One pixel under the feet: a standing body rests a fraction above the surface.
        if (!data::AI::solidAt(self, x() + 64, y() + 1)) {
            move(WAIT);
            // At a gap it holds until the hero is within 64 px or further right. That latches
            // _runing, and each later gap is jumped at once.
            if ((hero && (std::fabs(hero->x() - x()) <= 64 || x() < hero->x())) || _runing) {
                _runing = true;
                move(RIGHT);
                jump();
            }
        } else if (hero) {
            say(x() < hero->x() ? "可恶..!" : "哼哼，快来追我吧！");
        }
    }
    auto w = world.lock();
    // On a map 3000 wide the race ends past 2950. An open message is removed first, and discarded
    // comes last.
    if (w && w->map() && x() > w->map()->getWidth() - 50) {
        auto& h = data::hooks();
        if (h.vmessage && h.vmessage() && h.removeVMessage) h.removeVMessage();
        qxgame::core::PoltCore::addEvent("比赛失败");
        discarded();
    }
}

void Sausage::say(const std::string& text) {
    auto& h = data::hooks();
    // Reached on each step over solid ground, so this test is what keeps taunts to one at a time.
    // A missing isCanShow counts as permission.
    if (!h.pushVMessageObject || (h.vmessage && h.vmessage()) || (h.isCanShow && !h.isCanShow())) return;
    auto bubble = other::GameMessage::create(text);
    bubble->setX(x());
    bubble->setY(y() - std::fabs(height()));
    h.pushVMessageObject(bubble);
}

void Sausage::hurt(int damage) {
    if (attribute) attribute->hp(hp() - damage);
    enterGod();
    straight = 16;
    // Pushes it back against the side it faces; in the air it is also thrown upright by beHitY and
    // blow.
    beHitX = scaleX() > 0 ? -5 : 5;
    if (isJump()) {
        beHitY = 10;
        blow = true;
        lastTimeX = 0;
    }
    say("想赢我？没那么容易！");
}

void Sausage::action(const std::string& name) {
    // Jumping and falling are shown with the running animation.
    GameRole::action(name == "跳跃" || name == "降落" ? "移动" : name);
}

}  // namespace game::role
