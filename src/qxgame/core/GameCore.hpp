#pragma once
// The framework core: one per run, reached through its statics.
#include <memory>
#include <string>

#include "qxgame/core/KeyCore.hpp"

namespace qxgame::core {

class GameCore {
public:
    static inline std::unique_ptr<KeyCore> keyCore;
    // Prefix of role paths; "" when the map folder is the content folder's own.
    static inline std::string _loadHeader;
    static std::string loadHeader() { return _loadHeader; }
};

}  // namespace qxgame::core
