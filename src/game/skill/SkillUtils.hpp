#pragma once
// What the skill effects share: plain follow-up effects that skip a missing description, the
// terrain test at a point and the hero's immunities.
#include <memory>
#include <string>

#include "qxgame/display/BaseRole.hpp"
#include "qxgame/display/EffectDisplay.hpp"
#include "qxgame/display/World.hpp"

namespace game::skill {

// A plain effect of that description owned by the caster, added to the caster's world; none,
// with a log line naming it, when the description is not loaded or the caster has no world.
std::shared_ptr<qxgame::display::EffectDisplay> addPlainEffect(const std::string& name,
                                                               qxgame::display::BaseRole& caster);
// The same for an effect of class T, made with no frame data.
template <class T>
std::shared_ptr<T> addEffect(const std::string& name, qxgame::display::BaseRole& caster, double scaleX = 1,
                             double scaleY = 1);
bool hasDescription(const std::string& name);

// Solid, hittable terrain of the map or of an actor under the point.
bool terrainAt(qxgame::display::EffectDisplay& fx, double x, double y);
// The caster still stands in its world.
bool inWorld(const std::shared_ptr<qxgame::display::BaseRole>& caster);
// The hero of the effect's world.
std::shared_ptr<qxgame::display::BaseRole> heroOf(const qxgame::display::EffectDisplay& fx);
// The world's hero carries a buff of class B.
template <class B>
bool heroHas(const qxgame::display::EffectDisplay& fx) {
    auto hero = heroOf(fx);
    return hero && hero->hasBuff<B>();
}

template <class T>
std::shared_ptr<T> addEffect(const std::string& name, qxgame::display::BaseRole& caster, double scaleX,
                             double scaleY) {
    auto w = caster.world.lock();
    if (!w || !hasDescription(name)) return nullptr;
    auto fx = std::make_shared<T>(name, platform::runtime::Value(), &caster, scaleX, scaleY);
    w->addChild(fx);
    return fx;
}

}  // namespace game::skill
