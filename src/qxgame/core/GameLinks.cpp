/*
 * Starts each hook with a do-nothing default, so links() members can be called before being
 * filled.
 */
#include "qxgame/core/GameLinks.hpp"

namespace qxgame::core {

GameLinks::GameLinks()
    : pushWorldLog([](const std::string&) {}),
      currentMapName([] { return std::string(); }),
      executeScript([](const std::string&) {}) {}

GameLinks& links() {
    static GameLinks l;
    return l;
}

}  // namespace qxgame::core
