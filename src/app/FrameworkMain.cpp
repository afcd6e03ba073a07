#include "app/FrameworkMain.hpp"

#include "qxgame/core/CoreStarup.hpp"
#include "qxgame/event/GameEvents.hpp"

namespace app {

FrameworkMain::FrameworkMain(qxgame::core::GameCore& core) : _core(core) {
    core.addOnceListener(qxgame::event::GameCoreEvent::GAME_CORE_INIT_COMPLETE, [this](platform::runtime::Event&) {
        auto map = qxgame::core::CoreStarup::testPath ? *qxgame::core::CoreStarup::testPath : std::string("campsite.tmx");
        _core.initTMXMap("", map, std::string("campsite_house"), std::vector<std::string>{"gqq1"});
    });
}

}  // namespace app
