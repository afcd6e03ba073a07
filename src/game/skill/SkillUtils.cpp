/*
 * Small helpers that let effects look up descriptions, terrain, caster and hero without failing on
 * something that has gone; absence comes back as null or false.
 */
#include "game/skill/SkillUtils.hpp"

#include "platform/runtime/Trace.hpp"
#include "qxgame/core/DataCore.hpp"

namespace game::skill {

using qxgame::display::BaseRole;
using qxgame::display::EffectDisplay;

bool hasDescription(const std::string& name) {
    // A miss is logged on each call, so callers do well to test cheaper conditions first.
    if (qxgame::core::DataCore::getXml(name)) return true;
    platform::runtime::trace("特效资源缺失，跳过：" + name);
    return false;
}

std::shared_ptr<EffectDisplay> addPlainEffect(const std::string& name, BaseRole& caster) {
    return addEffect<EffectDisplay>(name, caster);
}

bool terrainAt(EffectDisplay& fx, double x, double y) {
    return fx.hitTestPosAtMap(x, y) != nullptr;
}

bool inWorld(const std::shared_ptr<BaseRole>& caster) {
    return caster && !caster->disposed() && caster->parent() && !caster->world.expired();
}

std::shared_ptr<BaseRole> heroOf(const EffectDisplay& fx) {
    auto o = fx.owner();
    // With an owner, only the owner's world counts: if that has expired the result is null, even
    // if the effect still has a world.
    auto w = o ? o->world.lock() : fx.world.lock();
    return w ? w->role() : nullptr;
}

}  // namespace game::skill
