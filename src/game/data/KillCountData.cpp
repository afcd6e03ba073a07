#include "game/data/KillCountData.hpp"

#include "game/data/GameHooks.hpp"
#include "game/data/SaveKeys.hpp"
#include "platform/runtime/Convert.hpp"
#include "platform/runtime/Trace.hpp"

namespace game::data {

using platform::runtime::toInt32;

KillCountData::KillCountData() : _counts(keys::killCount.get()) {}

void KillCountData::add(const std::string& monsterId, int32_t num) {
    _counts.set(monsterId, getCount(monsterId) + num);
    keys::killCount.set(_counts);
    // The task marks of the map depend on the counts; a failing refresh never loses a kill.
    try {
        hooks().initTaskTag();
    } catch (const std::exception& e) {
        platform::runtime::trace("KillCountData::add(" + monsterId + ")：任务标记刷新失败：" + e.what());
    } catch (...) {
        platform::runtime::trace("KillCountData::add(" + monsterId + ")：任务标记刷新失败");
    }
}

int32_t KillCountData::getCount(const std::string& monsterId) const {
    return toInt32(_counts.get(monsterId));
}

}  // namespace game::data
