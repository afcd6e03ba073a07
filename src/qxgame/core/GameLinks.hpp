#pragma once
// What the data layer asks of the running game without depending on the world's classes:
// the world fills these in when it starts, the script facade when it exists.
#include <functional>
#include <string>

namespace qxgame::core {

struct GameLinks {
    std::function<void(const std::string&)> pushWorldLog;   // the current world's HUD log, if any
    std::function<std::string()> currentMapName;            // the current world's map name, "" without one
    std::function<void(const std::string&)> executeScript;  // runs a script statement

    GameLinks();
};

GameLinks& links();

}  // namespace qxgame::core
