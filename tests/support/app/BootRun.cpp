/*
 * Boots the game inside the test process and steps it one frame at a time. The constructor points
 * the folders at the test's own storage, and start() then opens the host and builds the document
 * class on it, so nothing that uses mudrik may run before start() has returned true. frameUntil is
 * the one loop that moves the game on; frames and tapPlay go through it. The destructor puts
 * process-wide state back, so that another run or scope in the same process does not meet this
 * one's leftovers.
 */
#include "support/app/BootRun.hpp"

#include <gtest/gtest.h>

#include "app/GameMain.hpp"
#include "app/Mudrik.hpp"
#include "game/actor/MapObjects.hpp"
#include "game/data/Game.hpp"
#include "game/data/StoryFlags.hpp"
#include "game/utils/FileUtils.hpp"
#include "game/view/UpdateName.hpp"
#include "game/world/StartWorld.hpp"
#include "platform/anim/Juggler.hpp"
#include "platform/assets/MainThread.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/Touch.hpp"
#include "platform/files/Files.hpp"
#include "platform/net/Http.hpp"
#include "platform/net/Settings.hpp"
#include "platform/ui/Theme.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/core/PoltSystem.hpp"
#include "qxgame/core/SceneCore.hpp"
#include "qxgame/data/GamePropsData.hpp"
#include "qxgame/display/World.hpp"
#include "sdk/ZarpSDK.hpp"
#include "support/game/GameDoubles.hpp"

namespace testing_support {

using game::data::Game;
using qxgame::core::DataCore;

// The folders are set before start() builds the document class, so that the game already finds
// them when it comes up.
BootRun::BootRun() {
    std::filesystem::create_directories(storage());
    platform::files::Folders::applicationStorage() = storage();
    platform::files::Folders::useDefaults(MUDRIK_DEMO_ASSETS);
}

std::filesystem::path BootRun::uuidFile() const {
    return storage() / "documents/com.tavelmoor.plomvane/uuid";
}

bool BootRun::start() {
    platform::runtime::HostOptions o;
    o.headless = true;
    std::string error;
    if (!host.open(o, error)) {
        ADD_FAILURE() << "no offscreen GL: " << error;
        return false;
    }
    mudrik = std::make_unique<app::Mudrik>(host);
    platform::display::Stage::setCurrent(mudrik->core()->stage());
    return true;
}

app::GameMain& BootRun::main() const {
    return *mudrik->main();
}

// The condition is tested before each frame and once more after the last, so a condition that
// already holds costs no frame, and one met by the last allowed frame still counts. The default of
// 2000 frames is about 67 seconds of game time.
bool BootRun::frameUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        // Loading and the server's answers come in within the frame, as with --fixed-step.
        platform::assets::pumpUntil([] { return platform::assets::idle() && platform::net::idle(); });
        // Timers and the frame run at the current time and the clock moves afterwards, so the
        // first frame sees the clock as the test left it.
        host.timers().update();
        mudrik->frame(1.0 / 30);
        clock.advance(1.0 / 30);
    }
    return done();
}

void BootRun::frames(int n) {
    int left = n;
    // The counter is lowered by each test of the condition. For n = 2 the tests see 2, 1 and 0,
    // with a frame after each of the first two, so exactly two frames run; the limit of n + 1
    // leaves room for the test that ends the loop.
    frameUntil([&] { return left-- <= 0; }, n + 1);
}

bool BootRun::tapPlay() {
    using game::world::StartWorld;
    // Gives the button once it can really be tapped, else null. It looks the world up afresh on
    // each call, because the current world can change between frames.
    auto title = [] {
        auto w = std::dynamic_pointer_cast<StartWorld>(qxgame::core::GameCore::currentWorld());
        // The world's fade cover takes touches until it is gone.
        bool up = w && w->playButton() && w->playButton()->stage() && !w->hasFadeCover();
        return up ? w->playButton() : nullptr;
    };
    if (!frameUntil([&] { return title() != nullptr; })) return false;
    // A save without a name: the campsite asks for one first, and its dialog covers the title.
    if (qxgame::core::DataCore::getString("role_name").value_or("").empty()) {
        std::shared_ptr<game::view::UpdateName> naming;
        // Leaves the dialog it finds in naming as a side effect, for the steps below. It has 60
        // frames, two seconds of game time, to appear.
        auto asked = [&] {
            if (auto& root = qxgame::core::SceneCore::_main)
                for (auto& child : root->children())
                    if ((naming = std::dynamic_pointer_cast<game::view::UpdateName>(child))) return true;
            return false;
        };
        if (!frameUntil(asked, 60)) return false;
        naming->setUserName("阿丘");
        naming->clickYesEvent();
        if (!frameUntil([&] { return naming->stage() == nullptr; })) return false;
        frames(15);  // the fade's cover goes after the dialog
    }
    auto at = title()->localToGlobal({0, 0});
    auto stage = mudrik->core()->stage();
    stage->processTouch(1, platform::display::TouchPhase::BEGAN, at.x, at.y);
    // A frame between the two phases lets the game see the press before the release, and the one
    // after the release lets it act on the tap before isStart is read.
    frames(1);
    stage->processTouch(1, platform::display::TouchPhase::ENDED, at.x, at.y);
    frames(1);
    return StartWorld::isStart;
}

std::string BootRun::worldName() {
    auto w = qxgame::core::GameCore::currentWorld();
    return w ? w->targetName() : "";
}

// Runs before the members are destroyed, so the host is still open while the document class goes.
// The current stage is cleared first because it belongs to that class's core.
BootRun::~BootRun() {
    platform::display::Stage::setCurrent(nullptr);
    mudrik.reset();
    game::utils::FileUtils::terminate();
    platform::anim::Juggler::shared().purge();
    // Also puts StartWorld::isStart back to false; otherwise tapPlay in a later run could report a
    // press that never came.
    resetGameStatics();
    Game::zarpsdk = nullptr;
    sdk::ZarpSDK::extContext = nullptr;
    sdk::ZarpSDK::contextDropped = false;
    game::data::storyFlags() = game::data::StoryFlags();
    // These are plain values with no scope to restore them, so they are set here by hand.
    qxgame::display::World::worldScale = 1.3;
    qxgame::core::PoltSystem::moveMaxX = 50;
    qxgame::data::ItemPropsData::ItemMaxCount = 99;
    qxgame::data::SpoilsRefresh::singleton().resetAll();
    platform::ui::setTheme(nullptr);
    platform::net::Settings::reset();
    DataCore::shareData.reset();
    DataCore::_saveData = platform::runtime::Value();
    DataCore::otherAssets = nullptr;
    DataCore::mapAssets = nullptr;
    DataCore::assetsBundle = nullptr;
    DataCore::assetsMap = nullptr;
    DataCore::props = nullptr;
    DataCore::troop = nullptr;
    DataCore::fightData = nullptr;
    DataCore::config = nullptr;
    platform::files::Folders::application().clear();
    platform::files::Folders::applicationStorage().clear();
    platform::files::Folders::documents().clear();
}

}  // namespace testing_support
