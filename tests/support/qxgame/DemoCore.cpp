/*
 * Starts the framework core on a content folder and drives it from the test's thread. Loading and
 * map changes finish asynchronously, so the constructor, enter() and inWorld() all wait in one
 * pump that also moves the shared juggler. The destructor empties the global stores and hooks
 * while the core still exists; the members, with the globals check last, follow.
 */
#include "support/qxgame/DemoCore.hpp"

#include "support/platform/SpriteHero.hpp"

#include "platform/anim/Juggler.hpp"
#include "platform/assets/MainThread.hpp"
#include "platform/display/Stage.hpp"
#include "platform/files/Files.hpp"
#include "qxgame/ai/AiHeart.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/core/GameCore.hpp"
#include "qxgame/core/ScriptCore.hpp"
#include "qxgame/display/World.hpp"
#include "qxgame/event/GameEvents.hpp"
#include "qxgame/script/Script.hpp"

namespace testing_support {

using namespace qxgame::core;

// Each poll moves the juggler on by 0.01 s, however much real time has passed, and then asks done,
// so a wait that hangs on an animation can end. The result is that of pumpUntil.
static bool pumpWhile(const std::function<bool()>& done) {
    return platform::assets::pumpUntil([&] {
        platform::anim::Juggler::shared().advanceTime(0.01);
        return done();
    });
}

// The copied content, shared by every core of a test program.
static const TempDir& spriteContentDir() {
    // Made at the first call and removed when the program exits, so later cores find the content
    // already copied.
    static TempDir dir;
    return dir;
}

DemoCore::DemoCore() : DemoCore(spriteHeroContent(spriteContentDir())) {}

DemoCore::DemoCore(const std::filesystem::path& content) {
    // Set before the start below, which names project.xml without a folder.
    platform::files::Folders::application() = content;
    qxgame::display::registerDisplayClasses();
    ScriptCore::install();
    qxgame::ai::AiHeart::install();
    // Readiness comes in two stages: this callback attaches the listener, and the listener's event
    // sets _ready.
    _starter.initRenderCore(
        "project.xml",
        [this] {
            core()->addEventListener(qxgame::event::GameCoreEvent::GAME_CORE_INIT_COMPLETE,
                                     [this](platform::runtime::Event&) { _ready = true; });
        },
        550, _native, 1280, 720, true, false);
    // The result is not checked here: if the wait gives up, _ready stays false and started() tells
    // the test.
    pumpWhile([this] { return _ready; });
    // Culling measures against the current stage, as in the program.
    platform::display::Stage::setCurrent(core()->stage());
}

DemoCore::~DemoCore() {
    // The stage stops being current before it is disposed, so no global points at a disposed
    // stage.
    platform::display::Stage::setCurrent(nullptr);
    core()->stage()->dispose();
    GameCore::currentWorld(nullptr);
    GameCore::initScript = nullptr;
    ScriptCore::scriptCore = nullptr;
    qxgame::script::Script::shutdown();
    platform::anim::Juggler::shared().purge();
    DataCore::assetsMap = nullptr;
    DataCore::mapAssets = nullptr;
    platform::files::Folders::application().clear();
}

bool DemoCore::enter(const std::string& mapFile, const std::optional<std::string>& entry,
                     const std::vector<std::string>& roles) {
    core()->initTMXMap("", mapFile, entry, roles);
    // The world is known by the file name without its extension: campsite.tmx is awaited as
    // campsite. A name without a dot is used whole.
    auto name = mapFile.substr(0, mapFile.rfind('.'));
    return inWorld(name);
}

bool DemoCore::inWorld(const std::string& map) {
    return pumpWhile([&] {
        // There may be no world between two maps, hence the null test. A world of that name which
        // is already current ends the wait at the first poll.
        auto w = GameCore::currentWorld();
        return w && w->targetName() == map;
    });
}

}  // namespace testing_support
