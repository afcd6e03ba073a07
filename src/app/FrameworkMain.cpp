#include "app/FrameworkMain.hpp"

#include "platform/display/Quad.hpp"
#include "qxgame/core/CoreStarup.hpp"
#include "qxgame/event/GameEvents.hpp"

namespace app {

FrameworkMain::FrameworkMain(qxgame::core::GameCore& core) : _core(core) {
    core.addOnceListener(qxgame::event::GameCoreEvent::GAME_CORE_INIT_COMPLETE, [this](platform::runtime::Event&) {
        auto map = qxgame::core::CoreStarup::testPath ? *qxgame::core::CoreStarup::testPath : std::string("campsite.tmx");
        _core.initTMXMap("", map, std::string("campsite_house"), std::vector<std::string>{"gqq1"});
    });
    // Every new world stands in front of a blue backdrop at the bottom of the display root.
    core.addEventListener(qxgame::event::GameCoreEvent::WORLD_CREATED, [this](platform::runtime::Event&) {
        _core.root()->addChildAt(platform::display::Quad::create(1000, 1000, 0x222F88), 0);
    });
}

}  // namespace app
