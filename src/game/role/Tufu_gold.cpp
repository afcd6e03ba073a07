/*
 * Adds one summoning phase to the flying boss. onBeHit starts it by setting change to 1, onFrame
 * counts change up and calls summon on the way, and skill keeps it from coming twice.
 */
#include "game/role/Tufu_gold.hpp"

#include "game/role/MonsterSupport.hpp"
#include "game/role/Tofu1.hpp"
#include "platform/runtime/Trace.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/display/World.hpp"
#include "qxgame/utils/MapAssestManage.hpp"
#include "qxgame/utils/RoleAssestManage.hpp"

namespace game::role {

Tufu_gold::Tufu_gold(const std::string& roleTarget, int x, int y,
                     const std::shared_ptr<qxgame::display::World>& world, int fps, double scale, int troop,
                     std::shared_ptr<qxgame::data::RoleAttributeData> attr)
    : FlyRole(roleTarget, x, y, world, fps, scale, troop, std::move(attr)) {
    isBoss = true;
}

void Tufu_gold::onBeHit(qxgame::data::BeHitData& record) {
    if (change > 0) return;
    FlyRole::onBeHit(record);
    // Read after the base has taken the hit, so the hit points are current. With hpmax 101 the
    // limit is 50.5, and 50 left starts the phase.
    if (skill || !attribute || hp() >= attribute->hpmax() / 2.0) return;
    skill = 1;
    attribute->setValue("speed", 5);
    shout(*this, "护驾", 0.5);
    change = 1;
    if (_body) _body->setVelocity({0, 0});
    for (uint32_t k : {87u, 65u, 83u, 68u}) onUp(k);
}

void Tufu_gold::summon() {
    auto w = world.lock();
    auto& assets = qxgame::core::DataCore::assetsMap;
    if (!w || !assets || !assets->roles->getXmlData("tofu1")) {
        platform::runtime::trace("角色描述缺失，跳过：tofu1");
        return;
    }
    // The guard takes the boss's troopid and so fights on its side; bindRefs comes before it
    // enters the world.
    auto tofu = std::make_shared<Tofu1>("tofu1", posx(), posy(), w, 24, 1, troopid);
    tofu->bindRefs();
    w->addChild(tofu);
}

void Tufu_gold::onFrame() {
    if (change > 400) {
        change = 0;
        ai = true;
    } else if (change > 0) {
        ++change;
        // Repeated each step, ahead of the base's onFrame, so that the base sees the AI off during
        // the whole phase.
        ai = false;
        if (change % 3 == 0) posx(posx() + (scaleX() < 0 ? -10 : 10));
        face(scaleX() > 0);
        // True at 99, 198, 297 and 396, hence four guards before the count ends at 401.
        if (change % 99 == 0) summon();
    }
    FlyRole::onFrame();
}

}  // namespace game::role
