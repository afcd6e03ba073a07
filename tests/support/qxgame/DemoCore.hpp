#pragma once
// The framework core started on the bundled demo's project, with the interpreter and the AI
// runner installed, for tests that play a demo map without the program around it. Holds a
// fresh save in its own folder; takes the core, the stores and the interpreter down again.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/EventDispatcher.hpp"
#include "qxgame/core/CoreStarup.hpp"
#include "qxgame/core/GameCore.hpp"
#include "support/platform/Support.hpp"
#include "support/qxgame/FakeAssets.hpp"
#include "support/qxgame/GlobalsScope.hpp"

namespace testing_support {

class DemoCore {
public:
    // The demo with the framework's sprite hero (spriteHeroContent): the core runs no game
    // classes, so the game's hero could not be built here.
    DemoCore();
    // Another content folder.
    explicit DemoCore(const std::filesystem::path& content);
    ~DemoCore();
    qxgame::core::GameCore* core() const { return _starter.core(); }
    // False when the core did not finish loading the project.
    bool started() const { return _ready; }
    // Opens a demo map and pumps until its world is the current one.
    bool enter(const std::string& mapFile, const std::optional<std::string>& entry,
               const std::vector<std::string>& roles = {});
    // Started, then the campsite opened at its house with the demo hero.
    bool enterCampsite() {
        return started() && enter("campsite.tmx", std::string("campsite_house"), {"gqq1"});
    }
    // Pumps until the current world is the named map.
    static bool inWorld(const std::string& map);

private:
    class Starter : public qxgame::core::CoreStarup {
    public:
        using CoreStarup::initRenderCore;
    };
    GlobalsScope _globals;  // first in, last out: it sees what came before and clears what stays
    TempDir _dir;
    DataCoreScope _scope{_dir.path()};
    platform::runtime::EventDispatcher _native;  // outlives the core, which listens to it
    Starter _starter;
    bool _ready = false;
};

}  // namespace testing_support
