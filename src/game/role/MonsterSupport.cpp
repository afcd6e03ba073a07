/*
 * Gives monster classes shared ways to find the hero, pick enemies, speak, and set or take life.
 * The hero is reached through the role's world, which is held weakly and may be gone. Missing
 * worlds, heroes or attributes lead to null, zeros or no change, so callers have to allow for
 * those results.
 */
#include "game/role/MonsterSupport.hpp"

#include <cmath>

#include "game/other/GameMessage.hpp"
#include "qxgame/display/World.hpp"

namespace game::role {

using qxgame::display::BaseRole;

std::shared_ptr<BaseRole> heroOf(const BaseRole& role) {
    auto w = role.world.lock();
    return w ? w->role() : nullptr;
}

void hateAround(BaseRole& self, const std::shared_ptr<qxgame::display::World>& world, double x, double y) {
    if (!world) return;
    // x and y are both the centre and the reach: called with 500 and 300, it covers roles strictly
    // between 0 and 1000 across and between 0 and 600 in height.
    for (auto& r : world->getRoleList())
        if (r && r.get() != &self && r->troopid != self.troopid && std::fabs(r->x() - x) < x &&
            std::fabs(r->y() - y) < y)
            self.hate(r);
}

std::shared_ptr<other::GameMessage> shout(GameRole& self, const std::string& text, double raise) {
    auto w = self.world.lock();
    if (!w) return nullptr;
    auto bubble = other::GameMessage::create(text);
    double width = std::fabs(self.width()), height = std::fabs(self.height());
    // Facing right, the bubble starts half a width left of the role; otherwise it starts at the
    // role's own x.
    bubble->setX(self.scaleX() > 0 ? self.x() - width / 2 : self.x());
    bubble->setY(self.y() - height * raise);
    bubble->autoRemove(true);
    bubble->autoRemoveTime(50);
    w->addChild(bubble);
    bubble->followDisplay(
        std::dynamic_pointer_cast<platform::display::DisplayObject>(self.shared_from_this()));
    return bubble;
}

HeroStats heroStats(const BaseRole& role) {
    auto hero = heroOf(role);
    if (!hero || !hero->attribute) return {};
    return {hero->attribute->power(), hero->attribute->hpmax()};
}

void setLife(BaseRole& role, double hp) {
    if (!role.attribute) return;
    // Fractions are cut, so 1234.9 sets both values to 1234.
    role.attribute->hpmax(static_cast<int>(hp));
    role.attribute->hp(static_cast<int>(hp));
}

void setPower(BaseRole& role, double power) {
    if (role.attribute) role.attribute->setValue("power", static_cast<int>(power));
}

void hurtRole(BaseRole& role, int damage) {
    // Going through the virtual hurt keeps the invulnerability check and the hit sound for game
    // roles.
    if (auto* g = dynamic_cast<GameRole*>(&role))
        g->hurt(damage);
    else
        role.hurtNumber(damage, nullptr, {role.x(), role.y() - 50});
}

}  // namespace game::role
