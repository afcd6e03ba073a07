/*
 * Counts steps in skillnum towards a jet attack and lowers the power value for as long as the jet
 * lasts; _powerBack times its return to the value stored by onInit.
 */
#include "game/role/Noodle1.hpp"

#include "game/other/GameMessage.hpp"
#include "game/role/MonsterSupport.hpp"
#include "qxgame/core/PoltCore.hpp"

namespace game::role {

Noodle1::Noodle1(const std::string& roleTarget, int x, int y,
                 const std::shared_ptr<qxgame::display::World>& world, int fps, double scale, int troop,
                 std::shared_ptr<qxgame::data::RoleAttributeData> attr)
    : GameRole(roleTarget, x, y, world, fps, scale, troop, std::move(attr)) {
    isBoss = true;
}

void Noodle1::onInit() {
    GameRole::onInit();
    _orgPower = attribute ? attribute->power() : 0;
}

void Noodle1::onFrame() {
    GameRole::onFrame();
    // Stands before the story check so that the power comes back in any case. It writes the stored
    // value, which overwrites a power change made during the 180 steps.
    if (_powerBack > 0 && --_powerBack == 0 && attribute) attribute->setValue("power", _orgPower);
    if (!qxgame::core::PoltCore::hasEvent("第一次开启AI")) return;
    ++skillnum;
    if (skillnum == 480) bubble = shout(*this, "踩扁你");
    // If the boss is injured or its AI is off at 601, the count runs on and the jet starts at the
    // first step that allows it, without a second shout.
    if (skillnum > 600 && !isInjured() && ai) {
        if (attribute) attribute->setValue("power", static_cast<int>(_orgPower * 0.2));
        goldenTime(3);
        playSkill("攻击_喷射");
        skillnum = 0;
        _powerBack = 180;
    }
}

const Noodle1::Point& Noodle1::getPoltPos() {
    _poltPos = {x() - 32 * scaleX(), y() - 200};
    return _poltPos;
}

}  // namespace game::role
