/*
 * Runs a step counter of its own next to the base behaviour and throws tomatoes in the last
 * stretch of each cycle.
 */
#include "game/role/Tomato_black.hpp"

#include "game/role/MonsterSupport.hpp"
#include "game/skill/SkillUtils.hpp"
#include "game/skill/Tomato.hpp"
#include "qxgame/display/World.hpp"

namespace game::role {

Tomato_black::Tomato_black(const std::string& roleTarget, int x, int y,
                           const std::shared_ptr<qxgame::display::World>& world, int fps, double scale,
                           int troop, std::shared_ptr<qxgame::data::RoleAttributeData> attr)
    : GameRole(roleTarget, x, y, world, fps, scale, troop, std::move(attr)) {
    isBoss = true;
    hateAround(*this, world, x, y);
}

void Tomato_black::onFrame() {
    ++num;
    // Throws at 810, 820 and so on up to 900, which makes ten; 901 starts the cycle again.
    if (num > 800 && num % 10 == 0) throwTomato();
    if (num > 900) num = 0;
    GameRole::onFrame();
}

void Tomato_black::throwTomato() {
    auto w = world.lock();
    // Without a world or the effect's description nothing is thrown, and the cycle goes on.
    if (!w || !skill::hasDescription("tomato_effect_b")) return;
    auto fx = std::make_shared<skill::Tomato>("tomato_effect_b", platform::runtime::Value(), this);
    // Starts half a body height up. With a width of 200 the tomato appears 20 px right of x.
    fx->setX(x() + width() / 2 - 80);
    fx->setY(y() - height() / 2);
    fx->continuousTime(999);
    fx->setBlendMode("normal");
    w->addChild(fx);
}

}  // namespace game::role
