/*
 * Picks a target, wakes the boss by distance and fires bubbles on a step counter. onFrame runs ups
 * and calls pu, which checks hit points and calls newpu twice. newpu may in turn move ups forward
 * to bring the next volley closer.
 */
#include "game/role/Octopus.hpp"

#include <cmath>

#include "game/skill/OctopusEffect.hpp"
#include "game/skill/SkillUtils.hpp"
#include "platform/runtime/Random.hpp"
#include "qxgame/display/World.hpp"

namespace game::role {

Octopus::Octopus(const std::string& roleTarget, int x, int y,
                 const std::shared_ptr<qxgame::display::World>& world, int fps, double scale, int troop,
                 std::shared_ptr<qxgame::data::RoleAttributeData> attr)
    : GameRole(roleTarget, x, y, world, fps, scale, troop, std::move(attr)) {
    isBoss = true;
}

void Octopus::onInit() {
    GameRole::onInit();
    ai = false;
}

void Octopus::onFrame() {
    auto t = target.lock();
    // A new search happens only when the weak target has expired. The loop has no break, so the
    // last role of another troop in the list wins.
    if (!t)
        if (auto w = world.lock())
            for (auto& r : w->getRoleList())
                if (r && r.get() != this && r->troopid != troopid) t = r;
    if (t) target = t;
    // The difference is signed: a target 699 px to the left wakes the boss, and so does one at any
    // distance to the right.
    if (!ai && t && x() - t->x() < 700) ai = true;
    GameRole::onFrame();
    if (++ups > 200) {
        // Must be cleared before pu, because newpu may set it to 160 and that value has to
        // survive.
        ups = 0;
        pu();
    }
}

void Octopus::pu() {
    if (!attribute || hp() >= 0.9 * attribute->hpmax()) return;
    newpu();
    newpu();
}

void Octopus::newpu() {
    auto w = world.lock();
    if (!w || !skill::hasDescription("octopus_bubble")) return;
    auto bubble = std::make_shared<skill::OctopusEffect>("octopus_bubble", platform::runtime::Value(), this,
                                                         scaleX(), scaleY());
    bubble->setBlendMode("normal");
    bubble->hitX(10);
    bubble->beHitData()->straight = 30;
    w->addChild(bubble);
    // Joining the world can already dispose of the bubble; such a one is neither counted nor
    // placed.
    if (bubble->disposed()) return;
    ++num;
    auto& rnd = platform::runtime::Random::global();
    bubble->setX(x());
    bubble->setY(y());
    auto t = target.lock();
    // A target more than 300 px away gets the bubble within 150 px of itself, and the next volley
    // follows after 41 steps instead of 201. Otherwise the bubble lands within 300 px of the boss.
    if (t && std::fabs(t->x() - x()) > 300) {
        bubble->setX(t->x() + 300 * (rnd.next() - 0.5));
        ups = 160;
    } else {
        bubble->setX(bubble->x() + 600 * (rnd.next() - 0.5));
    }
    double w2 = std::fabs(bubble->width()) / 2;
    bubble->setY(bubble->y() - std::fabs(bubble->height()));
    bubble->setX(bubble->x() + (scaleX() < 0 ? -w2 : w2));
}

void Octopus::onBeHit(qxgame::data::BeHitData& record) {
    GameRole::onBeHit(record);
    if (++hitnum > 6) {
        goldenTime(3);
        hitnum = 0;
    }
}

}  // namespace game::role
