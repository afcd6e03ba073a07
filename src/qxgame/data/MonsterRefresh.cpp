/*
 * Counts down a table of respawn times, one step per onFrame call, and drops an entry at zero, so
 * an identification without an entry counts as ready.
 */
#include "qxgame/data/MonsterRefresh.hpp"

#include <iterator>

namespace qxgame::data {

MonsterRefresh& MonsterRefresh::singleton() {
    static MonsterRefresh m;
    return m;
}

void MonsterRefresh::onFrame() {
    for (auto it = _refreshDict.begin(); it != _refreshDict.end();) {
        if (--it->second <= 0)
            it = _refreshDict.erase(it);
        else
            ++it;
    }
}

bool MonsterRefresh::resurrection(const std::string& id) const {
    auto it = _refreshDict.find(id);
    return it == _refreshDict.end() || it->second == 0;
}

}  // namespace qxgame::data
