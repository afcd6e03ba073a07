#pragma once
// The document class: names the save, fixes the stage and starts the core on the project file.
#include <functional>
#include <memory>

#include "platform/runtime/Host.hpp"
#include "qxgame/core/CoreStarup.hpp"

namespace app {

class Mudrik : public qxgame::core::CoreStarup {
public:
    static inline const char* SAVE_ID = "tavelmoor.mudrik.20";
    // mainClass runs once the core's root exists (the game's start-up).
    Mudrik(platform::runtime::Host& host, std::function<void()> mainClass, bool fixedStep = false);
    ~Mudrik() override;
    // One native frame: assets and sound bookkeeping, the display tree, then the gated drawing.
    void frame(double passedSeconds);

private:
    platform::runtime::Host& _host;
    bool _fixedStep;
};

}  // namespace app
