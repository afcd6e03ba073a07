/*
 * Helpers that map objects call to find the hero, damage or turn a role, play a sound and animate
 * a picture; they keep no state and tolerate a missing world, attribute, picture or sound core.
 */
#include "game/actor/ObjectHelpers.hpp"

#include <cmath>
#include <vector>

#include "game/role/GameRole.hpp"
#include "platform/anim/Juggler.hpp"
#include "platform/anim/Tween.hpp"
#include "qxgame/core/GameCore.hpp"
#include "qxgame/display/World.hpp"
#include "qxgame/log.hpp"

namespace game::actor::objects {

std::shared_ptr<BaseRole> hero(const Actor& a) {
    auto w = a.world.lock();
    return w ? w->role() : nullptr;
}

BaseRole* roleOf(const qxgame::display::Body& b) {
    return qxgame::display::bodyOwner<BaseRole>(b);
}

int share(const BaseRole& r, double part) {
    // Cuts toward zero: 5% of 230 is 11.5 and gives 11, and 5% of 19 gives 0.
    return r.attribute ? static_cast<int>(std::trunc(r.attribute->hpmax() * part)) : 0;
}

void hurt(BaseRole& r, int damage) {
    // A GameRole has its own hurt, which takes over completely; the steps below serve other roles.
    if (auto* g = dynamic_cast<game::role::GameRole*>(&r)) {
        g->hurt(damage);
        return;
    }
    if (r.isGod()) return;
    r.hurtNumber(damage, nullptr, {r.x(), r.y() - 50});
    sound("common_hit");
}

void godNumber(BaseRole& r, int steps) {
    if (auto* g = dynamic_cast<game::role::GameRole*>(&r)) g->godNumber(steps);
}

void sound(const std::string& name) {
    if (qxgame::core::GameCore::soundCore) qxgame::core::GameCore::soundCore->playEffect(name);
}

void face(BaseRole& r, bool right) {
    // Sets the horizontal scale to exactly 1 or -1, so an earlier stretch does not carry over.
    r.setScaleX(right ? 1 : -1);
}

void squash(const std::shared_ptr<platform::display::Image>& picture, double sx, double sy) {
    if (!picture) return;
    auto& juggler = platform::anim::Juggler::shared();
    auto down = juggler.tween(picture, 0.25, "easeOut");
    // Measured from the scales passed in, not the current ones: a kept 0.5 goes to 0.3 and back to
    // 0.5.
    down->animate("scaleX", sx - 0.2).animate("scaleY", sy - 0.2);
    std::weak_ptr<platform::display::Image> weak = picture;
    down->onComplete = [weak, sx, sy] {
        if (auto p = weak.lock())
            platform::anim::Juggler::shared()
                .tween(p, 0.25, "easeOut")
                ->animate("scaleX", sx)
                .animate("scaleY", sy);
    };
}

bool requireBody(const Actor& a) {
    if (a.body()) return true;
    qxgame::log("地图物件没有碰撞多边形", a.getName(), a.targetName());
    return false;
}

}  // namespace game::actor::objects
