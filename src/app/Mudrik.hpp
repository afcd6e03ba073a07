#pragma once
// The document class: names the save, fixes the stage, sets up the native SDK, starts the core
// on the project file with the game's main class, and answers the phone's back key and the
// application's activation and deactivation.
#include <memory>

#include "platform/input/InputEvents.hpp"
#include "platform/runtime/Host.hpp"
#include "qxgame/core/CoreStarup.hpp"

namespace app {

class GameMain;

class Mudrik : public qxgame::core::CoreStarup {
public:
    static inline const char* SAVE_ID = "tavelmoor.mudrik.20";
    // The host's window stands when the document class is made, so start-up runs at once.
    explicit Mudrik(platform::runtime::Host& host, bool fixedStep = false);
    ~Mudrik() override;
    // One native frame: assets and sound bookkeeping, the display tree, then the gated drawing.
    void frame(double passedSeconds);

    int stageW = 0, stageH = 0;  // the native stage when start-up began
    GameMain* main() const { return _main.get(); }

    void keepAwake(bool value);
    void onActivateKeepAwake();
    void onDeactivateKeepAwake();
    void onDown(platform::input::KeyboardEvent& e);

private:
    void onInit();
    void start();
    platform::runtime::Host& _host;
    bool _fixedStep;
    std::shared_ptr<GameMain> _main;
    std::vector<platform::runtime::ListenerId> _listeners;
};

}  // namespace app
