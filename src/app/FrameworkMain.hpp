#pragma once
// The start-up main class of the framework: once the core's files are in, it opens the first
// map with the hero. The game's own start-up replaces it.
#include "qxgame/core/GameCore.hpp"

namespace app {

class FrameworkMain {
public:
    explicit FrameworkMain(qxgame::core::GameCore& core);

private:
    void openFirstMap();
    qxgame::core::GameCore& _core;
    bool _opened = false;
    bool _firstLoad = false;  // the run's first map shows no loading screen
};

}  // namespace app
